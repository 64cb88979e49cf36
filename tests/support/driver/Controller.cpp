/*
 * Plays a script against the game, which is this same executable started again as a player and
 * spoken to over two pipes. The whole script is parsed before the first start, then its commands
 * go out one at a time, each waiting for the answer that ends it. Restarts and kills replace the
 * process but keep the data folder, and the game time last known is passed to the next start.
 * Whether a new process is ready is asked only when an order needs it, so a kill can also strike
 * during start-up.
 */
#include "Controller.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "Channel.h"
#include "Script.h"

namespace driver {
namespace {

namespace fs = std::filesystem;

// What the driver waits for after restarting at a step: the island on screen, and the moment
// that the loading screen takes to fade away from it.
constexpr const char* kAfterRestart[] = {"expect island within 3m", "wait 3s"};

// However long a line takes on a slow machine, an answer comes within this.
constexpr auto kAnswerTimeout = std::chrono::minutes(10);

// One start of the game: a process of its own on the shared data folder, and the pipes to it.
class GameProcess
{
public:
    static std::unique_ptr<GameProcess> spawn(const DriveSettings& settings, uint64_t seed,
                                              double unixTime, std::string& error);
    ~GameProcess()
    {
        // After reap the id is -1, which kill would take as every process it may signal, so this
        // check must stay.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            reap();
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    Channel& channel() { return *channel_; }
    void killNow() { ::kill(pid_, SIGKILL); }
    // Waits for the process to end; its exit status, or 128 + the signal that ended it.
    int reap()
    {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
        pid_ = -1;
        // A process ended by SIGKILL, signal 9, gives 137.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    GameProcess(pid_t pid, std::unique_ptr<Channel> channel)
        : pid_(pid),
          channel_(std::move(channel))
    {}

    pid_t pid_;
    std::unique_ptr<Channel> channel_;
};

std::unique_ptr<GameProcess> GameProcess::spawn(const DriveSettings& settings, uint64_t seed,
                                                double unixTime, std::string& error)
{
    // The first entry is the program name; what follows "--" is for the host.
    std::vector<std::string> args = {"corvane-drive",
                                     "--player",
                                     "--seed",
                                     std::to_string(seed),
                                     "--time",
                                     std::to_string(unixTime),
                                     "--shots",
                                     settings.shotsFolder,
                                     "--"};
    args.insert(args.end(), settings.hostArgs.begin(), settings.hostArgs.end());
    // One pipe for each direction; index 0 is the reading end and 1 the writing end.
    int commands[2], answers[2];
    // Close-on-exec keeps the game from inheriting the driver's ends. Holding the writing end of
    // its own commands, it would not see end of file when the driver goes away.
    if (::pipe2(commands, O_CLOEXEC) != 0) {
        error = "cannot make a pipe";
        return nullptr;
    }
    if (::pipe2(answers, O_CLOEXEC) != 0) {
        ::close(commands[0]);
        ::close(commands[1]);
        error = "cannot make a pipe";
        return nullptr;
    }
    // Empties the stdio buffers before the fork, so that the child holds no copy of unwritten
    // output.
    std::fflush(nullptr);
    pid_t pid = ::fork();
    // The child finds its commands on descriptor 3 and writes its answers to 4.
    if (pid == 0) {
        // dup2 clears close-on-exec on the copies the game keeps.
        ::dup2(commands[0], 3);
        ::dup2(answers[1], 4);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv("/proc/self/exe", argv.data());
        // Reached when execv fails. _Exit skips the exit handlers copied from the driver, and reap
        // reports the 127.
        std::_Exit(127);
    }
    ::close(commands[0]);
    ::close(answers[1]);
    // By now the driver has closed the child's ends in either case. Keeping the writing end of the
    // answers open would hide the game's end of file.
    if (pid < 0) {
        ::close(commands[1]);
        ::close(answers[0]);
        error = "cannot start the game";
        return nullptr;
    }
    // The channel owns the two remaining ends and closes them.
    return std::unique_ptr<GameProcess>(
        new GameProcess(pid, std::make_unique<Channel>(answers[0], commands[1])));
}

// Plays one script over as many game processes as it takes. Between a stop or kill and the next
// start game_ is null, so the methods that talk to the game need a successful start before them.
class Run
{
public:
    // Keeps a reference, so the settings must outlive the run. The seed also fixes the draws for
    // the moments of the kills.
    explicit Run(const DriveSettings& settings) : settings_(settings), chance_(settings.seed) {}

    // The failure of a line, or "" when the whole script passed.
    std::string play(const std::vector<Command>& commands, const std::vector<std::string>& lines);
    const std::vector<std::string>& missing() const { return missing_; }
    int starts() const { return starts_; }

private:
    bool start(std::string& error);
    bool awaitReady(std::string& error);
    // Reads answers up to the one that ends the current order ("ok", "ready", "bye").
    bool awaitAnswer(const char* ending, std::string& error);
    bool stop(std::string& error);
    bool kill(const Command& command, std::string& error);
    bool restartForStep(const Command& step, std::string& error);
    std::string ended();

    const DriveSettings& settings_;
    std::mt19937_64 chance_;
    std::unique_ptr<GameProcess> game_;
    // Whether the current process has given its "ready"; start clears it.
    bool ready_ = false;
    // The game's clock, taken from its answers and given to the next start.
    double unixTime_ = 0;
    // Real seconds per frame as the game last reported them; 0 until then.
    double wallPerFrame_ = 0;
    double startWall_ = 1; // seconds from spawn to ready, as last measured
    std::chrono::steady_clock::time_point spawned_;
    int starts_ = 0;
    std::vector<std::string> missing_;
    std::set<std::string> missingSeen_;
};

bool Run::start(std::string& error)
{
    // Every start gets a seed of its own, yet the same one on each run of the script: with seed 40
    // the third start gets 42.
    game_ = GameProcess::spawn(settings_, settings_.seed + static_cast<uint64_t>(starts_),
                               unixTime_, error);
    if (!game_) return false;
    ++starts_;
    ready_ = false;
    spawned_ = std::chrono::steady_clock::now();
    return true;
}

std::string Run::ended()
{
    // Called once the answers have reached end of file; it waits until the process is gone. A
    // status of 139 is told as signal 11.
    int status = game_->reap();
    game_.reset();
    if (status > 128) return "the game died of signal " + std::to_string(status - 128);
    return "the game ended with exit code " + std::to_string(status);
}

bool Run::awaitAnswer(const char* ending, std::string& error)
{
    for (;;) {
        // The time-out is for each line, so a "missing" line on the way starts the wait afresh.
        auto line = game_->channel().receive(kAnswerTimeout);
        if (!line) {
            if (game_->channel().timedOut()) {
                error = "the game did not answer within 10 minutes";
                return false;
            }
            error = ended();
            return false;
        }
        std::string word = line->substr(0, line->find(' '));
        std::string rest = restOf(*line);
        if (word == "missing") {
            // The set filters repeats while the vector keeps the order of first report. A missing
            // item does not end the order; the loop reads on, as it does after an unknown word.
            if (missingSeen_.insert(rest).second) missing_.push_back(rest);
        } else if (word == "fail") {
            error = rest;
            return false;
        } else if (word == ending) {
            // "ok 1700000000.5 0.016" sets the clock to 1700000000.5 and the real time per frame
            // to 0.016; the second figure may be left out.
            if (!rest.empty()) {
                unixTime_ = std::strtod(rest.c_str(), nullptr);
                size_t space = rest.find(' ');
                if (space != std::string::npos)
                    wallPerFrame_ = std::strtod(rest.c_str() + space, nullptr);
            }
            return true;
        }
    }
}

bool Run::awaitReady(std::string& error)
{
    // "ready" comes once per process, so later calls must not wait for it again.
    if (ready_) return true;
    if (!awaitAnswer("ready", error)) {
        error = "the game did not start: " + error;
        return false;
    }
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - spawned_;
    // Used by kill to stretch its span over the start-up of a later process.
    startWall_ = took.count();
    ready_ = true;
    return true;
}

// The game leaves in order, as when the player closes the window.
bool Run::stop(std::string& error)
{
    if (!awaitReady(error)) return false;
    if (!game_->channel().send("quit") || !awaitAnswer("bye", error)) return false;
    int status = game_->reap();
    game_.reset();
    // Even after "bye" a crash during shutdown fails the script.
    if (status != 0) {
        error = "the game did not shut down cleanly (exit " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

// SIGKILL at once, or at a moment drawn from the seed while the game runs (or still starts).
bool Run::kill(const Command& command, std::string& error)
{
    if (!command.within) {
        if (!awaitReady(error)) return false;
        game_->killNow();
    } else {
        // 120 frames at 0.005 s give a span of 0.6 s; with a start-up last measured at 1 s and the
        // game not yet ready, the moment falls within 1.6 s.
        double span = command.frames * (wallPerFrame_ > 0 ? wallPerFrame_ : 0.005);
        if (!ready_) span += startWall_;
        // No answer is awaited, as the kill should fall while the frames run. A game still
        // starting finds the order waiting in the pipe.
        game_->channel().send("frames " + std::to_string(command.frames));
        std::uniform_real_distribution<double> moment(0, span);
        std::this_thread::sleep_for(std::chrono::duration<double>(moment(chance_)));
        game_->killNow();
        // The game ran some of those frames: the clock never goes back on the next start.
        unixTime_ += (command.frames + 1) * kFrameSeconds;
    }
    // Answers written before the kill still hold missing files and texts.
    while (auto line = game_->channel().receive(std::chrono::seconds(5)))
        if (line->rfind("missing ", 0) == 0 && missingSeen_.insert(restOf(*line)).second)
            missing_.push_back(restOf(*line));
    // Collects the ended process and sets its id to -1, so that the destructor does not signal it
    // again.
    game_->reap();
    game_.reset();
    // Does not wait for "ready": the next command does, or another timed kill hits the start-up.
    return start(error);
}

bool Run::restartForStep(const Command& step, std::string& error)
{
    if (!stop(error) || !start(error) || !awaitReady(error)) return false;
    for (const char* order : kAfterRestart) {
        // Sent in the form of a script line, number, tab and text, under the number of the step
        // itself.
        const std::string line = std::to_string(step.line) + "\t" + order;
        if (!game_->channel().send(line) || !awaitAnswer("ok", error)) return false;
    }
    return true;
}

// Failures come back as "LINE: reason", and runScript puts the script's name in front.
std::string Run::play(const std::vector<Command>& commands, const std::vector<std::string>& lines)
{
    std::string error;
    unixTime_ = settings_.unixTime;
    if (!start(error)) return "1: " + error;
    std::string step;
    for (const Command& command : commands) {
        if (command.verb == Verb::kStep) {
            // The first step plays on in the process already running; restarts begin with the
            // second.
            if (settings_.restartAtSteps && !step.empty() && !restartForStep(command, error))
                return std::to_string(command.line) + ": step \"" + command.text +
                       "\": on its restart: " + error;
            // Kept for the failure messages of the lines that follow; a step itself is not sent to
            // the game.
            step = command.text;
            continue;
        }
        std::string where = std::to_string(command.line) + ": ";
        if (!step.empty()) where += "step \"" + step + "\": ";
        bool ok = true;
        if (command.verb == Verb::kRestart) {
            // The old game must leave cleanly before the new one opens the same data folder.
            ok = stop(error) && start(error);
        } else if (command.verb == Verb::kKill) {
            ok = kill(command, error);
        } else {
            ok = awaitReady(error) &&
                 game_->channel().send(std::to_string(command.line) + "\t" +
                                       lines[static_cast<size_t>(command.line - 1)]) &&
                 awaitAnswer("ok", error);
        }
        if (!ok) return where + error;
    }
    int last = commands.empty() ? 1 : commands.back().line;
    // Also makes a game just started by a final kill or restart come up and leave cleanly.
    if (!stop(error)) return std::to_string(last) + ": " + error;

    return {};
}

} // namespace

// Returns 0 for a pass, 1 for a failed script, and 2 when it could not be played at all:
// unreadable, not parsed, or no data folder.
int runScript(const DriveSettings& settings)
{
    std::ifstream in(settings.script);
    if (!in) {
        std::fprintf(stderr, "corvane-drive: cannot read the script %s\n", settings.script.c_str());
        return 2;
    }
    std::vector<std::string> lines;
    std::vector<Command> commands;
    for (std::string line; std::getline(in, line);) {
        // Lines without a command are kept too, so that numbers match those of the file.
        lines.push_back(line);
        ParseResult parsed = parseLine(line, static_cast<int>(lines.size()));
        if (!parsed.error.empty()) {
            std::fprintf(stderr, "%s:%zu: %s\n", settings.script.c_str(), lines.size(),
                         parsed.error.c_str());
            return 2;
        }
        if (parsed.command) commands.push_back(*parsed.command);
    }

    // A copy, as the folder and host arguments are filled in below. It is declared before the
    // player, which refers to it.
    DriveSettings run = settings;
    bool madeFolder = run.dataFolder.empty();
    if (madeFolder) {
        std::string pattern = (fs::temp_directory_path() / "corvane-drive-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so pattern then holds the real
        // path.
        if (!::mkdtemp(pattern.data())) {
            std::fprintf(stderr, "corvane-drive: cannot make a data folder\n");
            return 2;
        }
        run.dataFolder = pattern;
        std::error_code ec;
        // The template fills only a folder made here; a folder named by the caller is used as it
        // is.
        if (!run.dataTemplate.empty())
            fs::copy(run.dataTemplate, run.dataFolder, fs::copy_options::recursive, ec);
        if (ec) {
            // Printed before the removal, which overwrites ec.
            std::fprintf(stderr, "corvane-drive: cannot copy %s: %s\n", run.dataTemplate.c_str(),
                         ec.message().c_str());
            fs::remove_all(run.dataFolder, ec);
            return 2;
        }
    }
    run.hostArgs.push_back("--data-dir");
    run.hostArgs.push_back(run.dataFolder);

    Run player(run);
    std::string failure = player.play(commands, lines);
    if (!failure.empty()) std::fprintf(stderr, "%s:%s\n", settings.script.c_str(), failure.c_str());
    for (const std::string& name : player.missing())
        std::fprintf(stderr, "%s: missing %s\n", settings.script.c_str(), name.c_str());
    // A missing item fails the script even when each of its lines passed.
    bool passed = failure.empty() && player.missing().empty();
    std::printf("corvane-drive: %s: %zu lines, %d starts, %s\n", settings.script.c_str(),
                commands.size(), player.starts(), passed ? "passed" : "failed");
    // A pass means that the game has already been stopped, so the folder is no longer in use.
    // After a failure it stays for inspection, and a folder named by the caller is left alone.
    if (madeFolder && passed) {
        std::error_code ec;
        fs::remove_all(run.dataFolder, ec);
    } else if (madeFolder) {
        std::printf("corvane-drive: the data folder is kept at %s\n", run.dataFolder.c_str());
    }
    return passed ? 0 : 1;
}

} // namespace driver
