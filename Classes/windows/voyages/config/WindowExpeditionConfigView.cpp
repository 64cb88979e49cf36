// The look of the voyage window: the sea with its four places, the ship plates, the figures of the
// voyage and the run button, and the tutorial's pointers at a plate and at the button.
#include <algorithm>

#include "core/common/GameFunctions.h"
#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Scale9Sprite.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"
#include "interface/widgets/ShadowLayer.h"
#include "interface/windows/WindowFrame.h"
#include "voyages/hints/CHintController.h"
#include "voyages/hints/HintArrow.h"
#include "voyages/tutorial/TutorialController.h"
#include "windows/voyages/config/WindowExpeditionConfig.h"

using engine::Label;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

const char* const kGroup = "window_expedition_config";
const engine::Color4B kTitleColour{225, 221, 33, 255};
const engine::Color4B kFigureColour{255, 240, 100, 255};
const engine::Color4B kEnough{255, 244, 97, 255};
// The share of its slot that a ship plate takes, leaving a gap to the next.
constexpr float kShipPlateShare = 0.94f;

std::string shipPictureName(int shipKind)
{
    const std::string& name = ManagerObject::getObjectAdminName(shipKind);
    return (ManagerObject::getObjectInfo(shipKind) && !name.empty() ? name : "tartana") + ".png";
}

Label* figure(const std::string& text, float size = 10)
{
    LabelStyle style;
    style.size = size;
    style.color = kFigureColour;
    return createLabel(text, style);
}

void pulse(Node& node)
{
    node.stopAllActions();
    node.setScale(1);
    node.runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.2f, 1.0f)}));
}

bool portIsHinted(int portId)
{
    const auto& hinted = CHintController::sharedController().getHintedObjectIDs();
    return std::find(hinted.begin(), hinted.end(), portId) != hinted.end();
}

// Which plate the loading hint points at: a ready ship first, then a returned one, and so on.
int hintPriority(kShipFrameEvent event)
{
    switch (event) {
    case kShipFrameEventSelect:
        return 10;
    case kShipFrameEventAccept:
        return 9;
    case kShipFrameEventSpeedupRepair:
        return 8;
    case kShipFrameEventSpeedupBuild:
        return 7;
    case kShipFrameEventRepair:
        return 6;
    case kShipFrameEventSpeedupExpedition:
        return 5;
    case kShipFrameEventBuild:
        return 4;
    default:
        return -1;
    }
}

} // namespace

