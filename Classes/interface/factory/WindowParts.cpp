/*
 * Assembles the parts windows share: sprites, menu items, headers, name plates, dotted lines and
 * buttons, and fits nodes to sizes. The larger builders rest on the smaller ones: they fetch art
 * through createSprite and menu items through createMenuItemSprite, check for null, then lay the
 * pieces out in a parent's coordinates. The header's measuring functions repeat the proportions
 * createWindowHeader builds with, so a change to one has to be carried to the other.
 */
#include "interface/factory/WindowParts.h"

#include <algorithm>

#include "engine/render/Texture2D.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Scale9Sprite.h"
#include "interface/common/UIStyle.h"
#include "interface/widgets/Shaders.h"
#include "interface/windows/WindowFrame.h"
#include "interface/windows/WindowsQueueController.h"

using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

// The share of a header base that a title may take: the rest is its slanted, curving ends.
constexpr float kHeaderTitleShare = 0.8f;
// The base stands this far above the header's foot, on the lines.
constexpr float kHeaderBaseRise = 3;
// The middle of the cloth between the base's gold edges, as a share of the base's height: the
// lower edge dips at the middle, so the cloth's middle lies a little above the base's.
constexpr float kHeaderClothMiddle = 0.53f;

} // namespace

engine::MenuItemSprite* createMenuItemSprite(const MenuItemSpriteConfig& config)
{
    // The normal face is the only one required; the others are passed on even when null.
    if (!config.normal) return nullptr;
    return engine::MenuItemSprite::create(config.normal, config.selected, config.disabled,
                                          config.callback);
}

Sprite* createSprite(const std::string& name)
{
    // An empty name yields null without a lookup, which lets a config leave a state without a
    // picture.
    return name.empty() ? nullptr : Sprite::createWithSpriteFrameName(name);
}

engine::MenuItemSprite* createMenuItemImage(const MenuItemImageConfig& config)
{
    return createMenuItemSprite({createSprite(config.normal), createSprite(config.selected),
                                 createSprite(config.disabled), config.callback});
}

Sprite* createUISprite(const std::string& name)
{
    return createSprite("interface/hud/" + name);
}

float windowHeaderTitleWidth(float width, kWindowHeaderType type)
{
    Sprite* base =
        createSprite(type == kWindowHeaderTypeSmall ? "interface/window/header/base_small.png"
                                                    : "interface/window/header/base_big.png");
    // Follows the base as the header draws it: shrunk when the header is narrower, at its own size
    // when wider. For a base of 200, a width of 150 allows a title of 120 and a width of 300
    // allows 160. Without the art, the given width stands in for the base.
    const float baseWidth = base ? std::min(width, base->getContentSize().width) : width;
    return kHeaderTitleShare * baseWidth;
}

float windowHeaderTitleHeight(const Node& header)
{
    // Takes the rise off first, because createWindowHeader added it to the base's height. A header
    // 43 high has a base of 40, so the title stands at 3 + 0.53 * 40 = 24.2.
    const float baseHeight = std::max(0.0f, header.getContentSize().height - kHeaderBaseRise);
    return kHeaderBaseRise + kHeaderClothMiddle * baseHeight;
}

