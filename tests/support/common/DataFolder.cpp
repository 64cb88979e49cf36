/*
 * Gives a test a temporary folder of its own, points the game's writable path and resource search
 * at it, and deletes it at the end. The methods take names relative to that folder.
 */
#include "support/common/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/FileUtils.h"

ScopedDataFolder::ScopedDataFolder()
{
    char pattern[] = "/tmp/corvane-data-XXXXXX";
    path_ = std::string(mkdtemp(pattern)) + "/";
    engine::FileUtils::shared().setWritablePath(path_);
    engine::FileUtils::shared().setSearchPaths({path_});
}

ScopedDataFolder::~ScopedDataFolder()
{
    std::error_code ignored;
    // With an error code passed in, a failed removal cannot throw out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

void ScopedDataFolder::write(const std::string& name, const std::string& content) const
{
    const std::filesystem::path target = path_ + name;
    std::filesystem::create_directories(target.parent_path());
    // The unnamed stream closes at the end of this statement, so a read straight after sees the
    // whole content.
    std::ofstream(target, std::ios::binary) << content;
}

std::string ScopedDataFolder::read(const std::string& name) const
{
    // A file that cannot be opened reads as an empty string; exists() tells the two apart.
    std::ifstream in(path_ + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ScopedDataFolder::exists(const std::string& name) const
{
    return std::filesystem::exists(path_ + name);
}

void ScopedDataFolder::stampContent(int stamp) const
{
    write(
        "configs/content_stamp.plist",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>stamp</key>"
        "<integer>" +
            std::to_string(stamp) + "</integer></dict></plist>\n");
}

std::string plistOfRows(const std::string& rowsXml)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array>" + rowsXml +
           "</array></plist>\n";
}
