/*
 * Keeps one current window and a list of waiting ones, and moves windows between that list and the
 * layer. At each step windowsQueueViewUpdate takes the front window if none is current and no
 * dialog blocks it, while pushWindow takes the place at once. A covered window goes back into the
 * list but stays a child of the layer, and that parent is what tells it from a window not yet
 * shown. Removing a window never shows the next one directly; the following step does.
 */
#include "interface/windows/WindowsQueueController.h"

#include <algorithm>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "interface/controller/InterfaceController.h"
#include "interface/dialogs/CDialogPopup.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/hud/InterfaceView.h"
#include "map/controller/MapController.h"
#include "voyages/worldmap/WorldMapController.h"

namespace {

constexpr float kQueueStep = 0.1f;
// Windows are added at order 0, so popups stay above them.
constexpr int kPopupZ = 100;

// A window coming closes the HUD's quest bubbles and the expedition row.
void closeHudInfos()
{
    if (!InterfaceController::exists()) return;
    if (InterfaceView* hud = InterfaceController::sharedController()->getView()) hud->closeInfos();
}

} // namespace

bool WindowsQueueModel::isWaiting(const CWindowView* window) const
{
    return std::any_of(waiting_.begin(), waiting_.end(),
                       [window](const auto& waiting) { return waiting.get() == window; });
}

// Erasing drops the list's reference, so a caller that goes on using the window must hold its own,
// as pushWindow and removeWindow do.
bool WindowsQueueModel::withdraw(const CWindowView* window)
{
    auto found = std::find_if(waiting_.begin(), waiting_.end(),
                              [window](const auto& waiting) { return waiting.get() == window; });
    if (found == waiting_.end()) return false;
    waiting_.erase(found);
    return true;
}

CWindowView* WindowsQueueModel::takeNext()
{
    if (waiting_.empty()) return nullptr;
    // Taken as current before it leaves the list, so a reference is held throughout. This
    // overwrites the current window, so callers first check that there is none.
    current_ = waiting_.front();
    waiting_.pop_front();
    return current_.get();
}

WindowsQueueView* WindowsQueueView::create(std::function<void(float)> step)
{
    return engine::createWith<WindowsQueueView>(std::move(step));
}

bool WindowsQueueView::init(std::function<void(float)> step)
{
    if (!Layer::init()) return false;
    setTouchEnabled(true); // claims nothing, blocks nothing
    schedule(std::move(step), "windows_queue", kQueueStep);
    engine::log("%s\t::\t%s", typeid(WindowsQueueView*).name(), "initialized");
    return true;
}

WindowsQueueController::WindowsQueueController()
    : model_(engine::createWith<WindowsQueueModel>()),
      view_(WindowsQueueView::create([this](float dt) { windowsQueueViewUpdate(dt); })),
      picturesMark_(engine::TextureCache::shared().getLoadMark())
{}

void WindowsQueueController::addWindowToQueue(CWindowView* window)
{
    if (!window || window == model_->current() || model_->isWaiting(window)) return;
    model_->append(window);
    closeHudInfos();
}

void WindowsQueueController::pushWindow(CWindowView* window)
{
    if (!window || window == model_->current()) return;
    // Keeps the window alive when withdraw drops what may be its last reference.
    engine::Ref<CWindowView> pushed(window);
    model_->withdraw(window);
    if (CWindowView* covered = model_->current()) {
        covered->setCovered(true);
        // At the front, the covered window is the first to return. With A current and B waiting,
        // pushing C makes C current and leaves A, B waiting.
        model_->putFront(covered);
    }
    model_->setCurrent(window);
    if (window->getParent() != view_.get()) show(window);
    windowCameOnScreen();
}

void WindowsQueueController::show(CWindowView* window)
{
    if (window->getParent()) window->removeFromParent(false);
    view_->addChild(window, 0);
}

void WindowsQueueController::windowCameOnScreen()
{
    if (InterfaceController::exists()) InterfaceController::sharedController()->showShadowLayer();
    closeHudInfos();
}

