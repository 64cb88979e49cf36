/*
 * Unpacks zip archives into a folder and builds plain ones, on top of minizip's reading and
 * writing handles. Reading goes open, extract, close: the extraction walks the entries in archive
 * order, rebuilds each path under the destination and stops at the first failure, while a complete
 * run closes the handle itself. Writing goes create, add, close on a handle of its own, and the
 * archive is finished only by the close. The destructor closes whatever is still open on either
 * side.
 */
#include "core/utils/ZipArchive.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include <unzip.h>
#include <zip.h>

#include "core/utils/Files.h"
#include "core/utils/Text.h"
#include "engine/base/Log.h"

namespace {

constexpr size_t kChunk = 4096;

// Whether an entry name stays inside the folder it is extracted to.
bool isContained(const std::string& name)
{
    // Refusing the empty name also lets the extraction call back() on any name that passed.
    if (name.empty() || name.front() == '/') return false;
    std::vector<std::string> parts;
    utils::split(name, '/', parts);
    // Whole parts are compared: "a/../b" holds the part ".." and fails, while "a..b/c" passes.
    // Only '/' separates parts, so backslashes must be turned into slashes before the call.
    return std::none_of(parts.begin(), parts.end(), [](const auto& part) { return part == ".."; });
}

// Appends the whole file to out. An empty file succeeds with nothing added; after a read error,
// out keeps what came before it.
bool readFile(const std::string& path, std::vector<unsigned char>& out)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    unsigned char chunk[kChunk];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        out.insert(out.end(), chunk, chunk + got);
    // fread answers 0 at the end of the file and on an error alike, so the stream is asked which
    // it was before it is closed.
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

} // namespace

CZipArchive::~CZipArchive()
{
    closeZipFile2();
    unzipCloseFile();
}

bool CZipArchive::unzipOpenFile(const std::string& path, const std::string& password)
{
    // Closing clears the stored password, so this must come before the new one is kept.
    unzipCloseFile();
    unzip_ = unzOpen64(path.c_str());
    if (!unzip_) return false;
    password_ = password;
    unz_global_info64 info{};
    if (unzGetGlobalInfo64(unzip_, &info) == UNZ_OK) {
        std::printf("%ld entries in the zip file\n", static_cast<long>(info.number_entry));
    }
    return true;
}

// Answers false so that each failing step can report and return in one statement; without a
// listener it only returns.
bool CZipArchive::fail(const char* message)
{
    if (listener_) listener_->unzipFail(message);
    return false;
}

