#pragma once

#include <deque>

#include "core/utils/Singleton.h"
#include "engine/scene/Layer.h"
#include "interface/windows/WindowView.h"

// Which window is on screen and which wait their turn. No window is listed twice, and the current
// one never waits.
class WindowsQueueModel : public engine::Object
{
public:
    bool init() { return true; }
    CWindowView* current() const { return current_.get(); }
    const std::deque<engine::Ref<CWindowView>>& waiting() const { return waiting_; }
    bool isWaiting(const CWindowView* window) const;

    void append(CWindowView* window) { waiting_.emplace_back(window); }
    void putFront(CWindowView* window) { waiting_.emplace_front(window); }
    bool withdraw(const CWindowView* window);
    // The front window becomes current; null when none waits.
    CWindowView* takeNext();
    void setCurrent(CWindowView* window) { current_ = window; }

private:
    engine::Ref<CWindowView> current_;
    std::deque<engine::Ref<CWindowView>> waiting_;
};

// The layer every window is shown on; it claims no touch and asks the queue every 0.1 s whether a
// window may come.
class WindowsQueueView : public engine::Layer
{
public:
    static WindowsQueueView* create(std::function<void(float)> step);
    using Layer::init;
    bool init(std::function<void(float)> step);
};

// Shows the game's modal windows one at a time. Openers append a window, or push one in front of
// the window on screen; a window that closes leaves, wherever it stood, and the next one comes at
// the queue's next step once no blocking dialog is up. Popups that are not windows are carried
// above them.
class WindowsQueueController
{
public:
    static WindowsQueueController& sharedController()
    {
        return processWide<WindowsQueueController>();
    }

    // The layer to place in the scene, above the HUD.
    WindowsQueueView* getView() const { return view_.get(); }

    void addWindowToQueue(CWindowView* window);
    void pushWindow(CWindowView* window);
    // Takes a closed window off the screen (or out of the list) and lets the next one come.
    void removeWindow(CWindowView* window);
    void removeCurrentWindow();
    // Takes a window that has not been shown out of the list; false when it is not waiting.
    bool withdrawWindow(CWindowView* window);
    // Closes the window on screen, unless it is held against stray closes (it has not been seen).
    void closeCurrentWindow();
    void lockCurrentWindow();
    void unlockCurrentWindow();
    void pauseQueueProcessing() { paused_ = true; }
    void resumeQueueProcessing() { paused_ = false; }
    bool isPaused() const { return paused_; }
    bool queueEmpty() const { return model_->waiting().empty(); }
    bool activeWindowExists() const { return model_->current() != nullptr; }
    CWindowView* getCurrentWindow() const { return model_->current(); }
    CWindowView* getNextWindowFromQueue();

    bool addPopupWindow(engine::Node* node);
    void removePopupWindow(engine::Node* node);

    // The header's close button: a map bubble closes first, then the window on screen, unless
    // the window is locked.
    void onCloseItemPressed();

    void windowsQueueViewUpdate(float dt);

private:
    WindowsQueueController();
    friend WindowsQueueController& processWide<WindowsQueueController>();

    void show(CWindowView* window);
    void windowCameOnScreen();
    void releaseClosedWindowsPictures();

    engine::Ref<WindowsQueueModel> model_;
    engine::Ref<WindowsQueueView> view_;
    bool paused_ = false;
    // Pictures loaded after this mark belong to windows; with the last window closed, those that
    // nothing shows any more are let go. Steps of the queue since the last window closed, or -1.
    uint64_t picturesMark_ = 0;
    int stepsSinceLastClosed_ = -1;
};
