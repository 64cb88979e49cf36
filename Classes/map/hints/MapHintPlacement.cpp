/*
 * Decides where hint arrows, the focus highlight and the camera go, and hands the results to
 * HintPlacementActions. For a quest, showHintAtObjects has collectCandidates filter the objects
 * and group them by hintScore, then has chooseGroup pick from the lowest score; later groups
 * supply the arrows still wanted. For a tutorial, selectTutorialObjects finds the indices that
 * showTutorialHint marks. Objects travel as indices into the caller's vector, so its order must
 * not change between the calls.
 */
#include "map/hints/MapHintPlacement.h"

#include <algorithm>

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// Build types whose hints are ranked: dwellings, production and military buildings, the mango
// tree and anomalies. Every other object scores 0.
bool isRanked(int buildType)
{
    switch (buildType) {
    case 3:
    case 12:
    case 16:
    case 23:
    case 31:
        return true;
    default:
        return false;
    }
}

bool containsRect(const Rect& outer, const Rect& inner)
{
    // Touching edges count as inside, so an object exactly as large as the view still fits.
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

} // namespace

size_t HintCandidates::count() const
{
    size_t total = 0;
    for (const auto& [score, members] : groups) total += members.size();
    return total;
}

int MapHintPlacement::hintValue(const HintTask& task, const HintCandidate& object)
{
    switch (task.taskType) {
    // An object not being upgraded is asked about one grade ahead: at grade 2 the value is 3.
    // While its upgrade runs, the value stays 2.
    case 1:
        return object.runningAction == HintCandidate::kActionUpgrade ? object.grade
                                                                     : object.grade + 1;
    case 7:
    case 8:
        return 1;
    default:
        return object.grade;
    }
}

int MapHintPlacement::hintScore(const HintTask& task, const HintCandidate& object, int value)
{
    if (!isRanked(object.buildType)) return 0;
    const int a = task.actionNumber;
    const bool running = object.runningAction != HintCandidate::kActionNone;
    switch (task.taskType) {
    case 1: {
        // With actionNumber 5 and value 3, an idle object scores 2, one being upgraded 7 and one
        // with a running deal 12. A value above actionNumber gives a negative score, which sorts
        // ahead of the 0 of unranked objects.
        int score = a - value;
        if (object.runningAction == HintCandidate::kActionUpgrade) score += 5;
        if (object.runningAction == HintCandidate::kActionDeal) score += 10;
        return score;
    }
    case 4: {
        // The shortfall stops at 0 here. Revenue is tested before the running action: with
        // actionNumber 3 and grade 1 an idle object scores 2, one with revenue 7 even if busy,
        // another busy one 12.
        int score = value < a ? a - value : 0;
        if (object.hasDealRevenue)
            score += 5;
        else if (running)
            score += 10;
        return score;
    }
    case 6: {
        // The base of 10 lets a running deal come first: with actionNumber 3 and grade 1 it scores
        // 2, an idle object 12 and one being upgraded 22.
        int score = 10 + (value < a ? a - value : 0);
        if (object.runningAction == HintCandidate::kActionDeal)
            score -= 10;
        else if (running)
            score += 10;
        return score;
    }
    case 7:
    case 8:
        return object.hasDealRevenue ? 0 : 1;
    default:
        return 0;
    }
}

HintCandidates MapHintPlacement::collectCandidates(const HintTask& task,
                                                   const std::vector<HintCandidate>& objects)
{
    HintCandidates candidates;
    for (size_t i = 0; i < objects.size(); ++i) {
        const HintCandidate& object = objects[i];
        if (object.beingPlaced) continue;
        const int value = hintValue(task, object);
        // Calling an empty std::function would throw, so a task without needHint yields no
        // candidates. Testing this before the lock lists an area just for objects the task still
        // wants.
        if (!task.needHint || !task.needHint(object.objectId, value)) continue;
        if (!object.anchorExists) continue;
        if (object.anchorLocked) {
            auto& areas = candidates.lockedAreas;
            if (std::find(areas.begin(), areas.end(), object.lockedAreaIndex) == areas.end())
                areas.push_back(object.lockedAreaIndex);
            continue;
        }
        // A map entry is created together with its first member, so no group is empty;
        // showHintAtObjects relies on this when it takes the first chosen index.
        candidates.groups[hintScore(task, object, value)].push_back(i);
    }
    return candidates;
}

std::vector<size_t> MapHintPlacement::chooseGroup(const std::vector<HintCandidate>& objects,
                                                  const std::vector<size_t>& group, size_t wanted,
                                                  const Size& viewSize, const Vec2& screenCenter)
{
    if (group.empty() || wanted == 0) return {};

    // The member nearest the view goes last, the others keep their order before it.
    size_t nearest = 0;
    float best = objects[group[0]].center.distance(screenCenter);
    for (size_t k = 1; k < group.size(); ++k) {
        const float distance = objects[group[k]].center.distance(screenCenter);
        if (distance < best) {
            best = distance;
            nearest = k;
        }
    }
    std::vector<size_t> order;
    for (size_t k = 0; k < group.size(); ++k)
        if (k != nearest) order.push_back(group[k]);
    order.push_back(group[nearest]);

    std::vector<size_t> chosen;
    // Read from the back, the order starts with the member nearest the view. Another centre
    // replaces the choice if it gathers more: with 3 wanted and 2 found so far, another 2 changes
    // nothing, while 3 wins and ends the loop.
    for (auto x = order.rbegin(); x != order.rend() && chosen.size() < wanted; ++x) {
        const Vec2 centre = objects[*x].center;
        const Rect screen(centre.x - viewSize.width / 2, centre.y - viewSize.height / 2,
                          viewSize.width, viewSize.height);
        std::vector<size_t> collection;
        for (size_t other : order) {
            // One place is kept for the centre member, which is added without a fit test, so the
            // result holds at least that one even if it is larger than the view.
            if (collection.size() + 1 >= wanted) break;
            if (other != *x && containsRect(screen, objects[other].rect))
                collection.push_back(other);
        }
        collection.push_back(*x);
        if (collection.size() > chosen.size()) chosen = std::move(collection);
    }
    return chosen;
}

