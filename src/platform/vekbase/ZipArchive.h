#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace pm {

// Limits of what one extraction writes: a member larger than `memberBytes`, or one that would take
// the archive's total past `archiveBytes`, is refused (declared sizes are checked first, the bytes
// really written too, so an archive that lies about its sizes is caught as well).
struct ZipLimits {
    uint64_t memberBytes = 256ull << 20;
    uint64_t archiveBytes = 1ull << 30;
};

struct ZipMember {
    std::string name;  // as stored, folders included, UTF-8
    uint64_t size = 0; // uncompressed, as declared
};

// A member left in the archive, with the reason in the user's words.
struct ZipRefusal {
    std::string member;
    std::string reason;
};

struct ZipExtraction {
    std::vector<std::filesystem::path> files;  // written, in the archive's order
    std::vector<ZipRefusal> refused;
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

    // Writes every member matching `mask` into `folder` (which must exist); unsafe names and
    // members over the limits are refused by name instead. Throws EZipError when the archive is
    // damaged or a file cannot be written.
    ZipExtraction Extract(std::string_view mask, const std::filesystem::path& folder, const ZipLimits& limits = {}) const;

    // Why a member name may not be written into a folder, or nothing when it is a bare file name.
    static std::optional<std::string> UnsafeMemberName(std::string_view name);

private:
    std::filesystem::path file_;
    zip* archive_ = nullptr;
};

}  // namespace pm
