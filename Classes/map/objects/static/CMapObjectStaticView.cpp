// How a static object looks and takes touches: its picture per grade and build stage, the deal
// animation, the locked and hidden looks, the tags of the edit modes, the selection, and the
// pixel-exact tap test.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/tables/resources/ManagerResources.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Vertex.h"
#include "engine/sprite/Animate.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/AnimationCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "interface/controller/InterfaceController.h"
#include "map/objects/static/CMapObjectStatic.h"
#include "voyages/hints/CHintController.h"

using engine::Vec2;

namespace {

// Both names are keys into the shader program cache. updateLockedState() switches the picture
// between these two programs.
constexpr const char* kShadowProgram = "kObjectShadowShaderProgram";
constexpr const char* kDefaultSpriteProgram = "kDefaultSpriteShaderProgram";
// Selection and basement have negative orders, so they sort beneath the emitters, the hint arrow
// at 10 and the floating icon at 100. The building's first picture takes -1 as well, in
// morphBackgroundSprite().
constexpr int kSelectionZ = -2;
constexpr int kBasementZ = -1;
constexpr int kGradeEmitterZ = 2;
constexpr int kFloatingIconZ = 100;
// Out of 255, so a building in an edit mode shows at about 78 %.
constexpr float kEditOpacity = 200;
constexpr int kHitTextureSize = 16;
constexpr int kCollectBarZ = 100;
// Between the roof and the tip of a hint arrow over a building with nothing over it.
constexpr float kArrowGap = 4;
// The arrow over a collect bar: its tip above the bar, as a share of the bar's height.
constexpr float kArrowOverBar = 0.6f;
constexpr float kPortArrowHeight = 0.65f;

engine::Action* pulse(float up, float down)
{
    return engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, up), engine::ScaleTo::create(0.2f, down)});
}

} // namespace

std::string CMapObjectStatic::getImageFileName() const
{
    char name[256];
    // Below grade 2 the number is the build stage; from grade 2 on it is fixed at 2. An object
    // called "mill" at grade 0 and stage 1 gives mill_1.png, and at grade 3 it gives mill_2.png
    // whatever its stage. Names longer than the buffer are cut at 255 characters.
    std::snprintf(name, sizeof name, "%s_%d.png", adminName_.c_str(),
                  objectGrade_ < 2 ? static_cast<int>(buildStage_) : 2);
    return name;
}

void CMapObjectStatic::updateImage(bool animated)
{
    changeImage(getImageFileName(), animated);
}

// Looks for the picture in three places in turn: a loaded sprite frame, a packed picture, then a
// file of its own under object/. If none has it, the old picture and both stored names stay, so a
// later call with the same name searches again.
void CMapObjectStatic::changeImage(const std::string& name, bool animated)
{
    // The name is stored as soon as a source is found, so this also stops a second request while
    // the first is still loading.
    if (name == imageName_) return;
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::shared().getSpriteFrameByName(name)) {
        // Both names must be set before the morph, which uses the previous one to decide which
        // texture to drop.
        previousImageName_ = imageName_;
        imageName_ = name;
        morphBackgroundSprite(engine::Sprite::createWithSpriteFrame(frame), animated);
        return;
    }
    const std::string file = "object/" + name;
    if (engine::SpriteFrame* packed =
            engine::SpriteFrameCache::shared().getPackedPictureFrame(file)) {
        previousImageName_ = imageName_;
        imageName_ = name;
        morphBackgroundSprite(engine::Sprite::createWithSpriteFrame(packed), animated);
        return;
    }
    if (!engine::FileUtils::shared().isFileExist(file)) return;
    previousImageName_ = imageName_;
    imageName_ = name;
    auto& textures = engine::TextureCache::shared();
    if (animated) {
        // The old picture stays up until the callback delivers the texture; only the names have
        // changed by then.
        textures.addImageAsync(
            file, [this](engine::Texture2D* texture) { onBackgroundTextureLoaded(texture); }, this);
    } else {
        onBackgroundTextureLoaded(textures.addImage(file));
    }
}

void CMapObjectStatic::onBackgroundTextureLoaded(engine::Texture2D* texture)
{
    if (!texture) return;
    // The fade here depends on whether an earlier picture existed, not on the caller's flag: the
    // first picture loaded from a file appears at once, later ones cross-fade.
    morphBackgroundSprite(engine::Sprite::createWithTexture(texture), !previousImageName_.empty());
}

