/*
 * Installs itself as the engine's log sink, so that tests can count messages by substring.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

// Keeps the log lines written while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        engine::setLogSink([this](std::string_view line) { lines_.emplace_back(line); });
    }
    // Clears the sink rather than restoring an earlier one, so captures must not overlap.
    ~LogCapture() { engine::setLogSink(nullptr); }
    // The sink's lambda holds this object's address, which a copy would not replace.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines that contain the text.
    int count(std::string_view text) const
    {
        int found = 0;
        for (const std::string& line : lines_)
            if (line.find(text) != std::string::npos) ++found;
        return found;
    }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};
