/*
 * Runs SQL by starting the sqlcipher program anew for each call and collecting its output; an
 * empty string also comes back when popen fails.
 */
#include "support/common/SqlcipherShell.h"

#include <cstdio>

#include "core/utils/Sha256.h"

namespace testsupport {

std::string sqlcipherShell(const std::string& path, const std::string& sql)
{
    const std::string command = "sqlcipher '" + path + "' \"" + sql + "\" 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[256];
        while (size_t got = fread(chunk, 1, sizeof chunk, pipe)) out.append(chunk, got);
        pclose(pipe);
    }
    return out;
}

std::string sqlcipherKeyed(const std::string& path, const std::string& sql)
{
    // The key goes first, because SQLCipher needs it before a statement touches the encrypted
    // pages.
    return sqlcipherShell(path, "PRAGMA key='" + toSHA256(CORVANE_TEST_PASSPHRASE) + "'; " + sql);
}

} // namespace testsupport
