#include "windows/voyages/common/DestinationPlate.h"

#include <algorithm>
#include <vector>

#include "core/helpers/GlobalHelpers.h"
#include "core/tables/objects/ManagerObject.h"
#include "core/tables/resources/ManagerResources.h"
#include "core/utils/Text.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"
#include "interface/windows/WindowFrame.h"
#include "windows/buildings/common/BuildingWindowParts.h"

using engine::Label;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

const char* const kFrame = "interface/window/picture_frame.png";
const char* const kBox = "interface/window/expedition/rounded_rect.png";
constexpr engine::Color4B kPaleGold{255, 240, 100, 255};

LabelStyle nameStyle()
{
    LabelStyle style;
    style.size = 7;
    style.color = kPaleGold;
    style.shadow = true;
    return style;
}

// A picture frame with its background, the picture squeezed into it and the name under it.
Sprite* pictureFrame(Sprite* picture, const std::string& name)
{
    Sprite* frame = Sprite::create(kFrame);
    if (!frame) return nullptr;
    const Size size = frame->getContentSize();
    Sprite* back = Sprite::create("interface/window/picture_frame_bg.png");
    if (back) {
        back->setPosition(size.width * 0.5f, size.height * 0.62f);
        frame->addChild(back, -1);
        if (picture) {
            squeezeNode(picture, back->getContentSize());
            picture->setPosition(back->getPosition());
            frame->addChild(picture, -1);
        }
    }
    if (!name.empty()) {
        LabelStyle style = nameStyle();
        style.hAlignment = engine::TextHAlignment::kCenter;
        style.box = Size(size.width * 0.95f, 0);
        if (Label* label = createLabel(name, style)) {
            label->setPosition(size.width * 0.5f, size.height * 0.137f);
            frame->addChild(label, 1);
        }
    }
    return frame;
}

Node* box(const Size& size)
{
    engine::Scale9Sprite* rounded = engine::Scale9Sprite::create(kBox);
    Node* node = rounded ? static_cast<Node*>(rounded) : Node::create();
    node->setContentSize(size);
    node->setAnchorPoint({0, 0.5f});
    return node;
}

// The chance items' icons in a row under their caption, centred in the box; "?" without any.
void fillChanceBox(Node& chanceBox, const ResBundle& chance)
{
    Node* group = Node::create();
    float x = 0;
    float iconHeight = 0;
    for (int id : chance.resourceIds()) {
        Sprite* icon = resourcePicture("icons", id);
        if (!icon) continue;
        const float width = icon->getContentSize().width;
        if (x == 0) x = width / 2;
        icon->setAnchorPoint({0, 0});
        icon->setPosition(x, 0);
        group->addChild(icon);
        x += width * 1.5f;
        iconHeight = std::max(iconHeight, icon->getContentSize().height);
    }
    LabelStyle style;
    style.size = 8;
    style.color = kPaleGold;
    if (group->getChildrenCount() == 0) {
        if (Label* unknown = createLabel("?", style)) {
            unknown->setAnchorPoint({0, 0});
            group->addChild(unknown);
            x = unknown->getContentSize().width;
            iconHeight = unknown->getContentSize().height;
        }
    }
    if (Label* caption = createLabel(getLocalizedText("label_chance", nullptr, "Chance"), style)) {
        caption->setAnchorPoint({0.5f, 0});
        caption->setPosition(x / 2, iconHeight + 2);
        group->addChild(caption);
        iconHeight += caption->getContentSize().height + 2;
    }
    group->setContentSize(Size(x, iconHeight));
    group->setAnchorPoint({0.5f, 0.5f});
    group->setPosition(chanceBox.getContentSize().width / 2, chanceBox.getContentSize().height / 2);
    chanceBox.addChild(group, 1);
}

// Icons over their amounts from x on, each step icon widths apart.
void fillRow(Node& row, const ResBundle& packs, float x, float step, bool markLack)
{
    auto& resources = ManagerResources::sharedManager();
    std::vector<int> ordered;
    resources.sortByPriority(packs.resourceIds(), ordered);
    const float height = row.getContentSize().height;
    LabelStyle style;
    style.size = 8;
    for (int id : ordered) {
        Sprite* icon = resourcePicture("icons", id);
        if (!icon) continue;
        icon->setPosition(x, height * 0.67f);
        row.addChild(icon, 1);
        const int amount = packs.getResourceAmount(id);
        if (Label* label = createLabel(utils::stringWithFormat("%d", amount), style)) {
            showAmountLacking(*label, markLack && resources.getAmount(id) < amount, kPaleGold);
            label->setPosition(x, height * 0.25f);
            row.addChild(label, 1);
        }
        x += icon->getContentSize().width * step;
    }
}

} // namespace