bool WindowExpeditionConfigView::build()
{
    Sprite* sea = Sprite::create("interface/window/expedition/sea.jpg");
    WindowFrame* lower = WindowFrame::create(kWindowFrameTypeDefault);
    WindowFrame* body = WindowFrame::create(kWindowFrameTypeDefault);
    if (!sea || !lower || !body) return false;
    const float width = sea->getContentSize().width;
    const float seaHeight = sea->getContentSize().height;
    lower->setContentSize(
        Size(width, 97.5f + lower->getBottomBorderHeight() + lower->getTopBorderHeight() / 2));
    const float lowerHeight = lower->getContentSize().height;
    body->setContentSize(Size(width, seaHeight + lowerHeight));
    body->setAnchorPoint({0.5f, 0.5f});
    createBackground(body);
    const Size size = body->getContentSize();
    lower->setAnchorPoint({0.5f, 0});
    lower->setPosition(size.width / 2, 0);
    body->addChild(lower, 1);

    if (Sprite* sailor = Sprite::create("interface/window/expedition/sailor.png")) {
        sailor->setAnchorPoint({1, 0.5f});
        sailor->setPosition(0, size.height * 0.1f);
        body->addChild(sailor, 1);
        body->setAnchorPoint({0.4f, 0.5f});
    }

    if (Node* header = createWindowHeader(width, kWindowHeaderTypeBig, true)) {
        header->setAnchorPoint({0.5f, 0});
        header->setPosition(size.width / 2, size.height);
        body->addChild(header, -1);
        std::string title = text("label_header", kGroup, "Voyage to {port}");
        const std::string port = getObjectLocalizedName(model().getTargetPortID(), "");
        if (size_t at = title.find("{port}"); at != std::string::npos) title.replace(at, 6, port);
        LabelStyle style;
        style.size = 12.5f;
        style.color = kTitleColour;
        style.maxWidth = windowHeaderTitleWidth(width, kWindowHeaderTypeBig);
        Label* label = createLabel(title, style);
        label->setPosition(header->getContentSize().width / 2, windowHeaderTitleHeight(*header));
        header->addChild(label, 5);
    }
    if (Node* panel = createNamePanelWithWidth(width)) {
        panel->setPosition(lower->getContentSize().width / 2, lowerHeight);
        lower->addChild(panel, 2);
        LabelStyle style;
        style.size = 11.25f;
        style.color = kTitleColour;
        Label* label = createLabel(text("select_ships", kGroup, "Choose the ships"), style);
        label->setPosition(panel->getContentSize().width / 2, panel->getContentSize().height / 2);
        panel->addChild(label, 1);
    }

    sea->setAnchorPoint({0.5f, 1});
    sea->setPosition(size.width / 2, size.height);
    body->addChild(sea, 0);
    addSlots(*sea);
    createInfoFrame(*body);
    createShipFrames(*lower);
    createButtons(*body);
    if (Sprite* corner = Sprite::create("interface/window/foliage_corner.png")) {
        corner->setFlippedX(true);
        corner->setAnchorPoint({0.62f, 0.143f});
        corner->setPosition(size.width, 0);
        body->addChild(corner, 3);
    }
    setCloseByTapOutside(!TutorialController::active());
    onExpeditionCostChanged(model().getExpeditionCost());
    onExpeditionRevenueChanged(model().getExpeditionRevenue());
    return true;
}

// Four places across the sea, each with the faint outline of the kind and a hidden button that
// takes the ship loaded there off the voyage again.
void WindowExpeditionConfigView::addSlots(Node& sea)
{
    const Size size = sea.getContentSize();
    engine::Menu* menu = engine::Menu::create();
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    sea.addChild(menu, 3);
    const int kind = model().getShipObjectID();
    for (size_t i = 0; i < slots_.size(); ++i) {
        ShipSlot& slot = slots_[i];
        slot.shipId = kind;
        const Vec2 place(size.width / 8 + static_cast<float>(i) * size.width / 4, size.height / 2);
        if (Sprite* outline = Sprite::createWithSpriteFrameName(shipPictureName(kind))) {
            outline->setPosition(place.x, place.y - outline->getContentSize().height / 4);
            outline->setOpacity(128);
            sea.addChild(outline, 1);
            slot.baseImage = outline;
        }
        ButtonSpec look;
        look.caption = text("button_cancel", kGroup, "Unload");
        look.width = 67.5f;
        look.callback = [this, i](engine::MenuItem*) { onShipSlotMenuItemPressed(i); };
        if (engine::MenuItemSprite* cancel = createButton(look)) {
            cancel->setPosition(place.x, place.y - cancel->getContentSize().height / 2);
            cancel->setScale(0);
            menu->addChild(cancel);
            slot.menuItem = cancel;
        }
    }
}

