#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace pm {

class ZipMemberStream;

// Limits of what one extraction writes, stated by each caller for what its archives really hold (a
// small archive may expand a thousandfold). A member larger than `memberBytes` is refused alone; an
// archive whose members would take more than `archiveBytes` is refused whole. Declared sizes are
// checked before anything is written and the bytes really written while they are written, so an
// archive that lies about its sizes is stopped at the limit, never past it.
struct ZipLimits {
    uint64_t memberBytes;
    uint64_t archiveBytes;
};

struct ZipMember {
    std::string name;  // as stored, folders included, UTF-8
    uint64_t size = 0; // uncompressed, as declared
};

// A member left in the archive, with the reason in the user's words.
struct ZipRefusal {
    std::string member;
    std::string reason;
    bool overMemberLimit = false;  // larger than `memberBytes` (declared, or found while written)
};

struct ZipExtraction {
    std::vector<std::filesystem::path> files;  // written, in the archive's order
    std::vector<ZipRefusal> refused;
    // The members to write would pass `archiveBytes`: none of them was left in the folder (`files`
    // is empty).
    bool overArchiveLimit = false;
};

// Read-only ZIP archive over libzip. Extraction only ever writes plain members (a bare file name:
// no folder part, no "..", no root or drive) straight into the folder given, each whole or not at
// all, replacing a file of the same name there.
class ZipArchive {
public:
    // Throws EZipError naming the file when it is missing or not a ZIP archive.
    explicit ZipArchive(const std::filesystem::path& file);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const std::filesystem::path& File() const { return file_; }

    // Members whose whole stored name matches `mask` (MatchesFileMask), in the archive's order.
    std::vector<ZipMember> Members(std::string_view mask = "*") const;

    // One member's content, for a caller that reads it in memory (a part of a workbook). Throws
    // EZipError when the member is missing, damaged or larger than `limit`.
    std::string ReadMember(std::string_view name, uint64_t limit) const;
    // The same member read in blocks, for a part too large to hold whole (see ZipMemberStream).
    // Throws EZipError when the member is missing.
    std::unique_ptr<ZipMemberStream> OpenMember(std::string_view name, uint64_t limit) const;

    // Writes every member matching `mask` into `folder` (which must exist), streamed in blocks;
    // unsafe names and members over `memberBytes` are refused by name instead, and an archive over
    // `archiveBytes` is refused whole (what it wrote removed, also an older file it had replaced).
    // Throws EZipError when the archive is damaged or a file cannot be written, leaving nothing of
    // the extraction in the folder.
    ZipExtraction Extract(std::string_view mask, const std::filesystem::path& folder, const ZipLimits& limits) const;

    // Why a member name may not be written into a folder, or nothing when it is a bare file name.
    static std::optional<std::string> UnsafeMemberName(std::string_view name);

private:
    std::filesystem::path file_;
    zip* archive_ = nullptr;
};

}  // namespace pm
