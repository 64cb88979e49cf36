#pragma once

#include "map/objects/static/CMapObjectStatic.h"

// Flower beds, statues and the like. They play their own animation and are laid one after another;
// the planted kinds count toward the gardening achievement as well.
class ObjectDecoration : public CMapObjectStatic
{
public:
    void onObjectCreated() override;
    void onObjectLoaded() override;
    bool canBeHidden() const override { return true; }
    void onUpgradeFinished() override;

    bool isPlantDecor() const { return plantDecor_; }

private:
    bool plantDecor_ = false;
};

// A bench, where idle settlers go to sit.
class ObjectBench : public CMapObjectStatic
{
public:
    void onUpgradeFinished() override;
    engine::Vec2 getApproachPoint() const override { return {0.5f, 0.22f}; }
    bool needEllipse() const override { return false; }
};

// A lantern: animated like a decoration, and a place idle settlers stroll to.
class ObjectLantern : public CMapObjectStatic
{
public:
    void onObjectLoaded() override;
    bool canBeHidden() const override { return true; }
    void onUpgradeFinished() override;
    engine::Vec2 getApproachPoint() const override { return {1.0f, 0.3f}; }
    bool needEllipse() const override { return false; }
};
