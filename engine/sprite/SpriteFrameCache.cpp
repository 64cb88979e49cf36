/*
 * Turns sprite sheets into frames found by name, and finds single pictures that were packed into
 * sheets. The file loaders settle the texture and pass the parsed sheet to
 * addSpriteFramesWithDictionary, which calls addFrame for its entries. frames_, aliases_,
 * frameSheets_ and loadedSheets_ describe the same load from different sides, so whatever removes
 * frames must keep them in step. pictureSheets_, filled by addPictureIndex, stands apart: it tells
 * getPackedPictureFrame which sheet to load when a picture is first asked for.
 */
#include "engine/sprite/SpriteFrameCache.h"

#include "engine/base/Log.h"

#include <cstdlib>

#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// The numbers of a sheet's geometry text, "{{x,y},{w,h}}" or "{x,y}", in order.
std::vector<float> numbersIn(const std::string& text)
{
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const float value = std::strtof(p, &end);
            // A lone sign or dot parses as nothing and leaves end at p; the step below then moves
            // past it, so the loop cannot stall.
            if (end != p) {
                numbers.push_back(value);
                p = end;
                continue;
            }
        }
        ++p;
    }
    return numbers;
}

// Text with fewer than two numbers, including that of a missing field, gives a default Vec2;
// numbers after the second are ignored.
Vec2 vecFrom(const Value& value)
{
    const std::vector<float> n = numbersIn(value.asString());
    return n.size() >= 2 ? Vec2{n[0], n[1]} : Vec2{};
}

Size sizeFrom(const Value& value)
{
    const Vec2 v = vecFrom(value);
    return {v.x, v.y};
}

bool rectFrom(const Value& value, Rect& rect)
{
    const std::vector<float> n = numbersIn(value.asString());
    // A failure leaves rect untouched and makes addFrame reject the entry.
    if (n.size() < 4) return false;
    rect = {n[0], n[1], n[2], n[3]};
    return true;
}

// A missing key yields the shared null value, so callers can convert the result without a test.
// Otherwise the reference points into the map and must not outlive it.
const Value& field(const ValueMap& map, const char* key)
{
    const Value* value = map.find(key);
    return value ? *value : Value::Null;
}

// The folder part of a path, with its slash ("" when there is none).
std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

SpriteFrameCache& SpriteFrameCache::shared()
{
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    const ValueMap sheet = FileUtils::shared().getValueMapFromFile(plist);
    if (sheet.empty()) {
        log("sprite sheet missing or empty: %s", plist.c_str());
        return false;
    }
    // For "ui/menu.plist" a sheet that names no texture gives "ui/menu.png", a bare "atlas.png"
    // gives "ui/atlas.png", and a name that already has a slash is used as it stands.
    std::string textureName;
    if (const Value* metadata = sheet.find("metadata")) {
        textureName = field(metadata->asMap(), "textureFileName").asString();
        if (textureName.empty())
            textureName = field(metadata->asMap(), "realTextureFileName").asString();
    }
    if (textureName.empty()) {
        const size_t dot = plist.rfind('.');
        textureName = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
    } else if (textureName.find('/') == std::string::npos) {
        textureName = folderOf(plist) + textureName;
    }
    Texture2D* texture = TextureCache::shared().addImage(textureName);
    if (!texture) return false;
    // The parsed sheet is handed on directly, which saves reading the file a second time.
    return addSpriteFramesWithDictionary(sheet, texture, plist);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile)
{
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    Texture2D* texture = TextureCache::shared().addImage(textureFile);
    return texture && addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    if (!texture) return false;
    const ValueMap sheet = FileUtils::shared().getValueMapFromFile(plist);
    if (sheet.empty()) {
        log("sprite sheet missing or empty: %s", plist.c_str());
        return false;
    }
    return addSpriteFramesWithDictionary(sheet, texture, plist);
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& sheet, Texture2D* texture,
                                                     const std::string& sheetName)
{
    const Value* frames = sheet.find("frames");
    if (!texture || !frames || !frames->isMap()) {
        log("sprite sheet without frames: %s", sheetName.c_str());
        return false;
    }
    // A sheet without metadata is read as format 0.
    int format = 0;
    if (const Value* metadata = sheet.find("metadata"))
        format = field(metadata->asMap(), "format").asInt();
    if (format < 0 || format > 3) {
        log("sprite sheet of unknown format %d: %s", format, sheetName.c_str());
        return false;
    }
    size_t added = 0;
    // A malformed entry is skipped and counted, not fatal: the sheet's other frames are still
    // added, and the sheet is marked as loaded.
    for (const auto& [name, frame] : frames->asMap())
        if (frame.isMap() && addFrame(name, frame.asMap(), format, texture, sheetName)) ++added;
    if (added != frames->asMap().size())
        log("sprite sheet %s: %zu of %zu frames malformed", sheetName.c_str(),
            frames->asMap().size() - added, frames->asMap().size());
    loadedSheets_.insert(sheetName);
    return true;
}

