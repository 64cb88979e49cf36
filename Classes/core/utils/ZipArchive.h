#pragma once

#include <string>

// Told how an extraction goes, on the extracting thread.
class CUnzipListener
{
public:
    virtual ~CUnzipListener() = default;
    virtual void progress(int done, int total) = 0;
    virtual void unzipEndSuccess() = 0;
    virtual void unzipFail(const char* message) = 0;
};

// Extracts the asset packs the game downloads. An entry whose name would leave the destination
// (an absolute name, or one with a ".." part) fails the whole extraction, as does any entry that
// cannot be read, written or checked: the listener then hears unzipFail once and no success, so a
// damaged pack never counts as installed. The writing side builds plain archives; the system's zip
// library has no password scheme, so a password makes creating fail and reading an entry fail.
class CZipArchive
{
public:
    CZipArchive() = default;
    ~CZipArchive();
    CZipArchive(const CZipArchive&) = delete;
    CZipArchive& operator=(const CZipArchive&) = delete;

    bool unzipOpenFile(const std::string& path, const std::string& password = "");
    bool unzipFileTo(const std::string& destination, bool overwrite, CUnzipListener* listener);
    bool unzipCloseFile();
    void detachReportListener() { listener_ = nullptr; }

    bool createZipFile2(const std::string& path, const std::string& password = "");
    bool addFileToZip(const std::string& sourceFile, const std::string& nameInArchive);
    bool closeZipFile2();

private:
    bool fail(const char* message);

    void* zip_ = nullptr;
    void* unzip_ = nullptr;
    std::string password_;
    CUnzipListener* listener_ = nullptr;
};
