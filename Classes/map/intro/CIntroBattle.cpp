/*
 * Plays the opening sea battle as a chain of node actions, each step started by a callback at the
 * end of the one before. The fade leads to the camera move, then to two pirate shots and a dialog;
 * the end of that dialog brings in the red sails, whose exchange of fire leads to the closing
 * dialog. shotCounter_ counts finished muzzle smokes, not shots fired, and tells removeBullet()
 * and onDialogHidden() which stage the script has reached. Callbacks hold a counted reference to
 * the battle, so it outlives the actions that are still to call it.
 */
#include "map/intro/CIntroBattle.h"

#include <cstdio>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/render/LayerColor.h"
#include "engine/sprite/Animate.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "interface/controller/InterfaceController.h"
#include "interface/dialogs/CDialogBase.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "map/grid/CCGrid.h"
#include "map/view/MapView.h"

using engine::Vec2;

namespace {

constexpr size_t kBatchCapacity = 29;
constexpr int kSheetCount = 4;
const char* const kSheets[kSheetCount] = {"cannon_smoke", "explosion", "fire", "flinders"};
const engine::Color4B kFadeColour(1, 1, 1, 255);
constexpr float kFadeDelaySeconds = 0.8f;
constexpr float kFadeSeconds = 1.0f;
constexpr float kRockDegrees = 1.0f;
constexpr float kRockSeconds = 0.7f;
constexpr float kCameraSeconds = 1.7f;
constexpr float kFireFightDelaySeconds = 2.5f;

const Vec2 kCentre(0.5f, 0.5f);
const Vec2 kImpactAnchor(0.5f, 0.45f);
const Vec2 kPirateCell(16, 55);
const Vec2 kRedSailsCell(24, 56);
const Vec2 kCameraCell(17, 50);
const Vec2 kFirstShotCell(15, 43);
const Vec2 kSecondShotCell(16, 46);
const Vec2 kRedSailsArrivalCell(20, 48);
const Vec2 kRedSailsLeavingCell(18, 45);

struct Effect
{
    const char* name;
    int frames;
};
constexpr Effect kCannonSmoke{"cannon_smoke", 33};
constexpr Effect kImpact[] = {{"flinders", 18}, {"explosion", 39}, {"fire", 30}};

// Frame numbers start at 0 and are padded to three digits after a fixed "00": sheet "fire" and
// frame 7 give "fire_00007.png".
std::string frameName(const std::string& sheet, int frame)
{
    char name[96];
    std::snprintf(name, sizeof name, "%s_00%03i.png", sheet.c_str(), frame);
    return name;
}

} // namespace

CIntroBattle* CIntroBattle::create(MapView* view)
{
    return engine::createWith<CIntroBattle>(view);
}

bool CIntroBattle::init(MapView* view)
{
    // Later steps use the view's map without checking it, so a view that has none is refused here.
    if (!view || !view->getMap()) return false;
    view_ = view;
    return true;
}

CIntroBattle::~CIntroBattle() = default;

Vec2 CIntroBattle::mapPoint(const Vec2& gridPoint)
{
    return CCGrid::sharedGrid().convertGridToMapPos(gridPoint);
}

// Ships are anchored at their centre, so shares between -0.5 and 0.5 stay within the unrotated
// picture. For a ship of 100 by 80 at (200, 300), shares of -0.2 and -0.1 give (180, 292).
Vec2 CIntroBattle::besideShip(const engine::Sprite& ship, float widthShare, float heightShare)
{
    const engine::Size size = ship.getContentSize();
    const Vec2 at = ship.getPosition();
    return {at.x + size.width * widthShare, at.y + size.height * heightShare};
}

void CIntroBattle::start()
{
    // A second call would lay another pair of ships and run a second script beside the first.
    if (started_) return;
    started_ = true;
    shotCounter_ = 0;
    engine::TMXTiledMap* map = view_->getMap();
    for (const char* sheet : kSheets) {
        const std::string base = std::string("movie/") + sheet;
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(base + ".plist", base + ".png");
    }

    pirateShip_ = engine::Sprite::create("movie/pirate_black.png");
    redSails_ = engine::Sprite::create("movie/red_sails.png");
    if (!pirateShip_ || !redSails_) {
        engine::log("intro battle: the ships' pictures are missing, the intro ends at once");
        pirateShip_ = nullptr;
        redSails_ = nullptr;
        // The observer still gets the beginning before the end, the same order as in a full
        // battle.
        if (MapViewDelegate* observer = view_->getViewObserver()) observer->onIntroBegan();
        endIntro();
        return;
    }

    if (CCMapParallax* camera = view_->getMapParallax()) {
        const engine::Size size = map->getContentSize();
        fadeLayer_ = engine::LayerColor::create(kFadeColour, size.width, size.height);
        camera->addChild(fadeLayer_.get());
        engine::Ref<CIntroBattle> self = this;
        // The layer is gone after 0.8 + 1.0 = 1.8 s, and the camera and the first shot wait for
        // that.
        fadeLayer_->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kFadeDelaySeconds), engine::FadeOut::create(kFadeSeconds),
             engine::CallFunc::create([self] { self->movieFadeLayerFinish(); }, this)}));
    } else {
        // Without a parallax there is nothing to fade. The ships are not placed yet at this point,
        // but the first shot comes only after a delay of 2.5 s, when they are.
        movieFadeLayerFinish();
    }

    const struct
    {
        engine::Sprite* ship;
        Vec2 cell;
    } ships[] = {{pirateShip_.get(), kPirateCell}, {redSails_.get(), kRedSailsCell}};
    for (const auto& placed : ships) {
        placed.ship->setAnchorPoint(kCentre);
        placed.ship->setPosition(mapPoint(placed.cell));
        map->addChild(placed.ship, kShipsOrder);
        // The two turns cancel out, so the ship is back at its starting angle every 1.4 s and does
        // not drift.
        placed.ship->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::RotateBy::create(kRockSeconds, kRockDegrees),
                                      engine::RotateBy::create(kRockSeconds, -kRockDegrees)})));
    }
    view_->setRedSailsSprite(redSails_.get());
    if (MapViewDelegate* observer = view_->getViewObserver()) observer->onIntroBegan();
}

