#pragma once

#include <string>

// Where the game server lives and how its requests are signed. Each value is a build setting that
// an environment variable of the same name overrides at start (see docs/settings.md). With no
// gateway set the game contacts nobody: every request fails at once and the player plays offline.
namespace online {

// CORVANE_GATEWAY_URL: scheme and host of the game server's gateway, no trailing "/".
std::string gatewayBaseUrl();
// CORVANE_SIGNING_KEY: the secret shared with the server that every request's signature covers.
std::string requestSigningKey();
// CORVANE_TRUSTED_CERTIFICATES: a PEM file of certificate authorities to trust in place of the
// system's; empty for the system's. Verification of the peer and its name stays on either way.
std::string trustedCertificates();

// Reads the environment again; tests call it after changing a variable.
void reloadServerSettings();

} // namespace online