// A running collect bar moves onto the new picture: going with the old one would stop it, and
// the drop it holds back would never reach the counters.
void CMapObjectStatic::morphBackgroundSprite(engine::Sprite* sprite, bool animated)
{
    if (!sprite) return;
    // The new picture inherits the layer of the one it replaces.
    const int z = sprite_ ? sprite_->getLocalZOrder() : -1;
    engine::Ref<engine::Node> bar;
    if (collectBar_ && sprite_ && collectBar_->getParent() == sprite_.get()) {
        bar = collectBar_;
        bar->removeFromParent(false);
    }
    if (sprite_) {
        // With animation both pictures are children for a while: the old one fades for 0.5 seconds
        // and then removes itself, while the new one comes in over 0.3. From here on sprite_
        // follows the new one only.
        if (animated)
            sprite_->runAction(engine::Sequence::create(
                {engine::FadeTo::create(0.5f, 0), engine::RemoveSelf::create()}));
        else
            sprite_->removeFromParent();
    }
    // A picture found as a sprite frame shares its sheet's texture with others, so only one that
    // isn't a loaded frame has its texture dropped. The key must match the path built in
    // changeImage().
    if (!previousImageName_.empty() &&
        !engine::SpriteFrameCache::shared().getSpriteFrameByName(previousImageName_))
        engine::TextureCache::shared().removeTextureForKey("object/" + previousImageName_);
    if (animated) {
        sprite->setOpacity(0);
        sprite->runAction(engine::FadeTo::create(0.3f, 255));
    }
    const engine::Size size = sprite->getContentSize();
    // The object takes the size of its picture, so the anchor offset, the object's rectangle and
    // the untrimmed height all change with each new stage.
    setContentSize(size);
    sprite->setPosition(Vec2(size.width / 2, size.height / 2));
    addChild(sprite, z);
    sprite_ = sprite;
    if (bar) sprite->addChild(bar.get(), kCollectBarZ);
    // A fresh sprite doesn't carry the shadow program. Raising the flag makes the next
    // updateLockedState() apply the right one, so a locked building stays in shadow after a
    // picture change.
    lookChanged_ = true;
    if (stateMenu_) stateMenu_->setPositionX(size.width / 2);
    // Has to come after sprite_ is replaced, because the heights are measured from the new
    // picture's painted top.
    placeOverheadNodes();
}

// Finds the ground picture by footprint and tries both orders: a footprint of 3 by 2 looks for
// 3x2.png, then for 2x3.png. With neither, basement_ stays null, which applyHiddenState() allows
// for.
void CMapObjectStatic::createBasement()
{
    char name[32];
    const int w = static_cast<int>(tileRectangleSize_.width);
    const int h = static_cast<int>(tileRectangleSize_.height);
    std::snprintf(name, sizeof name, "%dx%d.png", w, h);
    auto& frames = engine::SpriteFrameCache::shared();
    engine::SpriteFrame* frame = frames.getSpriteFrameByName(name);
    if (!frame) {
        std::snprintf(name, sizeof name, "%dx%d.png", h, w);
        frame = frames.getSpriteFrameByName(name);
    }
    if (!frame) return;
    basement_ = engine::Sprite::createWithSpriteFrame(frame);
    basement_->setFlippedX(true);
    // Starts out of sight; applyHiddenState() shows it in place of a hidden building.
    basement_->setVisible(false);
    basement_->setPosition(middlePoint_);
    addChild(basement_.get(), kBasementZ);
}

void CMapObjectStatic::setOpacity(uint8_t opacity)
{
    Node::setOpacity(opacity);
    // The picture is a separate node with its own opacity, so it is set explicitly. Without a
    // picture only the object's own value changes.
    if (sprite_) sprite_->setOpacity(opacity);
}

engine::Rect CMapObjectStatic::getObjectRect() const
{
    const engine::Size& size = getContentSize();
    const Vec2 origin(getPositionX() - getAnchorPoint().x * size.width,
                      getPositionY() - getAnchorPoint().y * size.height);
    return engine::Rect(origin, engine::Size(size.width * getScaleX(), size.height * getScaleY()));
}

// The centre in the parent's coordinates. At scale 1, a 100 by 80 object at (200, 300) with anchor
// (0.5, 0) has its centre at (200, 340).
Vec2 CMapObjectStatic::getObjectCenter() const
{
    const engine::Size& size = getContentSize();
    return Vec2(getPositionX() + (0.5f - getAnchorPoint().x) * size.width * getScaleX(),
                getPositionY() + (0.5f - getAnchorPoint().y) * size.height * getScaleY());
}

