#pragma once

#include <chrono>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace hosttest {

// A program run by a test, with its output gathered as it comes. The environment is the test's
// own with the given names changed (an empty value removes the name).
class ChildProcess
{
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits until stdout holds a line starting with the text; false on exit or time-out.
    bool waitForLine(const std::string& prefix,
                     std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // The same for stderr, where the game's log lines go.
    bool waitForErrLine(const std::string& prefix,
                        std::chrono::milliseconds timeout = std::chrono::seconds(20));
    void signal(int number) const;
    // The exit status (128 + signal when killed), or -1 on time-out.
    int wait(std::chrono::milliseconds timeout = std::chrono::seconds(20));

    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }
    std::vector<std::string> outLines() const;
    std::vector<std::string> errLines() const;

private:
    void pump(int timeoutMs);
    bool waitFor(bool fromErr, const std::string& prefix, std::chrono::milliseconds timeout);

    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    std::string out_;
    std::string err_;
    int status_ = -1;
};

// The program's whole run: exit status and output.
struct RunResult
{
    int status = -1;
    std::string out;
    std::vector<std::string> errLines;
};
RunResult runToEnd(const std::string& program, const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& environment = {});

} // namespace hosttest
