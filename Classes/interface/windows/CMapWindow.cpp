/*
 * Claims each touch that begins on the layer and judges it where it ends: a release outside the
 * bubble's rectangle asks the delegate, through close, to take the bubble away.
 */
#include "interface/windows/CMapWindow.h"

#include "engine/input/Touch.h"
#include "interface/common/UIStyle.h"
#include "voyages/tutorial/TutorialController.h"

void CMapWindow::close()
{
    if (!delegate_) return;
    engine::Ref<CMapWindow> keep(this); // the map lets go of the bubble
    delegate_->onEventMapWindowClose(this);
}

void CMapWindow::onEnter()
{
    setIgnoreAnchorPointForPosition(false);
    Layer::onEnter();
    setTouchMode(engine::TouchMode::kOneByOne);
    setTouchPriority(kTouchPriorityMapBubble);
    setTouchEnabled(true);
}

bool CMapWindow::onTouchBegan(engine::Touch* touch)
{
    (void)touch;
    return true;
}

void CMapWindow::onTouchEnded(engine::Touch* touch)
{
    const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
    const engine::Size size = getContentSize();
    // The edges count as inside: on a bubble 100 wide, a release at x = 100 leaves it open.
    if (at.x >= 0 && at.y >= 0 && at.x <= size.width && at.y <= size.height) return;
    if (TutorialController::active()) return;
    close();
}
