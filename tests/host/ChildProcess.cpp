/*
 * Starts a program with its stdout and stderr on two pipes and gathers both as text while a test
 * waits for a line or for the exit. There is no reader thread: output moves only when a waiting
 * call runs pump. A descriptor of -1 marks a stream that has ended, and a status of -1 a child not
 * yet reaped.
 */
#include "ChildProcess.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace hosttest {
namespace {

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

} // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::map<std::string, std::string>& environment)
{
    int outPipe[2], errPipe[2];
    // Close-on-exec keeps the child from inheriting the raw pipe ends; the copies that dup2 makes
    // on 1 and 2 stay open across the exec.
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);

    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        size_t eq = text.find('=');
        if (eq != std::string::npos) merged[text.substr(0, eq)] = text.substr(eq + 1);
    }
    for (const auto& [name, value] : environment) {
        if (value.empty())
            merged.erase(name);
        else
            merged[name] = value;
    }
    std::vector<std::string> envTexts;
    for (const auto& [name, value] : merged) envTexts.push_back(name + "=" + value);
    std::vector<char*> envp;
    // The pointers lead into envTexts, which must be complete before this loop: a later push_back
    // could move the strings. The same holds for argTexts below.
    for (auto& text : envTexts) envp.push_back(text.data());
    envp.push_back(nullptr);

    std::vector<std::string> argTexts = {program};
    argTexts.insert(argTexts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& text : argTexts) argv.push_back(text.data());
    argv.push_back(nullptr);

    // The program needs a path, since posix_spawn does not search PATH.
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        pid_ = -1;
    // The parent must close its write ends, or the pipes would never report end of file after the
    // child exits.
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    outFd_ = outPipe[0];
    errFd_ = errPipe[0];
}

ChildProcess::~ChildProcess()
{
    // A reaped child is skipped, because its process id may already belong to another process.
    if (pid_ > 0 && status_ < 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (outFd_ >= 0) ::close(outFd_);
    if (errFd_ >= 0) ::close(errFd_);
}

// Takes at most one read of 4096 bytes from each stream, waiting up to the time-out for the first
// to become ready. poll ignores negative descriptors, so an ended stream needs no special case.
void ChildProcess::pump(int timeoutMs)
{
    pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
    if (::poll(fds, 2, timeoutMs) <= 0) return;
    char buffer[4096];
    for (auto& fd : fds) {
        if (!(fd.revents & (POLLIN | POLLHUP))) continue;
        ssize_t got = ::read(fd.fd, buffer, sizeof buffer);
        if (got > 0) (fd.fd == outFd_ ? out_ : err_).append(buffer, static_cast<size_t>(got));
        // Zero bytes mean that every writer has closed the pipe.
        if (got == 0) {
            ::close(fd.fd);
            (fd.fd == outFd_ ? outFd_ : errFd_) = -1;
        }
    }
}

bool ChildProcess::waitForLine(const std::string& prefix, std::chrono::milliseconds timeout)
{
    return waitFor(false, prefix, timeout);
}

bool ChildProcess::waitForErrLine(const std::string& prefix, std::chrono::milliseconds timeout)
{
    return waitFor(true, prefix, timeout);
}

bool ChildProcess::waitFor(bool fromErr, const std::string& prefix,
                           std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // Lines are scanned before the end-of-stream test, so text from the last pump still
        // counts. An unfinished last line can match too, as splitLines keeps it.
        for (const auto& line : fromErr ? errLines() : outLines())
            if (line.rfind(prefix, 0) == 0) return true;
        if (outFd_ < 0 && errFd_ < 0) return false;
        pump(50);
    }
    return false;
}

void ChildProcess::signal(int number) const
{
    if (pid_ > 0) ::kill(pid_, number);
}

int ChildProcess::wait(std::chrono::milliseconds timeout)
{
    if (pid_ <= 0) return -1;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (status_ < 0 && std::chrono::steady_clock::now() < deadline) {
        // Pumping while waiting keeps a talkative child from blocking on a full pipe and never
        // exiting.
        pump(20);
        int raw = 0;
        // An exit code passes through as it is; a child killed by SIGKILL (9) gives 137. The
        // status is stored, so a later call returns it without another waitpid.
        if (::waitpid(pid_, &raw, WNOHANG) == pid_)
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }
    // What the program wrote just before it ended.
    for (int i = 0; status_ >= 0 && (outFd_ >= 0 || errFd_ >= 0) && i < 50; ++i) pump(100);
    return status_;
}

std::vector<std::string> ChildProcess::outLines() const
{
    return splitLines(out_);
}

std::vector<std::string> ChildProcess::errLines() const
{
    return splitLines(err_);
}

RunResult runToEnd(const std::string& program, const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& environment)
{
    ChildProcess child(program, args, environment);
    RunResult result;
    result.status = child.wait();
    result.out = child.out();
    result.errLines = child.errLines();
    return result;
}

} // namespace hosttest
