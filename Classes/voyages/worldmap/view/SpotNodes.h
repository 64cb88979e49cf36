#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "interface/common/ITouchHandler.h"
#include "voyages/worldmap/EnemySpot.h"
#include "voyages/worldmap/WorldMapInterfaces.h"

namespace engine {
class Label;
class Scale9Sprite;
class Sprite;
} // namespace engine

// Told when a spot on the chart was tapped.
class IWorldMapSpotNodeObserver
{
public:
    virtual ~IWorldMapSpotNodeObserver() = default;
    virtual void onWorldMapSpotTouched(int objectId, kWorldMapSpotType type) = 0;
};

// What the chart needs of any spot's picture: where it stands on the layout's grid, which spot it
// draws, and whether it may be shown and tapped. A tap inside its box goes to the observer.
class CWorldMapSpotNode : public engine::Node, public ITouchHandler
{
public:
    const engine::Vec2& getGridPos() const { return gridPos_; }
    void setGridPos(const engine::Vec2& gridPos) { gridPos_ = gridPos; }
    kWorldMapSpotType getType() const { return type_; }
    int getTargetLevel() const { return targetLevel_; }
    void setTargetLevel(int level) { targetLevel_ = level; }
    int getObjectID() const { return objectId_; }
    void setObjectID(int objectId) { objectId_ = objectId; }
    // A locked node is kept hidden and ignores touches.
    bool isLocked() const { return locked_; }
    void setLocked(bool locked) { locked_ = locked; }

    // In node coordinates.
    bool pointInSpot(const engine::Vec2& point) const;

    bool onTouchBegan(engine::Touch* touch) override;
    bool onTouchMoved(engine::Touch* touch) override;
    bool onTouchEnded(engine::Touch* touch) override;

protected:
    CWorldMapSpotNode() = default;
    virtual bool init(IWorldMapSpotNodeObserver* observer) = 0;
    using engine::Node::init;
    bool takesTouch(const engine::Touch& touch) const;

    IWorldMapSpotNodeObserver* observer_ = nullptr;
    kWorldMapSpotType type_ = kWorldMapSpotTypePort;

private:
    engine::Vec2 gridPos_;
    int targetLevel_ = 0;
    int objectId_ = 0;
    bool locked_ = false;
};

// A trading port: its icon, a ribbon in the colour of its reputation grade carrying its name, and
// the picture of the good it demands.
class CPortNode : public CWorldMapSpotNode
{
public:
    static CPortNode* create(IWorldMapSpotNodeObserver* observer);

    const std::vector<engine::Vec2>& getGridPathPoints() const { return gridPathPoints_; }
    void setGridPathPoints(std::vector<engine::Vec2> points)
    {
        gridPathPoints_ = std::move(points);
    }

    void setResourceID(int resourceId);
    int getResourceID() const { return resourceId_; }
    void setReputationGrade(int grade);
    int getReputationGrade() const { return grade_; }
    void setDisplayedName(const std::string& name);
    const std::string& getDisplayedName() const { return name_; }

    engine::Scale9Sprite* getRibbon() const { return ribbon_.get(); }
    engine::Sprite* getResourceIcon() const { return resourceIcon_.get(); }
    engine::Label* getNameLabel() const { return nameLabel_.get(); }

    void onEnter() override;

protected:
    using CWorldMapSpotNode::init;
    bool init(IWorldMapSpotNodeObserver* observer) override;

private:
    CPortNode() = default;
    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);

    void onReputationGradeUpdated();
    void onDisplayedNameUpdated();
    void fitRibbonToLabel();
    void createResourceIcon();
    void destroyResourceIcon();

    std::vector<engine::Vec2> gridPathPoints_;
    int resourceId_ = 0;
    engine::Ref<engine::Scale9Sprite> ribbon_;
    engine::Ref<engine::Sprite> resourceIcon_;
    engine::Ref<engine::Sprite> portIcon_;
    engine::Ref<engine::Label> nameLabel_;
    std::string name_;
    int grade_ = 0;
};

// An event port: the port icon with the event's badge. It carries no name on the chart.
class CEventPortNode : public CWorldMapSpotNode
{
public:
    static CEventPortNode* create(IWorldMapSpotNodeObserver* observer);

    const std::vector<engine::Vec2>& getGridPathPoints() const { return gridPathPoints_; }
    void setGridPathPoints(std::vector<engine::Vec2> points)
    {
        gridPathPoints_ = std::move(points);
    }
    void setDisplayedName(const std::string& name) { name_ = name; }
    const std::string& getDisplayedName() const { return name_; }

protected:
    using CWorldMapSpotNode::init;
    bool init(IWorldMapSpotNodeObserver* observer) override;

private:
    CEventPortNode() = default;
    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);

    std::vector<engine::Vec2> gridPathPoints_;
    engine::Ref<engine::Sprite> portIcon_;
    std::string name_;
};

// An enemy spot: the pirate ship or the navy fleet waiting there; nothing while it is empty.
class CEnemySpotNode : public CWorldMapSpotNode
{
public:
    static CEnemySpotNode* create(IWorldMapSpotNodeObserver* observer);

    void setEnemyType(kEnemyType type);
    kEnemyType getEnemyType() const { return enemyType_; }
    const std::string& getCaption() const { return caption_; }
    engine::Sprite* getPicture() const { return picture_.get(); }

    void setContentSize(const engine::Size& size) override;

protected:
    using CWorldMapSpotNode::init;
    bool init(IWorldMapSpotNodeObserver* observer) override;

private:
    CEnemySpotNode() = default;
    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);

    void onEnemyTypeUpdated();

    engine::Ref<engine::Sprite> picture_;
    kEnemyType enemyType_ = kEnemyTypeNone;
    std::string caption_;
};
