// corvane-soak: a bot plays the shipped game from an empty folder, following the quests, until
// the level and the story's end it is given, and prints how long each level took.
//
//   corvane-soak [--level N] [--no-story] [--hours H] [--stuck-hours H] [--keep DIR] [--trace]
//
// It exits with 0 once the goal is reached, and with 1 on a crash, a dead end (a quest that the
// game gives no way to do), an amount below zero, a goal not reached in the hours given, or a
// picture, file or text the game asked for and did not find on the way.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "Bot.h"
#include "GameRun.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: corvane-soak [--level N] [--no-story] [--hours H] "
                         "[--stuck-hours H] [--keep DIR] [--trace]\n");
    return 2;
}

// Prints what the game missed during the run; a player would have seen an empty picture or a
// raw key there. Returns how many names there were.
size_t reportMissing()
{
    size_t count = 0;
    const std::pair<engine::MissingKind, const char*> kinds[] = {
        {engine::MissingKind::kFile, "file"}, {engine::MissingKind::kText, "text"}};
    for (const auto& [kind, word] : kinds) {
        for (const std::string& name : engine::takeMissing(kind)) {
            std::printf("soak: missing %s %s\n", word, name.c_str());
            ++count;
        }
    }
    std::fflush(stdout);
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    soak::Goal goal;
    std::string keep;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool valued = i + 1 < argc;
        if (arg == "--level" && valued) {
            goal.level = std::atoi(argv[++i]);
        } else if (arg == "--no-story") {
            goal.storyEnd = false;
        } else if (arg == "--hours" && valued) {
            goal.gameHours = std::atof(argv[++i]);
        } else if (arg == "--stuck-hours" && valued) {
            goal.stuckHours = std::atof(argv[++i]);
        } else if (arg == "--trace") {
            goal.trace = true;
        } else if (arg == "--keep" && valued) {
            keep = argv[++i];
        } else {
            return usage();
        }
    }
    std::string folder = keep;
    if (folder.empty()) {
        char pattern[] = "/tmp/corvane-soak-XXXXXX";
        if (!mkdtemp(pattern)) return 1;
        folder = pattern;
    }
    std::filesystem::create_directories(folder);
    engine::Random::seed(1);
    goal.folder = folder;

    // A kept folder plays on from the time its save was last played to, so that nothing under
    // way sees the clock go back.
    double startTime = 1.7e9;
    if (std::FILE* clock = std::fopen((folder + "/" + soak::kClockFile).c_str(), "r")) {
        if (std::fscanf(clock, "%lf", &startTime) != 1) startTime = 1.7e9;
        std::fclose(clock);
    }
    int result = 1;
    {
        std::string error;
        auto game = bench::GameRun::start(folder + "/save", 1280, 720, error, startTime);
        if (!game) {
            std::fprintf(stderr, "soak: %s\n", error.c_str());
            return 1;
        }
        std::printf("soak: playing to level %d%s\n", goal.level,
                    goal.storyEnd ? " and the story's end" : "");
        std::fflush(stdout);
        soak::Bot bot(*game, goal);
        result = bot.play();
    }
    if (reportMissing() != 0) result = 1;
    if (result == 0 && keep.empty())
        std::filesystem::remove_all(folder);
    else
        std::fprintf(stderr, "soak: the run's folder is %s\n", folder.c_str());
    return result;
}
