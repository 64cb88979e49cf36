#pragma once

#include <functional>

// Work of the online services that runs on a thread of its own and that nobody waits for: a
// transfer, the gathering of an upload. Each such thread is counted while it runs, and when the
// process leaves, transfers give up and the exit waits for the last thread to end, so that no
// thread of ours still runs while the exit handlers free what it uses and the leak checker stops
// every thread to look at it.
namespace online {

// Starts the work on a thread of its own.
void runInBackground(std::function<void()> work);

// Whether the process is leaving: a long transfer stops when it sees this.
bool leavingProcess();

} // namespace online
