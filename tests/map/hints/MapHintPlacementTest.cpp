/*
 * Checks which map objects get hint arrows, where the camera is sent and what is reported back.
 * Candidate records and a task go in, and the placement code acts through an interface whose
 * version here writes down the calls. The value a task has for an object feeds its score; lower
 * scores are served first, and objects that fit on one screen are kept together. Locked objects
 * pass the hint to their areas, while tutorial and port hints work on objects already chosen,
 * without scoring.
 */
#include "map/hints/MapHintPlacement.h"

#include <gtest/gtest.h>

#include <string>

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

class Recorder : public HintPlacementActions
{
public:
    void addHintArrow(size_t index, bool focus) override
    {
        arrows.push_back(index);
        focused.push_back(focus);
    }
    void scrollCameraTo(const Vec2& point, float seconds) override
    {
        scrolls.push_back({point, seconds});
    }
    bool showHintOnLockedArea(int area) override
    {
        askedAreas.push_back(area);
        // Ordinary areas refuse by default, as acceptingArea starts at -1; a case sets it to let
        // one area take the hint.
        return area == acceptingArea;
    }
    void setTutorialDelegate(size_t index) override { delegates.push_back(index); }
    void showShopButtonHint() override { ++shopHints; }
    void showFocus(const Vec2& point, float radius) override
    {
        focusCenter = point;
        focusRadius = radius;
    }

    std::vector<size_t> arrows;
    std::vector<bool> focused;
    std::vector<std::pair<Vec2, float>> scrolls;
    std::vector<int> askedAreas;
    int acceptingArea = -1;
    std::vector<size_t> delegates;
    int shopHints = 0;
    Vec2 focusCenter;
    float focusRadius = 0;
};

// A production building of 100 x 60 points centred on the given point.
HintCandidate building(int id, Vec2 centre, int grade = 1)
{
    HintCandidate object;
    object.objectId = id;
    object.grade = grade;
    object.buildType = 12;
    object.center = centre;
    // Camera boxes are built from this rectangle and not from the centre alone: a building at
    // (1000, 500) covers x 950..1050 and y 470..530.
    object.rect = Rect(centre.x - 50, centre.y - 30, 100, 60);
    return object;
}

// Collect tasks (kind 7) for every object: the score is 1 while no revenue waits, else 0.
HintTask collectTask(int arrows)
{
    // The fields are the task kind, the number of arrows, the wanted action and a filter on object
    // id and value, which here lets everything through.
    return {7, arrows, 0, [](int, int) { return true; }};
}

const Size kView{800, 600};

} // namespace

TEST(MapHintPlacement, ValuesAndScoresFollowTheTaskKind)
{
    struct Case
    {
        const char* what;
        int task, action, buildType, grade;
        HintCandidate::ActionKind running;
        bool revenue;
        int value, score;
    };
    using K = HintCandidate::ActionKind;
    // In the kind 1 rows the value is the next grade, so grade 1 gives 2, but it stays 1 while an
    // upgrade is running. Kinds 7 and 8 give 1 even at grade 4. A lower score is the better one:
    // in a collect task waiting revenue scores 0 and goes ahead of 1.
    const Case cases[] = {
        {"upgrade: next grade", 1, 3, 12, 1, K::kActionNone, false, 2, 1},
        {"upgrade running", 1, 3, 12, 1, K::kActionUpgrade, false, 1, 7},
        {"upgrade while dealing", 1, 3, 16, 1, K::kActionDeal, false, 2, 11},
        {"not ranked", 1, 3, 9, 1, K::kActionNone, false, 2, 0},
        {"produce below the grade", 4, 3, 3, 1, K::kActionNone, false, 1, 2},
        {"produce, revenue waits", 4, 1, 3, 2, K::kActionDeal, true, 2, 5},
        {"produce, busy", 4, 1, 23, 2, K::kActionDeal, false, 2, 10},
        {"deal running", 6, 3, 31, 1, K::kActionDeal, false, 1, 2},
        {"upgrading, no deal", 6, 0, 12, 1, K::kActionUpgrade, false, 1, 20},
        {"collect, nothing waits", 8, 0, 12, 4, K::kActionNone, false, 1, 1},
        {"collect, revenue waits", 7, 0, 12, 4, K::kActionNone, true, 1, 0},
        {"other kind", 9, 5, 12, 1, K::kActionNone, false, 1, 0},
    };
    for (const Case& c : cases) {
        HintCandidate object = building(1, {0, 0}, c.grade);
        object.buildType = c.buildType;
        object.runningAction = c.running;
        object.hasDealRevenue = c.revenue;
        // The filter stays empty, as value and score are worked out without it.
        const HintTask task{c.task, 1, c.action, {}};
        const int value = MapHintPlacement::hintValue(task, object);
        EXPECT_EQ(value, c.value) << c.what;
        EXPECT_EQ(MapHintPlacement::hintScore(task, object, value), c.score) << c.what;
    }
}

