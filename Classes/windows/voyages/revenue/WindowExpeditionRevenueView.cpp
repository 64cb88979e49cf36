/*
 * Shows what a voyage or a battle cost and what it brought back, then pays the result out. build()
 * assembles the window from the model, whose isBattle() picks the texts and the picture. While it
 * fills the two plates it records the amounts in labels_, icons_ and shownInOrder_, all of them
 * still invisible. openAnimationEnded() walks shownInOrder_ to bring them in, and collectRevenue()
 * hands the revenue icons to creditReward(). Pressing the button only closes the window; the
 * payout itself happens in collectRevenue(), once per window.
 */
#include <algorithm>
#include <vector>

#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Scale9Sprite.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"
#include "interface/windows/WindowFrame.h"
#include "voyages/expeditions/ExpeditionController.h"
#include "voyages/quests/CQuestController.h"
#include "voyages/worldmap/WorldMapController.h"
#include "windows/social/common/RewardCredit.h"
#include "windows/voyages/revenue/WindowExpeditionRevenue.h"

using engine::Label;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

const char* const kGroup = "window_expedition_revenue";
const char* const kBattleGroup = "window_battle_revenue";
const Size kBodySize(310, 250);
constexpr float kResultHeight = 62;
// Top edge of the result box as a share of the body's height. In a body 250 high it lies at 105,
// so the box of 62 reaches down to 43 and leaves the button its place at 20. addDescription() ends
// its strip at the same edge.
constexpr float kResultTop = 0.42f;
// Space between one amount with its icon and the next such pair; an amount and its own icon touch.
// fillResourcePlate() counts it while measuring the row and again while placing it, and both must
// agree or the row is off centre.
constexpr float kPairGap = 7.5f;
constexpr float kCollectWidth = 90;
constexpr int kFindAct = 1;
// How long an amount takes to come in, and how far behind the one before it.
constexpr float kPopTime = 0.2f;
// Half of kPopTime, so neighbours overlap: the third amount starts at 0.2 s, just as the first is
// fully in.
constexpr float kPopStep = 0.1f;
const engine::Color4B kTitleColour{251, 214, 100, 255};
const engine::Color4B kInkColour{67, 24, 18, 255};

LabelStyle resultStyle(const engine::Color4B& colour, float size)
{
    LabelStyle style;
    style.size = size;
    style.color = colour;
    style.shadow = true;
    return style;
}

// Null when the art can't be loaded, and the callers then go without the piece. Mirroring is asked
// for the image alone, so a caller gives the right-hand twin a mirrored anchor as well: 0.38 on
// the left goes with 0.62 on the right.
Sprite* corner(const char* name, const Vec2& anchor, bool mirrored)
{
    Sprite* sprite = Sprite::create(name);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setFlippedX(mirrored);
    return sprite;
}

} // namespace

