#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Value.h"
#include "engine/sprite/SpriteFrame.h"

namespace engine {

class Texture2D;

// Named frames from sprite sheets. A sheet is a property list with a "frames" dictionary (frame
// name -> frame) and an optional "metadata" dictionary whose "format" (0 to 3) says how a frame is
// written and whose "textureFileName" names the picture, which otherwise is the sheet's name with
// ".png". Frame names are global: a later sheet replaces a frame of the same name. Trim offsets and
// source sizes are honoured; format 3 also gives aliases.
//
// Removing frames never harms a sprite showing one: the sprite holds its frame's texture.
class SpriteFrameCache
{
public:
    static SpriteFrameCache& shared();

    // False (with one log line) when the sheet or its picture is missing or malformed. A sheet
    // already loaded is not read again.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // From an already parsed sheet; sheetName is what removeSpriteFramesFromFile later takes.
    bool addSpriteFramesWithDictionary(const ValueMap& sheet, Texture2D* texture,
                                       const std::string& sheetName);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no frame has that name (or alias).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    // Pictures packed into shared sheets: an index (a property list whose "pictures" dictionary
    // maps a picture file to the sheet that holds it) makes a sprite made from that file draw
    // from its region of the sheet, so that neighbours from one sheet share a draw call. The
    // sheet loads on the first use of one of its pictures. Indexes add up; false (with one log
    // line) when the file is missing or names no pictures.
    bool addPictureIndex(const std::string& indexFile);
    // The frame of a packed picture, its sheet loaded now if need be; null when no index names
    // the file (it is drawn from its own file) or its sheet cannot be loaded.
    SpriteFrame* getPackedPictureFrame(const std::string& file);
    bool isPicturePacked(const std::string& file) const { return pictureSheets_.count(file) > 0; }
    // The packed picture file whose region of that texture holds the rectangle (in points); ""
    // for none. For tools that name what a sprite, or a piece of one, shows.
    std::string getPackedPictureAt(const Texture2D* texture, const Rect& rect) const;
    // The sheets the indexes name, each once.
    std::vector<std::string> getPictureSheets() const;
    // What a sprite of that picture file shows: its packed frame, else the whole picture as a
    // frame of its own texture; null when neither exists.
    SpriteFrame* getPictureFrame(const std::string& file);

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames that sheet added (those still its own).
    void removeSpriteFramesFromFile(const std::string& plist);
    // Removes frames that nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    bool addFrame(const std::string& name, const ValueMap& frame, int format, Texture2D* texture,
                  const std::string& sheetName);

    std::map<std::string, Ref<SpriteFrame>> frames_;
    std::map<std::string, std::string> aliases_;     // alias -> frame name
    std::map<std::string, std::string> frameSheets_; // frame name -> sheet that added it
    std::set<std::string> loadedSheets_;
    std::map<std::string, std::string> pictureSheets_; // packed picture file -> its sheet
};

} // namespace engine
