#pragma once

#include <string>

namespace soak {

// Keeps the frame drawn next as a picture, for a look at where the bot stood when it failed.
class Shot
{
public:
    Shot();
    ~Shot();
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    // The next frame drawn goes to this PNG file.
    void request(const std::string& path) { pending_ = path; }

private:
    void take();

    std::string pending_;
};

} // namespace soak
