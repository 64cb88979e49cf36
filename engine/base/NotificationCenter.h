#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

// Named notifications, delivered at once to every observer of the name in the order they signed
// up. An observer is named by an address; when it is a counted Object it is held while it is being
// called, so that it may release itself. Observers may sign up or leave during a post: those who
// leave get no further call, those who join get the next post.
class NotificationCenter
{
public:
    using Callback = std::function<void(Object* data)>;

    static NotificationCenter& shared();

    // Adding the same (observer, name) twice keeps the first.
    void addObserver(Object* observer, const std::string& name, Callback callback);
    void addObserver(const void* observer, const std::string& name, Callback callback);
    void removeObserver(const void* observer, const std::string& name);
    // Returns how many subscriptions were removed.
    int removeAllObservers(const void* observer);
    bool hasObserver(const void* observer, const std::string& name) const;

    void postNotification(const std::string& name, Object* data = nullptr);

private:
    struct Observer;
    void add(const void* observer, Object* holder, const std::string& name, Callback callback);

    std::vector<std::shared_ptr<Observer>> observers_;
};

} // namespace engine