bool CMapObjectStatic::isInRect(const engine::Rect& rect) const
{
    return getObjectRect().intersectsRect(rect);
}

// Object points count from the lower left corner of the content box, and the anchor falls on the
// object's position. Scale and rotation are not taken into account. convertMapToObjectPos() is the
// exact inverse.
Vec2 CMapObjectStatic::convertObjectToMapPos(const Vec2& p) const
{
    return p - getAnchorPointInPoints() + getPosition();
}

Vec2 CMapObjectStatic::convertMapToObjectPos(const Vec2& p) const
{
    return p - getPosition() + getAnchorPointInPoints();
}

// Gives the left corner of a cell's diamond. Steps in i go right and down, steps in j right and
// up: with cells of 60 by 30, cell (2, 1) lies at (90, -15) from the anchor.
Vec2 CMapObjectStatic::convertLocalGridToObjectPos(int i, int j) const
{
    const engine::Size cell = CCGrid::sharedGrid().getCellSize();
    return Vec2((i + j) * cell.width / 2, (j - i) * cell.height / 2) + getAnchorPointInPoints();
}

// These are the four edit tags that setTag() draws see-through. The answer also selects the
// drawing path in visit().
bool CMapObjectStatic::showsFootprint() const
{
    const int tag = getTag();
    return tag == kMapObjectTagBuild || tag == kMapObjectTagMove || tag == kMapObjectTagSale ||
           tag == kMapObjectTagStorage;
}

void CMapObjectStatic::visit(engine::Renderer& renderer, const glm::mat4& parentTransform,
                             uint32_t parentFlags)
{
    if (!isVisible()) return;
    if (!showsFootprint()) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // The cells lie under everything the object holds, its basement and ellipse included. The
    // building, drawn see-through over them, would hide all but their front edge, so the cells'
    // outlines go over it as well; the OK and cancel buttons stay on top of all.
    const glm::mat4 world = parentTransform * getNodeToParentTransform();
    // This path bypasses Node::visit(), so the children are told that their parent's transform may
    // have changed and work out their own again.
    const uint32_t flags = parentFlags | engine::kTransformDirty;
    draw(renderer, world, flags);
    engine::Node* menu = stateMenu_.get();
    // A counted copy of the list: a child that adds or removes nodes while it draws can't upset
    // the loop or free a node still to come. The parent check below skips those removed meanwhile.
    const std::vector<engine::Ref<engine::Node>> children(getChildren().begin(),
                                                          getChildren().end());
    for (const engine::Ref<engine::Node>& child : children)
        if (child.get() != menu && child->getParent() == this) child->visit(renderer, world, flags);
    drawFootprint(renderer, world, true);
    if (menu && menu->getParent() == this) menu->visit(renderer, world, flags);
}

void CMapObjectStatic::draw(engine::Renderer& renderer, const glm::mat4& transform, uint32_t)
{
    // Only the filled cells are drawn here; visit() adds the outlines later, over the building.
    if (showsFootprint()) drawFootprint(renderer, transform, false);
}

namespace {

// Premultiplied green or red: the cells at 35 %, their outlines at 85 %.
engine::Color4B footprintColour(bool fits, bool outline)
{
    // 217 and 89 are 85 % and 35 % of 255. The colour channel equals the alpha because the colour
    // is already multiplied, as the blend mode in drawFootprint() expects.
    const uint8_t level = outline ? 217 : 89;
    return fits ? engine::Color4B(0, level, 0, level) : engine::Color4B(level, 0, 0, level);
}

// The outline's width, as a share of a cell's height.
constexpr float kOutlineShare = 0.08f;

} // namespace

