#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/base/Object.h"
#include "engine/text/FontAtlas.h"

namespace engine {

// The glyph atlases of the game, one per font file and pixel size, shared by every label and by
// text measuring. A font file is found through FileUtils; when the named file is absent the text
// is set in the fallback font (PT Sans Bold: the copy the bake ships under "fonts/", else the
// system's), so that a missing font costs looks, not texts. Glyphs the named font lacks are also
// drawn from the fallback. Frame thread only.
class FontCache
{
public:
    static FontCache& shared();

    // The atlas of a font at a pixel size (fractions kept to 1/64); null only when neither the
    // font nor the fallback can be read, which is logged once.
    FontAtlas* atlas(const std::string& fontFile, float pixelSize);
    // Drops every atlas; labels holding one keep theirs.
    void clear();
    // Between frames: every atlas's texture takes the glyphs added since it was drawn.
    void updateTextures();

    static constexpr const char* kFallbackFont = "fonts/PTS75F.ttf";
    static constexpr const char* kSystemFallbackFont =
        "/usr/share/fonts/truetype/paratype/PTS75F.ttf";

private:
    FontCache() = default;
    // The bytes of a font by its full path, read once.
    std::shared_ptr<const std::string> fontData(const std::string& fullPath);
    std::string fallbackPath();
    // The full path of the font to use for a name: its own, else the fallback.
    std::string resolve(const std::string& fontFile);

    std::map<std::string, std::shared_ptr<const std::string>> data_;
    std::map<std::pair<std::string, int>, Ref<FontAtlas>> atlases_;
    std::map<std::string, std::string> resolved_; // font name -> its full path, once found
    std::set<std::string> reported_;
};

} // namespace engine
