#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/base/Object.h"
#include "engine/math/Geometry.h"

namespace engine {

class Action;
class Renderer;
class Scheduler;
class ActionManager;
class GLProgram;

// Flags handed down a visit: which cached state of the parent changed this frame.
enum VisitFlags : uint32_t {
    kTransformDirty = 1u << 0,
    kColorDirty = 1u << 1,
};

// A node of the scene tree. Children draw in (z, arrival) order: negative z behind the parent,
// equal z in the order they were added. The tree may change while it is walked: a node may remove
// itself, its siblings or its parent from inside its own callback, update or action; every walk
// holds what it visits and works on a copy where the list can change.
//
// Positions are in points with y up; a plain node's anchor is (0, 0). The world transform is cached
// and rebuilt only when something changed, and setting an unchanged value costs nothing.
class Node : public Object
{
public:
    // Public for createWith; the protected destructor keeps nodes off the stack.
    Node();
    static Node* create();
    virtual bool init();

    // --- tree
    virtual void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child) { addChild(child, child->getLocalZOrder(), child->getTag()); }
    void addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child->getTag()); }
    // Without clean-up the child keeps its actions and timers, which resume when it enters again.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    virtual void removeFromParent(bool cleanup = true);
    // A child keeps its arrival when its z changes; an unchanged z costs nothing.
    virtual void reorderChild(Node* child, int localZOrder);
    // Children in drawing order (sorted lazily, only after an order changed).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    Node* getParent() const { return parent_; }
    bool isAncestorOf(const Node* node) const;

    // --- identity
    virtual void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }
    // Extra data a caller hangs on the node; the node holds a reference to it.
    void setUserObject(Object* object);
    Object* getUserObject() const { return userObject_.get(); }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // --- geometry
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    const Vec2& getAnchorPointInPoints() const { return anchorPointInPoints_; }
    // When set, the node is placed by its bottom-left corner whatever its anchor (layers and
    // scenes).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    // The bounding box in the parent's space.
    Rect getBoundingBox() const;
    const glm::mat4& getNodeToParentTransform() const;
    glm::mat4 getNodeToWorldTransform() const;
    glm::mat4 getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // As above, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // --- colour and opacity. Cascading is off by default. A node that switches it on hands its
    // displayed opacity (or colour) down: its children's displayed values are their own multiplied
    // by it, and so on for as long as the chain of cascading parents goes.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- shader used by nodes that draw textured quads (null: the default sprite program)
    virtual void setGLProgram(GLProgram* program);
    GLProgram* getGLProgram() const { return program_.get(); }

    // --- life in the scene. onEnter runs when the node joins a running scene (children after their
    // parent, in insertion order), and at once for a child added to a running parent. Actions and
    // timers set up before that wait, paused, and start then.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops the node's actions and timers, and those of its children.
    virtual void cleanup();

    // --- drawing
    virtual void visit(Renderer& renderer, const glm::mat4& parentTransform, uint32_t parentFlags);
    virtual void draw(Renderer& renderer, const glm::mat4& transform, uint32_t flags);

    // --- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- timers. A key names a timer so that it can be replaced or cancelled, also from inside it.
    using TimerCallback = std::function<void(float)>;
    // update(dt) every frame, lower priority first.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);
    // interval 0 means every frame; repeat counts the runs after the first, -1 for ever.
    void schedule(TimerCallback callback, const std::string& key, float interval = 0,
                  int repeat = -1, float delay = 0);
    void scheduleOnce(TimerCallback callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pauses and resumes the node's timers and actions (not its children's).
    void pause();
    void resume();

protected:
    ~Node() override;

    void setDirty()
    {
        transformDirty_ = true;
        visitTransformDirty_ = true;
    }
    void sortAllChildren() const;
    // The displayed colour or opacity changed; drawing nodes refresh their vertex colours.
    virtual void updateColor() {}

    Scheduler& scheduler() const;
    ActionManager& actionManager() const;

private:
    void detachChild(Node* child, bool cleanup);
    // The children as a held copy, in order of arrival.
    std::vector<Ref<Node>> heldChildrenByArrival() const;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_; // each holds a reference; sorted lazily
    mutable bool reorderDirty_ = false;   // children_ is out of (z, arrival) order
    int localZOrder_ = 0;
    uint32_t arrival_ = 0; // insertion order among siblings, the tie breaker of z
    int tag_ = -1;
    std::string name_;
    Ref<Object> userObject_;
    void* userData_ = nullptr;

    Vec2 position_;
    Size contentSize_;
    Vec2 anchorPoint_;
    Vec2 anchorPointInPoints_;
    bool ignoreAnchorPointForPosition_ = false;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    mutable bool transformDirty_ = true;
    bool visitTransformDirty_ = true; // the world transform is stale since the last visit
    mutable glm::mat4 transform_{1.0f};
    glm::mat4 worldTransform_{1.0f}; // as of the last visit

    uint8_t realOpacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    Color3B realColor_ = Color3B::WHITE;
    Color3B displayedColor_ = Color3B::WHITE;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    Ref<GLProgram> program_;
    bool running_ = false;

    friend class Scene;
};

} // namespace engine
