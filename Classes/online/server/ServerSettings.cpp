/*
 * Holds one set of server settings for the process, filled from the environment or the build's
 * macros when a getter first needs it. The getters and reloadServerSettings take the same mutex,
 * and the getters return copies, so a reload cannot change a text that a caller is still using.
 */
#include "online/server/ServerSettings.h"

#include <cstdlib>
#include <mutex>

#ifndef CORVANE_GATEWAY_URL
#define CORVANE_GATEWAY_URL ""
#endif
#ifndef CORVANE_SIGNING_KEY
#define CORVANE_SIGNING_KEY ""
#endif
#ifndef CORVANE_TRUSTED_CERTIFICATES
#define CORVANE_TRUSTED_CERTIFICATES ""
#endif

namespace online {
namespace {

struct Settings
{
    std::string gateway;
    std::string signingKey;
    std::string certificates;
};

// A variable that is set but empty still wins over the built-in value; only an unset one falls
// back.
std::string fromEnvironment(const char* name, const char* built)
{
    const char* value = std::getenv(name);
    return value ? value : built;
}

Settings readSettings()
{
    Settings read;
    read.gateway = fromEnvironment("CORVANE_GATEWAY_URL", CORVANE_GATEWAY_URL);
    read.signingKey = fromEnvironment("CORVANE_SIGNING_KEY", CORVANE_SIGNING_KEY);
    read.certificates =
        fromEnvironment("CORVANE_TRUSTED_CERTIFICATES", CORVANE_TRUSTED_CERTIFICATES);
    while (!read.gateway.empty() && read.gateway.back() == '/') read.gateway.pop_back();
    return read;
}

// The server client's worker reads these while the main thread may reload them.
std::mutex settingsMutex;
// Call it with settingsMutex held: the reference it returns is to the shared object itself.
Settings& settings()
{
    static Settings current = readSettings();
    return current;
}

} // namespace

std::string gatewayBaseUrl()
{
    std::lock_guard lock(settingsMutex);
    return settings().gateway;
}

std::string requestSigningKey()
{
    std::lock_guard lock(settingsMutex);
    return settings().signingKey;
}

std::string trustedCertificates()
{
    std::lock_guard lock(settingsMutex);
    return settings().certificates;
}

void reloadServerSettings()
{
    std::lock_guard lock(settingsMutex);
    settings() = readSettings();
}

} // namespace online
