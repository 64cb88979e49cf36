#include "windows/social/common/RewardCredit.h"

#include "core/tables/resources/ManagerResources.h"
#include "interface/controller/InterfaceController.h"

namespace {

constexpr float kDropDelay = 0.5f;

template <class Origin>
void credit(const ResBundle& reward, Origin origin)
{
    auto& resources = ManagerResources::sharedManager();
    const ResBundle overage = resources.getOverage(reward);
    const ResBundle fits = reward - overage;
    for (unsigned i = 0; i < fits.size(); ++i) {
        const ResPack& pack = fits[i];
        if (pack.getResourceAmount() <= 0) continue;
        engine::Vec2 from;
        if (origin(pack.getResourceID(), from))
            InterfaceController::sharedController()->collectResourceDrop(pack, from, kDropDelay);
        resources.addResource(pack);
    }
    if (!overage.empty()) resources.addExtraResource(overage);
}

} // namespace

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