// Builds one triangle list for the whole local grid and hands it over in a single draw call.
// Filled cells take four vertices each, outlined ones eight.
void CMapObjectStatic::drawFootprint(engine::Renderer& renderer, const glm::mat4& transform,
                                     bool outline) const
{
    const engine::Size cell = CCGrid::sharedGrid().getCellSize();
    const Vec2 origin = getAnchorPointInPoints();
    // The outline runs inside each cell's diamond, as a band of even width: the inner diamond is
    // the outer one drawn smaller about the cell's centre.
    const float halfW = cell.width / 2, halfH = cell.height / 2;
    // The distance from a diamond's centre to each of its sides. For a cell of 80 by 60 it is 40 *
    // 30 / 50 = 24.
    const float edgeDistance = halfW * halfH / std::sqrt(halfW * halfW + halfH * halfH);
    // With that cell the band is 0.08 * 60 = 4.8 wide, so the inner diamond is scaled by 1 - 4.8 /
    // 24 = 0.8. A cell without size gives 0 instead of a division by zero.
    const float inner =
        edgeDistance > 0 ? std::max(0.0f, 1 - kOutlineShare * cell.height / edgeDistance) : 0;
    std::vector<engine::V3F_C4B_T2F> vertices;
    std::vector<uint16_t> indices;
    const auto addCell = [&](size_t i, size_t j, const engine::Color4B& colour) {
        const float x0 = origin.x + (i + j) * cell.width / 2;
        // The indices are unsigned, so j is made a float before the subtraction; otherwise j = 0
        // and i = 1 would wrap to a huge number instead of giving -1.
        const float y0 = origin.y + (static_cast<float>(j) - i) * cell.height / 2;
        // Left, bottom, right, top. The triangle indices below rely on this order going round the
        // diamond.
        const Vec2 corners[4] = {
            {x0, y0}, {x0 + halfW, y0 - halfH}, {x0 + cell.width, y0}, {x0 + halfW, y0 + halfH}};
        // Indices have 16 bits, so one call can address 65536 vertices at most, which is 8192
        // outlined cells.
        const auto first = static_cast<uint16_t>(vertices.size());
        const auto push = [&](const Vec2& at) {
            engine::V3F_C4B_T2F v;
            v.x = at.x;
            v.y = at.y;
            v.color = colour;
            vertices.push_back(v);
        };
        if (!outline) {
            for (const Vec2& c : corners) push(c);
            for (uint16_t k : {0, 1, 2, 0, 2, 3})
                indices.push_back(static_cast<uint16_t>(first + k));
            return;
        }
        const Vec2 centre(x0 + halfW, y0);
        for (const Vec2& c : corners) push(c);
        for (const Vec2& c : corners) push(centre + (c - centre) * inner);
        // Corner k outside, k + 4 inside: a quad for each side.
        for (uint16_t k = 0; k < 4; ++k) {
            // The last side wraps round: k = 3 joins corner 3 to corner 0 with the triangles 3, 0,
            // 4 and 3, 4, 7.
            const uint16_t next = static_cast<uint16_t>((k + 1) % 4);
            for (uint16_t v : {k, next, static_cast<uint16_t>(next + 4), k,
                               static_cast<uint16_t>(next + 4), static_cast<uint16_t>(k + 4)})
                indices.push_back(static_cast<uint16_t>(first + v));
        }
    };
    // Red outlines go last, so that a side shared with a cell that fits shows red.
    for (int pass = 0; pass < (outline ? 2 : 1); ++pass)
        for (size_t i = 0; i < localGrid_.size(); ++i)
            for (size_t j = 0; j < localGrid_[i].size(); ++j) {
                // A grid value of 1 or more marks a cell that fits; anything lower shows red.
                const bool fits = localGrid_[i][j] >= 1;
                // Pass 0 keeps the cells that fit and pass 1 the others. The fill has a single
                // pass and takes both kinds.
                if (outline && fits != (pass == 0)) continue;
                addCell(i, j, footprintColour(fits, outline));
            }
    if (indices.empty()) return;
    engine::RenderState state;
    state.program = engine::GLProgramCache::shared().get(engine::GLProgramCache::kColor);
    state.blend = engine::BlendFunc::ALPHA_PREMULTIPLIED;
    renderer.drawTriangles(vertices.data(), vertices.size(), indices.data(), indices.size(),
                           transform, state);
}

// --- deal animation

bool CMapObjectStatic::loadDealAnimation()
{
    if (adminName_.empty()) return false;
    CAnimationManager& animations = CAnimationManager::sharedManager();
    if (!animations.findInfo(adminName_)) return false;
    animations.asynsLoadAnimation(adminName_, this);
    return true;
}

void CMapObjectStatic::onDidLoadAnimation(const std::string&)
{
    // Starts only if runDealAnimation() was asked for and nothing has withdrawn the wish since.
    // The second test keeps a repeated report from adding a second sprite.
    if (dealAnimationWanted_ && !animationSprite_) runDealAnimation();
}

void CMapObjectStatic::unloadDealAnimation()
{
    if (!adminName_.empty()) CAnimationManager::sharedManager().unloadAnimation(adminName_);
}

