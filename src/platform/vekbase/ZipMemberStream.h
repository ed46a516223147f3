#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct zip;
struct zip_file;

namespace pm {

// One member of a ZIP archive read in blocks, for a reader that walks a part larger than it wants
// to hold (a sheet of a workbook). The bytes really inflated are counted as they are: past `limit`
// the read throws EZipError, so a member that lies about its size stops at the limit. Opened by
// ZipArchive::OpenMember; valid while its archive is.
class ZipMemberStream {
public:
    ZipMemberStream(zip* archive, const std::filesystem::path& file, std::string_view name, uint64_t limit);
    ~ZipMemberStream();
    ZipMemberStream(const ZipMemberStream&) = delete;
    ZipMemberStream& operator=(const ZipMemberStream&) = delete;

    // The next block of the member's content; empty at its end. Throws EZipError when the member is
    // damaged or passes the limit.
    std::string_view NextBlock();
    // Bytes given so far.
    uint64_t Read() const { return read_; }
    // Why a member past `limit` was not read, in the user's words.
    static std::string OverLimitReason(uint64_t limit);
    // Whether the last throw was the limit passed (else the member is damaged).
    bool OverLimit() const { return overLimit_; }

private:
    std::filesystem::path file_;
    std::string name_;
    uint64_t limit_;
    zip_file* member_ = nullptr;
    std::unique_ptr<char[]> block_;
    uint64_t read_ = 0;
    bool overLimit_ = false;
};

}  // namespace pm
