#pragma once

#include <map>
#include <vector>

#include "core/data/ResBundle.h"
#include "engine/base/Object.h"
#include "engine/scene/Node.h"

// Credits a reward the way every celebration does: what fits under the storage limits flies from
// its icon on the window to the HUD counter and is added; the rest waits as extra amounts in the
// warehouse. A pack whose resource has no icon in the map is added without a drop.
void creditReward(const ResBundle& reward, const std::map<int, engine::Ref<engine::Node>>& icons);

// As above, every drop starting from one point in world space.
void creditRewardFrom(const ResBundle& reward, const engine::Vec2& from);

// How far each of several drops steps before it flies, given where they start: into one row,
// evenly spaced about the starts' middle, a little above the highest of them. A lone drop stays.
std::vector<engine::Vec2> dropSteps(const std::vector<engine::Vec2>& starts);