void CMapObjectStatic::removeDealAnimation()
{
    // Cleared first, so that a load still under way doesn't start the animation when it ends.
    dealAnimationWanted_ = false;
    if (animationSprite_) {
        animationSprite_->stopAllActions();
        animationSprite_->removeFromParent();
        animationSprite_ = nullptr;
    }
    dealAnimation_ = nullptr;
    unloadDealAnimation();
}

void CMapObjectStatic::runDealAnimation()
{
    // Stays set even when the animation isn't ready and the method gives up below, so that a load
    // finishing later can start it.
    dealAnimationWanted_ = true;
    // The store's first answer is its kept animation; the speed-up below changes the delay, so
    // this object works on a copy of its own.
    engine::Animation* master = CAnimationManager::sharedManager().getAnimation(adminName_);
    dealAnimation_ = master ? master->clone() : nullptr;
    if (!dealAnimation_ || dealAnimation_->getFrames().empty() || !sprite_) {
        dealAnimation_ = nullptr;
        unloadDealAnimation();
        return;
    }
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(
        dealAnimation_->getFrames().front().spriteFrame.get());
    if (!sprite) return;
    const engine::Size base = sprite_->getContentSize();
    // The anchor is a share of the picture's size: (0.5, 0.8) on a 200 by 100 picture gives (100,
    // 80). As a child of the picture, the animation moves and scales with it.
    sprite->setPosition(Vec2(base.width * animationAnchor_.x, base.height * animationAnchor_.y));
    sprite->setOpacity(0);
    sprite_->addChild(sprite);
    // Any value above 1 gives the same fivefold speed: a delay of 0.1 seconds becomes 0.02.
    if (speedUpParam_ > 1) dealAnimation_->setDelayPerUnit(dealAnimation_->getDelayPerUnit() / 5);
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(dealAnimation_.get())));
    sprite->runAction(engine::FadeTo::create(0.5f, 255));
    animationSprite_ = sprite;
}

// --- locked and hidden looks

void CMapObjectStatic::lockObject()
{
    if (locked_) return;
    locked_ = true;
    lookChanged_ = true;
    onObjectLocked();
}

void CMapObjectStatic::unlockObject()
{
    if (!locked_) return;
    locked_ = false;
    lookChanged_ = true;
    onObjectUnlocked();
}

void CMapObjectStatic::updateLockedState()
{
    if (!lookChanged_) return;
    // Cleared even without a picture, because morphBackgroundSprite() raises it again when one
    // arrives.
    lookChanged_ = false;
    if (sprite_)
        sprite_->setGLProgram(
            engine::GLProgramCache::shared().get(locked_ ? kShadowProgram : kDefaultSpriteProgram));
}

void CMapObjectStatic::hideObject()
{
    // A locked building can't become hidden, but the current state is still applied. showObject()
    // has no such condition.
    if (canBeHidden() && !locked_) hidden_ = true;
    applyHiddenState();
}

void CMapObjectStatic::showObject()
{
    if (canBeHidden()) hidden_ = false;
    applyHiddenState();
}

void CMapObjectStatic::applyHiddenState()
{
    // In any other state the visibility is left as it is, and the hook isn't called either.
    if (currentState_ != kMapObjectStateNone) return;
    if (sprite_) sprite_->setVisible(!hidden_);
    // Building and basement take turns: exactly when the picture is hidden, the ground shows.
    if (basement_) basement_->setVisible(hidden_);
    onHiddenStateApplied();
}

void CMapObjectStatic::bounce()
{
    if (!sprite_) return;
    // Shows the picture without touching hidden_, so a later applyHiddenState() can hide it again.
    sprite_->setVisible(true);
    sprite_->runAction(pulse(1.2f, 1.0f));
}

// The tag decides the look: edit tags make the building see-through and open the state menu, the
// others restore full opacity and close it. An unlisted tag leaves the selection as it was.
void CMapObjectStatic::setTag(int tag)
{
    switch (tag) {
    case kMapObjectTagBuild:
    case kMapObjectTagMove:
    case kMapObjectTagSale:
    case kMapObjectTagStorage:
        setOpacity(static_cast<uint8_t>(kEditOpacity));
        hideSelection();
        showStateMenu();
        break;
    case kMapObjectTagNormal:
        setOpacity(255);
        hideSelection();
        hideStateMenu();
        break;
    case kMapObjectTagHighlighted:
        setOpacity(255);
        showSelection(false);
        hideStateMenu();
        if (sprite_) sprite_->runAction(pulse(1.2f, 1.0f));
        break;
    default:
        setOpacity(255);
        hideStateMenu();
        break;
    }
    // Stored last, so while the calls above run, getTag() and showsFootprint() still answer for
    // the old tag.
    Node::setTag(tag);
}

