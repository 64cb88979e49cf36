#pragma once

#include <utility>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Node.h"
#include "map/grid/CCGrid.h"
#include "map/lock/CPolygonNode.h"

class CMapObjectStatic;

// One locked area of the island. It traces the area's outline along the grid, darkens the area
// with a translucent polygon, puts a rope fence along the outline and learns, while tracing, which
// neighbouring areas and which open land it borders: the player may open an area only from open
// land or from an area already opened. The map controller makes one per locked area at load and
// unlocks it when the player has paid.
class CCMapLock : public engine::Node, public PathFinderDelegate
{
public:
    static constexpr int kFenceTag = 11;
    static constexpr float kFadeSeconds = 0.5f;

    // Null when the area is open already or has no cells.
    static CCMapLock* create(int areaId);
    bool initWithAreaID(int areaId);

    virtual int getAreaID() const { return areaID_; }
    // A locked area takes no touches of its own; its unlock button does.
    virtual bool touchBegan() { return false; }
    virtual bool touchMoved() { return false; }
    virtual bool touchEnded() { return false; }

    // Tracing's passability: an edge is walked when the cell behind it (b) belongs to this area and
    // the cell in front of it (a) does not. What lies in front is noted on the way.
    bool canMoveBetweenCells(const CMapGridCell* a, const CMapGridCell* b) override;

    bool canBeUnlocked() const;
    // Fades out the overlay and the fence; false (and nothing changes) when the area may not be
    // opened yet. The grid cells are left to the map controller.
    bool unlock();

    const std::vector<engine::Vec2>& getOutlinePoints() const { return outlinePoints_; }
    const std::vector<engine::Vec2>& getBorderPoints() const { return borderPoints_; }
    const std::vector<int>& getAdjacentAreas() const { return adjacentAreas_; }
    bool touchesOpenLand() const { return touchesOpenLand_; }
    CPolygonNode* getPolygon() const { return polygon_.get(); }
    const std::vector<engine::Ref<engine::Node>>& getFencePieces() const { return fencePieces_; }

    // The links between neighbouring fence pieces: for piece i and the next one (wrapping round)
    // when they are at most a cell apart, the direction from i to the next. Piece i is linked that
    // way and the next piece the opposite way.
    struct FenceLink
    {
        size_t from;
        size_t to;
        kDirection direction;
    };
    static std::vector<FenceLink> fenceLinks(const std::vector<engine::Vec2>& points,
                                             const engine::Size& cellSize);

protected:
    CCMapLock() = default;

private:
    bool generateBorderPoints();
    void appendOutlinePoint(const engine::Vec2& mapPoint);
    void collectCorners();
    void createFence();
    void registerAdjacentArea(int areaId);

    int areaID_ = 0;
    std::vector<engine::Vec2> outlinePoints_; // map points in walking order
    std::vector<engine::Vec2> borderPoints_;  // the polygon's corners
    std::vector<engine::Ref<engine::Node>> fencePieces_;
    engine::Ref<CPolygonNode> polygon_;
    std::vector<int> adjacentAreas_;
    bool touchesOpenLand_ = false;

    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);
    template <class T, class Init, class... Args>
    friend T* engine::createBy(Init, Args&&...);
};
