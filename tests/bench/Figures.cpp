/*
 * Keeps benchmark figures in a text file and supplies the statistics and process readings that go
 * into them. writeFigures appends and readFigures merges the lines into one map, so several runs
 * can add to one file and the last line for a name wins.
 */
#include "Figures.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace bench {

bool writeFigures(const std::string& path, const Figures& figures)
{
    std::ofstream out(path, std::ios::app);
    for (const auto& [name, value] : figures) out << name << ' ' << value << '\n';
    return static_cast<bool>(out);
}

Figures readFigures(const std::string& path)
{
    Figures figures;
    std::ifstream in(path);
    // Names must hold no spaces: the second word would fail to parse as a number and end the
    // reading there.
    std::string name;
    double value = 0;
    while (in >> name >> value) figures[name] = value;
    return figures;
}

double median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // An even count averages the two middle values: 1, 2, 3, 4 gives middle 2 and (2 + 3) / 2 =
    // 2.5.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double maximum(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace bench

namespace bench {

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

} // namespace bench