// --- selection

void CMapObjectStatic::createEllipse()
{
    // For an object that needs no ellipse selection_ stays null, and showing or hiding the
    // selection does nothing.
    if (!needEllipse()) return;
    selection_ = engine::Sprite::createWithSpriteFrameName("ellipse-green.png");
    if (!selection_) return;
    selection_->setAnchorPoint(Vec2(0.5f, 0.5f));
    selection_->setScale(tileRectangleSize_.height / 3);
    selection_->setVisible(false);
    addChild(selection_.get(), kSelectionZ);
}

// Pulses the ellipse in proportion to the longer side of the footprint. For 4 by 3 tiles the scale
// swings between 4 * 1.2 / 3 = 1.6 and 4 * 0.9 / 3 = 1.2.
void CMapObjectStatic::showSelection(bool forever)
{
    if (!selection_) createEllipse();
    if (!selection_) return;
    const float s = std::max(tileRectangleSize_.width, tileRectangleSize_.height);
    auto once = [s] {
        return engine::Sequence::create({engine::ScaleTo::create(0.3f, s * 1.2f / 3),
                                         engine::ScaleTo::create(0.6f, s * 0.9f / 3)});
    };
    // The limited form runs two pulses of 0.9 seconds and then toggles visibility, which hides the
    // ellipse only because it was made visible just before the start.
    engine::Action* action =
        forever ? static_cast<engine::Action*>(engine::RepeatForever::create(once()))
                : engine::Sequence::create(
                      {engine::Repeat::create(once(), 2), engine::ToggleVisibility::create()});
    selection_->setPosition(middlePoint_);
    selection_->stopAllActions();
    selection_->setVisible(true);
    selection_->runAction(action);
}

void CMapObjectStatic::hideSelection()
{
    if (!selection_) return;
    // A pulse left running would end in its toggle and bring the hidden ellipse back.
    selection_->stopAllActions();
    selection_->setVisible(false);
}

// --- floating icon, collect bar, hint arrow, emitters

void CMapObjectStatic::addFloatingIcon(int type, int value, bool withTimer)
{
    // Type 0, or type 3 with a value of 0, means there is nothing to show. The icon is hidden
    // rather than removed, so the next call can use it again.
    if (type == 0 || (type == 3 && value == 0)) {
        startIdleStateAnimation();
        if (floatingIcon_) floatingIcon_->setVisible(false);
        return;
    }
    stopIdleStateAnimation();
    if (floatingIcon_) {
        floatingIcon_->setVisible(true);
        floatingIcon_->setIconType(type, value);
        if (!withTimer) removeTimerDelegate(floatingIcon_.get());
    } else {
        floatingIcon_ = FloatingIcon::create();
        if (!floatingIcon_) return;
        floatingIcon_->setIconType(type, value);
        floatingIcon_->setOpacity(0);
        floatingIcon_->runAction(engine::FadeTo::create(0.3f, 255));
        addChild(floatingIcon_.get(), kFloatingIconZ);
    }
    placeOverheadNodes();
    if (withTimer) addTimerDelegate(floatingIcon_.get());
}

void CMapObjectStatic::removeFloatingIcon()
{
    if (!floatingIcon_) return;
    removeTimerDelegate(floatingIcon_.get());
    // Ends an unfinished fade-in, which would otherwise work against the fade-out.
    floatingIcon_->stopAllActions();
    floatingIcon_->runAction(
        engine::Sequence::create({engine::FadeTo::create(0.3f, 0), engine::RemoveSelf::create()}));
    // Let go at once, while the node is still fading as a child; an icon added in that time is a
    // new one.
    floatingIcon_ = nullptr;
    startIdleStateAnimation();
}