void CIntroBattle::movieFadeLayerFinish()
{
    if (fadeLayer_) {
        fadeLayer_->removeFromParent(true);
        fadeLayer_ = nullptr;
    }
    view_->autoscrollToGridPos(kCameraCell, kCameraSeconds);
    engine::Ref<CIntroBattle> self = this;
    // The wait runs on the map, as the fade layer is already removed. The camera needs 1.7 s of
    // the 2.5 s, which leaves 0.8 s of rest before the first shot.
    view_->getMap()->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kFireFightDelaySeconds),
         engine::CallFunc::create([self] { self->startFireFight(); }, this)}));
}

void CIntroBattle::startFireFight()
{
    makeShot(pirateShip_->getPosition(), mapPoint(kFirstShotCell), 1.0f, nullptr);
}

// Lasts frameCount * 0.05 s whether or not the pictures are there, because the follow-up drives
// the script: 33 frames of smoke take 1.65 s.
void CIntroBattle::runAnimationAtPosition(const std::string& name, int frameCount,
                                          const Vec2& position, std::function<void()> followUp,
                                          const Vec2& anchor)
{
    engine::TMXTiledMap* map = view_->getMap();
    const float seconds = static_cast<float>(frameCount) * kFrameSeconds;
    engine::Ref<engine::Node> player;
    engine::FiniteTimeAction* play = nullptr;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    engine::SpriteBatchNode* batch =
        engine::SpriteBatchNode::create("movie/" + name + ".png", kBatchCapacity);
    engine::SpriteFrame* first = frames.getSpriteFrameByName(frameName(name, 0));
    if (batch && first) {
        // The batch carries the map position and the sprite stays at the batch's origin; setting
        // the position on both would shift the effect twice.
        batch->setPosition(position);
        map->addChild(batch, kEffectsOrder);
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(first);
        if (anchor != kCentre) sprite->setAnchorPoint(anchor);
        batch->addChild(sprite);
        std::vector<engine::SpriteFrame*> shown;
        for (int i = 0; i < frameCount; ++i)
            if (engine::SpriteFrame* frame = frames.getSpriteFrameByName(frameName(name, i)))
                shown.push_back(frame);
        // The whole time is shared among the frames that were found, so gaps do not shorten the
        // effect: 20 of 30 frames show for 1.5 / 20 = 0.075 s each. The list cannot be empty,
        // since frame 0 was found above.
        play = engine::Animate::create(
            engine::Animation::createWithSpriteFrames(shown, seconds / shown.size()));
        player = sprite;
    } else {
        // Without its sheet the effect is not seen, but it takes its time, so the script keeps
        // its beat.
        engine::log("intro battle: no frames for \"%s\"", name.c_str());
        player = engine::Node::create();
        player->setPosition(position);
        map->addChild(player.get(), kEffectsOrder);
        play = engine::DelayTime::create(seconds);
    }
    std::vector<engine::FiniteTimeAction*> steps{play};
    if (followUp) steps.push_back(engine::CallFunc::create(std::move(followUp), this));
    // Removal has to be the last step, after the follow-up, because it takes the node that runs
    // this sequence off the map.
    steps.push_back(engine::RemoveSelf::create());
    player->runAction(engine::Sequence::create(steps));
}

