#pragma once

#include <string>

// The kinds of key by which the game server knows a player.
enum kUidType : int {
    kUidTypeNone = 0,
    kUidTypeOpenUDID = 20,
    kUidTypeVendor = 50,
    kUidTypeGameCenter = 100,
    kUidTypeFacebook = 120,
    kUidTypeTwitter = 130,
    kUidTypeAdvertising = 150,
    kUidTypeMainKey = 500,
};

// One key waiting to be linked to the player's account, with the key it replaces or the social
// network's access token.
class CKeyInfo
{
public:
    CKeyInfo(kUidType type, std::string value, kUidType previousType, std::string previousValue)
        : type_(type),
          value_(std::move(value)),
          previousType_(previousType),
          previousValue_(std::move(previousValue))
    {}
    CKeyInfo(kUidType type, std::string value, std::string token)
        : type_(type),
          value_(std::move(value)),
          token_(std::move(token))
    {}
    virtual ~CKeyInfo() = default;
    CKeyInfo(const CKeyInfo&) = default;
    CKeyInfo& operator=(const CKeyInfo&) = default;

    virtual const std::string& getValue() const { return value_; }
    virtual const std::string& getPrevValue() const { return previousValue_; }
    virtual const std::string& getToken() const { return token_; }
    virtual kUidType getType() const { return type_; }
    virtual kUidType getPrevType() const { return previousType_; }

    bool inFlight() const { return inFlight_; }
    void setInFlight(bool inFlight) { inFlight_ = inFlight; }

private:
    kUidType type_ = kUidTypeNone;
    std::string value_;
    kUidType previousType_ = kUidTypeNone;
    std::string previousValue_;
    std::string token_;
    bool inFlight_ = false;
};
