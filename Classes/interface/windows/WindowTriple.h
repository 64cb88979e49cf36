#pragma once

#include <string>
#include <typeinfo>

#include "engine/base/Log.h"
#include "interface/windows/WindowView.h"
#include "interface/windows/WindowsQueueController.h"
#include "map/state/MapStateController.h"
#include "online/statistics/StatisticsManager.h"

// Every modal window is a controller, a model and a view. The controller is a process-wide
// singleton that owns the model and the view it built; the view reads the model and sends the
// controller the window's events. These two templates hold all that the windows share, so that a
// window's own classes state only what it adds.

// What every window model is at least: a counted object of the window's data.
class WindowModel : public engine::Object
{
public:
    bool init() { return true; }
};

// A window view that knows its controller (as the window's event interface) and its model.
template <class Delegate, class Model>
class WindowViewOf : public CWindowView
{
public:
    using CWindowView::init;
    bool init(Delegate* observer, Model* model)
    {
        if (!CWindowView::init(observer)) return false;
        model_ = model;
        setTouchEnabled(true);
        observer_ = observer;
        return build();
    }

    Delegate* getViewObserver() const { return observer_; }
    Model* getModel() const { return model_.get(); }

protected:
    // Lays the window out: its frame, header, texts and buttons.
    virtual bool build() = 0;
    Delegate& observer() const { return *observer_; }
    Model& model() const { return *model_; }

private:
    engine::Ref<Model> model_;
    Delegate* observer_ = nullptr;
};

struct WindowOptions
{
    // Leave the island's move, store or sell mode when the window opens.
    bool resetEditModeOnOpen = true;
    // The window's name in the screen statistics ("bank" gives "screen_bank_open" and
    // "screen_bank_close"); none sends nothing.
    const char* screenName = nullptr;
    // The open event is sent once the window stands open rather than as it begins to open.
    bool screenOpenWhenShown = false;
};

// The controller half of the convention. Delegate is the window's event interface (it derives
// from IWindowViewDelegate and declares onEventClose); View derives from WindowViewOf.
template <class Delegate, class Model, class View>
class WindowController : public Delegate
{
public:
    View* currentView() const { return view_.get(); }

    void onEventClose() override
    {
        if (view_) view_->removeWindow();
    }

    void openAnimationBegan(CWindowView& view) override
    {
        (void)view;
        if (options_.resetEditModeOnOpen) MapStateController::resetActiveState();
        if (!options_.screenOpenWhenShown) logScreen("_open");
    }

    void openAnimationEnded(CWindowView& view) override
    {
        (void)view;
        if (options_.screenOpenWhenShown) logScreen("_open");
    }

    void removeAnimationEnded(CWindowView& view) override
    {
        engine::Ref<CWindowView> closing(&view);
        if (&view == view_.get()) {
            clearObserver();
            view_.reset();
        }
        WindowsQueueController::sharedController().removeWindow(&view);
        logScreen("_close");
    }

protected:
    explicit WindowController(WindowOptions options = {})
        : model_(engine::createWith<Model>()),
          options_(options)
    {}

    Model& model() const { return *model_; }

    // The view already built (on screen or waiting), else a new one.
    View* existingOrNewView()
    {
        if (view_) return view_.get();
        return buildView();
    }

    // A view about another object: the old one leaves (withdrawn when it has not been shown,
    // closed once it is open) and a new one is built.
    View* replaceView()
    {
        if (view_) {
            engine::Ref<View> old = std::move(view_);
            clearObserver();
            if (!WindowsQueueController::sharedController().withdrawWindow(old.get())) {
                old->dismiss();
            }
        }
        return buildView();
    }

    // Sends "screen_" + the window's name + the event to the statistics, for windows that have one.
    void logScreen(const char* event) const
    {
        if (options_.screenName)
            CStatisticsManager::sharedManager()->logScreen(std::string("screen_") +
                                                           options_.screenName + event);
    }

private:
    View* buildView()
    {
        if (!model_) return nullptr;
        View* view = engine::createWith<View>(static_cast<Delegate*>(this), model_.get());
        if (!view) return nullptr;
        if constexpr (requires { model_->setObserver(view); }) model_->setObserver(view);
        engine::log("%s\t::\t%s", typeid(Model*).name(), "initialized");
        view_ = view;
        return view;
    }

    void clearObserver()
    {
        if constexpr (requires { model_->setObserver(nullptr); }) model_->setObserver(nullptr);
    }

    engine::Ref<Model> model_;
    engine::Ref<View> view_;
    WindowOptions options_;
};