// Fails only when the body frame or the button can't be made; without a picture, header, result
// box, corner or shine the window still opens. The picture comes first because the description and
// the header take their measures from it.
bool WindowExpeditionRevenueView::build()
{
    setTouchEnabled(true);
    WindowFrame* body = WindowFrame::create(kWindowFrameTypeDefault);
    if (!body) return false;
    body->setContentSize(kBodySize);
    body->setAnchorPoint({0.5f, 0.55f});
    body->fillWithTexture(
        engine::TextureCache::shared().addImage("interface/patterns/pattern_dark_red.png"));
    createBackground(body);
    const Size size = body->getContentSize();

    Node* picture = addPicture(*body);
    if (picture) addDescription(*body, *picture);

    const float headerWidth = picture ? picture->getContentSize().width : size.width;
    if (Node* header = createWindowHeader(headerWidth, kWindowHeaderTypeBigRibbons, true)) {
        header->setAnchorPoint({0.5f, 0});
        header->setPosition(size.width / 2, size.height);
        // Layers of the body: description and result box at 2, picture at 3, header at 4, corners
        // at 5, button at 6. A new piece has to fit into this order to overlap as the others do.
        body->addChild(header, 4);
        const bool battle = model().isBattle();
        LabelStyle style;
        style.size = 12.5f;
        style.color = kTitleColour;
        style.maxWidth = windowHeaderTitleWidth(headerWidth, kWindowHeaderTypeBigRibbons);
        if (Label* title = createLabel(
                battle ? text("header_text", kBattleGroup) : text("label_header", kGroup), style)) {
            const Size headerSize = header->getContentSize();
            title->setAnchorPoint({0.5f, 0.5f});
            title->setPosition(headerSize.width * 0.5f, windowHeaderTitleHeight(*header));
            header->addChild(title, 1);
        }
    }

    // The description's lower edge reaches under this box. Both sit at z 2, so the result box has
    // to be added after it.
    addResultBox(*body);

    struct Corner
    {
        const char* name;
        Vec2 anchor;
        bool mirrored;
        float x;
    };
    for (const Corner& piece :
         {Corner{"interface/window/foliage_corner.png", {0.38f, 0.143f}, false, 0},
          Corner{"interface/window/foliage_corner.png", {0.62f, 0.143f}, true, size.width},
          Corner{"interface/window/red_ribbon_corner.png", {0.167f, 0.17f}, false, 0},
          Corner{"interface/window/red_ribbon_corner.png", {0.833f, 0.17f}, true, size.width}}) {
        if (Sprite* sprite = corner(piece.name, piece.anchor, piece.mirrored)) {
            sprite->setPosition(piece.x, 0);
            body->addChild(sprite, 5);
        }
    }

    ButtonSpec look;
    look.caption = text("button_close", kGroup);
    look.width = kCollectWidth;
    look.callback = [this](engine::MenuItem*) { onRevenueItemPressed(); };
    engine::MenuItemSprite* collect = createButton(look);
    if (!collect) return false;
    collect->setAnchorPoint({0.5f, 0.5f});
    collect->setPosition(size.width * 0.5f, size.height * 0.08f);
    engine::Menu* menu = engine::Menu::create({collect});
    menu->setTouchPriority(kTouchPriorityWindowMenu);
    menu->setPosition(0, 0);
    body->addChild(menu, 6);
    collectItem_ = collect;

    shine_ = Sprite::create("interface/shine_numb.png");
    if (shine_) {
        shine_->setOpacity(0);
        shine_->setBlendFunc({1, 1});
        shine_->setPosition(getScreenSize().width / 2, getScreenSize().height / 2);
        addChild(shine_, 0);
    }
    return true;
}

// The picture of the voyage or the battle hangs from the body's top edge in a frame of its own,
// with pipes at its lower corners.
Node* WindowExpeditionRevenueView::addPicture(Node& body)
{
    const char* name = model().isBattle() ? "interface/window/revenue/end_of_battle.jpg"
                                          : "interface/window/revenue/picture_03.jpg";
    Sprite* picture = Sprite::create(name);
    WindowFrame* frame = WindowFrame::create(kWindowFrameTypeDefault);
    if (!picture || !frame) return nullptr;
    const Size size = picture->getContentSize();
    frame->setContentSize(size);
    frame->setBackgroundNode(picture);
    // With the anchor at the top middle, the y position is the frame's upper edge.
    // addDescription() relies on that when it subtracts the height to find the lower edge.
    frame->setAnchorPoint({0.5f, 1});
    frame->setPosition(body.getContentSize().width / 2, body.getContentSize().height);
    body.addChild(frame, 3);
    const Size framed = frame->getContentSize();
    if (Sprite* left = corner("interface/window/revenue/tubes.png", {0.83f, 0.137f}, false)) {
        left->setPosition(0, 0);
        frame->addChild(left, 2);
    }
    if (Sprite* right = corner("interface/window/revenue/tubes.png", {0.17f, 0.137f}, true)) {
        right->setPosition(framed.width, 0);
        frame->addChild(right, 2);
    }
    return frame;
}