TEST(MapHintPlacement, ThreeEqualObjectsOnOneScreenShareTheCamera)
{
    const std::vector<HintCandidate> objects = {building(1, {1000, 500}), building(2, {1200, 600}),
                                                building(3, {1100, 300})};
    // The three rectangles span 300 x 360 points, which fits the 800 x 600 view. From (1100, 450)
    // indexes 0, 1 and 2 are about 112, 180 and 150 points away, hence the order 1, 2, 0.
    Recorder recorder;
    EXPECT_EQ(
        MapHintPlacement::showHintAtObjects(collectTask(3), &objects, kView, {1100, 450}, recorder),
        3);
    // The one nearest the view comes last.
    EXPECT_EQ(recorder.arrows, (std::vector<size_t>{1, 2, 0}));
    EXPECT_EQ(recorder.focused, (std::vector<bool>{false, false, false}));
    ASSERT_EQ(recorder.scrolls.size(), 1u);
    // The box of the three rectangles: x 950..1250, y 270..630.
    EXPECT_EQ(recorder.scrolls[0].first, Vec2(1100, 450));
    EXPECT_EQ(recorder.scrolls[0].second, 1.0f);
}

// The lowest group: a lone building near the view and a pair far away; the pair wins, the lone
// one gets nothing, and the spare arrow goes to the next group without moving the camera there.
TEST(MapHintPlacement, PrefersTheLargestGroupOnOneScreenAndSpillsArrowsToLaterGroups)
{
    std::vector<HintCandidate> objects = {building(1, {3000, 3000}), building(2, {100, 100}),
                                          building(3, {3100, 3050}), building(4, {5000, 100})};
    for (size_t i : {0, 1, 2}) objects[i].hasDealRevenue = true; // score 0; the fourth scores 1

    Recorder recorder;
    EXPECT_EQ(
        MapHintPlacement::showHintAtObjects(collectTask(3), &objects, kView, {0, 0}, recorder), 4);
    // Indexes 0 and 2 are the pair, with a box of 200 x 110 points centred on (3050, 3025). Index
    // 3 takes the third arrow, so the result of 4 is not a plain count of arrows.
    EXPECT_EQ(recorder.arrows, (std::vector<size_t>{0, 2, 3}));
    ASSERT_EQ(recorder.scrolls.size(), 1u);
    EXPECT_EQ(recorder.scrolls[0].first, Vec2(3050, 3025));
}

TEST(MapHintPlacement, LockedObjectsHandTheHintToTheirAreas)
{
    std::vector<HintCandidate> objects = {building(1, {0, 0}), building(2, {50, 0}),
                                          building(3, {90, 0}), building(4, {120, 0})};
    for (auto [index, area] : {std::pair{0, 5}, {1, 7}, {2, 5}, {3, 9}}) {
        objects[index].anchorLocked = true;
        objects[index].lockedAreaIndex = area;
    }
    Recorder recorder;
    recorder.acceptingArea = 7;
    EXPECT_EQ(MapHintPlacement::showHintAtObjects(collectTask(2), &objects, kView, {}, recorder),
              2);
    // Area 5 refuses and area 7 accepts, which ends the asking before area 9 is reached.
    EXPECT_EQ(recorder.askedAreas, (std::vector<int>{5, 7}));
    EXPECT_TRUE(recorder.arrows.empty());

    // An open building among them is the one that gets the arrow; the areas are not asked.
    objects[3].anchorLocked = false;
    Recorder open;
    EXPECT_EQ(MapHintPlacement::showHintAtObjects(collectTask(2), &objects, kView, {}, open), 1);
    EXPECT_EQ(open.arrows, std::vector<size_t>{3});
    EXPECT_TRUE(open.askedAreas.empty());
}