void CMapObjectStatic::addCollectBar(int resourceId)
{
    // Replacing a bar first lands what the old one was holding back, so no drop is lost.
    removeCollectBar();
    const std::string icon = "resources/icons/" +
                             ManagerResources::sharedManager().getResourceAdminName(resourceId) +
                             ".png";
    CollectProgressBar* bar = CollectProgressBar::create(icon.c_str(), this);
    if (!bar) return;
    // The height is in the object's coordinates. It also serves inside the picture, which
    // morphBackgroundSprite() centres in a content box of its own size.
    bar->setPosition(Vec2(middlePoint_.x, pictureTop()));
    engine::Node* parent = sprite_ ? static_cast<engine::Node*>(sprite_.get()) : this;
    parent->addChild(bar, kCollectBarZ);
    collectBar_ = bar;
    placeOverheadNodes();
}

// A bar taken away before it is full (the building sold or stored meanwhile) shows nothing more:
// what its collect credited lands on the counters at once.
void CMapObjectStatic::removeCollectBar()
{
    // Comes before the test for a bar, so a waiting drop is credited even when there is none.
    landCollectedDrop();
    if (!collectBar_) return;
    collectBar_->removeFromParent();
    collectBar_ = nullptr;
}

void CMapObjectStatic::landCollectedDrop()
{
    if (!collectedDrop_.empty() && InterfaceController::exists()) {
        for (const ResPack& pack : collectedDrop_)
            InterfaceController::sharedController()->onEventResourceDropCollected(pack);
    }
    // Emptied after posting, so a second call credits nothing twice. Without an interface the drop
    // is discarded without being shown.
    collectedDrop_.clear();
}

bool CMapObjectStatic::handleInteraction()
{
    removeHintArrow();
    return true;
}

// The arrow hangs over the collect badge when there is one, else over the building's roof.
void CMapObjectStatic::addHintArrow(bool captureTouches)
{
    removeHintArrow();
    hintArrow_ = HintArrow::createWithDirection(kHintArrowDown);
    if (!hintArrow_) return;
    hintArrow_->setObserver(this);
    if (captureTouches) {
        hintArrow_->setBouncesCount(0);
        // Makes this object a touch handler of the hint controller for as long as that controller
        // keeps it.
        CHintController::sharedController().addTouchHandler(this);
    }
    addChild(hintArrow_, 10);
    // The arrow gets its place before its animation starts.
    placeOverheadNodes();
    hintArrow_->startAnimation();
}

// Island pictures are packed with their clear margins cut away, and a canvas is as tall as the
// building's tallest stage: a construction site or a low hut is painted well below its top.
// What hangs over a building measures from the painted top, so that it sits on the roof at every
// stage, whatever the canvas.
float CMapObjectStatic::pictureTop() const
{
    if (!sprite_) return getContentSize().height;
    // The trimmed picture's offset in its canvas plus its height. In a canvas 200 high, a picture
    // 120 high that starts at 10 has its top at 130, not 200.
    const float top = sprite_->getOffsetPosition().y + sprite_->getTextureRect().size.height;
    return sprite_->getPositionY() +
           (top - sprite_->getAnchorPointInPoints().y) * sprite_->getScaleY();
}

// The bubble and the collect bar sit on the painted roof; the hint arrow points down at what
// stands highest over the building: its bubble, its collect bar or the roof itself.
void CMapObjectStatic::placeOverheadNodes()
{
    const float top = pictureTop();
    // With the roof at 130 the arrow points at 134. A visible bubble 40 high, centred on the roof,
    // raises that to 150; a bar 20 high alone would give 142.
    float pointAt = top + kArrowGap;
    if (floatingIcon_) {
        const float half = floatingIcon_->getContentSize().height / 2;
        floatingIcon_->setPosition(Vec2(middlePoint_.x, top));
        if (floatingIcon_->isVisible()) pointAt = floatingIcon_->getPositionY() + half;
    }
    if (collectBar_) {
        pointAt = std::max(pointAt, collectBar_->getPositionY() +
                                        kArrowOverBar * collectBar_->getContentSize().height);
    }
    if (!hintArrow_) return;
    if (getBuildType() == kObjectTypePort) {
        // The harbour's picture reaches far out over the water; its arrow keeps to the quay.
        hintArrow_->setPosition({middlePoint_.x, getContentSize().height * kPortArrowHeight});
        return;
    }
    hintArrow_->setPosition({collectBar_ ? collectBar_->getPositionX() : middlePoint_.x, pointAt});
}

void CMapObjectStatic::removeHintArrow()
{
    if (!hintArrow_) return;
    // The member is emptied and the observer cleared before the animation ends, so the arrow
    // doesn't call back into this object. The local reference keeps it alive until the call
    // returns.
    engine::Ref<HintArrow> arrow = std::move(hintArrow_);
    arrow->setObserver(nullptr);
    arrow->endAnimation();
}