// The duration, what the ships picked cost (the cargo against what the port takes) and bring.
void WindowExpeditionConfigView::createInfoFrame(Node& body)
{
    const Size bodySize = body.getContentSize();
    const Size size(bodySize.width * 0.35f, bodySize.height * 0.55f);
    WindowFrame* frame = WindowFrame::create(kWindowFrameTypeDefault);
    if (!frame) return;
    frame->disableBackground();
    frame->setContentSize(size);
    frame->setAnchorPoint({1, 1});
    frame->setPosition(0, bodySize.height);
    body.addChild(frame, -1);
    if (Sprite* cloth = spriteWithRepeatableTexture(
            engine::TextureCache::shared().addImage("interface/patterns/pattern_red.png"),
            Size(size.width - 24, size.height - 24))) {
        cloth->setPosition(size.width / 2, size.height / 2);
        frame->addChild(cloth, -2);
    }
    if (auto* red = engine::Scale9Sprite::create("interface/window/red_frame.png",
                                                 engine::Rect(6, 6, 1, 1))) {
        red->setContentSize(size);
        red->setPosition(size.width / 2, size.height / 2);
        frame->addChild(red, -1);
    }
    const float rowWidth = size.width * 0.8f;
    auto row = [&](float share) -> Node* {
        auto* box = engine::Scale9Sprite::create("interface/window/expedition/rounded_rect.png");
        if (!box) return nullptr;
        box->setContentSize(Size(rowWidth, box->getContentSize().height));
        box->setPosition(size.width / 2, size.height * share);
        frame->addChild(box, 1);
        return box;
    };
    auto caption = [&](const char* key, const char* fallback, float share) {
        Label* label = figure(text(key, kGroup, fallback));
        label->setPosition(size.width / 2, size.height * share);
        frame->addChild(label, 1);
    };

    if (Node* box = row(0.85f)) {
        Sprite* clock = Sprite::create("resources/icons/time.png");
        Label* time = figure(secondsToString(model().getExpeditionTime()));
        const float clockWidth = clock ? clock->getContentSize().width + 3 : 0;
        const float start = (rowWidth - clockWidth - time->getContentSize().width) / 2;
        const float mid = box->getContentSize().height / 2;
        if (clock) {
            clock->setAnchorPoint({0, 0.5f});
            clock->setPosition(start, mid);
            box->addChild(clock);
        }
        time->setAnchorPoint({0, 0.5f});
        time->setPosition(start + clockWidth, mid);
        box->addChild(time);
    }
    caption("label_expenses", "Expenses", 0.68f);
    caption("label_revenue", "Revenue", 0.28f);

    const ResBundle& cost = model().getExpeditionCost();
    const int main = cost.getMainResourceID();
    if (Node* box = row(0.58f)) {
        const float mid = box->getContentSize().height / 2;
        if (Sprite* icon = Sprite::create(
                "resources/icons/" + ManagerResources::sharedManager().getResourceAdminName(main) +
                ".png")) {
            icon->setPosition(rowWidth * 0.15f, mid);
            box->addChild(icon);
        }
        Label* amount = figure("0");
        amount->setAnchorPoint({1, 0.5f});
        amount->setPosition(rowWidth / 2, mid);
        box->addChild(amount);
        costLabels_[main] = amount;
        Label* limit = figure("/" + std::to_string(model().getMaxResourceAmount()));
        limit->setAnchorPoint({0, 0.5f});
        limit->setPosition(rowWidth / 2, mid);
        box->addChild(limit);
    }
    auto pairRow = [&](float share, const ResBundle& bundle, int skip,
                       std::map<int, engine::Ref<Label>>& labels) {
        Node* box = row(share);
        if (!box) return;
        const float mid = box->getContentSize().height / 2;
        int placed = 0;
        for (int id : bundle.resourceIds()) {
            if (id == skip || placed == 2) continue;
            const float x = rowWidth * (placed == 0 ? 0.15f : 0.6f);
            if (Sprite* icon = Sprite::create(
                    "resources/icons/" +
                    ManagerResources::sharedManager().getResourceAdminName(id) + ".png")) {
                icon->setPosition(x, mid);
                box->addChild(icon);
            }
            Label* amount = figure("0");
            amount->setAnchorPoint({0, 0.5f});
            amount->setPosition(x + 10, mid);
            box->addChild(amount);
            labels[id] = amount;
            ++placed;
        }
    };
    pairRow(0.43f, cost, main, costLabels_);
    pairRow(0.18f, model().getExpeditionRevenue(), 0, revenueLabels_);
    if (Sprite* corner = Sprite::create("interface/window/foliage_corner.png")) {
        corner->setAnchorPoint({0.38f, 0.143f});
        frame->addChild(corner, 3);
    }
}