// A cream box under the picture with a line about where the ships went or whom they fought.
void WindowExpeditionRevenueView::addDescription(Node& body, Node& picture)
{
    // Stays empty when the caption or the port's name is empty, and then no box is made.
    std::string line;
    if (model().isBattle()) {
        line = text(model().getEnemyKind() == 1 ? "description_pirates" : "description_navy_fleet",
                    kBattleGroup);
    } else {
        const std::string caption = text("label_description", kGroup);
        const std::string port = getObjectLocalizedName(model().getPortID(), "");
        if (!caption.empty() && !port.empty()) line = caption + " \"" + port + "\"";
    }
    WindowFrame* box = WindowFrame::create(kWindowFrameTypeDefault);
    auto* frame = dynamic_cast<WindowFrame*>(&body);
    if (!box || !frame || line.empty()) return;
    box->setColor(engine::Color4B{245, 230, 190, 255});
    const float width = frame->getInnerRect().size.width;
    const float margin = box->getBorderWidth();
    LabelStyle style;
    style.size = 8;
    style.color = kInkColour;
    style.hAlignment = engine::TextHAlignment::kCenter;
    style.vAlignment = engine::TextVAlignment::kBottom;
    style.box = Size(width - 2 * margin, 0);
    Label* label = createLabel(line, style);
    if (!label) return;
    // The box tucks under the picture and the result box; the line sits in the strip between.
    const float top = picture.getPositionY() - picture.getContentSize().height;
    // The strip left free between picture and result box. With a picture 100 high in a body 250
    // high it runs from 150 down to 105, which is 45.
    const float bottom = body.getContentSize().height * kResultTop;
    const float tuck = margin / 2;
    // The box covers the strip or the text, whichever is taller, plus a tuck at both ends. A strip
    // of 45, a tuck of 4 and a text of 20 give 53, from 154 down to 101. A taller text makes it
    // grow downwards only, as its top is fixed.
    box->setContentSize(
        Size(width, std::max(label->getContentSize().height, top - bottom) + 2 * tuck));
    box->setAnchorPoint({0.5f, 1});
    box->setPosition(body.getContentSize().width / 2, top + tuck);
    body.addChild(box, 2);
    const float boxHeight = box->getContentSize().height;
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(box->getContentSize().width / 2, boxHeight - tuck - (top - bottom) / 2);
    box->addChild(label, 1);
}

// The red box of the result: what was spent on the left, what came back on the right.
void WindowExpeditionRevenueView::addResultBox(Node& body)
{
    auto* frame = dynamic_cast<WindowFrame*>(&body);
    auto* box =
        engine::Scale9Sprite::create("interface/window/red_frame.png", engine::Rect(6, 6, 1, 1));
    // Without the box no plate is filled, so the maps stay empty and the opening has no amounts to
    // bring in.
    if (!frame || !box) return;
    const Size size(frame->getInnerRect().size.width, kResultHeight);
    box->setContentSize(size);
    box->setAnchorPoint({0.5f, 1});
    box->setPosition(body.getContentSize().width * 0.5f, body.getContentSize().height * kResultTop);
    body.addChild(box, 2);
    if (Sprite* cloth = spriteWithRepeatableTexture(
            engine::TextureCache::shared().addImage("interface/patterns/pattern_red.png"),
            Size(size.width - 24, size.height - 24))) {
        cloth->setPosition(size.width / 2, size.height / 2);
        box->addChild(cloth, -1);
    }
    struct Column
    {
        const char* key;
        engine::Color4B colour;
        const char* arrow;
        float x;
        kResPackType type;
    };
    // Costs are filled before revenue, and shownInOrder_ keeps that order, so the costs also
    // appear first. Centres at 0.28 and 0.72 with plates 0.4 wide leave 0.04 of the width between
    // them.
    for (const Column& column : {Column{"label_costs",
                                        {234, 41, 9, 255},
                                        "interface/window/arrow_down.png",
                                        0.28f,
                                        kResPackCost},
                                 Column{"label_revenue",
                                        {19, 159, 0, 255},
                                        "interface/window/arrow_up.png",
                                        0.72f,
                                        kResPackRevenue}}) {
        Label* caption = createLabel(text(column.key, kGroup), resultStyle(column.colour, 10));
        if (caption) {
            caption->setAnchorPoint({0.5f, 0.5f});
            caption->setPosition(size.width * column.x, size.height * 0.73f);
            box->addChild(caption, 1);
            if (Sprite* arrow = Sprite::create(column.arrow)) {
                arrow->setAnchorPoint({0, 0.5f});
                // The caption is anchored at its middle, so its right end lies half its width past
                // its position. The arrow hangs on that end, so there is none without a caption.
                arrow->setPosition(caption->getPositionX() + caption->getContentSize().width / 2 +
                                       2,
                                   caption->getPositionY());
                box->addChild(arrow, 1);
            }
        }
        auto* plate = engine::Scale9Sprite::create("interface/window/expedition/rounded_rect.png");
        if (!plate) continue;
        plate->setContentSize(Size(size.width * 0.4f, plate->getContentSize().height * 1.5f));
        plate->setPosition(size.width * column.x, size.height * 0.4f);
        box->addChild(plate, 1);
        fillResourcePlate(*plate, column.type);
    }
}

