/*
 * Builds window pieces out of sprites, labels and buttons, and changes nodes that already exist by
 * giving a button a new width or a node a grey look. The functions share no state and don't call
 * one another. createTallHeader and createObjectPicture return a node without a parent, or null
 * when they can't build one, so callers check before adding it.
 */
#include "windows/shop/common/ShopWindowParts.h"

#include <cstdio>

#include "core/tables/objects/ManagerObject.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "interface/common/UIStyle.h"
#include "interface/factory/WindowParts.h"
#include "interface/widgets/ExtendableButton.h"
#include "interface/widgets/Shaders.h"

using engine::Size;

namespace {

const std::string kHeaderFolder = "interface/window/header/";

} // namespace

// The pieces overlap, so their z order decides the look: foliage -2, line and sides -1, corners 0,
// partition 1, base 3, close button 5. The seven structural pictures are loaded first, so a
// missing one gives null before anything is attached.
engine::Node* createTallHeader(float width, const std::string& title, std::function<void()> close)
{
    engine::Sprite* base = createSprite(kHeaderFolder + "base_big.png");
    engine::Sprite* line = createSprite(kHeaderFolder + "line.png");
    engine::Sprite* partition = createSprite(kHeaderFolder + "partition.png");
    engine::Sprite* cornerLeft = createSprite(kHeaderFolder + "corner.png");
    engine::Sprite* cornerRight = createSprite(kHeaderFolder + "corner.png");
    engine::Sprite* sideLeft = createSprite(kHeaderFolder + "side.png");
    engine::Sprite* sideRight = createSprite(kHeaderFolder + "side.png");
    if (!base || !line || !partition || !cornerLeft || !cornerRight || !sideLeft || !sideRight)
        return nullptr;

    // The base is shrunk when too wide but never stretched: 400 wide in a 300 wide header gets
    // scale 0.75. The scale acts on both axes, so baseHeight has to include it.
    if (base->getContentSize().width > width) base->setScale(width / base->getContentSize().width);
    const float baseHeight = base->getContentSize().height * base->getScale();
    // The base stands on the partition, so that what the partition carries shows under it.
    const float baseY = 4 + 0.8f * partition->getContentSize().height;
    engine::Node* header = engine::Node::create();
    header->setContentSize({width, baseY + baseHeight});

    const Size partitionSize = partition->getContentSize();
    partition->setAnchorPoint({0.5f, 0});
    partition->setPosition(width / 2, 4);
    partition->setTag(kTallHeaderPartitionTag);
    header->addChild(partition, 1);

    const float partitionLeft = width / 2 - partitionSize.width / 2;
    const float partitionRight = width / 2 + partitionSize.width / 2;
    // Anchors 0.3 and 0.7 mirror each other: each corner keeps 30% of its width outside the
    // partition's edge and hides the rest behind it.
    cornerLeft->setAnchorPoint({0.3f, 0});
    cornerLeft->setPosition(partitionLeft, 4);
    cornerRight->setFlippedX(true);
    cornerRight->setAnchorPoint({0.7f, 0});
    cornerRight->setPosition(partitionRight, 4);
    header->addChild(cornerLeft, 0);
    header->addChild(cornerRight, 0);

    base->setAnchorPoint({0.5f, 0});
    base->setPosition(width / 2, baseY);
    header->addChild(base, 3);
    LabelStyle look;
    look.size = 17;
    look.color = {251, 214, 100, 255};
    // The label is the base's child, so this limit and its position use the base's unscaled size;
    // a shrunken base shrinks its title too.
    look.maxWidth = 0.8f * base->getContentSize().width;
    if (engine::Label* label = createLabel(title, look)) {
        // The title stands in the middle of the ribbon, between its gold edges.
        label->setPosition(base->getContentSize().width / 2, 0.5f * base->getContentSize().height);
        base->addChild(label, 1);
    }

    // The line runs under everything at the header's foot, ending in the side pieces.
    scaleToFit(line, {width, line->getContentSize().height}, false);
    line->setAnchorPoint({0.5f, 0});
    line->setPosition(width / 2, 0);
    header->addChild(line, -1);
    // The side pieces lie outside the header's width, so its content size doesn't cover them.
    sideLeft->setAnchorPoint({1, 0});
    sideLeft->setPosition(0, 0);
    sideRight->setFlippedX(true);
    sideRight->setAnchorPoint({0, 0});
    sideRight->setPosition(width, 0);
    header->addChild(sideLeft, -1);
    header->addChild(sideRight, -1);
    for (bool mirrored : {false, true}) {
        engine::Sprite* leaves = createSprite("interface/window/foliage_top.png");
        if (!leaves) break;
        leaves->setFlippedX(mirrored);
        leaves->setAnchorPoint({0.5f, 0.42f});
        leaves->setPosition((mirrored ? 0.65f : 0.35f) * width, 0);
        header->addChild(leaves, -2);
    }

    engine::Sprite* closeNormal = createSprite("interface/window/btn_window_close.png");
    engine::Sprite* closePressed = createSprite("interface/window/btn_window_close_active.png");
    // If either face is missing, the header is still returned, but without a close button.
    if (closeNormal && closePressed) {
        engine::MenuItemSprite* item = createMenuItemSprite(
            {closeNormal, closePressed, nullptr, [close = std::move(close)](engine::MenuItem*) {
                 if (close) close();
             }});
        item->setAnchorPoint({1.05f, 0.19f});
        item->setPosition(width, 0.45f * header->getContentSize().height);
        engine::Menu* menu = engine::Menu::create({item});
        menu->setTouchPriority(kTouchPriorityWindowMenu);
        menu->setPosition(0, 0);
        header->addChild(menu, 5);
    }
    return header;
}

