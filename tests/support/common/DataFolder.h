#pragma once

#include <string>

// A fresh writable folder for one test, also searched first for resources, so that a test can
// put its own "configs/" lists beside the database it opens. Removed with everything in it.
class ScopedDataFolder
{
public:
    ScopedDataFolder();
    ~ScopedDataFolder();
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

    // Ends in "/".
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }
    // Writes a file under the folder, making its parent folders.
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    // Writes the stamp by which a build's content is told from another's.
    void stampContent(int stamp) const;

private:
    std::string path_;
};

// A property list holding an array of dictionaries of strings, for seed and extension lists.
std::string plistOfRows(const std::string& rowsXml);