Node* createWindowHeader(float width, kWindowHeaderType type, bool withClose)
{
    const char* folder = "interface/window/header/";
    Sprite* base = createSprite(
        std::string(folder) + (type == kWindowHeaderTypeSmall ? "base_small.png" : "base_big.png"));
    Sprite* line = createSprite(std::string(folder) + "line.png");
    Sprite* side = createSprite(std::string(folder) + "side.png");
    Sprite* corner = createSprite(std::string(folder) + "corner.png");
    if (!base || !line || !side || !corner) return nullptr;

    Size size(width, base->getContentSize().height);
    // Only a header narrower than its base scales it, evenly on both axes: a 200 by 40 base at
    // width 150 becomes 150 by 30, and the header 33 high. A wider header keeps the base's size
    // and centres it.
    if (width < base->getContentSize().width) {
        const float factor = width / base->getContentSize().width;
        base->setScale(factor);
        size.height *= factor;
    }
    size.height += kHeaderBaseRise;
    Node* header = Node::create();
    header->setCascadeOpacityEnabled(true);
    header->setAnchorPoint({0.5f, 0.5f});
    header->setContentSize(size);

    base->setAnchorPoint({0.5f, 0});
    base->setPosition(width / 2, kHeaderBaseRise);
    header->addChild(base, 0);

    // The top edge of the lines, which stand 3 above the foot; the side pieces hang from this
    // height and the close button is placed by it.
    const float lineTop = line->getContentSize().height + 3;
    const float sideWidth = side->getContentSize().width;
    side->setAnchorPoint({1, 1});
    // The side pieces lie outside the content size, one to the left of 0 and one to the right of
    // the width, so the header draws wider than it measures.
    side->setPosition(0, lineTop);
    header->addChild(side, -1);
    Sprite* mirroredSide = Sprite::createWithSpriteFrame(side->getSpriteFrame());
    mirroredSide->setFlippedX(true);
    mirroredSide->setAnchorPoint({0, 1});
    mirroredSide->setPosition(width, lineTop);
    header->addChild(mirroredSide, -1);

    if (withClose) {
        engine::MenuItemSprite* close = createMenuItemImage(
            {"interface/window/btn_window_close.png",
             "interface/window/btn_window_close_active.png", "", [](engine::MenuItem*) {
                 playSound(kSoundButtonPress);
                 WindowsQueueController::sharedController().onCloseItemPressed();
             }});
        // Missing button art costs the header only its button.
        if (close) {
            // The anchor lies past the button's right edge, so that edge ends 5% of the button's
            // width inside the outer end of the side piece.
            close->setAnchorPoint({1.05f, 0.19f});
            close->setPosition(width + sideWidth, lineTop);
            engine::Menu* menu = engine::Menu::create({close});
            menu->setTouchPriority(kTouchPriorityWindowMenu);
            // With the menu at the header's origin, the button's position reads in header
            // coordinates.
            menu->setPosition(0, 0);
            header->addChild(menu, 1);
        }
    }

    // The loaded line serves as a pattern for size and frame; what the header shows are copies of
    // it, at the lowest z order, behind the sides and the base.
    auto addLine = [&](Vec2 anchor, float x) {
        Sprite* copy = Sprite::createWithSpriteFrame(line->getSpriteFrame());
        copy->setAnchorPoint(anchor);
        copy->setPosition(x, 3);
        header->addChild(copy, -2);
    };
    // The outer lines begin half a side piece beyond the header's ends, so they run on behind the
    // sides.
    addLine({0, 0}, -sideWidth / 2);
    addLine({1, 0}, width + sideWidth / 2);
    if (type != kWindowHeaderTypeSmall) addLine({0.5f, 0}, width / 2);

    if (type == kWindowHeaderTypeBigRibbons) {
        // The ribbons are children of the base, so they use its unscaled size and shrink along
        // with it. On a base 200 wide their centres fall at 64.8 and 135.2.
        const Size baseSize = base->getContentSize();
        for (bool mirrored : {false, true}) {
            Sprite* ribbon = createSprite("interface/window/red_ribbon_header.png");
            if (!ribbon) continue;
            ribbon->setFlippedX(mirrored);
            const float x = 0.324f * baseSize.width;
            ribbon->setPosition(mirrored ? baseSize.width - x : x, 0.684f * baseSize.height);
            base->addChild(ribbon);
        }
    }
    return header;
}

Node* scaleToFit(Node* node, const Size& size, bool keepProportions)
{
    if (!node) return nullptr;
    const Size own = node->getContentSize();
    // A node without extent is returned as it came, since the factors below would divide by zero.
    if (own.width <= 0 || own.height <= 0) return node;
    const float sx = size.width / own.width;
    const float sy = size.height / own.height;
    // A 40 by 20 node fitted into 100 by 30 has factors 2.5 and 1.5: keeping proportions it takes
    // 1.5 and becomes 60 by 30, otherwise it fills the whole size.
    if (keepProportions) {
        node->setScale(std::min(sx, sy));
    } else {
        node->setScaleX(sx);
        node->setScaleY(sy);
    }
    return node;
}

Node* squeezeNode(Node* node, const Size& size)
{
    if (!node) return nullptr;
    const Size own = node->getContentSize();
    if (own.width <= 0 || own.height <= 0) return node;
    const float factor = std::min(size.width / own.width, size.height / own.height);
    // A node that already fits is not touched, so a scale set earlier stays. The factor comes from
    // the unscaled content size and replaces any earlier scale when it applies.
    if (factor <= 1) node->setScale(factor);
    return node;
}

Sprite* spriteWithRepeatableTexture(engine::Texture2D* texture, const Size& size)
{
    if (!isRepeatableTexture(texture)) return nullptr;
    texture->setAntiAliasTexParameters();
    // Repeat is set on the texture itself, so other sprites that draw from the same texture object
    // get it too.
    texture->setRepeat(true);
    const Size own = texture->getContentSize();
    // A rectangle larger than the texture is what makes it tile: a 64 by 64 texture over 200 by 40
    // gives a 200 by 64 rectangle, a little over three tiles across.
    return Sprite::createWithTexture(texture, engine::Rect(0, 0, std::max(size.width, own.width),
                                                           std::max(size.height, own.height)));
}

Node* createDottedLine(float width, const engine::Color3B& colour, uint8_t opacity)
{
    LabelStyle style;
    style.size = 5;
    style.color = {colour.r, colour.g, colour.b, 255};
    engine::Label* dot = createLabel(".", style);
    // A single dot is measured first to learn how many fit; without a font or a width there is
    // nothing to count with.
    if (!dot || !dot->hasFont()) return nullptr;
    const Size dotSize = dot->getContentSize();
    if (dotSize.width <= 0) return nullptr;
    const Size lineSize(std::max(width, dotSize.width), dotSize.height);
    // Rounds down, so the dots never ask for more than the line: 100 over a dot of 3 gives 33. The
    // line is at least one dot wide, which keeps the count at 1 or more.
    const int count = static_cast<int>(lineSize.width / dotSize.width);
    // One label of the dots: a label draws from its font's atlas as a single batch.
    engine::Label* row = createLabel(std::string(static_cast<size_t>(count), '.'), style);
    row->setOpacity(opacity);
    row->setAnchorPoint({0.5f, 0.5f});
    Node* line = Node::create();
    line->setContentSize(lineSize);
    line->setAnchorPoint({0.5f, 0.5f});
    // Centring the row shares out what rounding left over between both ends.
    row->setPosition(lineSize.width / 2, lineSize.height / 2);
    line->addChild(row);
    return line;
}

