// corvane-monkey: a seeded monkey plays the real game with random taps, drags, pinches, back
// keys and absences, and fails on a crash, a dead end, a negative amount or live objects that
// grow. Each start of the game is a process of its own; this one watches it and starts it again
// when the monkey left the game.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Growth.h"
#include "Monkey.h"

namespace {

namespace fs = std::filesystem;

// Kept in one string because two paths print it: --help sends it to stdout with exit code 0, and
// usageError sends it to stderr below the error. The defaults it names are those of RunSettings,
// except for the seed, which main draws from the clock.
const char* kUsage =
    "Usage: corvane-monkey [options]\n"
    "  --seed N        seed of the run (default: drawn from the clock, and printed)\n"
    "  --steps N       taps, drags, pinches, back keys and absences (default 100000)\n"
    "  --save DIR      start from a copy of this data folder (default: an empty one)\n"
    "  --size WxH      frame size in pixels (default 1280x720)\n"
    "  --growth N      most growth of live objects outside the scene that a fresh start on\n"
    "                  the save would not have (default 1000)\n"
    "  --keep          keep the data folder after a passing run\n"
    "  --census        with every report, the live objects by class and their growth\n";

// A game process that runs no frame for this long has hung (a frame under the sanitizers takes
// a fraction of a second; a start with its loading some tens of seconds).
constexpr auto kHangTimeout = std::chrono::minutes(5);

// Accepts only a whole decimal number from 0 up. errno is cleared first because strtoll sets it on
// overflow but does not clear it on success, so an older error would look like an overflow. "12x"
// is refused because `end` stops at the x, and an empty text because strtoll would read it as 0.
bool parseCount(const std::string& text, long long& out)
{
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && end && *end == '\0' && errno == 0 && out >= 0;
}

// Returns the exit code, so main can report and leave in one statement. Code 2 means the run never
// began, unlike 1, which main returns for a run that failed.
int usageError(const std::string& message)
{
    std::fprintf(stderr, "corvane-monkey: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// Waits for the game process; kills it when its beat stops. Its exit code, 128 + a signal, or
// -1 for a hang.
int watch(pid_t pid, const monkey::Progress& progress)
{
    // Beats are compared for change, not against a fixed number, because the counter lives in the
    // shared memory that one start after another uses.
    uint64_t beats = progress.beats;
    auto lastBeat = std::chrono::steady_clock::now();
    for (;;) {
        int status = 0;
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        // With WNOHANG, waitpid gives 0 while the game still runs, and the loop goes on to the
        // beat. A death by signal 11 comes back as 139, from which main takes 128 off again.
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // 127 stands for a wait that failed outright. An interrupted wait is no error and is
        // simply tried again on the next round.
        if (done < 0 && errno != EINTR) return 127;
        if (progress.beats != beats) {
            beats = progress.beats;
            lastBeat = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - lastBeat > kHangTimeout) {
            ::kill(pid, SIGKILL);
            // The killed process still has to be collected, or it would stay a zombie. Waiting
            // here also means it has ended before the caller touches its data folder.
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
            return -1;
        }
        // The pause keeps the supervisor from spinning; an ended game is noticed at most about 200
        // ms late.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

// Plays a fresh start on a copy of the data folder, at the clock where the run stands, and
// compares the start that just ended with it (Growth.h). The run's own folder and clock are left
// as they were, so that the run plays on as it would have. The fault, or nothing.
std::string compareWithFreshStart(const monkey::RunSettings& settings, monkey::Progress& progress)
{
    // Cleared for the next start: left set, it would make a later start that did not grow be
    // compared as well.
    progress.grew = false;
    monkey::RunSettings fresh = settings;
    fresh.dataFolder = settings.dataFolder + "-fresh";
    std::error_code ec;
    // Clears what an earlier comparison may have left, so that the copy holds the present save
    // alone. A folder that isn't there is no error for remove_all, and the copy below sets `ec`
    // anew.
    fs::remove_all(fresh.dataFolder, ec);
    fs::copy(settings.dataFolder, fresh.dataFolder, fs::copy_options::recursive, ec);
    if (ec) return "cannot copy the data folder for a fresh start: " + ec.message();
    // The fresh start gets the same Progress and may move its clock, so the time is kept here and
    // put back once that process has ended, ahead of every return after the fork.
    const double unixTime = progress.unixTime;
    // Without this, a fresh start that never shows the island alone would be judged by the figure
    // of an earlier comparison.
    progress.freshLowest = -1;
    // Text still buffered at the fork would exist in both processes and be printed twice, as
    // std::exit flushes the child's copy too.
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The child must end here. If it returned, it would run on through the supervisor's own
        // loop.
        std::exit(monkey::sampleFreshStart(fresh, progress));
    }
    // A failed fork is turned into 127 rather than returned at once, so that the clock and the
    // copied folder are still put right before the error is reported.
    const int end = pid < 0 ? 127 : watch(pid, progress);
    progress.unixTime = unixTime;
    fs::remove_all(fresh.dataFolder, ec);
    if (end != monkey::kStepsDone)
        return "a fresh start on the save, to compare the live objects with, failed (" +
               std::to_string(end) + ")";
    // Looked at only after a normal end, because the figure of a start that failed may be missing
    // or half done.
    if (progress.freshLowest < 0)
        return "a fresh start on the save never showed the island on its own";
    // The growth alone does not decide. In GrowthTest.cpp, with a bound of 1000, a start that ends
    // at 8572 objects is a leak against a fresh start holding 5000, but not against one holding
    // 8192: there the save itself carries the objects.
    if (auto fault = monkey::growthFault(progress.growth, progress.endLowest, progress.freshLowest,
                                         settings.growthBound))
        return *fault;
    std::printf("monkey: the fresh start holds %lld outside the scene: the growth is the "
                "island's own\n",
                static_cast<long long>(progress.freshLowest.load()));
    return "";
}

} // namespace

// Reads the options, prepares a private data folder, then forks one game process after another
// until the steps are done or something fails. Exits with 0 for a pass or --help, 1 for a failed
// run and 2 when the run could not be set up.
int main(int argc, char** argv)
{
    monkey::RunSettings settings;
    // The modulo keeps the default seed below 1000000007, short enough to type again from the
    // printed line.
    settings.seed = static_cast<uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count() % 1000000007);
    std::string save;
    bool keep = false;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--keep") {
            keep = true;
            continue;
        }
        if (arg == "--census") {
            settings.census = true;
            continue;
        }
        // Unknown words are refused before the value is looked for, so a stray last word is called
        // unexpected rather than in need of a value. It also means that the last branch below can
        // only be --growth.
        if (arg != "--seed" && arg != "--steps" && arg != "--save" && arg != "--size" &&
            arg != "--growth")
            return usageError("unexpected '" + arg + "'");
        if (i + 1 >= args.size()) return usageError(arg + " needs a value");
        // `arg` is a reference to the option's own element, so it still names the option after `i`
        // has moved on to the value.
        const std::string& value = args[++i];
        long long number = 0;
        if (arg == "--save") {
            save = value;
        } else if (arg == "--size") {
            // Both numbers must be read: "1280" alone gives 1 and is refused, and so is "1280x0"
            // by the checks on the sizes.
            if (std::sscanf(value.c_str(), "%dx%d", &settings.width, &settings.height) != 2 ||
                settings.width <= 0 || settings.height <= 0)
                return usageError("--size: '" + value + "' is not WxH");
        } else if (!parseCount(value, number)) {
            return usageError(arg + ": '" + value + "' is not a count");
        } else if (arg == "--seed") {
            settings.seed = static_cast<uint64_t>(number);
        } else if (arg == "--steps") {
            settings.steps = number;
        } else {
            settings.growthBound = number;
        }
    }

