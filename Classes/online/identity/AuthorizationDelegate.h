#pragma once

#include <string>

// Told once per authorization whether the game server knows the player, and by which main key.
class IAuthorizationDelegate
{
public:
    virtual void authorizationDone(const std::string& mainKey) = 0;
    virtual void authorizationFailed() = 0;

protected:
    ~IAuthorizationDelegate() = default;
};
