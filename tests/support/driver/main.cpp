// corvane-drive: plays the game from a small script, headless and faster than real time, through
// the desktop host's own parts. See docs/driver.md.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Controller.h"
#include "Player.h"
#include "online/server/ServerRequestType.h"
#include "support/common/LoopbackGateway.h"

namespace {

const char* kUsage =
    "Usage: corvane-drive [options] SCRIPT\n"
    "  --size WxH       frame size in pixels (default 1280x720)\n"
    "  --lang CODE      language of the game (default en)\n"
    "  --data-dir DIR   the game's data folder (default: a fresh one, removed after a pass)\n"
    "  --data-from DIR  start from a copy of that data folder (handled as a fresh one)\n"
    "  --shots DIR      where screenshots go (default ./shots)\n"
    "  --seed N         seed of the game's random source and of the kill moments (default 1)\n"
    "  --time UNIX      the game's wall clock at the first start (default 1700000000)\n"
    "  --sandbox        the store and the offers answer as their test services\n"
    "  --server         a sandbox game server on the loopback interface answers the game\n"
    "  --restart-at-steps  restart the game before every step of the script but the first\n";

// strtod stops at the first character it can't use, so the number counts only if it stopped at the
// terminating zero. Empty text would pass that test with the value 0 and is therefore ruled out
// separately.
bool parseNumber(const std::string& text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

// A game server for the run: each start registers the device anew and every login opens a
// session; what else the game asks is answered with a bare success.
std::unique_ptr<LoopbackGateway> startSandboxServer()
{
    auto gateway = std::make_unique<LoopbackGateway>();
    Json::Value unknown;
    unknown["is_exist"] = false;
    gateway->answer(kServerRequestValidateKey, unknown);
    Json::Value issued;
    issued["main_ukey"]["ukey_value"] = "sandbox-main-key";
    issued["main_ukey"]["label"] = "sandbox";
    issued["uidx"] = 1;
    // All three requests get the same key and user index.
    for (int request :
         {kServerRequestRegisterClient, kServerRequestReconnectClient, kServerRequestLinkKey})
        gateway->answer(request, issued);
    // The counter lives in the lambda, which is why it is mutable: the first login is answered
    // with session 1, the next with 2.
    gateway->answer(kServerRequestLogin, [sessions = 0](const Json::Value&) mutable {
        Json::Value answer;
        answer["data"]["asess"] = ++sessions;
        return answer;
    });
    // Comes after the answers, so that they are in place before the game can ask.
    gateway->install();
    return gateway;
}

// Returns the exit code for main to pass on. Errors go to stderr with code 2, while --help prints
// the same usage to stdout and ends with 0.
int usageError(const std::string& message)
{
    std::fprintf(stderr, "corvane-drive: %s\n%s", message.c_str(), kUsage);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    // Counts only as the first argument; anywhere else it is refused like an unknown option.
    bool player = !args.empty() && args[0] == "--player";
    driver::DriveSettings drive;
    driver::PlayerSettings play;
    // Must stay the first pair: --lang overwrites hostArgs[1] below, and other options are
    // appended behind it.
    drive.hostArgs = {"--lang", "en"};
    bool server = false;
    for (size_t i = player ? 1 : 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (player && arg == "--") {
            // All that follows "--" goes to the host unread, even words that are options here.
            play.hostArgs.assign(args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        }
        // An option added to this list needs a branch of its own in the chain below, whose last
        // else takes whatever is left for --time.
        bool takesValue = arg == "--size" || arg == "--lang" || arg == "--data-dir" ||
                          arg == "--data-from" || arg == "--shots" || arg == "--seed" ||
                          arg == "--time";
        if (!player && arg == "--restart-at-steps") {
            drive.restartAtSteps = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (!player && arg == "--sandbox") {
            drive.hostArgs.push_back(arg);
            continue;
        }
        if (!player && arg == "--server") {
            server = true;
            continue;
        }
        if (!takesValue) {
            // Only one script is taken, and none in player mode, so a second plain word is an
            // error.
            if (player || !drive.script.empty() || arg.rfind("--", 0) == 0)
                return usageError("unexpected '" + arg + "'");
            drive.script = arg;
            continue;
        }
        if (i + 1 >= args.size()) return usageError(arg + " needs a value");
        // Steps over the value, so the loop doesn't read it as an option or as the script.
        const std::string& value = args[++i];
        double number = 0;
        if (arg == "--size") {
            drive.hostArgs.insert(drive.hostArgs.end(), {arg, value});
        } else if (arg == "--lang") {
            drive.hostArgs[1] = value;
        } else if (arg == "--data-dir") {
            drive.dataFolder = value;
        } else if (arg == "--data-from") {
            drive.dataTemplate = value;
        } else if (arg == "--shots") {
            // Both settings are filled, as the mode decides only at the end which of them is used.
            drive.shotsFolder = play.shotsFolder = value;
        } else if (!parseNumber(value, number) || number < 0) {
            // The text options are dealt with by now, so only --seed and --time have to be numbers
            // from 0 up.
            return usageError(arg + ": '" + value + "' is not a number");
        } else if (arg == "--seed") {
            // The cast drops a fraction: 1.9 seeds with 1.
            drive.seed = play.seed = static_cast<uint64_t>(number);
        } else {
            drive.unixTime = play.unixTime = number;
        }
    }
    if (player) return driver::runPlayer(play);
    // Asked only after the player has been ruled out, as that mode runs without a script.
    if (drive.script.empty()) return usageError("which script?");
    // Every start of the game inherits the server's address from this process.
    std::unique_ptr<LoopbackGateway> gateway = server ? startSandboxServer() : nullptr;
    // The gateway is destroyed when main returns, so it outlasts the whole run with all its
    // restarts.
    return driver::runScript(drive);
}