// The bundle's resources in priority order, each its amount and then its icon, the row centred.
// They stand invisible until the window has opened.
void WindowExpeditionRevenueView::fillResourcePlate(Node& plate, kResPackType type)
{
    const ResBundle& bundle =
        type == kResPackCost ? model().getExpeditionCost() : model().getExpeditionRevenue();
    ManagerResources& resources = ManagerResources::sharedManager();
    std::vector<int> ids;
    resources.sortByPriority(bundle.resourceIds(), ids);
    std::vector<Node*> row;
    float width = 0;
    for (int id : ids) {
        char amount[32];
        // The sign comes from the column and not from the stored amount: 50 reads "-50" among the
        // costs and "+50" in the revenue.
        snprintf(amount, sizeof amount, type == kResPackCost ? "-%d" : "+%d",
                 bundle.getResourceAmount(id));
        Label* label = createLabel(amount, resultStyle({255, 255, 255, 255}, 8));
        Sprite* icon =
            Sprite::create("resources/icons/" + resources.getResourceAdminName(id) + ".png");
        if (!label) continue;
        label->setAnchorPoint({0, 0.5f});
        label->setOpacity(0);
        labels_[type][id] = label;
        // The gap goes before each pair but the first, so two pairs of a 20 wide label and a 10
        // wide icon measure 30 + 7.5 + 30 = 67.5.
        if (!row.empty()) width += kPairGap;
        row.push_back(label);
        width += label->getContentSize().width;
        if (icon) {
            icon->setAnchorPoint({0, 0.5f});
            // Hidden by scale so that it can pop up later; the row is still measured with the
            // icon's full content size.
            icon->setScale(0);
            icons_[type][id] = icon;
            row.push_back(icon);
            width += icon->getContentSize().width;
        }
        shownInOrder_.emplace_back(label, icon);
    }
    const Size size = plate.getContentSize();
    // Half the free space goes to each side: a row of 67.5 in a plate of 100 starts at 16.25. A
    // row wider than the plate gets a negative start and sticks out equally at both ends.
    float x = (size.width - width) / 2;
    for (size_t i = 0; i < row.size(); ++i) {
        Node* node = row[i];
        // A label opens a new pair, so the gap is put before it, just as it was counted above. The
        // second label of the example lands at 16.25 + 30 + 7.5 = 53.75.
        const bool label = dynamic_cast<Label*>(node) != nullptr;
        if (label && i > 0) x += kPairGap;
        node->setPosition(x, size.height / 2);
        plate.addChild(node, 1);
        x += node->getContentSize().width;
    }
}

engine::Node* WindowExpeditionRevenueView::getIcon(kResPackType type, int resourceId) const
{
    auto found = icons_[type].find(resourceId);
    return found == icons_[type].end() ? nullptr : found->second.get();
}

