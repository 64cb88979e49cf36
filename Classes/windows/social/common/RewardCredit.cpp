#include "windows/social/common/RewardCredit.h"

#include <algorithm>
#include <vector>

#include "core/tables/resources/ManagerResources.h"
#include "interface/controller/InterfaceController.h"

namespace {

constexpr float kDropDelay = 0.5f;
// A drop is its picture with a large "+N" on its right, wider than a reward row's icon and
// figure: drops side by side step apart to this distance before they fly.
constexpr float kDropSpacing = 52;
// ... and rise this far above the highest start, clear of the row's own figures.
constexpr float kDropRise = 24;

struct Drop
{
    ResPack pack;
    engine::Vec2 from;
    bool flies;
};

std::vector<engine::Vec2> starts(const std::vector<Drop>& drops)
{
    std::vector<engine::Vec2> points;
    for (const Drop& drop : drops)
        if (drop.flies) points.push_back(drop.from);
    return points;
}

// The drops are held before their amounts are added, so that no counter shows an amount that is
// still in the air.
template <class Origin>
void credit(const ResBundle& reward, Origin origin)
{
    auto& resources = ManagerResources::sharedManager();
    const ResBundle overage = resources.getOverage(reward);
    const ResBundle fits = reward - overage;
    std::vector<Drop> drops;
    for (unsigned i = 0; i < fits.size(); ++i) {
        if (fits[i].getResourceAmount() <= 0) continue;
        Drop drop{fits[i], {}, false};
        drop.flies = origin(drop.pack.getResourceID(), drop.from);
        drops.push_back(drop);
    }
    const std::vector<engine::Vec2> steps = dropSteps(starts(drops));
    size_t flying = 0;
    for (const Drop& drop : drops) {
        if (drop.flies)
            InterfaceController::sharedController()->collectResourceDrop(
                drop.pack, drop.from, kDropDelay, steps[flying++]);
        resources.addResource(drop.pack);
    }
    if (!overage.empty()) resources.addExtraResource(overage);
}

} // namespace

std::vector<engine::Vec2> dropSteps(const std::vector<engine::Vec2>& starts)
{
    std::vector<engine::Vec2> steps(starts.size());
    if (starts.size() < 2) return steps;
    float middle = 0;
    float top = starts.front().y;
    for (const engine::Vec2& start : starts) {
        middle += start.x;
        top = std::max(top, start.y);
    }
    middle /= static_cast<float>(starts.size());
    const float first = middle - kDropSpacing * static_cast<float>(starts.size() - 1) / 2;
    for (size_t i = 0; i < starts.size(); ++i) {
        steps[i] = engine::Vec2(first + kDropSpacing * static_cast<float>(i) - starts[i].x,
                                top + kDropRise - starts[i].y);
    }
    return steps;
}

void creditReward(const ResBundle& reward, const std::map<int, engine::Ref<engine::Node>>& icons)
{
    credit(reward, [&icons](int id, engine::Vec2& from) {
        auto icon = icons.find(id);
        if (icon == icons.end() || !icon->second) return false;
        const engine::Size size = icon->second->getContentSize();
        from = icon->second->convertToWorldSpace({size.width / 2, size.height / 2});
        return true;
    });
}

void creditRewardFrom(const ResBundle& reward, const engine::Vec2& from)
{
    credit(reward, [&from](int, engine::Vec2& out) {
        out = from;
        return true;
    });
}
