#pragma once

#include <string>

#include "interface/windows/WindowView.h"
#include "interface/windows/WindowsQueueController.h"

namespace interface_test {

// A window of a plain 200 x 100 body that records what it tells its controller, and hands
// itself back to the queue when it has closed, as every window controller does.
struct ProbeDelegate : IWindowViewDelegate
{
    void openAnimationBegan(CWindowView&) override { calls += "b"; }
    void openAnimationEnded(CWindowView&) override { calls += "o"; }
    void removeAnimationBegan(CWindowView&) override { calls += "c"; }
    void removeAnimationEnded(CWindowView& view) override
    {
        calls += "e";
        WindowsQueueController::sharedController().removeWindow(&view);
    }
    std::string calls;
};

class ProbeView : public CWindowView
{
public:
    static ProbeView* create(ProbeDelegate* delegate, bool withBody = true)
    {
        auto* view = engine::createWith<ProbeView>(delegate);
        if (!view) return nullptr;
        engine::Node* body = nullptr;
        if (withBody) {
            body = engine::Node::create();
            body->setContentSize({200, 100});
            body->setAnchorPoint({0.5f, 0.5f});
            body->setScale(1.2f);
        }
        view->createBackground(body);
        return view;
    }
    int closings = 0;

protected:
    void windowWillClose() override { ++closings; }
};

} // namespace interface_test
