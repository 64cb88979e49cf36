#pragma once

#include <memory>
#include <string>

#include "engine/base/Object.h"

struct PaymentEventData;

// Hears the Zellop centre: shown, hidden, and a message that grants the player something.
class IZellopMobileDelegate
{
public:
    virtual ~IZellopMobileDelegate() = default;
    virtual void onDidShow() {}
    virtual void onDidHide() {}
    virtual void onReceiveMessage(const std::string&, int) {}
};

// The Zellop service of the platform: the maker's player-support and cross-promotion centre.
class IZellopMobile
{
public:
    // The platform's bridge (the Java one), or what a test put in its place.
    static std::unique_ptr<IZellopMobile> create();
    static void setMaker(std::unique_ptr<IZellopMobile> (*maker)());

    virtual ~IZellopMobile() = default;
    virtual void init(IZellopMobileDelegate* delegate, const std::string& applicationKey,
                      const std::string& secretKey, const std::string& applicationVersion,
                      const std::string& endpoint, const std::string& packageId, int level,
                      const std::string& supportId) = 0;
    virtual void start() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void showVTCenter() = 0;
    virtual void setPushData(const std::string& data) = 0;
    virtual void setUserLevel(int level) = 0;
    virtual void setSupportID(const std::string& supportId) = 0;
    virtual void setPurchaseData(const PaymentEventData&) {}
    virtual bool handleUrl(const std::string&) { return false; }
    IZellopMobileDelegate* getDelegate() const { return delegate_; }
    void setDelegate(IZellopMobileDelegate* delegate) { delegate_ = delegate; }

private:
    IZellopMobileDelegate* delegate_ = nullptr;
};

// The Zellop centre of the Java side (com/vantor/lib/CZellopMobile). The newest bridge is the one
// that the Java side's callbacks reach.
class CZellopMobile_android final : public IZellopMobile
{
public:
    CZellopMobile_android();
    ~CZellopMobile_android() override;
    // The bridge that the callbacks reach, or null.
    static CZellopMobile_android* registered();

    void init(IZellopMobileDelegate* delegate, const std::string& applicationKey,
              const std::string& secretKey, const std::string& applicationVersion,
              const std::string& endpoint, const std::string& packageId, int level,
              const std::string& supportId) override;
    void start() override;
    void pause() override;
    void resume() override;
    void showVTCenter() override;
    void setPushData(const std::string& data) override;
    void setUserLevel(int level) override;
    void setSupportID(const std::string& supportId) override;
};

// Keeps the Zellop centre informed of the player's level and support number, opens it from the
// HUD, pauses the game while it is shown, and credits the resources it grants. Until the game
// scene is assembled every call is dropped.
class CZellopManager : public engine::Object, public IZellopMobileDelegate
{
public:
    static CZellopManager* shared();

    void initialize();
    bool isInitialized() const { return initialized_; }

    void setUserLevel(int level);
    void setSupportID(const std::string& supportId);
    void setPushData(const std::string& data);
    void setPurchaseData(const PaymentEventData& payment);
    void showVTCenter();
    virtual bool handleUrl(const std::string& url);
    // Bound crosswise to the life-cycle notices: the centre resumes when the game goes to the
    // background and pauses when it comes back.
    virtual void onApplicationDidBecomeActive();
    virtual void onApplicationWillResignActive();

    void onDidShow() override;
    void onDidHide() override;
    // Adds the amount of the resource with that name; a name that is no resource grants nothing.
    void onReceiveMessage(const std::string& resourceName, int amount) override;

    CZellopManager();
    ~CZellopManager() override;
    bool init() { return true; }

private:
    bool ready() const { return initialized_ && bridge_; }

    std::unique_ptr<IZellopMobile> bridge_;
    bool initialized_ = false;
};
