// ./test bench: the frame, the start and the memory of a full island, measured on this machine.
//
// The run is a few processes, as the game's singletons live for the process: one fills a fresh
// island and saves it, later starts are timed on that save against a start that only brings up
// the JVM, GL, the database and the same pictures, one process plays the island's frames and
// records one of them, and two more draw that frame's quads again, on bare GL and through SDL's
// renderer. The parent prints every figure as a "name value" line.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <vector>

#include "Figures.h"
#include "Roles.h"

namespace {

constexpr int kStarts = 3;

// Runs this program again in a role, its output in ROLE.log in the folder; true when it passed.
bool runInChild(const std::string& role, const std::string& folder)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const std::string log = folder + "/" + role + ".log";
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
            close(out);
        }
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        execl(self.c_str(), self.c_str(), "--role", role.c_str(), folder.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!passed)
        std::fprintf(stderr, "bench: %s failed; see %s/%s.log\n", role.c_str(), folder.c_str(),
                     role.c_str());
    return passed;
}

int runAll(const std::string& keep)
{
    std::string folder = keep;
    if (folder.empty()) {
        char pattern[] = "/tmp/corvane-bench-XXXXXX";
        if (!mkdtemp(pattern)) return 1;
        folder = pattern;
    }
    std::filesystem::create_directories(folder);
    const std::string figuresFile = folder + "/figures.txt";
    std::filesystem::remove(figuresFile);
    if (!runInChild("seed", folder)) return 1;
    bool passed = true;
    for (int i = 0; i < kStarts && passed; ++i)
        passed = runInChild("start", folder) && runInChild("start-floor", folder);
    passed = passed && runInChild("frames", folder) && runInChild("floor", folder) &&
             runInChild("sdl", folder);
    if (!passed) return 1;

    // Each start appends its own line; the file keeps the last, so the medians come from the logs.
    std::vector<double> starts, floors;
    {
        FILE* file = std::fopen(figuresFile.c_str(), "r");
        char name[64];
        double value = 0;
        while (file && std::fscanf(file, "%63s %lf", name, &value) == 2) {
            if (std::strcmp(name, "start_cpu_s") == 0) starts.push_back(value);
            if (std::strcmp(name, "start_floor_cpu_s") == 0) floors.push_back(value);
        }
        if (file) std::fclose(file);
    }
    bench::Figures f = bench::readFigures(figuresFile);
    f["start_cpu_s"] = bench::median(starts);
    f["start_floor_cpu_s"] = bench::median(floors);
    const double frame = f["frame_ms"];
    bench::Figures out{
        {"frame_over_floor", f["floor_ms"] > 0 ? frame / f["floor_ms"] : 0},
        {"frame_over_sdl", f["sdl_ms"] > 0 ? frame / f["sdl_ms"] : 0},
        {"logic_share", f["logic_share"]},
        {"growth", f["logic_ms_250"] > 0 ? f["logic_ms"] / f["logic_ms_250"] : 0},
        {"draw_calls", f["draw_calls"]},
        {"idle_io", f["idle_io"]},
        {"collect_all_commits", f["collect_all_commits"]},
        {"window_open_frames", f["window_open_frames"]},
        {"catch_up_frames", f["catch_up_frames"]},
        {"start_over_floor",
         f["start_floor_cpu_s"] > 0 ? f["start_cpu_s"] / f["start_floor_cpu_s"] : 0},
        {"rss_mb", f["rss_mb"]},
    };
    for (const char* name : {"frame_over_floor", "frame_over_sdl", "logic_share", "growth",
                             "draw_calls", "idle_io", "collect_all_commits", "window_open_frames",
                             "catch_up_frames", "start_over_floor", "rss_mb"})
        std::printf("%s %.3f\n", name, out[name]);
    // What the ratios are made of, for reading a profile beside them.
    std::printf("#");
    for (const auto& [name, value] : f) std::printf(" %s=%.3f", name.c_str(), value);
    std::printf("\n# folder %s\n", folder.c_str());
    if (keep.empty()) std::filesystem::remove_all(folder);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--role") == 0) return bench::runRole(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "--keep") == 0) return runAll(argv[2]);
    if (argc == 1) return runAll("");
    std::fprintf(stderr, "usage: corvane-bench [--keep FOLDER]\n");
    return 2;
}
