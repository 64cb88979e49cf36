/*
 * Runs a sea battle as a chain of timed callbacks and draws the water under it with its own
 * shader. A tap makes the player's ship fire; the ship calls back with the muzzle point, and a
 * ball flies from there for a second. Its hit lowers the enemy's health, and a surviving enemy
 * fires through the same path. When that second ball lands, the aim comes back and the next tap
 * counts. The flags aiming_ and canFire_ keep this to one exchange at a time, and a sunk enemy
 * ends the chain and tells the delegate.
 */
#include "voyages/battle/CShipsBattleView.h"

#include "core/sound/SoundManager.h"
#include "core/tables/objects/ManagerObject.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Counters.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/platform/GLView.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "interface/common/UIStyle.h"
#include "interface/widgets/Shaders.h"
#include "voyages/worldmap/EnemySpot.h"

namespace {

constexpr float kFlightSeconds = 1.0f;
constexpr float kAimSeconds = 1.0f;
constexpr int kAimActionTag = 1;

// The battle picture of the player's ship, by the admin name of its kind.
kBattleShipType userShipType(int shipClass)
{
    // The order has to match kBattleShipType from the brigantine on, as the index is added to that
    // value: "frigate" at index 2 gives 1 + 2 = 3, kBattleShipTypeFrigate. A name not listed gives
    // none, and init() then fails.
    static const char* const kNames[] = {"brigantine", "caravel", "frigate", "galleon",
                                         "schooner",   "sloop",   "tartana"};
    const std::string& name =
        ManagerObject::getObjectAdminName(ManagerObject::getObjectID(kObjectTypeShip, shipClass));
    for (int i = 0; i < 7; ++i)
        if (name == kNames[i]) return static_cast<kBattleShipType>(kBattleShipTypeBrigantine + i);
    return kBattleShipTypeNone;
}

kBattleShipType enemyShipType(kEnemyType enemy)
{
    switch (enemy) {
    case kEnemyTypePirates:
        return kBattleShipTypePirates;
    case kEnemyTypeNavyFleet:
        return kBattleShipTypeNavy;
    default:
        return kBattleShipTypeNone;
    }
}

// A point drawn inside a box of the given size, from its lower-left corner.
engine::Vec2 randomPointIn(const engine::Size& size)
{
    // Sizes are cut to whole units, so a width of 120.7 gives 0 to 119. A size below 1 becomes 0
    // and is kept away from the remainder, which would otherwise divide by zero.
    const auto w = static_cast<uint32_t>(size.width);
    const auto h = static_cast<uint32_t>(size.height);
    return {static_cast<float>(w ? engine::Random::next32() % w : 0),
            static_cast<float>(h ? engine::Random::next32() % h : 0)};
}

} // namespace

CShipsBattleView* CShipsBattleView::create(IShipsBattleViewDelegate* delegate,
                                           const CEnemySpot* spot)
{
    return engine::createWith<CShipsBattleView>(delegate, spot);
}

CShipsBattleView::~CShipsBattleView() = default;