engine::Label* WindowExpeditionRevenueView::getAmountLabel(kResPackType type, int resourceId) const
{
    auto found = labels_[type].find(resourceId);
    return found == labels_[type].end() ? nullptr : found->second.get();
}

void WindowExpeditionRevenueView::openAnimationBegan()
{
    playSound(kSoundJingleRevenue);
    CWindowView::openAnimationBegan();
}

// The amounts come in one after another in the order they are read, each icon popping up with
// its amount fading in beside it, and all stand whole within a second; the shine starts to turn
// behind the window.
void WindowExpeditionRevenueView::openAnimationEnded()
{
    float delay = 0;
    for (auto& [label, icon] : shownInOrder_) {
        // An icon overshoots to 1.2 and settles at 1, so it stands whole 0.3 s after its turn
        // begins, while its label needs 0.2 s. Turns are 0.1 s apart: the eighth starts at 0.7 s
        // and is whole at 1 s.
        if (icon)
            icon->runAction(engine::Sequence::create(
                {engine::DelayTime::create(delay),
                 engine::Spawn::create({engine::FadeTo::create(kPopTime, 255),
                                        engine::ScaleTo::create(kPopTime, 1.2f)}),
                 engine::ScaleTo::create(0.1f, 1.0f)}));
        label->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay), engine::FadeTo::create(kPopTime, 255)}));
        delay += kPopStep;
    }
    if (shine_) {
        shine_->runAction(engine::ScaleTo::create(0.4f, 5));
        shine_->runAction(engine::FadeTo::create(1, 200));
        shine_->runAction(engine::RepeatForever::create(engine::RotateBy::create(12, 360)));
    }
    CWindowView::openAnimationEnded();
}

void WindowExpeditionRevenueView::removeAnimationBegan()
{
    if (shine_) {
        // The endless turn has to be stopped here, and on a quick close the growth and the fade
        // may still be running against the two actions below.
        shine_->stopAllActions();
        shine_->runAction(engine::Spawn::create(
            {engine::FadeTo::create(0.2f, 0), engine::ScaleTo::create(0.2f, 0)}));
    }
    CWindowView::removeAnimationBegan();
}

void WindowExpeditionRevenueView::onRevenueItemPressed()
{
    if (!isTouchEnabled() || !isOpen()) return;
    playSound(kSoundButtonPress);
    setAnimationType(kCCWindowViewAnimationScale);
    setAnimationTime(0.3);
    removeWindow();
}

// What fits flies from its icon to the counters and is added, the rest waits as extra amounts;
// then the voyage or the battle is over, and a find is reported to the quests and the event port.
void WindowExpeditionRevenueView::collectRevenue()
{
    // The flag is set before anything is paid, so a second call, even one made from inside the
    // payout, adds nothing.
    if (collected_) return;
    collected_ = true;
    const WindowExpeditionRevenueModel& result = model();
    ManagerResources& resources = ManagerResources::sharedManager();
    const ResBundle& revenue = result.getExpeditionRevenue();
    // The part of the revenue there is room for: 100 won with an overage of 30 leaves 70. It is
    // worked out before creditReward() is called and serves only the artefact check.
    const ResBundle fits = revenue - resources.getOverage(revenue);
    bool artefact = false;
    for (unsigned i = 0; i < fits.size(); ++i) {
        const ResourceInfo* info = resources.getResourceInfo(fits[i].getResourceID());
        if (info && info->getType() == kResourceTypeArtefact && fits[i].getResourceAmount() > 0)
            artefact = true;
    }
    // The whole revenue is handed over here, not just what fits.
    creditReward(revenue, icons_[kResPackRevenue]);
    const int id = result.getPortID();
    if (result.isBattle())
        WorldMapController::sharedController()->completeShipsBattle(id);
    else
        ExpeditionController::sharedController()->completeExpedition(id);
    // Only an artefact that fits counts as found; one that is all overage leaves the quest and the
    // event port as they were.
    if (artefact) {
        CQuestController::updateQuestState(kQTaskTypeFindArtefact, id, kFindAct, 1);
        WorldMapController::sharedController()->deactivateEventPort(id);
    }
}
