/*
 * Carries newline-ended lines over a pair of file descriptors that the channel owns. Bytes read
 * beyond the current line stay in the buffer for the next receive.
 */
#include "Channel.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace driver {

Channel::~Channel()
{
    if (readFd_ >= 0) ::close(readFd_);
    // One descriptor may serve both ways, and must then be closed once.
    if (writeFd_ >= 0 && writeFd_ != readFd_) ::close(writeFd_);
}

bool Channel::send(const std::string& line)
{
    std::string data = line + "\n";
    size_t done = 0;
    while (done < data.size()) {
        // A write may take only part of the data, so the loop goes on from what is done.
        ssize_t n = ::write(writeFd_, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::optional<std::string> Channel::receive(std::chrono::milliseconds timeout)
{
    timedOut_ = false;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (size_t end = buffer_.find('\n'); end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        // Checked after the buffer, so whole lines that came before the end are still handed out;
        // an unfinished last line is not.
        if (closed_) return std::nullopt;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut_ = true;
            return std::nullopt;
        }
        pollfd ready{readFd_, POLLIN, 0};
        // Waits a minute at most per round; the loop then looks at the deadline again, so longer
        // time-outs still hold.
        int polled = ::poll(&ready, 1, static_cast<int>(std::min<long>(left.count(), 60000)));
        if (polled < 0 && errno != EINTR) {
            closed_ = true;
            continue;
        }
        if (polled <= 0) continue;
        char chunk[4096];
        ssize_t n = ::read(readFd_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            closed_ = true;
            continue;
        }
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

std::string restOf(const std::string& line)
{
    size_t space = line.find(' ');
    return space == std::string::npos ? std::string() : line.substr(space + 1);
}

} // namespace driver
