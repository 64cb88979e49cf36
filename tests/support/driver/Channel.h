#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace driver {

// One end of the line-based talk between the driver and the game process it runs: the driver
// sends a script line or a short order, the game answers with lines of its own. Each line ends in
// a newline; a line never holds one.
class Channel
{
public:
    Channel(int readFd, int writeFd) : readFd_(readFd), writeFd_(writeFd) {}
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    bool send(const std::string& line);
    // The next line; empty on end of file, or when the time-out passes first.
    std::optional<std::string> receive(std::chrono::milliseconds timeout = std::chrono::hours(24));
    bool closed() const { return closed_; }
    bool timedOut() const { return timedOut_; }

private:
    int readFd_;
    int writeFd_;
    std::string buffer_;
    bool closed_ = false;
    bool timedOut_ = false;
};

// The words after a reply's first one ("ok 1700000000.5" gives "1700000000.5").
std::string restOf(const std::string& line);

} // namespace driver