// Starts two independent sequences: the bullet's flight, which ends in the impact and followUp,
// and the smoke at the muzzle, which ends in shotIsStarted(). A flight of 1 s therefore lands
// before its own smoke of 1.65 s has raised the counter.
void CIntroBattle::makeShot(const Vec2& from, const Vec2& to, float seconds,
                            std::function<void()> followUp)
{
    engine::Ref<CIntroBattle> self = this;
    engine::Ref<engine::Node> bullet = engine::Sprite::create("movie/bullet.png");
    // An empty node flies in place of a missing picture, so that the landing steps still run.
    if (!bullet) bullet = engine::Node::create();
    bullet->setPosition(from);
    view_->getMap()->addChild(bullet.get(), kEffectsOrder);
    std::vector<engine::FiniteTimeAction*> steps{
        engine::MoveTo::create(seconds, to),
        engine::CallFunc::create([self](engine::Node* node) { self->removeBullet(node); }, this),
        engine::CallFunc::create(
            [self, from, to] {
                self->shotIsFinished({from, to});
            },
            this)};
    if (followUp) steps.push_back(engine::CallFunc::create(std::move(followUp), this));
    steps.push_back(engine::RemoveSelf::create());
    bullet->runAction(engine::Sequence::create(steps));
    runAnimationAtPosition(
        kCannonSmoke.name, kCannonSmoke.frames, from, [self] { self->shotIsStarted(); }, kCentre);
}

void CIntroBattle::shotIsStarted()
{
    // Only the first smoke fires another shot. Later smokes, including those of the red sails'
    // fight, just raise the counter.
    if (shotCounter_ == 0)
        makeShot(pirateShip_->getPosition(), mapPoint(kSecondShotCell), 0.7f, nullptr);
    ++shotCounter_;
}

void CIntroBattle::removeBullet(engine::Node* bullet)
{
    // Taken off the map at the end of its own sequence: leaving now would stop what follows.
    if (bullet) bullet->setVisible(false);
    // Just the second shot lands at a count of 1. The first lands after 1.0 s with the count at 0;
    // its smoke ends at 1.65 s, fires the second and makes the count 1; the second lands at 2.35
    // s, before its own smoke ends at 3.3 s. The shots of the later fight land at 2 or more.
    if (shotCounter_ != 1) return;
    if (CMapObjectStatic* port = view_->getPortObject()) port->downgrade();
    if (!queueDialog("intro_battle_began")) onDialogHidden();
}

void CIntroBattle::shotIsFinished(const std::vector<Vec2>& points)
{
    if (points.size() < 2) return;
    // The three effects start together on the landing point, points[1], and run for 0.9, 1.95 and
    // 1.5 s. None has a follow-up, so nothing waits for them.
    for (const Effect& effect : kImpact)
        runAnimationAtPosition(effect.name, effect.frames, points[1], nullptr, kImpactAnchor);
}

void CIntroBattle::onDialogHidden()
{
    if (ended_ || !pirateShip_) return;
    // The count is 2 once the second pirate smoke has ended, and the red sails then set out. By
    // the closing dialog the smokes of the later fight have raised it further, so that dialog's
    // end takes this branch and finishes the intro.
    if (shotCounter_ != 2) {
        endIntro();
        return;
    }
    engine::Ref<CIntroBattle> self = this;
    redSails_->runAction(engine::Sequence::create(
        {engine::EaseOut::create(engine::MoveTo::create(2.5f, mapPoint(kRedSailsArrivalCell)),
                                 2.0f),
         engine::CallFunc::create([self] { self->redSailsDidCome(); }, this)}));
    InterfaceController::sharedController()->showCurtains();
}

// Both ships fire at once and both balls land after 1 s. Only the red sails' shot carries the
// script on; the pirate's just changes the picture of the ship it hits.
void CIntroBattle::redSailsDidCome()
{
    engine::Ref<CIntroBattle> self = this;
    makeShot(redSails_->getPosition(), besideShip(*pirateShip_, -0.2f, -0.1f), 1.0f,
             [self] { self->firstSailsShotFinished(); });
    makeShot(pirateShip_->getPosition(), besideShip(*redSails_, 0.1f, 0.15f), 1.0f,
             [self] { self->lastPirateShotFinished(); });
}

void CIntroBattle::firstSailsShotFinished()
{
    engine::Ref<CIntroBattle> self = this;
    makeShot(redSails_->getPosition(), besideShip(*pirateShip_, 0.1f, 0.15f), 1.0f,
             [self] { self->lastSailsShotFinished(); });
}

void CIntroBattle::lastPirateShotFinished()
{
    redSails_->setTexture(std::string("movie/red_sails_destroyed.png"));
}

// The ships' last actions run on while the closing dialog is queued; nothing waits for them. If
// the dialog cannot be made, the intro ends here instead of at its closing.
void CIntroBattle::lastSailsShotFinished()
{
    pirateShip_->setTexture(std::string("movie/pirate_black_destroyed.png"));
    pirateShip_->runAction(engine::FadeOut::create(1.5f));
    redSails_->runAction(engine::MoveTo::create(2.0f, mapPoint(kRedSailsLeavingCell)));
    if (!queueDialog("intro_battle_ended")) endIntro();
}

bool CIntroBattle::queueDialog(const char* name)
{
    CDialogBase* dialog = CDialogBase::create(name, view_);
    if (!dialog) return false;
    DialogsQueueController::sharedController().addDialogToQueue(dialog);
    return true;
}

void CIntroBattle::endIntro()
{
    // Several paths lead here, and the flag lets the observer hear of the end only once.
    if (ended_) return;
    ended_ = true;
    if (MapViewDelegate* observer = view_->getViewObserver()) observer->onIntroEnded();
}
