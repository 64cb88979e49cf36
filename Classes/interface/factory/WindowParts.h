#pragma once

#include <string>

#include "engine/ui/MenuItem.h"
#include "interface/widgets/ExtendableButton.h"

namespace engine {
class Sprite;
class Texture2D;
} // namespace engine

// The small vocabulary windows are put together from. Every node comes back autoreleased (kept
// only once the caller adds it somewhere), or null when its art is missing.

struct MenuItemSpriteConfig
{
    engine::Node* normal = nullptr;
    engine::Node* selected = nullptr;
    engine::Node* disabled = nullptr;
    engine::MenuCallback callback;
};

struct MenuItemImageConfig
{
    std::string normal;
    std::string selected;
    std::string disabled;
    engine::MenuCallback callback;
};

enum kWindowHeaderType : int {
    kWindowHeaderTypeSmall = 0,
    kWindowHeaderTypeBig = 1,
    kWindowHeaderTypeBigRibbons = 2,
};

engine::MenuItemSprite* createMenuItemSprite(const MenuItemSpriteConfig& config);
engine::MenuItemSprite* createMenuItemImage(const MenuItemImageConfig& config);

// A sprite from the frame cache, else from the file of that name.
engine::Sprite* createSprite(const std::string& name);
// A sprite of "interface/hud/" + name.
engine::Sprite* createUISprite(const std::string& name);

// The strip on top of a window body: its base, side pieces, lines and, when asked, the close
// button, which closes a map bubble first and then the window on screen.
engine::Node* createWindowHeader(float width, kWindowHeaderType type, bool withClose);
// How wide a title may stand on such a header: the straight middle of its base, so that a long
// name (or a longer language) shrinks to it instead of running over the base's ends.
float windowHeaderTitleWidth(float width, kWindowHeaderType type);
// How high above a header's foot its title stands: the middle of the cloth between the base's
// gold edges, whose lower edge the frame's top border meets. Every window puts its title there.
float windowHeaderTitleHeight(const engine::Node& header);

// Scales the node into the size: by one factor when proportions are kept, else per axis.
engine::Node* scaleToFit(engine::Node* node, const engine::Size& size, bool keepProportions);
// Shrinks the node into the size, keeping proportions; never enlarges it.
engine::Node* squeezeNode(engine::Node* node, const engine::Size& size);

// A sprite that tiles the texture over the size (at least one texture); null unless the
// texture's sides are powers of two.
engine::Sprite* spriteWithRepeatableTexture(engine::Texture2D* texture, const engine::Size& size);

// A row of dots drawn from one batch, at least one dot long.
engine::Node* createDottedLine(float width, const engine::Color3B& colour, uint8_t opacity);

// The name plate: a centre piece between two end caps. A width of 0 or less takes the art's own,
// as does a height of 0 or less.
engine::Node* createNamePanel(const engine::Size& size);
engine::Node* createNamePanelWithWidth(float width);
engine::Node* createNamePanelWithHeight(float height);

// A window button: a plain and a pressed face of equal width with the caption centred between
// the curved ends. A grey button keeps its item (whether it still reacts is the window's call).
struct ButtonSpec
{
    std::string caption;
    kButtonType type = kButtonTypeSmall;
    kButtonColor color = kButtonColorGreen;
    float width = 0;      // 0: as wide as the caption needs
    float innerWidth = 0; // the middle column alone, when no width is given
    float fontSize = 9;
    bool grey = false;
    engine::MenuCallback callback;
};
engine::MenuItemSprite* createButton(const ButtonSpec& look);
