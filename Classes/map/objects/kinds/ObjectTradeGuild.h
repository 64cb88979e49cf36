#pragma once

#include "map/objects/static/CMapObjectStatic.h"

// The trade guild. Below its highest grade it is upgraded like any building; once complete it
// mends the trade pier, raises the tribune and calls the visiting traders, and a tap then opens
// the trader ship's windows. Completion is acted on in the frame after it happens (or after
// loading), once the rest of the island stands.
class ObjectTradeGuild : public CMapObjectStatic
{
public:
    engine::Vec2 getApproachPoint() const override { return {1.3f, 0.3f}; }
    std::string getImageFileName() const override;
    bool handleInteraction() override;
    void onUpgradeBegan() override;
    void onUpgradeFinished() override;
    void onWorkerArrived(CMapObjectLive* settler) override;
    void onObjectLoaded() override;
    void update(float dt) override;

    bool isCompletionPending() const { return pending_; }

private:
    bool pending_ = false;
};

// The tribune by the harbour: raised when the trade guild is complete, it shows the marine helm
// and opens the leaderboard.
class ObjectTribune : public CMapObjectStatic
{
public:
    std::string getImageFileName() const override;
    bool handleInteraction() override;
    // Raised for free and at once, by the trade guild.
    void startUpgrade() override;
    void onObjectLoaded() override;
    void showFloatingIcon();

    int getHelmResourceID() const { return helmId_; }

private:
    int helmId_ = 0;
};
