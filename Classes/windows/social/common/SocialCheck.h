#pragma once

#include <string>

#include "engine/ui/MenuItem.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

// The "also post it" choice under a celebration: a network's icon with a check box to its left and
// one invisible touch area over both. The caller owns the menu that takes the item.
struct SocialCheck
{
    engine::MenuItem* item = nullptr;
    engine::Sprite* mark = nullptr;
};

// Puts the icon at the point on the parent; null parts when the art is missing.
SocialCheck addSocialCheck(engine::Node& parent, const std::string& iconFile,
                           const engine::Vec2& at, engine::MenuCallback callback);

inline constexpr const char* kFacebookIcon = "interface/window/options/fb_icon.png";
inline constexpr const char* kTwitterIcon = "interface/window/options/twitter_icon.png";