void WindowExpeditionConfigView::createShipFrames(Node& lower)
{
    const engine::Rect inner = static_cast<WindowFrame&>(lower).getInnerRect();
    const float slot = inner.size.width / static_cast<float>(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        const int uniqueId = i < model().ships.size() ? model().ships[i] : 0;
        CShipFrame* plate = CShipFrame::create(model().getShipObjectID(), uniqueId);
        if (!plate) continue;
        plate->setAnchorPoint({0.5f, 0});
        // Side by side with a gap between them, and under the name panel on the lower frame.
        const Size own = plate->getContentSize();
        plate->setScale(std::min({0.85f, kShipPlateShare * slot / std::max(1.0f, own.width),
                                  inner.size.height / std::max(1.0f, own.height)}));
        plate->setPosition(inner.getMinX() + (static_cast<float>(i) + 0.5f) * slot,
                           inner.getMinY());
        plate->setEventHandler(&observer());
        plate->setLoadedFlag(model().isSelected(uniqueId));
        lower.addChild(plate, 1);
        items_[i] = {plate, uniqueId, model().getShipObjectID()};
    }
}

void WindowExpeditionConfigView::createButtons(Node& body)
{
    const Size size = body.getContentSize();
    ButtonSpec look;
    look.caption = text("button_trip", kGroup, "Set sail");
    look.width = size.width * 0.3f;
    look.callback = buttonAction([this] {
        observer().onEventRunExpedition();
        if (CHintController::getCurrentHintType() == kHintTypeRunExpedition)
            CHintController::sharedController().advanceHintChain(kHintTypeRunExpedition);
    });
    engine::MenuItemSprite* run = createButton(look);
    if (!run) return;
    look.grey = true;
    look.callback = nullptr;
    if (engine::MenuItemSprite* grey = createButton(look)) {
        engine::Ref<Node> face(grey->getNormalImage());
        grey->setNormalImage(nullptr);
        run->setDisabledImage(face.get());
    }
    run->setAnchorPoint({0.5f, 1});
    run->setPosition(size.width / 2, run->getContentSize().height * 0.2f);
    engine::Menu* menu = engine::Menu::create({run});
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    body.addChild(menu, 2);
    runItem_ = run;
    refreshRunItem();
    const float offset = run->getContentSize().width * 0.35f;
    for (bool mirrored : {false, true}) {
        Sprite* decor = Sprite::create("interface/window/bottom_decor.png");
        if (!decor) break;
        decor->setFlippedX(mirrored);
        decor->setAnchorPoint(mirrored ? Vec2{0, 0.95f} : Vec2{1, 0.95f});
        decor->setPosition(size.width / 2 + (mirrored ? offset : -offset), 0);
        body.addChild(decor, 1);
    }
}

void WindowExpeditionConfigView::refreshRunItem()
{
    if (runItem_) runItem_->setEnabled(!model().selectedShips.empty());
}

engine::Label* WindowExpeditionConfigView::getAmountLabel(int resourceId, bool revenue) const
{
    const auto& labels = revenue ? revenueLabels_ : costLabels_;
    auto found = labels.find(resourceId);
    return found == labels.end() ? nullptr : found->second.get();
}

void WindowExpeditionConfigView::onShipSlotMenuItemPressed(size_t slot)
{
    if (!isOpen() || slot >= slots_.size() || slots_[slot].uniqueId <= 0) return;
    playSound(kSoundButtonPress);
    observer().onEventUnselectShip(slots_[slot].uniqueId);
}

void WindowExpeditionConfigView::refreshShip(int uniqueId)
{
    for (ShipItem& item : items_)
        if (item.frame && item.uniqueId == uniqueId) item.frame->updateContent();
}