    std::string folder = (fs::temp_directory_path() / "corvane-monkey-XXXXXX").string();
    // mkdtemp writes the unique name over the six X's in the string's own buffer, so `folder`
    // holds the real path afterwards.
    if (!::mkdtemp(folder.data())) {
        std::fprintf(stderr, "corvane-monkey: cannot make a data folder\n");
        return 2;
    }
    settings.dataFolder = folder;
    if (!save.empty()) {
        std::error_code ec;
        // The game writes to this copy; the folder given with --save is only read.
        fs::copy(save, folder, fs::copy_options::recursive, ec);
        if (ec) {
            std::fprintf(stderr, "corvane-monkey: cannot copy %s: %s\n", save.c_str(),
                         ec.message().c_str());
            return 2;
        }
    }
    std::printf("monkey: seed %llu, %lld steps, from %s\n",
                static_cast<unsigned long long>(settings.seed),
                static_cast<long long>(settings.steps),
                save.empty() ? "an empty folder" : ("a copy of " + save).c_str());
    std::fflush(stdout);

    // Shared with each game process, which writes where it stands.
    void* shared = ::mmap(nullptr, sizeof(monkey::Progress), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        std::fprintf(stderr, "corvane-monkey: cannot share memory with the game\n");
        return 2;
    }
    // Placement new is needed for the starting values: the fresh mapping is all zeros, while the
    // clock starts at 1.7e9 and freshLowest at -1. The mapping is made before the first fork, so
    // every game process inherits it at the same address.
    auto* progress = new (shared) monkey::Progress();
    int64_t first = 0;
    int starts = 0;
    std::string failure;
    // `first` is the step the next start begins with, and the step count is an exclusive end. With
    // --steps 0 no game is started and the run passes.
    while (failure.empty() && first < settings.steps) {
        // Set before the fork, so that a game that dies while loading is reported at the step it
        // was meant to begin with.
        progress->step = first;
        std::fflush(nullptr);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL); // no game is left behind a supervisor that died
            std::exit(monkey::playOneStart(settings, *progress, first, starts));
        }
        if (pid < 0) {
            failure = "cannot start the game";
            break;
        }
        ++starts;
        const int end = watch(pid, *progress);
        // A crash or a failed check keeps its own report and is not compared. The comparison
        // stands before the break for kStepsDone, or the growth of the run's last start would go
        // unseen.
        if ((end == monkey::kStepsDone || end == monkey::kPlayerLeft) && progress->grew) {
            failure = compareWithFreshStart(settings, *progress);
            if (!failure.empty()) break;
        }
        if (end == monkey::kStepsDone) break;
        if (end == monkey::kPlayerLeft) {
            std::printf("monkey: left the game at step %lld; starting it again\n",
                        static_cast<long long>(progress->step.load()));
            // The step that left the game is not played again. After leaving at step 41 the next
            // start begins with 42; after leaving at the last step, the loop ends and the run
            // counts as passed.
            first = progress->step + 1;
            continue;
        }
        if (end == monkey::kFaultFound) {
            failure = "a check failed (the reason is above)";
        } else {
            // Reads the number from watch: -1 is a hang, 139 is signal 11, and what remains is a
            // plain exit code.
            failure = end < 0     ? "the game stopped answering: no frame for 5 minutes"
                      : end > 128 ? "the game died of signal " + std::to_string(end - 128)
                                  : "the game ended with exit code " + std::to_string(end) +
                                        " (a sanitizer's report is above)";
            // The step and its action can still be read although the game is dead, because they
            // are in the shared mapping and not in the game's own memory.
            failure +=
                " at step " + std::to_string(progress->step.load()) + " (" + progress->action + ")";
        }
    }

    if (failure.empty()) {
        std::printf("monkey: seed %llu: %lld steps in %d starts, passed\n",
                    static_cast<unsigned long long>(settings.seed),
                    static_cast<long long>(settings.steps), starts);
    } else {
        // The replay needs one step more than the number of the failing one, since the end is
        // exclusive: a crash at step 41 is replayed with --steps 42.
        std::fprintf(stderr,
                     "monkey: seed %llu: %s\nmonkey: replay with corvane-monkey --seed %llu "
                     "--steps %lld --size %dx%d%s%s\n",
                     static_cast<unsigned long long>(settings.seed), failure.c_str(),
                     static_cast<unsigned long long>(settings.seed),
                     static_cast<long long>(progress->step + 1), settings.width, settings.height,
                     save.empty() ? "" : " --save ", save.c_str());
    }
    // A failed run keeps its folder even without --keep, so that the save it ended with can be
    // looked into.
    if (failure.empty() && !keep) {
        std::error_code ec;
        fs::remove_all(folder, ec);
    } else {
        std::printf("monkey: the data folder is kept at %s\n", folder.c_str());
    }
    return failure.empty() ? 0 : 1;
}
