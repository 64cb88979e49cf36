#pragma once

#include <cstdint>
#include <utility>

namespace engine {

// Counted objects. Everything that lives in the scene tree, and anything shared between owners that
// come and go in any order, derives from Object. A new object has one reference; autorelease()
// hands that reference to the release pool of the current thread, which drops it at the end of the
// frame. Game code never pairs retain() and release() by hand: it holds objects in Ref<T>.
class Object
{
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain();
    void release();
    Object* autorelease();

    uint32_t referenceCount() const { return references_; }

    // Objects alive in this process; tests read it to prove that closing a window frees everything.
    static int64_t liveCount();

protected:
    Object();
    virtual ~Object();

private:
    uint32_t references_ = 1;
};

// An owning handle to a counted object.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object)
    {
        if (object_) object_->retain();
    }
    Ref(const Ref& other) : Ref(other.object_) {}
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.get())
    {}
    ~Ref() { reset(); }

    Ref& operator=(const Ref& other) { return *this = other.object_; }
    Ref& operator=(Ref&& other) noexcept
    {
        if (this != &other) {
            reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    Ref& operator=(T* object)
    {
        if (object != object_) {
            if (object) object->retain();
            reset();
            object_ = object;
        }
        return *this;
    }

    // Drops the reference. The pointer is cleared first, so a destructor that reaches back here
    // finds the handle empty.
    void reset()
    {
        if (T* old = std::exchange(object_, nullptr)) old->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }

private:
    T* object_ = nullptr;
};

// The usual factory: builds T, runs its init with the given arguments and hands back an
// autoreleased object, or null (and nothing leaked) when init refused.
template <class T, class... Args>
T* createWith(Args&&... args)
{
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// The factory for classes with several init functions: builds T, runs the given one and hands back
// an autoreleased object, or null when it refused.
template <class T, class Init, class... Args>
T* createBy(Init init, Args&&... args)
{
    T* object = new T();
    if (!(object->*init)(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