int MapHintPlacement::showHintAtObjects(const HintTask& task,
                                        const std::vector<HintCandidate>* objects,
                                        const Size& viewSize, const Vec2& screenCenter,
                                        HintPlacementActions& actions)
{
    // A negative objectsCount must not get past here, as the cast to size_t below would make it
    // huge.
    if (task.taskType == 0 || task.objectsCount <= 0 || !objects) return 0;

    const HintCandidates candidates = collectCandidates(task, *objects);
    if (candidates.groups.empty()) {
        for (int area : candidates.lockedAreas)
            if (actions.showHintOnLockedArea(area)) break;
        return candidates.lockedAreas.empty() ? 0 : task.objectsCount;
    }

    auto left = static_cast<size_t>(task.objectsCount);
    const auto lowest = candidates.groups.begin();
    const std::vector<size_t> chosen =
        chooseGroup(*objects, lowest->second, left, viewSize, screenCenter);
    Rect box = (*objects)[chosen.front()].rect;
    // chooseGroup returned between 1 and left indices, so front() above is valid and left cannot
    // drop below zero.
    for (size_t index : chosen) {
        actions.addHintArrow(index, false);
        box = box.unionWith((*objects)[index].rect);
        --left;
    }
    // Remaining arrows go to the higher scores in ascending order. The box does not grow with
    // them, so the camera stays centred on the chosen objects.
    for (auto group = std::next(lowest); group != candidates.groups.end() && left > 0; ++group)
        for (auto index = group->second.begin(); index != group->second.end() && left > 0;
             ++index, --left)
            actions.addHintArrow(*index, false);
    actions.scrollCameraTo(box.center(), kGroupScrollSeconds);
    // Counts candidates, not arrows: with 5 candidates and 2 wanted the result is 5.
    return static_cast<int>(candidates.count());
}

MapHintPlacement::Focus MapHintPlacement::tutorialFocus(const std::vector<Rect>& rects)
{
    if (rects.empty()) return {};
    Rect box = rects.front();
    for (const Rect& rect : rects) box = box.unionWith(rect);
    // A box of 200 by 100 gives a radius of 0.6 * 200 = 120.
    return {box.center(), kFocusRadiusFactor * std::max(box.size.width, box.size.height)};
}

std::vector<size_t> MapHintPlacement::selectTutorialObjects(
    const std::vector<int>& objectIds, const std::vector<Vec2>& tiles,
    const std::function<int(const Vec2&)>& objectAtTile, const std::vector<HintCandidate>& objects,
    const std::vector<size_t>& scanOrder)
{
    auto listed = [&](size_t index) {
        return std::find(objectIds.begin(), objectIds.end(), objects[index].objectId) !=
               objectIds.end();
    };
    std::vector<size_t> marked;
    if (tiles.empty()) {
        for (size_t index : scanOrder)
            if (listed(index)) return {index};
        return marked;
    }
    for (const Vec2& tile : tiles) {
        const int index = objectAtTile ? objectAtTile(tile) : -1;
        // The sign is tested before the cast, since -1 as size_t would be a huge index.
        if (index >= 0 && static_cast<size_t>(index) < objects.size() && listed(size_t(index)))
            marked.push_back(size_t(index));
    }
    return marked;
}

int MapHintPlacement::showTutorialHint(int taskType, const std::vector<size_t>& marked,
                                       const std::vector<HintCandidate>& objects,
                                       HintPlacementActions& actions)
{
    std::vector<Rect> rects;
    for (size_t index : marked) {
        actions.setTutorialDelegate(index);
        actions.addHintArrow(index, true);
        rects.push_back(objects[index].rect);
    }
    if (rects.empty()) {
        if (taskType == 1 || taskType == 2) actions.showShopButtonHint();
        return 0;
    }
    const Focus focus = tutorialFocus(rects);
    actions.showFocus(focus.center, focus.radius);
    actions.scrollCameraTo(focus.center, kGroupScrollSeconds);
    return static_cast<int>(rects.size());
}

void MapHintPlacement::showHintAtPort(const std::vector<HintCandidate>& objects, size_t portIndex,
                                      HintPlacementActions& actions)
{
    // An index past the end leaves both the arrows and the camera alone.
    if (portIndex >= objects.size()) return;
    actions.addHintArrow(portIndex, false);
    actions.scrollCameraTo(objects[portIndex].center, kPortScrollSeconds);
}
