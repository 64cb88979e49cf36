#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/math/Geometry.h"

// What hint placement needs to know of one placed static object, in the island view's order.
struct HintCandidate
{
    // A static object's running action, as far as hints care.
    enum ActionKind { kActionNone = 0, kActionUpgrade = 1, kActionDeal = 2 };

    int objectId = 0;
    int grade = 0;
    int buildType = 0;
    ActionKind runningAction = kActionNone;
    bool hasDealRevenue = false; // a finished deal waits to be collected
    bool beingPlaced = false;    // tagged as being built, so not yet on the island
    bool anchorExists = true;
    bool anchorLocked = false;
    int lockedAreaIndex = 0;
    engine::Rect rect;   // tile-map space
    engine::Vec2 center; // tile-map space
};

// The current quest task as the hint controller describes it.
struct HintTask
{
    int taskType = 0;     // 0: no task
    int objectsCount = 0; // arrows wanted
    int actionNumber = 0;
    // Whether an object of this id and value still needs a hint.
    std::function<bool(int objectId, int value)> needHint;
};

// What the island does with the chosen objects. The island view carries these out; tests record
// them.
class HintPlacementActions
{
public:
    virtual ~HintPlacementActions() = default;
    virtual void addHintArrow(size_t objectIndex, bool withFocus) = 0;
    virtual void scrollCameraTo(const engine::Vec2& tileMapPoint, float seconds) = 0;
    // True when that locked area showed a hint (at its unlock button).
    virtual bool showHintOnLockedArea(int areaIndex) = 0;
    // The tutorial step hears of the object marked for it.
    virtual void setTutorialDelegate(size_t objectIndex) = 0;
    // The HUD points at the shop button instead.
    virtual void showShopButtonHint() = 0;
    // The focus highlight, at a point in tile-map space.
    virtual void showFocus(const engine::Vec2& tileMapPoint, float radius) = 0;
};

// Candidates for the quest hint, by score (lower first), each group in the view's order; and the
// locked areas in which wanted objects stand, in the order found.
struct HintCandidates
{
    std::map<int, std::vector<size_t>> groups;
    std::vector<int> lockedAreas;
    size_t count() const;
};

// Chooses which objects on the island get a quest hint arrow. It prefers objects of the lowest
// score that fit on one screen around the one nearest the current view, so that the camera can
// show them all at once; arrows still wanted go to the next groups, and wanted objects in locked
// areas hand the hint to the area's unlock button.
class MapHintPlacement
{
public:
    static constexpr float kGroupScrollSeconds = 1.0f;
    static constexpr float kPortScrollSeconds = 0.5f;
    static constexpr float kFocusRadiusFactor = 0.6f;

    // The value needHint is asked with: the grade the task wants to see reached.
    static int hintValue(const HintTask& task, const HintCandidate& object);
    static int hintScore(const HintTask& task, const HintCandidate& object, int value);
    static HintCandidates collectCandidates(const HintTask& task,
                                            const std::vector<HintCandidate>& objects);

    // The largest collection of the lowest group that fits in a view of viewSize around one of
    // its members, at most `wanted` objects, searched from the member nearest screenCenter.
    static std::vector<size_t> chooseGroup(const std::vector<HintCandidate>& objects,
                                           const std::vector<size_t>& group, size_t wanted,
                                           const engine::Size& viewSize,
                                           const engine::Vec2& screenCenter);

    // The whole quest hint: the number of candidates found (with none, the wanted count when a
    // locked area was listed, else 0).
    static int showHintAtObjects(const HintTask& task, const std::vector<HintCandidate>* objects,
                                 const engine::Size& viewSize, const engine::Vec2& screenCenter,
                                 HintPlacementActions& actions);

    // The tutorial's focus: the centre of the marked objects' bounding box and a radius of 0.6
    // of its larger side.
    struct Focus
    {
        engine::Vec2 center;
        float radius = 0;
    };
    static Focus tutorialFocus(const std::vector<engine::Rect>& rects);
    // The objects a tutorial step names: on each of its tiles the object there when listed; with
    // no tiles, the first listed object in scan order. objectAtTile answers an index or -1.
    static std::vector<size_t>
    selectTutorialObjects(const std::vector<int>& objectIds, const std::vector<engine::Vec2>& tiles,
                          const std::function<int(const engine::Vec2&)>& objectAtTile,
                          const std::vector<HintCandidate>& objects,
                          const std::vector<size_t>& scanOrder);
    // The whole tutorial hint: arrows with focus on the marked objects and the focus highlight
    // around them; with none marked, a build or upgrade task points at the shop button. The
    // number of objects marked.
    static int showTutorialHint(int taskType, const std::vector<size_t>& marked,
                                const std::vector<HintCandidate>& objects,
                                HintPlacementActions& actions);
    // An arrow on the port, and the camera over it.
    static void showHintAtPort(const std::vector<HintCandidate>& objects, size_t portIndex,
                               HintPlacementActions& actions);
};
