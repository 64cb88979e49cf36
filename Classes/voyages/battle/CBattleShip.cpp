/*
 * Builds a battle ship from its type and reports its shots and its sinking to a delegate. The type
 * picks a picture and a fire point from a table; the ship itself moves no cannonball and decides
 * no damage, it just passes on where a shot starts and keeps the health left.
 */
#include "voyages/battle/CBattleShip.h"

#include <algorithm>
#include <array>

#include "engine/sprite/Sprite.h"

namespace {

struct BattleShipLook
{
    const char* picture;
    engine::Vec2 firePoint; // a fraction of the ship's size
};

// By kBattleShipType, from 1.
constexpr std::array<BattleShipLook, 9> kLooks{{
    {"ships/brigantine_1.png", {0.4f, 0.5f}},
    {"ships/caravel_1.png", {0.4f, 0.5f}},
    {"ships/frigate_1.png", {0.4f, 0.5f}},
    {"ships/galleon_1.png", {0.4f, 0.5f}},
    {"ships/schooner_1.png", {0.4f, 0.5f}},
    {"ships/sloop_1.png", {0.4f, 0.5f}},
    {"ships/tartana_1.png", {0.4f, 0.5f}},
    {"ships/admiral.png", {0.232f, 0.25f}},
    {"ships/pirates.png", {0.285f, 0.244f}},
}};

} // namespace

CBattleShip* CBattleShip::create(IBattleShipDelegate* delegate, kBattleShipType type,
                                 kBattleShipMode mode)
{
    return engine::createWith<CBattleShip>(delegate, type, mode);
}

bool CBattleShip::init(IBattleShipDelegate* delegate, kBattleShipType type, kBattleShipMode mode)
{
    if (!delegate || type < kBattleShipTypeBrigantine || type > kBattleShipTypePirates)
        return false;
    if (!Node::init()) return false;
    // Types start at 1 and the table at 0, so pirates, type 9, take entry 8. The range check above
    // keeps the index inside the table.
    const BattleShipLook& look = kLooks[static_cast<size_t>(type) - 1];
    sprite_ = engine::Sprite::create(look.picture);
    if (!sprite_) return false;
    delegate_ = delegate;
    type_ = type;
    mode_ = mode;
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    setContentSize(sprite_->getContentSize());
    // Lets a fade run on the ship reach the sprite, which is a child.
    setCascadeOpacityEnabled(true);
    const engine::Size size = getContentSize();
    // A picture of 200 by 100 with the fractions 0.4 and 0.5 fires from (80, 50).
    firePoint_ = {size.width * look.firePoint.x, size.height * look.firePoint.y};
    sprite_->setPosition(size.toVec2() / 2);
    addChild(sprite_.get());
    scheduleUpdate();
    return true;
}

void CBattleShip::fire()
{
    if (delegate_) delegate_->onBattleShipFired(convertToWorldSpace(firePoint_), mode_);
}

void CBattleShip::reduceHealthPoints(int points)
{
    if (points <= 0) return;
    // Kept apart from the clamped health: 20 points less 40 gives -20, so health_ stops at 0 and
    // the ship is reported destroyed.
    const int left = health_ - points;
    health_ = std::max(0, left);
    if (left < 1 && delegate_) delegate_->onBattleShipDestroyed(mode_);
}
