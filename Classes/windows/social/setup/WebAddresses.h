#pragma once

#include <string>

// The maker's web pages that the game links to. The site is a setting of the build (CORVANE_SITE);
// without one it stays under a reserved example domain, so that no build points at a real host by
// accident.
#ifndef CORVANE_SITE
#define CORVANE_SITE "https://www.corvane.example"
#endif

inline std::string makerPage(const char* path)
{
    std::string page = CORVANE_SITE;
    page.append(path);
    return page;
}
