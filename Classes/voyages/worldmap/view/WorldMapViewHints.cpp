// The world map view's part in the hint chains and the tutorial: arrows on the spots a step asks
// for, and the focus circle on the one the tutorial allows.
#include "voyages/worldmap/view/WorldMapView.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "interface/common/UIStyle.h"
#include "interface/dialogs/CDialogBase.h"
#include "interface/dialogs/DialogsQueueController.h"
#include "interface/widgets/ShadowLayer.h"
#include "voyages/hints/CHintController.h"
#include "voyages/tutorial/TutorialController.h"

using engine::Vec2;

namespace {

constexpr int kArrowZOrder = 100;

// Where an arrow pointing down stands over a node: above its middle.
Vec2 arrowPoint(const engine::Node& node)
{
    const engine::Size size = node.getContentSize();
    return {0.5f * size.width, 1.2f * size.height};
}

} // namespace

void WorldMapView::collectHintTargets(kHintType type, std::vector<CWorldMapSpotNode*>& targets,
                                      std::vector<CWorldMapSpotNode*>& fallbacks) const
{
    for (int id : CHintController::sharedController().getHintedObjectIDs()) {
        CWorldMapSpotNode* node = getSpotNode(id);
        if (!node) continue;
        if (type == kHintTypeSelectPort || type == kHintTypeSelectExpedition) {
            if (!node->isLocked()) targets.push_back(node);
            continue;
        }
        const auto* spot = dynamic_cast<const CEnemySpotNode*>(node);
        if (!spot) continue;
        const kEnemyType enemy = spot->getEnemyType();
        const bool wanted = type == kHintTypeSelectEnemy     ? enemy != kEnemyTypeNone
                            : type == kHintTypeSelectPirates ? enemy == kEnemyTypePirates
                                                             : enemy == kEnemyTypeNavyFleet;
        (wanted && !node->isLocked() ? targets : fallbacks).push_back(node);
    }
}

// Arrows go to the spots the step asks for; when none of them is there to be found, to the
// hinted spots anyway, with a word that the enemies are away. In the tutorial only the first one
// is lit and may be touched.
void WorldMapView::onHintChainAdvanced(const CHintChainStep& step)
{
    if (!camera_ || !chart_) return;
    const kHintType type = step.getHintType();
    const bool spots = type == kHintTypeSelectPort || type == kHintTypeSelectExpedition;
    const bool enemies = type >= kHintTypeSelectEnemy && type <= kHintTypeSelectNavy;
    if (!spots && !enemies) return;
    std::vector<CWorldMapSpotNode*> targets, fallbacks;
    collectHintTargets(type, targets, fallbacks);
    std::vector<CWorldMapSpotNode*>& chosen = targets.empty() ? fallbacks : targets;
    if (chosen.empty()) return;
    if (targets.empty())
        if (CDialogBase* dialog = CDialogBase::create("info_enemy_spots_hidden", nullptr))
            DialogsQueueController::sharedController().addDialogToQueue(dialog);

    Vec2 focus = screenSize_.toVec2() / 2;
    for (CWorldMapSpotNode* node : chosen) {
        HintArrow* arrow = HintArrow::createWithDirection(kHintArrowDown);
        if (!arrow) continue;
        arrow->setPosition(
            chart_->convertToNodeSpace(node->convertToWorldSpace(arrowPoint(*node))));
        arrow->setObserver(this);
        arrow->setScale(0.5f);
        chart_->addChild(arrow, kArrowZOrder);
        focus = node->convertToWorldSpace(node->getContentSize().toVec2() / 2);
        if (!TutorialController::active()) {
            arrow->startAnimation();
            continue;
        }
        arrow->setBouncesCount(0);
        arrow->startAnimation();
        const engine::Size size = node->getContentSize();
        focusRadius_ = std::max(size.width, size.height) * windowScale();
        CFocusController& shadow = CFocusController::sharedController();
        shadow.showFocus(kFocusModeWorldMap);
        shadow.setFocusPos(focus);
        shadow.setFocusRadius(focusRadius_);
        focusPoint_ = camera_->convertToNodeSpace(focus);
        setHintTouchNode(node);
        break;
    }
    showPathes(false);
    camera_->scrollToWorldPos(focus, 1.0f);
}

void WorldMapView::setHintTouchNode(CWorldMapSpotNode* node)
{
    CHintController& hints = CHintController::sharedController();
    if (hintTouchNode_) hints.removeTouchHandler(hintTouchNode_.get());
    hintTouchNode_ = node;
    if (hintTouchNode_) hints.addTouchHandler(hintTouchNode_.get());
}