void WindowExpeditionConfigView::selectShip(int uniqueId)
{
    refreshRunItem();
    for (ShipItem& item : items_) {
        if (!item.frame || item.uniqueId != uniqueId) continue;
        item.frame->setLoadedFlag(true);
        item.frame->updateContent();
    }
    auto free = std::find_if(slots_.begin(), slots_.end(),
                             [](const ShipSlot& slot) { return !slot.image; });
    if (free != slots_.end() && free->baseImage) {
        Sprite& outline = *free->baseImage;
        outline.stopAllActions();
        outline.setVisible(true);
        outline.runAction(engine::FadeTo::create(0.3f, 0));
        if (Sprite* ship = Sprite::createWithSpriteFrameName(shipPictureName(free->shipId))) {
            ship->setAnchorPoint({0.5f, 0});
            ship->setPosition(outline.getPosition().x,
                              outline.getPosition().y - outline.getContentSize().height / 2);
            ship->setOpacity(0);
            ship->runAction(engine::FadeTo::create(0.2f, 255));
            outline.getParent()->addChild(ship, 2);
            free->image = ship;
        }
        free->uniqueId = uniqueId;
        if (free->menuItem) {
            free->menuItem->stopAllActions();
            free->menuItem->setVisible(true);
            free->menuItem->runAction(engine::ScaleTo::create(0.2f, 1));
        }
    }
    if (CHintController::getCurrentHintType() == kHintTypeLoadShip)
        CHintController::sharedController().advanceHintChain(kHintTypeLoadShip);
}

void WindowExpeditionConfigView::unselectShip(int uniqueId)
{
    refreshRunItem();
    for (ShipItem& item : items_) {
        if (!item.frame || item.uniqueId != uniqueId) continue;
        item.frame->setLoadedFlag(false);
        item.frame->updateContent();
    }
    for (ShipSlot& slot : slots_) {
        if (slot.uniqueId != uniqueId) continue;
        if (slot.menuItem) {
            slot.menuItem->stopAllActions();
            slot.menuItem->runAction(engine::Sequence::create(
                {engine::ScaleTo::create(0.2f, 0), engine::Hide::create()}));
        }
        if (slot.image) {
            slot.image->runAction(engine::Sequence::create(
                {engine::FadeTo::create(0.2f, 0), engine::RemoveSelf::create()}));
            slot.image.reset();
        }
        if (slot.baseImage) {
            slot.baseImage->stopAllActions();
            slot.baseImage->runAction(engine::FadeTo::create(0.2f, 128));
        }
        slot.uniqueId = 0;
    }
}

void WindowExpeditionConfigView::showCosts(const ResBundle& bundle, bool revenue)
{
    for (int id : bundle.resourceIds()) {
        Label* label = getAmountLabel(id, revenue);
        if (!label) continue;
        const int amount = bundle.getResourceAmount(id);
        label->setString(std::to_string(amount));
        if (!revenue) {
            const bool lacking = ManagerResources::sharedManager().getAmount(id) < amount;
            showAmountLacking(*label, lacking, kEnough);
        }
        pulse(*label);
    }
}

void WindowExpeditionConfigView::onExpeditionCostChanged(const ResBundle& cost)
{
    showCosts(cost, false);
}

void WindowExpeditionConfigView::onExpeditionRevenueChanged(const ResBundle& revenue)
{
    showCosts(revenue, true);
}

void WindowExpeditionConfigView::onEventShipBuildStarted(int, int uniqueID)
{
    for (ShipItem& item : items_) {
        if (!item.frame || item.uniqueId > 0) continue;
        item.uniqueId = uniqueID;
        item.frame->setShipUniqueID(uniqueID);
        item.frame->updateContent();
        return;
    }
}

void WindowExpeditionConfigView::onEventShipRepairStarted(int, int uniqueID)
{
    refreshShip(uniqueID);
}
void WindowExpeditionConfigView::onEventShipBuildEnded(int, int uniqueID)
{
    refreshShip(uniqueID);
}
void WindowExpeditionConfigView::onEventShipRepairEnded(int, int uniqueID)
{
    refreshShip(uniqueID);
}
void WindowExpeditionConfigView::onEventShipActionAccelerated(int, int uniqueID)
{
    refreshShip(uniqueID);
}

