#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// The ships that can take part in a sea battle, each with its picture and the point on it where
// its cannon fires from.
enum kBattleShipType : int {
    kBattleShipTypeNone = 0,
    kBattleShipTypeBrigantine = 1,
    kBattleShipTypeCaravel = 2,
    kBattleShipTypeFrigate = 3,
    kBattleShipTypeGalleon = 4,
    kBattleShipTypeSchooner = 5,
    kBattleShipTypeSloop = 6,
    kBattleShipTypeTartana = 7,
    kBattleShipTypeNavy = 8,
    kBattleShipTypePirates = 9,
};

// Whose ship it is.
enum kBattleShipMode : int {
    kBattleShipModeUser = 0,
    kBattleShipModeEnemy = 1,
};

// Hears a battle ship fire and sink.
class IBattleShipDelegate
{
public:
    virtual ~IBattleShipDelegate() = default;
    virtual void onBattleShipDestroyed(kBattleShipMode mode) = 0;
    virtual void onBattleShipFired(const engine::Vec2& worldPoint, kBattleShipMode mode) = 0;
};

// One of the two ships of a sea battle: its picture and its health.
class CBattleShip : public engine::Node
{
public:
    static constexpr int kFullHealth = 100;

    static CBattleShip* create(IBattleShipDelegate* delegate, kBattleShipType type,
                               kBattleShipMode mode);

    kBattleShipMode getMode() const { return mode_; }
    kBattleShipType getType() const { return type_; }
    int getHealthPoints() const { return health_; }
    // In the ship's own coordinates.
    const engine::Vec2& getFirePoint() const { return firePoint_; }

    void fire();
    // Sinks the ship when nothing is left.
    void reduceHealthPoints(int points);

private:
    CBattleShip() = default;
    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);
    using engine::Node::init;
    bool init(IBattleShipDelegate* delegate, kBattleShipType type, kBattleShipMode mode);

    kBattleShipMode mode_ = kBattleShipModeEnemy;
    kBattleShipType type_ = kBattleShipTypeNone;
    engine::Ref<engine::Sprite> sprite_;
    engine::Vec2 firePoint_;
    IBattleShipDelegate* delegate_ = nullptr;
    int health_ = kFullHealth;
};