bool SpriteFrameCache::addFrame(const std::string& name, const ValueMap& frame, int format,
                                Texture2D* texture, const std::string& sheetName)
{
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
    // The formats differ in field names and in how geometry is written: format 0 has one number
    // per field, the others pack numbers into text.
    switch (format) {
    case 0:
        rect = {field(frame, "x").asFloat(), field(frame, "y").asFloat(),
                field(frame, "width").asFloat(), field(frame, "height").asFloat()};
        offset = {field(frame, "offsetX").asFloat(), field(frame, "offsetY").asFloat()};
        original = {std::abs(field(frame, "originalWidth").asFloat()),
                    std::abs(field(frame, "originalHeight").asFloat())};
        break;
    case 1:
    case 2:
        if (!rectFrom(field(frame, "frame"), rect)) return false;
        // Formats 1 and 2 share their fields, but a rotated entry counts only in format 2.
        rotated = format == 2 && field(frame, "rotated").asBool();
        offset = vecFrom(field(frame, "offset"));
        original = sizeFrom(field(frame, "sourceSize"));
        break;
    case 3: {
        if (!rectFrom(field(frame, "textureRect"), rect)) return false;
        rotated = field(frame, "textureRotated").asBool();
        offset = vecFrom(field(frame, "spriteOffset"));
        original = sizeFrom(field(frame, "spriteSourceSize"));
        for (const Value& alias : field(frame, "aliases").asVector())
            if (!alias.asString().empty()) aliases_[alias.asString()] = name;
        break;
    }
    default:
        return false;
    }
    if (rect.size.empty()) return false;
    // A sheet that gives no original size is taken as untrimmed: a 32x16 rectangle gets the
    // original size 32x16.
    if (original.empty()) original = rect.size;
    // Sheet numbers are pixels, which is what SpriteFrame::init takes.
    SpriteFrame* spriteFrame = createWith<SpriteFrame>(texture, rect, rotated, offset, original);
    if (!spriteFrame) return false;
    // A name already present is replaced and now belongs to this sheet, so removing the earlier
    // sheet leaves the new frame in place.
    frames_[name] = spriteFrame;
    frameSheets_[name] = sheetName;
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    return loadedSheets_.count(plist) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame) return;
    frames_[name] = frame;
    // Cuts the tie to a sheet that supplied this name before; otherwise removing that sheet would
    // take the caller's frame with it.
    frameSheets_.erase(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto found = frames_.find(name);
    // A frame's own name wins over an alias. An alias is followed one step, and gives null if its
    // frame is gone.
    if (found != frames_.end()) return found->second.get();
    auto alias = aliases_.find(name);
    if (alias == aliases_.end()) return nullptr;
    found = frames_.find(alias->second);
    return found == frames_.end() ? nullptr : found->second.get();
}

bool SpriteFrameCache::addPictureIndex(const std::string& indexFile)
{
    const ValueMap index = FileUtils::shared().getValueMapFromFile(indexFile);
    const Value& pictures = field(index, "pictures");
    if (!pictures.isMap() || pictures.asMap().empty()) {
        log("picture index missing or empty: %s", indexFile.c_str());
        return false;
    }
    // Indexes add up: a picture listed again moves to the sheet named last.
    for (const auto& [picture, sheet] : pictures.asMap())
        if (!sheet.asString().empty()) pictureSheets_[picture] = sheet.asString();
    return true;
}

