/*
 * Shows a banner that slides in from above the window when an edit mode starts and back out when
 * it ends. It listens to both state controllers: the mode drives the slide and the header, while
 * the edited object supplies the name in the header and the status line. Each notification leads
 * to updateLabels, which reads the current values afresh instead of receiving them.
 */
#include "map/state/MapStatePlate.h"

#include "core/helpers/GlobalHelpers.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "interface/common/UIStyle.h"
#include "map/objects/static/CMapObjectStatic.h"

namespace {

const engine::Color4B kStatusOk{27, 107, 61, 255};
const engine::Color4B kStatusRefused{173, 24, 22, 255};
const engine::Color4B kHeaderColor{0, 0, 0, 255};

// Keeps a line within the plate's paper, shrinking a long one (a longer language, a long name).
void fitToPlate(engine::Label& label, float room)
{
    const float width = label.getContentSize().width;
    // A text 500 wide with room for 400 is scaled to 0.8. Setting 1 for a text that fits matters
    // too, as the labels are reused and may still be shrunk from a longer one.
    label.setScale(width > room ? room / width : 1.0f);
}

} // namespace

MapStatePlate* MapStatePlate::create()
{
    return engine::createWith<MapStatePlate>();
}

MapStatePlate::~MapStatePlate()
{
    MapStateController::removeObserver(this);
    MapObjectStateController::removeObserver(this);
}

bool MapStatePlate::init()
{
    if (!Node::init()) return false;
    background_ = engine::Sprite::create("interface/bg_map_state.png");
    if (!background_) return false;
    const engine::Size window = engine::Director::shared().getWinSize();
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setContentSize(window);
    setPosition(window.width * 0.5f, window.height * 0.5f);

    const float height = background_->getContentSize().height;
    xPosition_ = window.width * 0.5f;
    // With a window 600 high and a plate of 100, the plate waits at 700, outside the window, and
    // is shown at 500 until setShownTop gives another height.
    yPositionTop_ = window.height + height;
    yPositionBottom_ = window.height - height;
    background_->setPosition(xPosition_, yPositionTop_);
    addChild(background_.get());

    // Registered only once the background exists, because the callbacks use it without a check.
    MapStateController::addObserver(this);
    MapObjectStateController::addObserver(this);
    stateLabels_ = {
        {kMapStateBuild, getLocalizedText("label_build", "map_state", "")},
        {kMapStateMove, getLocalizedText("label_move", "map_state", "")},
        {kMapStateToStorage, getLocalizedText("label_to_storage", "map_state", "")},
        {kMapStateSale, getLocalizedText("label_sale", "map_state", "")},
    };
    return true;
}

// Takes the height for the plate's upper edge: a top of 600 and a plate of 100 put its middle at
// 550. A visible plate jumps there; a hidden one uses it at its next slide.
void MapStatePlate::setShownTop(float top)
{
    yPositionBottom_ = top - background_->getContentSize().height / 2;
    if (mapState_ != kMapStateNone) background_->setPosition(xPosition_, yPositionBottom_);
}

void MapStatePlate::onMapStateActivated(kMapState state)
{
    // Set before updateLabels, which picks the header text by this mode.
    mapState_ = state;
    updateLabels();
    // Ends a slide that may still be running, so that it does not compete with the new one.
    background_->stopAllActions();
    background_->runAction(
        engine::MoveTo::create(kSlideSeconds, engine::Vec2(xPosition_, yPositionBottom_)));
}

void MapStatePlate::onMapStateDeactivated(kMapState)
{
    mapState_ = kMapStateNone;
    updateLabels();
    background_->runAction(
        engine::MoveTo::create(kSlideSeconds, engine::Vec2(xPosition_, yPositionTop_)));
}

void MapStatePlate::onMapObjectStateUpdated()
{
    updateLabels();
}

void MapStatePlate::updateLabels()
{
    // The status goes first, because the header's height depends on whether a status label exists.
    updateStatusLabel(MapObjectStateController::getStatusMessage(),
                      MapObjectStateController::getStatus());
    CMapObjectStatic* object = MapObjectStateController::getActiveObject();
    updateHeaderLabel(object ? getObjectLocalizedName(object->getObjectID(), "") : "");
}

void MapStatePlate::updateStatusLabel(const std::string& message, bool ok)
{
    // Without a message the label is dropped, not just emptied; the null pointer is what tells the
    // header to move to the middle.
    if (message.empty()) {
        if (statusLabel_) statusLabel_->removeFromParent();
        statusLabel_ = nullptr;
        return;
    }
    const engine::Size size = background_->getContentSize();
    if (!statusLabel_) {
        statusLabel_ = engine::Label::create(message, kGameFont, kStatusFontSize);
        if (!statusLabel_) return;
        statusLabel_->setAnchorPoint({0.5f, 0.5f});
        statusLabel_->setPosition(size.width * 0.5f, size.height / 3);
        background_->addChild(statusLabel_.get());
    }
    statusLabel_->setString(message);
    statusLabel_->setTextColor(ok ? kStatusOk : kStatusRefused);
    fitToPlate(*statusLabel_, size.width - 2 * kTextMargin);
}

void MapStatePlate::updateHeaderLabel(const std::string& name)
{
    auto label = stateLabels_.find(mapState_);
    // There is no text for kMapStateNone, so the header keeps its last words while the plate
    // slides away.
    if (label == stateLabels_.end()) return;
    std::string text = label->second;
    // The name follows in quotes, as in: Move "Bakery".
    if (!name.empty()) text += " \"" + name + "\"";
    if (!headerLabel_) {
        headerLabel_ = engine::Label::create(text, kGameFont, kHeaderFontSize);
        if (!headerLabel_) return;
        headerLabel_->setAnchorPoint({0.5f, 0.5f});
        headerLabel_->setTextColor(kHeaderColor);
        background_->addChild(headerLabel_.get());
    }
    headerLabel_->setString(text);
    const engine::Size size = background_->getContentSize();
    fitToPlate(*headerLabel_, size.width - 2 * kTextMargin);
    // On a plate 90 high the header sits at 60 above a status at 30, or alone at 45.
    headerLabel_->setPosition(size.width * 0.5f,
                              statusLabel_ ? size.height * 2 / 3 : size.height * 0.5f);
}
