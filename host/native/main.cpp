// corvane: the desktop host of the game.

#include <cstdio>
#include <string>
#include <vector>

#include "host/native/Host.h"
#include "host/native/Options.h"

// Exit status 2 marks a command line that could not be read. Help and version return 0 without
// reaching runHost, and help wins when both are asked for; otherwise runHost's result becomes the
// exit status.
int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    host::ParsedOptions parsed = host::parseOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "corvane: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options->showHelp) {
        std::fputs(host::usageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options->showVersion) {
        std::printf("corvane %s\n", CORVANE_VERSION);
        return 0;
    }
    return host::runHost(*parsed.options, host::findGamePaths());
}