void WindowsQueueController::removeWindow(CWindowView* window)
{
    if (!window) return;
    engine::Ref<CWindowView> closing(window);
    if (window == model_->current()) {
        // A window that is neither current nor waiting is left alone below, so removing one twice
        // does no harm.
        model_->setCurrent(nullptr);
    } else if (!model_->withdraw(window)) {
        return;
    }
    if (window->getParent() == view_.get()) window->removeFromParent(true);
    // While others wait, the shadow stays up between one window and the next. With none waiting,
    // the count towards releasing pictures starts at 0.
    if (model_->waiting().empty()) {
        stepsSinceLastClosed_ = 0;
        if (InterfaceController::exists())
            InterfaceController::sharedController()->hideShadowLayer();
    }
}

// A step after the last window closed, when what held its sprites has let them go.
void WindowsQueueController::releaseClosedWindowsPictures()
{
    if (stepsSinceLastClosed_ < 0) return;
    // A window that came or waits in the meantime cancels the count, and the next emptying of the
    // list starts it afresh.
    if (model_->current() || !model_->waiting().empty()) {
        stepsSinceLastClosed_ = -1;
        return;
    }
    // The first step raises the count from 0 to 1 and returns; the second makes it 2 and releases.
    // Setting -1 then keeps later steps from repeating the work.
    if (++stepsSinceLastClosed_ < 2) return;
    stepsSinceLastClosed_ = -1;
    engine::TextureCache::shared().removeUnusedTexturesSince(picturesMark_);
}

// Takes the window off at once, without the closing animation, windowWillClose or a word to its
// delegate.
void WindowsQueueController::removeCurrentWindow()
{
    removeWindow(model_->current());
}

bool WindowsQueueController::withdrawWindow(CWindowView* window)
{
    // A child of the layer is on screen, perhaps covered, although it may be in the list, so it is
    // refused here.
    if (!window || window->getParent() == view_.get()) return false;
    return model_->withdraw(window);
}

void WindowsQueueController::closeCurrentWindow()
{
    if (CWindowView* window = model_->current()) window->closeFromOutside();
}

void WindowsQueueController::lockCurrentWindow()
{
    // Turning touches off also stops the window's buttonAction callbacks and the header's close
    // button, since both ask isTouchEnabled.
    if (CWindowView* window = model_->current()) window->setTouchEnabled(false);
}

void WindowsQueueController::unlockCurrentWindow()
{
    if (CWindowView* window = model_->current()) window->setTouchEnabled(true);
}

CWindowView* WindowsQueueController::getNextWindowFromQueue()
{
    if (model_->current()) return nullptr;
    // Only a character's small corner popup lets a window come while it is up: curtains and
    // the popups that ask the player something hold the windows back.
    const CDialogBase* dialog = DialogsQueueController::sharedController().getCurrentDialog();
    if (dialog && !dynamic_cast<const CDialogPopup*>(dialog)) return nullptr;
    return model_->takeNext();
}

void WindowsQueueController::windowsQueueViewUpdate(float dt)
{
    (void)dt;
    // A pause holds back the release of pictures as well as new windows.
    if (paused_) return;
    releaseClosedWindowsPictures();
    CWindowView* window = getNextWindowFromQueue();
    if (!window) return;
    // Already on the layer, so it must not be shown again, which would run its opening a second
    // time.
    if (window->getParent() == view_.get()) {
        window->setCovered(false); // back on top after the window pushed over it closed
        return;
    }
    show(window);
    windowCameOnScreen();
}

bool WindowsQueueController::addPopupWindow(engine::Node* node)
{
    if (!node || !view_) return false;
    view_->addChild(node, kPopupZ);
    return true;
}

void WindowsQueueController::removePopupWindow(engine::Node* node)
{
    if (node && node->getParent() == view_.get()) view_->removeChild(node, true);
}

void WindowsQueueController::onCloseItemPressed()
{
    // One press closes one thing at most: a map that reports a closed bubble ends the press before
    // the window is reached.
    if (MapController::sceneLoaded() && MapController::sharedController()->closeMapWindow()) return;
    if (WorldMapController::sharedController()->closeMapWindow()) return;
    CWindowView* window = model_->current();
    if (window && window->isTouchEnabled()) closeCurrentWindow();
}