SpriteFrame* SpriteFrameCache::getPackedPictureFrame(const std::string& file)
{
    const auto sheet = pictureSheets_.find(file);
    if (sheet == pictureSheets_.end()) return nullptr;
    if (SpriteFrame* frame = getSpriteFrameByName(file)) return frame;
    // A loaded sheet without the frame is not read again. A sheet that fails to load is not marked
    // as loaded, so the next request tries once more.
    if (isSpriteFramesWithFileLoaded(sheet->second) || !addSpriteFramesWithFile(sheet->second))
        return nullptr;
    return getSpriteFrameByName(file);
}

std::string SpriteFrameCache::getPackedPictureAt(const Texture2D* texture, const Rect& rect) const
{
    // Regions of a sheet never overlap, so the one that holds the rectangle is the picture: a
    // part of a nine-slice shows a piece of its picture's region.
    constexpr float kSlack = 0.01f;
    for (const auto& [picture, sheet] : pictureSheets_) {
        const auto found = frames_.find(picture);
        // Only frames already in the cache can match; the search loads no sheets.
        if (found == frames_.end() || found->second->getTexture() != texture) continue;
        const Rect& region = found->second->getRect();
        // The slack absorbs rounding in point values: for a region starting at x 10, a rectangle
        // starting at 9.995 still counts as inside.
        if (rect.getMinX() >= region.getMinX() - kSlack &&
            rect.getMinY() >= region.getMinY() - kSlack &&
            rect.getMaxX() <= region.getMaxX() + kSlack &&
            rect.getMaxY() <= region.getMaxY() + kSlack)
            return picture;
    }
    return {};
}

std::vector<std::string> SpriteFrameCache::getPictureSheets() const
{
    // The set drops repeats, as many pictures may share a sheet, and gives the names in sorted
    // order.
    std::set<std::string> sheets;
    for (const auto& [picture, sheet] : pictureSheets_) sheets.insert(sheet);
    return {sheets.begin(), sheets.end()};
}

SpriteFrame* SpriteFrameCache::getPictureFrame(const std::string& file)
{
    if (SpriteFrame* packed = getPackedPictureFrame(file)) return packed;
    // An unpacked picture gets a new frame over its whole texture, which is not stored in the
    // cache.
    return SpriteFrame::createWithTexture(TextureCache::shared().addImage(file));
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    auto alias = aliases_.find(name);
    // A copy, because the erase_if below removes the alias entry this name may come from.
    const std::string frameName = alias == aliases_.end() ? name : alias->second;
    frames_.erase(frameName);
    frameSheets_.erase(frameName);
    std::erase_if(aliases_, [&frameName](const auto& entry) { return entry.second == frameName; });
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    // Walks the record of origins, so frames put in through addSpriteFrame, which have no entry
    // there, stay.
    for (auto it = frameSheets_.begin(); it != frameSheets_.end();) {
        if (it->second == plist) {
            frames_.erase(it->first);
            const std::string frameName = it->first;
            std::erase_if(aliases_,
                          [&frameName](const auto& entry) { return entry.second == frameName; });
            it = frameSheets_.erase(it);
        } else {
            ++it;
        }
    }
    loadedSheets_.erase(plist);
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the cache's own reference, so nobody else holds the frame.
        if (it->second->referenceCount() == 1) {
            // Has to come before the erase, which destroys the key that it->first refers to.
            frameSheets_.erase(it->first);
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
    // Runs after the loop, when frames_ holds just the survivors to test the aliases against.
    std::erase_if(aliases_, [this](const auto& entry) { return !frames_.count(entry.second); });
    // A sheet whose frames went may be loaded again.
    std::set<std::string> stillLoaded;
    // One surviving frame is enough to keep its sheet marked as loaded.
    for (const auto& [frame, sheet] : frameSheets_) stillLoaded.insert(sheet);
    loadedSheets_ = std::move(stillLoaded);
}

void SpriteFrameCache::removeSpriteFrames()
{
    // pictureSheets_ is kept, so a packed picture asked for later loads its sheet again.
    frames_.clear();
    aliases_.clear();
    frameSheets_.clear();
    loadedSheets_.clear();
}

} // namespace engine
