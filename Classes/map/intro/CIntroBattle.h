#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Geometry.h"

class MapView;
namespace engine {
class LayerColor;
class Node;
class Sprite;
} // namespace engine

// The short sea battle that opens a first game on the island itself: a black pirate ship shells
// the port, a dialog tells of the attack, a ship with red sails comes in and sinks the pirate, and
// a second dialog hands the island to the player. Everything is timed by node actions on the
// view's tile map, so the battle keeps no clock of its own; the view owns it and forwards the
// dialogs' ends to it.
class CIntroBattle : public engine::Object
{
public:
    static constexpr int kEffectsOrder = 100002;
    static constexpr int kShipsOrder = 100001;
    static constexpr float kFrameSeconds = 0.05f;

    // Null without a view that has its tile map.
    static CIntroBattle* create(MapView* view);
    bool init(MapView* view);

    // Loads the effect sheets, lays the fade and both ships and tells the view's observer that the
    // intro has begun. Without the ships' pictures the intro ends at once, so a game can still
    // start on a broken install.
    void start();
    // The dialog the view delegated to has gone.
    void onDialogHidden();

    // One frame animation of a sheet, played once in a batch of its own; the follow-up runs when
    // the last frame has shown, then the sprite goes (the batch stays on the map).
    void runAnimationAtPosition(const std::string& name, int frameCount,
                                const engine::Vec2& position, std::function<void()> followUp,
                                const engine::Vec2& anchor);
    // A cannonball from one map point to another, with smoke at the muzzle and an impact where it
    // lands; the follow-up runs after the impact has been laid.
    void makeShot(const engine::Vec2& from, const engine::Vec2& to, float seconds,
                  std::function<void()> followUp);

    int getShotCounter() const { return shotCounter_; }
    engine::Sprite* getPirateShip() const { return pirateShip_.get(); }
    engine::Sprite* getRedSails() const { return redSails_.get(); }
    engine::LayerColor* getFadeLayer() const { return fadeLayer_.get(); }
    bool isStarted() const { return started_; }

private:
    CIntroBattle() = default;
    ~CIntroBattle() override;
    template <class T, class... Args>
    friend T* engine::createWith(Args&&...);

    void movieFadeLayerFinish();
    void startFireFight();
    void shotIsStarted();
    void removeBullet(engine::Node* bullet);
    void shotIsFinished(const std::vector<engine::Vec2>& points);
    void redSailsDidCome();
    void firstSailsShotFinished();
    void lastPirateShotFinished();
    void lastSailsShotFinished();
    // Queues a dialog with the view as its delegate; false when the dialog cannot be made.
    bool queueDialog(const char* name);
    void endIntro();
    // A point of the island's grid on the tile map.
    static engine::Vec2 mapPoint(const engine::Vec2& gridPoint);
    // A point beside a ship, as shares of its picture's size from its position.
    static engine::Vec2 besideShip(const engine::Sprite& ship, float widthShare, float heightShare);

    MapView* view_ = nullptr; // owns this battle
    engine::Ref<engine::LayerColor> fadeLayer_;
    engine::Ref<engine::Sprite> pirateShip_;
    engine::Ref<engine::Sprite> redSails_;
    int shotCounter_ = 0;
    bool started_ = false;
    bool ended_ = false;
};
