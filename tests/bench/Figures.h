#pragma once

#include <map>
#include <string>
#include <vector>

namespace bench {

// Figures by name, as the parts of a run hand them to the whole: one "name value" line each.
using Figures = std::map<std::string, double>;

bool writeFigures(const std::string& path, const Figures& figures);
Figures readFigures(const std::string& path);

double median(std::vector<double> values);
double maximum(const std::vector<double>& values);

// CPU seconds of this process so far, every thread counted; and its peak resident set in MB.
double cpuSeconds();
double peakResidentMegabytes();
double residentMegabytes();

} // namespace bench