void resizeButton(engine::MenuItemSprite& item, float innerWidth)
{
    for (engine::Node* face : {item.getNormalImage(), item.getSelectedImage()})
        if (auto* button = dynamic_cast<CExtendableButton*>(face))
            button->setInnerWidth(innerWidth);
    // The old size has to be read before the item takes over its normal face's size. Children are
    // placed from the lower left corner, so each moves by half the growth: from 100 to 140 wide, a
    // caption at x 50 goes to 70. The faces themselves are skipped.
    const Size old = item.getContentSize();
    if (item.getNormalImage()) item.setContentSize(item.getNormalImage()->getContentSize());
    const Size now = item.getContentSize();
    for (engine::Node* child : item.getChildren()) {
        if (child == item.getNormalImage() || child == item.getSelectedImage()) continue;
        const engine::Vec2 at = child->getPosition();
        child->setPosition(at.x + (now.width - old.width) / 2,
                           at.y + (now.height - old.height) / 2);
    }
}

void addBottomDecor(engine::Node& parent, float centreX, float buttonWidth)
{
    for (bool mirrored : {false, true}) {
        engine::Sprite* decor = createSprite("interface/window/bottom_decor.png");
        if (!decor) return;
        decor->setFlippedX(mirrored);
        // The inner edges are anchored 0.35 of the button's width from the centre, so the pieces
        // reach under the button. With centre 100 and width 80 they end at 72 and 128, while the
        // button spans 60 to 140.
        decor->setAnchorPoint(mirrored ? engine::Vec2{0, 0.95f} : engine::Vec2{1, 0.95f});
        decor->setPosition(centreX + (mirrored ? 0.35f : -0.35f) * buttonWidth, 0);
        parent.addChild(decor, 1);
    }
}

// The shader is set node by node down the tree, so children added after the call keep their
// colours.
void greyOut(engine::Node& node)
{
    node.setGLProgram(shaders::getGrayscaleShader());
    for (engine::Node* child : node.getChildren()) greyOut(*child);
}

engine::Node* createObjectPicture(int objectId)
{
    const ObjectInfo* info = ManagerObject::getObjectInfo(objectId);
    if (!info) return nullptr;
    const std::string& name = info->adminName;
    if (info->getType() == kObjectTypeShip)
        return engine::SpriteFrameCache::shared().getSpriteFrameByName(name + ".png")
                   ? engine::Sprite::createWithSpriteFrameName(name + ".png")
                   : nullptr;
    char file[128];
    std::snprintf(file, sizeof file,
                  info->getType() == kObjectTypeMango ? "%s_4_2.png" : "%s_2.png", name.c_str());
    // A name "x" gives "x_2.png", or "x_4_2.png" for a mango. A frame already in the cache wins;
    // otherwise the same file name is tried under "object/", which ships never reach.
    if (engine::SpriteFrameCache::shared().getSpriteFrameByName(file))
        return engine::Sprite::createWithSpriteFrameName(file);
    return engine::Sprite::create(std::string("object/") + file);
}
