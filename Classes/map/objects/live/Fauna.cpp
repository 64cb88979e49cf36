/*
 * Makes the turtle, the crab and the albatross, and drives the albatross's crossings of the map.
 * Turtle and crab give their base class only a name, a speed and a tag. An idle albatross turns
 * busy, fades out and calls startMoving, which draws a heading, a start on an edge behind it and,
 * through flightEnd, one end point. flightDirection_ carries the last heading over to the next
 * draw.
 */
#include "map/objects/live/Fauna.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"

using engine::Vec2;

namespace {

// StoryPerson::kTag is also 14, so the tag alone does not tell a turtle or crab from a story
// person; the albatross has 13.
constexpr int kCreatureTag = 14;
constexpr float kFade = 0.5f;
// A heading whose line misses the far edges (it cannot, for the map's own diagonals, but a
// bird must never be left without a flight) is drawn again, at most this often.
constexpr int kFlightDraws = 8;

template <class T>
T* makeCreature(const char* name, float walkSpeed, int tag)
{
    T* creature = CMapObjectLive::createWithName<T>(name, walkSpeed, 75.0f);
    if (creature) creature->setTag(tag);
    return creature;
}

// Where the segments p + t r and q + u s meet, for t and u within 0..1.
bool segmentsCross(const Vec2& p, const Vec2& r, const Vec2& q, const Vec2& s, Vec2& at)
{
    const float denominator = r.x * s.y - r.y * s.x;
    // Parallel segments count as not meeting, even when they overlap, and this keeps the divisions
    // below from dividing by 0. The out parameter is written only on success.
    if (denominator == 0) return false;
    const Vec2 d = q - p;
    const float t = (d.x * s.y - d.y * s.x) / denominator;
    const float u = (d.x * r.y - d.y * r.x) / denominator;
    if (t < 0 || t > 1 || u < 0 || u > 1) return false;
    at = p + r * t;
    return true;
}

float randomIn(float low, float high)
{
    return low + engine::Random::unit() * (high - low);
}

} // namespace

ObjectLiveTurtle* ObjectLiveTurtle::create()
{
    return makeCreature<ObjectLiveTurtle>("turtle", 1.0f, kCreatureTag);
}

ObjectLiveCrab* ObjectLiveCrab::create()
{
    return makeCreature<ObjectLiveCrab>("crab", 6.0f, kCreatureTag);
}

ObjectLiveAlbatross* ObjectLiveAlbatross::create()
{
    return makeCreature<ObjectLiveAlbatross>("albatross", 62.5f, kTag);
}

void ObjectLiveAlbatross::processIdleState()
{
    setState(kMapObjectLiveStateBusy);
    runAction(engine::Sequence::create(
        {engine::FadeTo::create(kFade, 0),
         engine::CallFunc::create(engine::CallFunc::Plain([this] { startMoving(); }))}));
}

bool ObjectLiveAlbatross::flightEnd(const Vec2& start, const Vec2& heading,
                                    const engine::Rect& area, Vec2& end)
{
    const float diagonal = std::hypot(area.size.width, area.size.height);
    const float length = std::hypot(heading.x, heading.y);
    if (length == 0) return false;
    // Stretches the heading to the length of the area's diagonal. In a 100 x 100 area at the
    // origin, start (0, 50) and heading (1, 1) give a flight of (100, 100): it reaches the right
    // side's line at y 150, past its end (u = 1.5), so the top is tried and met at (50, 100).
    const Vec2 flight = heading * (diagonal / length);
    const float left = area.getMinX(), right = area.getMaxX();
    const float bottom = area.getMinY(), top = area.getMaxY();
    const float sideX = heading.x < 0 ? left : right;
    const float sideY = heading.y < 0 ? bottom : top;
    if (segmentsCross(start, flight, Vec2(sideX, bottom), Vec2(0, top - bottom), end)) return true;
    return segmentsCross(start, flight, Vec2(left, sideY), Vec2(right - left, 0), end);
}

void ObjectLiveAlbatross::startMoving()
{
    const CCGrid& grid = CCGrid::sharedGrid();
    const engine::Size map = grid.getMapContentSize();
    const engine::Size bird = getContentSize();
    const engine::Rect area(-bird.width, -bird.height, map.width + 2 * bird.width,
                            map.height + 2 * bird.height);
    for (int draw = 0; draw < kFlightDraws; ++draw) {
        std::vector<int> headings = {kDirectionDownLeft, kDirectionDownRight, kDirectionUpLeft,
                                     kDirectionUpRight};
        // Without the last heading three are left, so no two flights in a row go the same way.
        std::erase(headings, flightDirection_);
        const int heading =
            headings[engine::Random::range(0, static_cast<int>(headings.size()) - 1)];
        const float x = randomIn(-bird.width, map.width + bird.width);
        const float y = randomIn(-bird.height, map.height + bird.height);
        const bool onSide = engine::Random::range(0, 1) == 0;
        const float rightEdge = map.width + 2 * bird.width;
        const float topEdge = map.height + 2 * bird.height;
        Vec2 start;
        // A heading can start from either of the two edges it flies away from: down-left, say,
        // from the right or the top.
        switch (heading) {
        case kDirectionDownLeft:
            start = onSide ? Vec2(rightEdge, y) : Vec2(x, topEdge);
            break;
        case kDirectionUpLeft:
            start = onSide ? Vec2(rightEdge, y) : Vec2(x, -bird.height);
            break;
        case kDirectionUpRight:
            start = onSide ? Vec2(x, -bird.height) : Vec2(-bird.width, y);
            break;
        default:
            start = onSide ? Vec2(x, topEdge) : Vec2(-bird.width, y);
            break;
        }
        Vec2 end;
        if (!flightEnd(start, grid.getDirectionVector(heading), area, end)) continue;
        // Kept only once an end is found, so a failed draw does not change which headings the next
        // may use.
        flightDirection_ = heading;
        setPosition(start);
        setPath({end});
        moveWithFinishAction();
        setOpacity(0);
        runAction(engine::FadeTo::create(kFade, 255));
        return;
    }
    // With every draw failed, this lifts the busy state that processIdleState set.
    setState(kMapObjectLiveStateIdle);
}
