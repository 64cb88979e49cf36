#pragma once

#include <GLES2/gl2.h>

#include "engine/render/LayerColor.h"
#include "voyages/battle/CBattleShip.h"
#include "voyages/worldmap/WorldMapInterfaces.h"

class CEnemySpot;
namespace engine {
class GLProgram;
class Sprite;
class Texture2D;
} // namespace engine

// The sea battle at an enemy spot: the player's ship at the lower left, the enemy at the upper
// right, on animated water. An aim wanders over the enemy; a tap fires at it. Each hit takes 40 of
// the enemy's 100 points and, while it floats, the enemy fires back for 10. The third hit sinks it:
// the player cannot lose.
class CShipsBattleView : public engine::LayerColor, public IBattleShipDelegate
{
public:
    static constexpr int kEnemyDamage = 40;
    static constexpr int kUserDamage = 10;

    // Null when a picture is missing, or the spot has no enemy or asks for an unknown ship class.
    static CShipsBattleView* create(IShipsBattleViewDelegate* delegate, const CEnemySpot* spot);

    int getSpotID() const { return spotId_; }
    CBattleShip* getUserShip() const { return userShip_.get(); }
    CBattleShip* getEnemyShip() const { return enemyShip_.get(); }
    engine::Sprite* getAim() const { return aim_.get(); }
    bool isAiming() const { return aiming_; }
    bool canFire() const { return canFire_; }

    void onBattleShipDestroyed(kBattleShipMode mode) override;
    void onBattleShipFired(const engine::Vec2& worldPoint, kBattleShipMode mode) override;

    void update(float dt) override;
    void draw(engine::Renderer& renderer, const glm::mat4& transform, uint32_t flags) override;
    void setContentSize(const engine::Size& size) override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

protected:
    void updateColor() override;

private:
    CShipsBattleView() = default;
    ~CShipsBattleView() override;
    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);
    using engine::LayerColor::init;
    bool init(IShipsBattleViewDelegate* delegate, const CEnemySpot* spot);

    void onCannonballHitEnemy();
    void onCannonballHitUser();
    void chooseAimPoint();

    IShipsBattleViewDelegate* delegate_ = nullptr;
    int spotId_ = 0;
    engine::Ref<engine::GLProgram> water_;
    GLint timeLocation_ = -1;
    GLint waterTextureLocation_ = -1;
    GLint normalTextureLocation_ = -1;
    GLint resolutionLocation_ = -1;
    engine::Ref<engine::Texture2D> colorMap_;
    engine::Ref<engine::Texture2D> normalMap_;
    engine::Ref<engine::Texture2D> cannonball_;
    engine::Ref<CBattleShip> userShip_;
    engine::Ref<CBattleShip> enemyShip_;
    engine::Ref<engine::Sprite> aim_;
    double totalTime_ = 0;
    bool aiming_ = true;
    bool canFire_ = false;
    double aimTimer_ = 0;
};