Node* createNamePanel(const Size& requested)
{
    Sprite* left = createSprite("interface/window/name_panel_left.png");
    engine::Scale9Sprite* centre =
        engine::Scale9Sprite::create("interface/window/name_panel_center.png");
    if (!left || !centre) return nullptr;
    // The right cap is the left one's frame mirrored, so the two match in size.
    Sprite* right = Sprite::createWithSpriteFrame(left->getSpriteFrame());
    right->setFlippedX(true);
    float a = left->getContentSize().width;
    const float c = centre->getOriginalSize().width;
    // The art's own height is that of the taller piece, cap or centre.
    const float h = std::max(left->getContentSize().height, centre->getOriginalSize().height);
    const float width = requested.width <= 0 ? 2 * a + c : requested.width;
    float height = requested.height;
    float k = 1;
    if (height <= 0) {
        height = h;
    } else {
        k = height / h;
        a *= k;
    }
    float centreWidth = width - 2 * a;
    if (centreWidth != c) {
        if (c > centreWidth)
            centreWidth += std::min(c - centreWidth, a * k);
        else
            centreWidth -= c - centreWidth;
    }
    // With no side insets the centre has no fixed end columns and stretches across its whole
    // width; the caps supply the ends.
    centre->setInsetLeft(0);
    centre->setInsetRight(0);
    centre->setContentSize(Size(centreWidth, height));
    centre->setAnchorPoint({0.5f, 0.5f});
    centre->setPosition(width / 2, height / 2);
    left->setAnchorPoint({0, 0.5f});
    left->setPosition(0, height / 2);
    right->setAnchorPoint({1, 0.5f});
    right->setPosition(width, height / 2);

    Node* plate = Node::create();
    plate->setContentSize(Size(width, height));
    plate->setAnchorPoint({0.5f, 0.5f});
    // The centre covers the caps where they overlap, and the negative orders keep the plate behind
    // children added at 0.
    plate->addChild(centre, -1);
    plate->addChild(left, -2);
    plate->addChild(right, -2);
    return plate;
}

Node* createNamePanelWithWidth(float width)
{
    // The zero asks createNamePanel for the art's own height.
    return createNamePanel(Size(width, 0));
}

Node* createNamePanelWithHeight(float height)
{
    return createNamePanel(Size(0, height));
}

engine::MenuItemSprite* createButton(const ButtonSpec& look)
{
    // Two separate faces are needed because the item holds one node for each state.
    CExtendableButton* plain = CExtendableButton::create(false, look.type, look.color);
    CExtendableButton* active = CExtendableButton::create(true, look.type, look.color);
    if (!plain || !active) return nullptr;
    // A face of a given width keeps its caption between the curved ends; a longer caption
    // shrinks to that room instead of running over them.
    LabelStyle captionStyle = buttonLabelStyle(look.fontSize);
    // With a least width of 40 and an offset of 8 a side, a width of 100 leaves the caption 84,
    // while a width of 30 is raised to 40 and leaves 24.
    if (look.width > 0)
        captionStyle.maxWidth =
            std::max(plain->getMinWidth(), look.width) - 2 * plain->getInnerOffsetX();
    else if (look.innerWidth > 0)
        captionStyle.maxWidth = look.innerWidth;
    // Made before the faces are sized, because without a given width they take theirs from the
    // caption.
    engine::Label* caption = createLabel(look.caption, captionStyle);
    if (!caption) return nullptr;
    // Both faces get the same width by the same rule, so the button does not change size when
    // pressed; an explicit width wins over an inner one.
    for (CExtendableButton* face : {plain, active}) {
        if (look.width > 0)
            face->setWidth(look.width);
        else if (look.innerWidth > 0)
            face->setInnerWidth(look.innerWidth);
        else
            face->setInnerWidth(caption->getContentSize().width);
        // Faces sit in the item by their lower-left corner.
        face->setAnchorPoint({0, 0});
        if (look.grey) face->useShader(shaders::getGrayscaleShader());
    }
    engine::MenuItemSprite* item = createMenuItemSprite({plain, active, nullptr, look.callback});
    if (!item) return nullptr;
    item->setAnchorPoint({0.5f, 0.5f});
    // Read after the faces have their final width, so the caption lands in the middle of the
    // finished item.
    const Size size = item->getContentSize();
    caption->setPosition(size.width / 2, size.height / 2);
    if (look.grey) caption->setGLProgram(shaders::getGrayscaleShader());
    // The caption belongs to the item and not to a face, so one label serves both states and lies
    // above them.
    item->addChild(caption, 1);
    return item;
}