float destinationPlateHeight()
{
    Sprite* frame = Sprite::create(kFrame);
    WindowFrame* chrome = WindowFrame::create(kWindowFrameTypeDefault);
    if (!frame || !chrome) return 0;
    return frame->getContentSize().height + 1.3f * chrome->getBottomBorderHeight();
}

Node* createDestinationPlate(const Size& size, const DestinationSpec& plan)
{
    Sprite* left = pictureFrame(plan.picture, plan.name);
    const int shipKind = ManagerObject::getObjectID(kObjectTypeShip, plan.shipClass);
    Sprite* shipPicture = nullptr;
    std::string shipName;
    if (const ObjectInfo* ship = ManagerObject::getObjectInfo(shipKind)) {
        const std::string frameName = ship->adminName + ".png";
        if (engine::SpriteFrameCache::shared().getSpriteFrameByName(frameName))
            shipPicture = Sprite::createWithSpriteFrameName(frameName);
        shipName = getObjectLocalizedName(shipKind, "");
    }
    Sprite* right = pictureFrame(shipPicture, shipName);
    if (!left || !right) return nullptr;

    Node* plate = Node::create();
    plate->setContentSize(size);
    plate->setAnchorPoint({0.5f, 0.5f});
    left->setAnchorPoint({0, 0.5f});
    left->setPosition(0, size.height / 2);
    plate->addChild(left, 1);
    right->setAnchorPoint({1, 0.5f});
    right->setPosition(size.width, size.height / 2);
    plate->addChild(right, 1);

    const float frameWidth = left->getContentSize().width;
    const Size panelSize(size.width - 1.8f * frameWidth, size.height);
    Node* panel = spriteWithRepeatableTexture(
        engine::TextureCache::shared().addImage("interface/patterns/pattern_red.png"), panelSize);
    if (!panel) panel = Node::create();
    if (auto* cloth = dynamic_cast<Sprite*>(panel))
        cloth->setTextureRect(engine::Rect(0, 0, panelSize.width, panelSize.height));
    panel->setContentSize(panelSize);
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(size.width / 2, size.height / 2);
    plate->addChild(panel);
    if (engine::Scale9Sprite* border =
            engine::Scale9Sprite::create("interface/window/red_frame.png")) {
        border->setContentSize(Size(panelSize.width + 8, panelSize.height + 8));
        border->setPosition(panelSize.width / 2, panelSize.height / 2);
        panel->addChild(border, 1);
    }

    Node* chance = box(Size(80, panelSize.height * 0.82f));
    chance->setPosition(6.5f, panelSize.height / 2);
    panel->addChild(chance, 2);
    fillChanceBox(*chance, plan.chance);

    LabelStyle style;
    style.size = 8;
    style.color = kPaleGold;
    Label* expenses = createLabel(text("label_expenses", "window_expedition_slider"), style);
    Label* revenue = createLabel(text("label_revenue", "window_expedition_slider"), style);
    const float captions = std::max(expenses ? expenses->getContentSize().width : 0,
                                    revenue ? revenue->getContentSize().width : 0);
    const float captionsEnd = 3 + captions;
    const float x = 6.5f + 80 + 3;
    const Size rowSize(panelSize.width - x - 7, panelSize.height * 0.38f);
    struct Row
    {
        Label* caption;
        const ResBundle& packs;
        float y, start, step;
        bool markLack;
    };
    for (const Row& row : {Row{expenses, plan.cost, 0.72f, 15, 1.75f, true},
                           Row{revenue, plan.revenue, 0.28f, 17.5f, 1.7f, false}}) {
        Node* rowBox = box(rowSize);
        rowBox->setPosition(x, panelSize.height * row.y);
        panel->addChild(rowBox, 2);
        if (row.caption) {
            row.caption->setAnchorPoint({1, 0.5f});
            row.caption->setPosition(captionsEnd, rowSize.height / 2);
            rowBox->addChild(row.caption, 1);
        }
        fillRow(*rowBox, row.packs, captionsEnd + row.start, row.step, row.markLack);
    }
    return plate;
}