void WindowExpeditionConfigView::onExpeditionEnded(int portID)
{
    for (ShipItem& item : items_)
        if (item.frame && item.frame->getExpeditionID() == portID) item.frame->updateContent();
}

void WindowExpeditionConfigView::onExpeditionAccelerated(int portID)
{
    onExpeditionEnded(portID);
}

void WindowExpeditionConfigView::onEnter()
{
    if (CHintController::getCurrentHintType() == kHintTypeExpeditionConfig)
        CHintController::sharedController().advanceHintChain(kHintTypeExpeditionConfig);
    CWindowView::onEnter();
    CHintController::sharedController().addObserver(this);
    CShipsController::sharedController()->addDelegate(this);
    ExpeditionController::sharedController()->addDelegate(this);
}

void WindowExpeditionConfigView::onExit()
{
    CHintController::sharedController().removeObserver(this);
    CShipsController::sharedController()->removeDelegate(this);
    ExpeditionController::sharedController()->removeDelegate(this);
    CWindowView::onExit();
}

WindowExpeditionConfigView::~WindowExpeditionConfigView()
{
    CHintController& hints = CHintController::sharedController();
    hints.removeObserver(this);
    if (runItem_) hints.removeTouchHandler(runItem_);
    if (auto* plate = dynamic_cast<CShipFrame*>(hinted_.get())) hints.removeTouchHandler(plate);
}

// A pointer at the node; in the tutorial it bounces for ever over the window's focus circle, and
// the node is the only thing that may be touched.
void WindowExpeditionConfigView::hintOn(Node& target, const Vec2& at)
{
    HintArrow* arrow = HintArrow::createWithDirection(kHintArrowDown);
    if (!arrow) return;
    arrow->setPosition(at);
    target.addChild(arrow, 10);
    const bool tutorial = TutorialController::active();
    if (tutorial) arrow->setBouncesCount(0);
    arrow->startAnimation();
    if (!tutorial) return;
    CHintController& hints = CHintController::sharedController();
    if (auto* plate = dynamic_cast<CShipFrame*>(&target)) {
        hinted_ = plate;
        hints.addTouchHandler(plate);
    } else if (auto* item = dynamic_cast<engine::MenuItem*>(&target)) {
        hints.addTouchHandler(item);
    }
    const Size size = target.getContentSize();
    // The focus places only the shadow it shows: the windows' one comes up first.
    CFocusController& focus = CFocusController::sharedController();
    focus.showFocus(kFocusModeWindows);
    focus.setFocusPos(target.convertToWorldSpace(size.toVec2() / 2));
    focus.setFocusRadius(std::max(size.width, size.height) / 2);
}

void WindowExpeditionConfigView::openAnimationEnded()
{
    CWindowView::openAnimationEnded();
    if (CHintController::getCurrentHintType() != kHintTypeLoadShip ||
        !portIsHinted(model().getTargetPortID()))
        return;
    CShipFrame* best = nullptr;
    int bestPriority = 0;
    for (ShipItem& item : items_) {
        if (!item.frame) continue;
        const int priority = hintPriority(item.frame->getFrameEvent());
        if (priority > bestPriority) {
            bestPriority = priority;
            best = item.frame.get();
        }
    }
    if (best) {
        const Size size = best->getContentSize();
        hintOn(*best, {size.width / 2, size.height});
    }
}

void WindowExpeditionConfigView::onHintChainAdvanced(const CHintChainStep& step)
{
    if (step.getHintType() != kHintTypeRunExpedition || !runItem_ ||
        !portIsHinted(model().getTargetPortID()))
        return;
    const Size size = runItem_->getContentSize();
    hintOn(*runItem_, {size.width / 2, size.height * 1.5f});
}