TEST(MapHintPlacement, SkipsWhatTheTaskDoesNotWant)
{
    std::vector<HintCandidate> objects = {building(1, {0, 0}), building(2, {10, 0}),
                                          building(3, {20, 0}), building(4, {30, 0})};
    objects[1].beingPlaced = true;
    objects[2].anchorExists = false;
    HintTask task = collectTask(4);
    // Kind 7 gives the value 1, so that half of the filter passes and only id 4 is refused by it.
    // With indexes 1 and 2 ruled out by their own state, one of the four arrows is used.
    task.needHint = [](int id, int value) { return id != 4 && value == 1; };
    Recorder recorder;
    EXPECT_EQ(MapHintPlacement::showHintAtObjects(task, &objects, kView, {}, recorder), 1);
    EXPECT_EQ(recorder.arrows, std::vector<size_t>{0});

    // Kind 0 and an arrow count of 0 each end the work before anything is shown, although some
    // objects would qualify.
    for (const HintTask& none :
         {HintTask{0, 3, 0, task.needHint}, HintTask{7, 0, 0, task.needHint}}) {
        Recorder idle;
        EXPECT_EQ(MapHintPlacement::showHintAtObjects(none, &objects, kView, {}, idle), 0);
        EXPECT_TRUE(idle.arrows.empty() && idle.scrolls.empty());
    }
    Recorder noModel;
    EXPECT_EQ(MapHintPlacement::showHintAtObjects(task, nullptr, kView, {}, noModel), 0);
}

TEST(MapHintPlacement, TutorialMarksTheNamedObjectsAndFocusesOnThem)
{
    const std::vector<HintCandidate> objects = {building(10, {0, 0}), building(11, {200, 0}),
                                                building(12, {400, 0})};
    // Gives the index in objects of what stands on a tile, or -1 for an empty one such as (5, 0).
    auto atTile = [](const Vec2& tile) { return tile.x == 1 ? 1 : tile.x == 2 ? 2 : -1; };

    // On tiles: only the listed objects standing there.
    EXPECT_EQ(MapHintPlacement::selectTutorialObjects({11, 12}, {{1, 0}, {2, 0}, {5, 0}}, atTile,
                                                      objects, {0, 1, 2}),
              (std::vector<size_t>{1, 2}));
    // Tile (1, 0) holds index 1, whose id is 11, so looking for id 10 there finds nothing.
    EXPECT_TRUE(MapHintPlacement::selectTutorialObjects({10}, {{1, 0}}, atTile, objects, {0, 1, 2})
                    .empty());
    // Without tiles: the first listed object in scan order.
    EXPECT_EQ(MapHintPlacement::selectTutorialObjects({10, 12}, {}, atTile, objects, {2, 1, 0}),
              std::vector<size_t>{2});

    Recorder recorder;
    EXPECT_EQ(MapHintPlacement::showTutorialHint(1, {1, 2}, objects, recorder), 2);
    EXPECT_EQ(recorder.delegates, (std::vector<size_t>{1, 2}));
    EXPECT_EQ(recorder.focused, (std::vector<bool>{true, true}));
    // The box runs x 150..450, y -30..30.
    EXPECT_EQ(recorder.focusCenter, Vec2(300, 0));
    // The factor applies to the width of the box, here its longer side: 0.6 * 300 = 180, while the
    // height is only 60.
    EXPECT_FLOAT_EQ(recorder.focusRadius, 0.6f * 300);
    ASSERT_EQ(recorder.scrolls.size(), 1u);
    EXPECT_EQ(recorder.scrolls[0].first, Vec2(300, 0));

    // With no object selected, kinds 1 and 2 fall back to the shop button, kind 4 does not, and
    // the camera stays where it is.
    for (auto [task, shop] : {std::pair{1, 1}, {2, 1}, {4, 0}}) {
        Recorder none;
        EXPECT_EQ(MapHintPlacement::showTutorialHint(task, {}, objects, none), 0);
        EXPECT_EQ(none.shopHints, shop) << task;
        EXPECT_TRUE(none.scrolls.empty());
    }

    // The port is named by its index in objects, here the building centred on (400, 0), and the
    // camera gets there in half a second.
    Recorder port;
    MapHintPlacement::showHintAtPort(objects, 2, port);
    EXPECT_EQ(port.arrows, std::vector<size_t>{2});
    EXPECT_EQ(port.scrolls[0], std::pair(Vec2(400, 0), 0.5f));
}