bool CShipsBattleView::init(IShipsBattleViewDelegate* delegate, const CEnemySpot* spot)
{
    if (!spot || !LayerColor::initWithColor({255, 255, 255, 255}, 0, 0)) return false;
    delegate_ = delegate;
    spotId_ = spot->getObjectID();
    water_ = shaders::getWaterShader();
    if (!water_) return false;
    // Looked up once here, since draw() sets these uniforms anew on each frame.
    timeLocation_ = water_->getUniformLocation("uTime");
    waterTextureLocation_ = water_->getUniformLocation("waterTexture");
    normalTextureLocation_ = water_->getUniformLocation("normalTexture");
    resolutionLocation_ = water_->getUniformLocation("uResolution");
    engine::TextureCache& textures = engine::TextureCache::shared();
    colorMap_ = textures.addImage("water/color_map.png");
    normalMap_ = textures.addImage("water/normal_map.jpg");
    cannonball_ = textures.addImage("battle/bullet.png");
    if (!colorMap_ || !normalMap_ || !cannonball_) return false;
    setGLProgram(water_.get());
    // This blend takes the source colour as already multiplied by its alpha.
    setBlendFunc({GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    setContentSize(engine::Director::shared().getWinSize());

    const kBattleShipType enemy = enemyShipType(spot->getEnemyType());
    const kBattleShipType user = userShipType(spot->getShipClassRequired());
    if (enemy == kBattleShipTypeNone || user == kBattleShipTypeNone) return false;
    enemyShip_ = CBattleShip::create(this, enemy, kBattleShipModeEnemy);
    userShip_ = CBattleShip::create(this, user, kBattleShipModeUser);
    if (!enemyShip_ || !userShip_) return false;
    const engine::Size size = getContentSize();
    userShip_->setPosition(size.width * 0.25f, size.height * 0.25f);
    enemyShip_->setPosition(size.width * 0.7f, size.height * 0.7f);
    // The player's ship is in front at 3, the enemy behind at 1 along with the cannonballs, and
    // the aim above them all at 5.
    addChild(userShip_.get(), 3);
    addChild(enemyShip_.get(), 1);
    scheduleUpdate();
    setTouchMode(engine::TouchMode::kOneByOne);
    setTouchPriority(kTouchPriorityFocus);
    setTouchEnabled(true);

    aim_ = engine::Sprite::create("battle/aim.png");
    if (!aim_) return false;
    aim_->setPosition(enemyShip_->getPosition());
    addChild(aim_.get(), 5);
    // Set last, when both ships and the aim exist. The aim timer starts at 0, so the first
    // update() already picks a point.
    canFire_ = true;
    return true;
}

// The aim moves to a new point on the enemy once a second while the player may fire.
void CShipsBattleView::update(float dt)
{
    // Counted before the early return, so the water keeps moving while a ball is in the air and
    // the aim rests.
    totalTime_ += dt;
    if (!aiming_) return;
    if (aimTimer_ <= 0) chooseAimPoint();
    aimTimer_ -= dt;
}

void CShipsBattleView::chooseAimPoint()
{
    if (aim_ && enemyShip_) {
        // The point is drawn in the enemy's own coordinates and goes through world space into this
        // view's, where the aim lives as a child.
        const engine::Vec2 world =
            enemyShip_->convertToWorldSpace(randomPointIn(enemyShip_->getContentSize()));
        // The former move is stopped first, or two moves would pull the aim to different points.
        aim_->stopActionByTag(kAimActionTag);
        engine::Action* move = engine::EaseInOut::create(
            engine::MoveTo::create(kAimSeconds, convertToNodeSpace(world)), 3);
        move->setTag(kAimActionTag);
        aim_->runAction(move);
    }
    // The wait equals the length of the move, so the aim sets off again about when it arrives.
    aimTimer_ = kAimSeconds;
}

bool CShipsBattleView::onTouchBegan(engine::Touch*)
{
    // Each touch is claimed, wherever it lands: a tap fires at the aim's place and not at the
    // finger's.
    return true;
}

void CShipsBattleView::onTouchEnded(engine::Touch*)
{
    if (!aim_ || !canFire_) return;
    // Both flags are cleared before the shot, so further taps do nothing until
    // onCannonballHitUser() sets them again.
    aiming_ = false;
    canFire_ = false;
    aim_->setVisible(false);
    aim_->stopActionByTag(kAimActionTag);
    if (userShip_) userShip_->fire();
}

void CShipsBattleView::onBattleShipFired(const engine::Vec2& worldPoint, kBattleShipMode mode)
{
    CSoundManager::shared()->playSound(kSoundCannonFire);
    engine::Sprite* ball = engine::Sprite::createWithTexture(cannonball_.get());
    if (!ball) return;
    ball->setPosition(convertToNodeSpace(worldPoint));
    addChild(ball, 1);
    engine::Vec2 target;
    engine::CallFunc* hit = nullptr;
    if (mode == kBattleShipModeUser) {
        // The target is fixed at the moment of firing; the ball doesn't follow the aim afterwards.
        target = aim_ ? aim_->getPosition() : enemyShip_->getPosition();
        hit = engine::CallFunc::create([this] { onCannonballHitEnemy(); }, this);
    } else {
        // The enemy aims in the layer's coordinates, so its shots fall near the lower left.
        target = randomPointIn(userShip_->getContentSize());
        hit = engine::CallFunc::create([this] { onCannonballHitUser(); }, this);
    }
    // The hit is handled on landing, before the ball is hidden and removed. A full exchange of two
    // flights therefore takes about two seconds.
    ball->runAction(
        engine::Sequence::create({engine::MoveTo::create(kFlightSeconds, target), hit,
                                  engine::Hide::create(), engine::RemoveSelf::create()}));
}

void CShipsBattleView::onCannonballHitEnemy()
{
    CSoundManager::shared()->playSound(kSoundCannonballHit);
    if (!enemyShip_) return;
    // Sinking the ship reaches the battle's delegate, which may let go of the view and its ships.
    // This reference keeps the enemy valid for the health check that follows.
    engine::Ref<CBattleShip> enemy = enemyShip_;
    enemy->reduceHealthPoints(kEnemyDamage);
    // Health goes 100, 60, 20, 0. The first two hits are answered, which leaves the player at 80;
    // after the third nobody fires, and canFire_ stays false.
    if (enemy->getHealthPoints() > 0) enemy->fire();
}

void CShipsBattleView::onCannonballHitUser()
{
    // The toss chooses the sound alone; the points are taken either way.
    const bool miss = engine::Random::next32() & 1u;
    CSoundManager::shared()->playSound(miss ? kSoundCannonballMiss : kSoundCannonballHit);
    if (userShip_) userShip_->reduceHealthPoints(kUserDamage);
    aiming_ = true;
    // Makes the next update() choose a new point at once instead of waiting out the old second.
    aimTimer_ = 0;
    canFire_ = true;
    if (aim_) aim_->setVisible(true);
}

void CShipsBattleView::onBattleShipDestroyed(kBattleShipMode)
{
    if (!delegate_) return;
    if (enemyShip_) enemyShip_->runAction(engine::FadeTo::create(0.5f, 0));
    // The delegate may drop its last reference to the view inside the call, so one is held until
    // it returns.
    engine::Ref<CShipsBattleView> hold = this;
    delegate_->onShipsBattleEnded(spotId_);
}

void CShipsBattleView::setContentSize(const engine::Size& size)
{
    // Keeps the quad that draw() sends to GL as large as the layer, with its lower-left corner at
    // the origin.
    quad_.bl.x = 0;
    quad_.bl.y = 0;
    quad_.br.x = size.width;
    quad_.br.y = 0;
    quad_.tl.x = 0;
    quad_.tl.y = size.height;
    quad_.tr.x = size.width;
    quad_.tr.y = size.height;
    LayerColor::setContentSize(size);
}

void CShipsBattleView::updateColor()
{
    const engine::Color3B& color = getDisplayedColor();
    // The displayed values include what parents pass down, so a fade above the layer reaches the
    // vertices too.
    const engine::Color4B vertex{color.r, color.g, color.b, getDisplayedOpacity()};
    for (engine::V3F_C4B_T2F* corner : {&quad_.bl, &quad_.br, &quad_.tl, &quad_.tr})
        corner->color = vertex;
}

// The sea: the colour map lit through drifting normal maps, over the whole layer.
void CShipsBattleView::draw(engine::Renderer& renderer, const glm::mat4& transform, uint32_t)
{
    if (!colorMap_ || !normalMap_ || !water_) return;
    renderer.drawCustom([&](const glm::mat4& projection) {
        water_->use();
        water_->setUniform("u_mvpMatrix", projection * transform);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, colorMap_->getName());
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, normalMap_->getName());
        // Unit 0 is made active again so that later texture binds don't land on the normal map's
        // unit.
        glActiveTexture(GL_TEXTURE0);
        glUniform1f(timeLocation_, static_cast<float>(totalTime_));
        glUniform1i(waterTextureLocation_, 0);
        glUniform1i(normalTextureLocation_, 1);
        // The shader reads the fragment's position in pixels, so the size goes in pixels too, or
        // the sea repeats on a screen of more pixels than points.
        const engine::Size& size = getContentSize();
        // Without a GL view points count as pixels. With a scale of 2, a layer of 1024 by 768 is
        // passed as 2048 by 1536.
        float toPixels = 1;
        if (const engine::GLView* glView = engine::Director::shared().getOpenGLView())
            toPixels = glView->getScaleX();
        glUniform2f(resolutionLocation_, size.width * toPixels, size.height * toPixels);
        // With no buffer bound, GL takes the attribute pointers below as addresses in memory,
        // which is where quad_ lives.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        using engine::GLProgram;
        glEnableVertexAttribArray(GLProgram::kAttributePosition);
        glEnableVertexAttribArray(GLProgram::kAttributeColor);
        glDisableVertexAttribArray(GLProgram::kAttributeTexCoord);
        const auto* base = reinterpret_cast<const char*>(&quad_);
        const auto stride = static_cast<GLsizei>(sizeof(engine::V3F_C4B_T2F));
        // Two floats are read per corner, and the stride steps over the rest of the vertex.
        glVertexAttribPointer(GLProgram::kAttributePosition, 2, GL_FLOAT, GL_FALSE, stride,
                              base + offsetof(engine::V3F_C4B_T2F, x));
        // Normalised, so a byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(GLProgram::kAttributeColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              base + offsetof(engine::V3F_C4B_T2F, color));
        const engine::BlendFunc& blend = getBlendFunc();
        glBlendFunc(blend.src, blend.dst);
        // The strip takes the four corners in the order they lie in quad_, so that layout decides
        // whether the two triangles cover the whole layer.
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        ++engine::Counters::shared().drawCalls;
    });
}
