/*
 * Keeps a tree in which each parent holds a reference to its children, and carries scene entry and
 * exit, transforms, colour, opacity and drawing down it. Setters for geometry and order record a
 * value and mark it dirty; the matrix or the sort is worked out when next needed. A child added to
 * a running parent is entered at once, and a running child taken out is exited first, then cleaned
 * up if asked. Actions and timers live in the director's managers, which are told to pause, resume
 * or forget a node as it goes through these steps.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/render/GLProgram.h"

namespace engine {

namespace {

// Arrival stamps are global, so that a child moved between parents still sorts after the
// children that were there first.
uint32_t nextArrival = 0;

// Arrival breaks ties between equal z-orders, which std::sort by itself would leave in no
// particular order. Two children at z 0 with arrivals 5 and 7 draw in that order.
bool drawsBefore(const Node* a, const Node* b, uint32_t arrivalA, uint32_t arrivalB)
{
    return a->getLocalZOrder() < b->getLocalZOrder() ||
           (a->getLocalZOrder() == b->getLocalZOrder() && arrivalA < arrivalB);
}

uint8_t multiply(uint8_t value, uint8_t by)
{
    // The product is worked out as an int, so it cannot overflow, and the division rounds down:
    // 128 by 128 gives 16384 / 255 = 64. Multiplying by 255 leaves a value unchanged.
    return static_cast<uint8_t>(value * by / 255);
}

Vec2 transformPoint(const glm::mat4& m, const Vec2& p)
{
    glm::vec4 r = m * glm::vec4(p.x, p.y, 0, 1);
    return {r.x, r.y};
}

} // namespace

Node* Node::create()
{
    return createWith<Node>();
}

Node::Node() = default;

Node::~Node()
{
    // The children outlive us only if someone else holds them; either way they are parentless.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    Director& director = Director::shared();
    // The callback made in scheduleUpdate() captures a bare pointer to this node, so it must be
    // gone before the node is.
    director.getScheduler().unscheduleAllForTarget(this);
    director.getActionManager().forgetTarget(this);
}

bool Node::init()
{
    return true;
}

Scheduler& Node::scheduler() const
{
    return Director::shared().getScheduler();
}

ActionManager& Node::actionManager() const
{
    return Director::shared().getActionManager();
}

// --- tree

void Node::addChild(Node* child, int localZOrder, int tag)
{
    // A node has one parent, and the tree has no cycles.
    if (!child || child == this || child->parent_ || child->isAncestorOf(this)) return;

    // This is the list's own reference, given back by detachChild(), removeAllChildren() or the
    // destructor.
    child->retain();
    child->parent_ = this;
    child->tag_ = tag;
    child->localZOrder_ = localZOrder;
    child->arrival_ = nextArrival++;
    child->setDirty();
    // While the list is clean its last child has the highest z-order, so one comparison is enough.
    // After z-orders 0 and 5, adding another 5 keeps the order, since the newcomer has the latest
    // arrival; adding 3 calls for a sort.
    if (!reorderDirty_ && !children_.empty() &&
        localZOrder < children_.back()->localZOrder_) // appending keeps the order otherwise
        reorderDirty_ = true;
    children_.push_back(child);

    // A parent that does not cascade counts as full opacity and white, so the child shows its own
    // values.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);

    if (running_) {
        // The child's onEnter() may remove it again, which could drop the last reference; the
        // second step is therefore taken only if it is still here and running.
        Ref<Node> hold(child);
        child->onEnter();
        if (child->parent_ == this && child->running_) child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup)
{
    // Already out of the list: a second removal from inside the child's own exit handler.
    auto at = std::find(children_.begin(), children_.end(), child);
    if (at == children_.end()) return;
    Ref<Node> hold(child);
    // Out of the list first: an exit handler that walks or changes the list no longer finds it.
    children_.erase(at);
    // The child still has its parent_ during these handlers, so they can reach the parent, and
    // addChild() refuses to put the child elsewhere until the removal is finished.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the actions and timers stay, paused by onExit(), and go on when the node
    // enters a scene again.
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->release(); // the list's reference; `hold` keeps it to the end of this call
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup)
{
    std::vector<Node*> old;
    // Handlers called below see an empty list: removing one of the old children again finds
    // nothing, and children they add go into the new list and are not removed by this loop.
    old.swap(children_); // the references move with the list
    reorderDirty_ = false;
    for (Node* child : old) {
        Ref<Node> hold(child);
        if (child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        if (child->parent_ == this) child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeFromParent(bool cleanup)
{
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (!child || child->parent_ != this || child->localZOrder_ == localZOrder) return;
    // The arrival stamp stays as it was. If A arrived before B and goes from z 0 to 1 and back, it
    // draws before B again.
    child->localZOrder_ = localZOrder;
    reorderDirty_ = true;
}

void Node::sortAllChildren() const
{
    // Sorting waits until the order is needed, so a run of z-order changes costs one sort.
    if (!reorderDirty_) return;
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return drawsBefore(a, b, a->arrival_, b->arrival_);
    });
    reorderDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const
{
    sortAllChildren();
    // This is the live list, not a copy: adding or removing children while looping over it
    // invalidates the loop's iterators.
    return children_;
}

std::vector<Ref<Node>> Node::heldChildrenByArrival() const
{
    // The references keep each child alive through the walk even if a handler removes it. Children
    // added meanwhile are not in this copy, and a change of z-order does not alter the order of
    // the walk.
    std::vector<Ref<Node>> held(children_.begin(), children_.end());
    std::sort(held.begin(), held.end(),
              [](const Ref<Node>& a, const Ref<Node>& b) { return a->arrival_ < b->arrival_; });
    return held;
}

Node* Node::getChildByTag(int tag) const
{
    // Looks at direct children only, in the list's present order, which may not be sorted yet. If
    // several share a tag, which one is found can change after a sort.
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

bool Node::isAncestorOf(const Node* node) const
{
    // Starts at the parent, so a node is not its own ancestor; addChild() tests that case
    // separately.
    for (const Node* up = node ? node->parent_ : nullptr; up; up = up->parent_)
        if (up == this) return true;
    return false;
}

void Node::setUserObject(Object* object)
{
    userObject_ = object;
}

// --- geometry. Setting an unchanged value does nothing, not even dirty the transform.

void Node::setPosition(const Vec2& position)
{
    if (position == position_) return;
    position_ = position;
    setDirty();
}

void Node::setContentSize(const Size& size)
{
    if (size == contentSize_) return;
    contentSize_ = size;
    // Depends on both size and anchor, so setAnchorPoint() works it out as well. A size of 200 by
    // 100 with anchor (0.5, 0.5) gives (100, 50).
    anchorPointInPoints_ = {size.width * anchorPoint_.x, size.height * anchorPoint_.y};
    setDirty();
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    if (anchor == anchorPoint_) return;
    anchorPoint_ = anchor;
    anchorPointInPoints_ = {contentSize_.width * anchor.x, contentSize_.height * anchor.y};
    setDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    if (ignore == ignoreAnchorPointForPosition_) return;
    ignoreAnchorPointForPosition_ = ignore;
    setDirty();
}

void Node::setScale(float scale)
{
    if (scaleX_ == scale && scaleY_ == scale) return;
    scaleX_ = scaleY_ = scale;
    setDirty();
}

void Node::setScaleX(float scaleX)
{
    if (scaleX_ == scaleX) return;
    scaleX_ = scaleX;
    setDirty();
}

void Node::setScaleY(float scaleY)
{
    if (scaleY_ == scaleY) return;
    scaleY_ = scaleY;
    setDirty();
}

void Node::setRotation(float degrees)
{
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    setDirty();
}

void Node::setLocalZOrder(int z)
{
    if (z == localZOrder_) return;
    // Goes through the parent so that its list is marked for sorting; a node without a parent has
    // no list to disturb.
    if (parent_)
        parent_->reorderChild(this, z);
    else
        localZOrder_ = z;
}

void Node::setVisible(bool visible)
{
    visible_ = visible;
}

// Position, then rotation (clockwise), then scale, about the anchor point; a node that ignores its
// anchor is placed by its lower-left corner.
const glm::mat4& Node::getNodeToParentTransform() const
{
    if (!transformDirty_) return transform_;
    Vec2 origin = position_;
    if (ignoreAnchorPointForPosition_) origin += anchorPointInPoints_;
    // The matrix below turns anticlockwise for a positive angle with y upwards, hence the minus
    // sign. At 90 degrees c is 0 and s is -1, so (1, 0) goes to (0, -1).
    const float radians = -rotation_ * static_cast<float>(M_PI) / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vec2 a = anchorPointInPoints_;
    glm::mat4 m(1.0f);
    // glm indexes by column first: m[0] and m[1] are the images of the x and y axes, and m[3] is
    // the translation.
    m[0][0] = c * scaleX_;
    m[0][1] = s * scaleX_;
    m[1][0] = -s * scaleY_;
    m[1][1] = c * scaleY_;
    // Chosen so that the anchor point lands exactly on origin. For position (100, 50), anchor
    // offset (20, 10) and scale 2 without rotation, the translation is (100 - 40, 50 - 20) = (60,
    // 30), and the anchor maps back to (100, 50).
    m[3][0] = origin.x - (m[0][0] * a.x + m[1][0] * a.y);
    m[3][1] = origin.y - (m[0][1] * a.x + m[1][1] * a.y);
    transform_ = m;
    transformDirty_ = false;
    return transform_;
}

// Walks up the parents, so that it also works on a tree that is not in a scene yet.
glm::mat4 Node::getNodeToWorldTransform() const
{
    glm::mat4 m = getNodeToParentTransform();
    // Each parent is multiplied on from the left, so a point passes through the node's own
    // transform first and the root's last.
    for (const Node* up = parent_; up; up = up->parent_) m = up->getNodeToParentTransform() * m;
    return m;
}

glm::mat4 Node::getWorldToNodeTransform() const
{
    // Needs a non-zero scale on the node and its ancestors, since a matrix flattened by a zero
    // scale has no inverse.
    return glm::inverse(getNodeToWorldTransform());
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return transformPoint(getWorldToNodeTransform(), worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return transformPoint(getNodeToWorldTransform(), nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    // Measured from the anchor instead of the lower-left corner: with an anchor offset of (20,
    // 10), the node-space point (25, 10) becomes (5, 0).
    return convertToNodeSpace(worldPoint) - anchorPointInPoints_;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + anchorPointInPoints_);
}

Rect Node::getBoundingBox() const
{
    const glm::mat4& m = getNodeToParentTransform();
    // The result is in the parent's space. All four corners are needed because rotation or a
    // negative scale can make any of them the extreme one: a 40 by 20 node turned by 90 degrees
    // gives a box 20 wide and 40 high. Children that stick out are not counted.
    const Vec2 corners[] = {transformPoint(m, {0, 0}), transformPoint(m, {contentSize_.width, 0}),
                            transformPoint(m, {0, contentSize_.height}),
                            transformPoint(m, {contentSize_.width, contentSize_.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// --- colour and opacity

void Node::setOpacity(uint8_t opacity)
{
    if (opacity == realOpacity_) return;
    realOpacity_ = opacity;
    // Starts from the parent's displayed opacity, which already contains that of the cascading
    // nodes above, so there is no need to walk up the tree.
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity)
{
    // The opacity that was set stays in realOpacity_; this product is worked out afresh from it,
    // so repeated fades lose nothing to rounding.
    displayedOpacity_ = multiply(realOpacity_, parentOpacity);
    updateColor();
    if (!cascadeOpacity_) return;
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& color)
{
    if (color == realColor_) return;
    realColor_ = color;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_
                                                           : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    displayedColor_ = {multiply(realColor_.r, parentColor.r), multiply(realColor_.g, parentColor.g),
                       multiply(realColor_.b, parentColor.b)};
    updateColor();
    if (!cascadeColor_) return;
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (enabled == cascadeOpacity_) return;
    cascadeOpacity_ = enabled;
    // When cascading is switched off, the children are recomputed against 255, which gives them
    // back their own opacity. This node's displayed value does not depend on the switch.
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool enabled)
{
    if (enabled == cascadeColor_) return;
    cascadeColor_ = enabled;
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->updateDisplayedColor(enabled ? displayedColor_ : Color3B::WHITE);
}

void Node::setGLProgram(GLProgram* program)
{
    program_ = program;
}

// --- life in the scene. Every walk works on a held copy and skips children that left meanwhile:
// handlers re-parent, remove and add nodes as they go.

void Node::onEnter()
{
    // Set before the children enter: a child that a handler adds to this node is then entered by
    // addChild() itself, and the running_ test below keeps a child from entering twice.
    running_ = true;
    resume();
    for (const Ref<Node>& child : heldChildrenByArrival())
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onEnterTransitionDidFinish()
{
    for (const Ref<Node>& child : heldChildrenByArrival())
        if (child->parent_ == this && child->running_) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    // Runs while the nodes are still running; running_ is cleared afterwards, in onExit().
    for (const Ref<Node>& child : heldChildrenByArrival())
        if (child->parent_ == this && child->running_) child->onExitTransitionDidStart();
}

void Node::onExit()
{
    // Cleared first, so that a child added by an exit handler is not entered into a scene this
    // node is leaving.
    running_ = false;
    // Paused, not removed: dropping actions and timers is left to cleanup().
    pause();
    for (const Ref<Node>& child : heldChildrenByArrival())
        if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    // There is no running_ test here, because cleanup normally follows onExit(), when the children
    // have stopped running too.
    for (const Ref<Node>& child : heldChildrenByArrival())
        if (child->parent_ == this) child->cleanup();
}

// --- drawing

namespace {

// The children of every node being visited, held, deepest last. One list for the whole walk keeps
// its capacity from frame to frame, so a steady frame's visit allocates nothing. Reached by index:
// it grows (and may move) while the children below are visited.
class HeldChildren
{
public:
    // Remembers where its own stretch of the shared list begins. If a node's three children take
    // places 0 to 2, a child with two children of its own starts at 3 and is popped back to 3 when
    // its visit ends. Objects must therefore be destroyed in the reverse order of their making, as
    // nested calls do.
    explicit HeldChildren(const std::vector<Node*>& children) : base_(stack().size())
    {
        for (Node* child : children) {
            child->retain();
            stack().push_back(child);
        }
    }
    ~HeldChildren()
    {
        // Each comes off the list before it is released: a release may free a node.
        while (stack().size() > base_) {
            Node* child = stack().back();
            stack().pop_back();
            child->release();
        }
    }
    HeldChildren(const HeldChildren&) = delete;
    HeldChildren& operator=(const HeldChildren&) = delete;

    size_t size() const { return stack().size() - base_; }
    // Gives the pointer by value: a reference into the list could dangle when a deeper visit makes
    // it grow.
    Node* operator[](size_t i) const { return stack()[base_ + i]; }

private:
    static std::vector<Node*>& stack()
    {
        // One list per thread, so walks on different threads do not mix their stretches.
        thread_local std::vector<Node*> held;
        return held;
    }
    size_t base_;
};

} // namespace

void Node::visit(Renderer& renderer, const glm::mat4& parentTransform, uint32_t parentFlags)
{
    if (!visible_) return;
    uint32_t flags = parentFlags;
    // The flag is passed on to the children, because a node that has moved changes the world
    // transform of everything below it, even where nothing else was touched. This dirty mark is
    // separate from transformDirty_, which any call to getNodeToParentTransform() between frames
    // clears.
    if (visitTransformDirty_) flags |= kTransformDirty;
    if (flags & kTransformDirty) worldTransform_ = parentTransform * getNodeToParentTransform();
    visitTransformDirty_ = false;

    if (children_.empty()) {
        draw(renderer, worldTransform_, flags);
        return;
    }
    const glm::mat4 world = worldTransform_; // stable even if a child moves us
    // Sorted before the copy is taken, as the two loops below rely on negative z-orders coming
    // first.
    sortAllChildren();
    const HeldChildren children(children_);
    size_t i = 0;
    // Children with a negative z-order are drawn behind the node and the rest in front: with -1, 0
    // and 2 the order is -1, the node itself, 0, 2. The parent_ test skips children that an
    // earlier visit removed.
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i)
        if (children[i]->parent_ == this) children[i]->visit(renderer, world, flags);
    draw(renderer, world, flags);
    for (; i < children.size(); ++i)
        if (children[i]->parent_ == this) children[i]->visit(renderer, world, flags);
}

void Node::draw(Renderer& renderer, const glm::mat4& transform, uint32_t flags)
{
    (void)renderer;
    (void)transform;
    (void)flags;
}

// --- actions

Action* Node::runAction(Action* action)
{
    // An action given to a node outside a running scene starts paused, and the resume() in
    // onEnter() sets it going. A null action is passed back without being added.
    if (action) actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions()
{
    actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return actionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const
{
    return actionManager().getNumberOfRunningActionsInTarget(this);
}

// --- timers

void Node::scheduleUpdate(int priority)
{
    // Starts paused while the node is not running, like the actions.
    scheduler().scheduleUpdate([this](float dt) { update(dt); }, static_cast<Object*>(this),
                               priority, !running_);
}

void Node::unscheduleUpdate()
{
    scheduler().unscheduleUpdate(this);
}

void Node::update(float dt)
{
    (void)dt;
}

void Node::schedule(TimerCallback callback, const std::string& key, float interval, int repeat,
                    float delay)
{
    scheduler().schedule(std::move(callback), static_cast<Object*>(this), key, interval, repeat,
                         delay, !running_);
}

void Node::scheduleOnce(TimerCallback callback, const std::string& key, float delay)
{
    // With interval and repeat both 0, the delay is the only wait. The key is handled as in
    // schedule(), so unschedule() can cancel the call beforehand.
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key)
{
    scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const
{
    return scheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks()
{
    // Not unscheduleAllForTarget: that would also forget that the node is paused.
    Scheduler& s = scheduler();
    // Read before the next call loses it. When cleanup() follows onExit(), the node arrives here
    // paused and must stay so.
    const bool paused = s.isTargetPaused(this);
    s.unscheduleAllForTarget(this);
    if (paused) s.pauseTarget(this);
}

void Node::pause()
{
    // Timers and actions are kept by different managers, so both have to be told. running_ is not
    // changed, and a pause made by hand ends at the next onEnter(), which calls resume().
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resume()
{
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

} // namespace engine