// After a failure the archive stays open until unzipCloseFile, the next opening or the destructor,
// and files already unpacked stay on disk.
bool CZipArchive::unzipFileTo(const std::string& destination, bool overwrite,
                              CUnzipListener* listener)
{
    listener_ = listener;
    if (!unzip_) return fail("unzGoToFirstFile -> Failed");
    if (unzGoToFirstFile(unzip_) != UNZ_OK) return fail("unzGoToFirstFile -> Failed");
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(unzip_, &global) != UNZ_OK) return fail("unzGetGlobalInfo -> Failed");
    const int total = static_cast<int>(global.number_entry);

    std::string folder = destination;
    // "packs" becomes "packs/", so that the entry name can simply be appended; an empty
    // destination leaves the names relative to the working directory.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += "/";
    int handled = 0;
    for (int index = 0; index < total; ++index) {
        const int opened = password_.empty()
                               ? unzOpenCurrentFile(unzip_)
                               : unzOpenCurrentFilePassword(unzip_, password_.c_str());
        if (opened != UNZ_OK) return fail("unzOpenCurrentFile -> Error occurs");

        char rawName[1024];
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(unzip_, &info, rawName, sizeof rawName, nullptr, 0, nullptr,
                                    0) != UNZ_OK) {
            unzCloseCurrentFile(unzip_);
            return fail("unzGetCurrentFileInfo -> Error occurs while getting file info");
        }
        std::string name = rawName;
        // Must run before the containment check, which splits on '/' alone. It also lets a folder
        // entry written as "art\" be recognised by its last character.
        std::replace(name.begin(), name.end(), '\\', '/');
        if (!isContained(name)) {
            unzCloseCurrentFile(unzip_);
            return fail("unzip -> Entry name leaves the destination folder");
        }
        const std::string target = folder + name;
        std::printf("unzip entire: %s\n", target.c_str());

        bool counted = true;
        if (name.back() == '/') {
            utils::mkpath(target, 0777);
        } else {
            // An archive need not list a folder before the files in it, so the parent is made
            // here: "packs/art/a.png" gives "packs/art".
            utils::mkpath(target.substr(0, target.rfind('/')), 0777);
            counted = overwrite;
            if (overwrite) {
                std::FILE* out = std::fopen(target.c_str(), "wb");
                if (!out) {
                    unzCloseCurrentFile(unzip_);
                    return fail("unzip -> Failed to open the target file");
                }
                unsigned char chunk[kChunk];
                int got = 0;
                bool written = true;
                // A failed write does not end the loop: the entry is still read through, and
                // written stays false from then on.
                while ((got = unzReadCurrentFile(unzip_, chunk, sizeof chunk)) > 0) {
                    written =
                        written && std::fwrite(chunk, 1, got, out) == static_cast<size_t>(got);
                }
                // fclose stands first so that the file is closed even after a failed write. It
                // also flushes, so a full disk may show only here.
                written = std::fclose(out) == 0 && written;
                if (got < 0) {
                    unzCloseCurrentFile(unzip_);
                    return fail("unzReadCurrentFile -> Failed to reading zip file");
                }
                if (!written) {
                    unzCloseCurrentFile(unzip_);
                    return fail("unzip -> Failed to write the target file");
                }
            }
        }
        // Closing the entry checks what was read against its CRC.
        if (unzCloseCurrentFile(unzip_) != UNZ_OK && counted) {
            // An entry passed over because overwrite is off had none of its data read, so its
            // closing result does not fail the run.
            return fail("unzCloseCurrentFile -> Checksum error");
        }
        if (counted) {
            ++handled;
            if (listener_) listener_->progress(handled, total);
        }
        // minizip reports the end of the list as an error, so no step is taken after the last
        // entry.
        if (index + 1 < total && unzGoToNextFile(unzip_) != UNZ_OK) {
            return fail("unzGoToNextFile -> Failed");
        }
    }
    unzipCloseFile();
    if (listener_) listener_->unzipEndSuccess();
    return true;
}

// False means either that nothing was open or that closing failed; in both cases no handle and no
// password remain.
bool CZipArchive::unzipCloseFile()
{
    password_.clear();
    if (!unzip_) return false;
    const bool closed = unzClose(unzip_) == UNZ_OK;
    unzip_ = nullptr;
    return closed;
}

bool CZipArchive::createZipFile2(const std::string& path, const std::string& password)
{
    closeZipFile2();
    // The system's zip library is built without the password scheme: it would mark entries as
    // encrypted and store them in the clear.
    if (!password.empty()) {
        engine::log("[CZipArchive] password-protected archives are not supported\n");
        return false;
    }
    zip_ = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    return zip_ != nullptr;
}

bool CZipArchive::addFileToZip(const std::string& sourceFile, const std::string& nameInArchive)
{
    if (!zip_) return false;
    std::vector<unsigned char> bytes;
    // The source is read in full before the entry is opened, so an unreadable file leaves no empty
    // entry in the archive.
    if (!readFile(sourceFile, bytes)) return false;

    zip_fileinfo info{};
    const std::time_t now = std::time(nullptr);
    if (const std::tm* local = std::localtime(&now)) {
        // Both structures count months from 0, but tm counts years from 1900: 124 becomes 2024.
        info.tmz_date = {
            static_cast<uInt>(local->tm_sec),  static_cast<uInt>(local->tm_min),
            static_cast<uInt>(local->tm_hour), static_cast<uInt>(local->tm_mday),
            static_cast<uInt>(local->tm_mon),  static_cast<uInt>(local->tm_year + 1900)};
    }
    if (zipOpenNewFileInZip(zip_, nameInArchive.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                            Z_DEFLATED, Z_DEFAULT_COMPRESSION) != ZIP_OK) {
        return false;
    }
    // An empty source still becomes an entry; the write is skipped because an empty vector's
    // data() may be null.
    const bool written =
        bytes.empty() ||
        zipWriteInFileInZip(zip_, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
    // The entry is closed first, whatever the write gave, so that it does not stay open in the
    // archive.
    return zipCloseFileInZip(zip_) == ZIP_OK && written;
}

bool CZipArchive::closeZipFile2()
{
    password_.clear();
    if (!zip_) return false;
    // Closing writes the archive's central directory, without which readers cannot list the
    // entries.
    const bool closed = zipClose(zip_, nullptr) == ZIP_OK;
    zip_ = nullptr;
    return closed;
}