void CMapObjectStatic::onEndHintArrowAnimation(HintArrow* arrow)
{
    if (!arrow) return;
    arrow->setObserver(nullptr);
    // Compared first, so that an old arrow's late report can't drop a newer one.
    if (arrow == hintArrow_.get()) hintArrow_ = nullptr;
}

void CMapObjectStatic::addGradeEmitter(const Vec2& point)
{
    for (const auto& emitter : gradeEmitters_) {
        // An invisible emitter counts as free, which is how stopGradeEmitters() leaves them. A new
        // one is created only when all are in use.
        if (emitter->isVisible()) continue;
        emitter->setVisible(true);
        emitter->setPosition(point);
        emitter->resetSystem();
        return;
    }
    engine::ParticleSystem* emitter = engine::ParticleSystem::create("particles/build_smoke.plist");
    if (!emitter) return;
    emitter->setPositionType(engine::ParticlePositionType::kGrouped);
    emitter->setPosition(point);
    gradeEmitters_.emplace_back(emitter);
    addChild(emitter, kGradeEmitterZ);
}

void CMapObjectStatic::stopGradeEmitters()
{
    for (const auto& emitter : gradeEmitters_) {
        emitter->stopSystem();
        emitter->setVisible(false);
    }
}

// --- touch

bool CMapObjectStatic::checkTouchOnSprite(engine::Touch* touch) const
{
    if (!touchInContent(touch)) return false;
    if (!sprite_) return true;
    engine::Renderer* renderer = engine::Director::shared().getRenderer();
    if (!renderer) return true;
    engine::Ref<engine::RenderTexture> target =
        engine::RenderTexture::create(kHitTextureSize, kHitTextureSize);
    if (!target) return true;
    const Vec2 touched = sprite_->convertToNodeSpace(touch->getLocation());
    const Vec2 kept = sprite_->getPosition();
    // Moves the touched point to the origin: with touch (30, 50) and anchor (100, 80) the picture
    // goes to (70, 30), so its lower left corner lies at (-30, -50).
    sprite_->setPosition(sprite_->getAnchorPointInPoints() - touched);
    target->beginWithClear(*renderer, engine::Color4F(0, 0, 0, 0));
    // The identity matrix leaves out the map's scroll and zoom. Children of the picture, such as
    // the collect bar, are drawn too and count as part of it.
    sprite_->visit(*renderer, glm::mat4(1.0f), engine::kTransformDirty | engine::kColorDirty);
    target->end();
    const engine::Color4B pixel = target->readPixel(0, 0);
    // The move was only for the test; the picture must be back before any return below.
    sprite_->setPosition(kept);
    // The cleared background has no red and so counts as a miss. A pixel of (90, 60, 30, 255) is a
    // hit, while (100, 0, 0, 0) falls to the second test.
    if (pixel.r == 0) return false;
    return !(pixel.g == 0 && pixel.b == 0 && pixel.a == 0 && pixel.r < 128);
}

bool CMapObjectStatic::bubbleTakesTouch(engine::Touch* touch)
{
    // hidden_ is not tested, so the bubble over a hidden building can still be tapped;
    // onTouchBegan() refuses the building itself only afterwards.
    if (!touch || locked_ || !getTouchEnabled() || !isVisible()) return false;
    return floatingIcon_ && floatingIcon_->isVisible() && floatingIcon_->onTouchBegan(touch);
}

bool CMapObjectStatic::onTouchBegan(engine::Touch* touch)
{
    if (!touch || locked_ || !getTouchEnabled() || !isVisible()) return false;
    if (bubbleTakesTouch(touch)) return true;
    if (hidden_) return false;
    return checkTouchOnSprite(touch);
}

bool CMapObjectStatic::onTouchMoved(engine::Touch*)
{
    return false;
}

bool CMapObjectStatic::onTouchEnded(engine::Touch* touch)
{
    if (!touch || !getTouchEnabled()) return false;
    // The icon is asked first and receives the event even if the object's state then prevents the
    // interaction.
    const bool onIcon =
        floatingIcon_ && floatingIcon_->isVisible() && floatingIcon_->onTouchEnded(touch);
    // The release is checked against the box only, so a finger that slides onto a clear part of
    // the picture still completes the tap.
    if (!onIcon && !touchInContent(touch)) return false;
    if (currentState_ != kMapObjectStateNone) return false;
    handleInteraction();
    return true;
}
