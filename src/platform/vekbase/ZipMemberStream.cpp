/*
 * Reads one member of an open archive through libzip, block by block into a single buffer, and
 * adds up the bytes as they come out. Passing the limit and a failed read both end in EZipError,
 * and a flag set before the throw lets the caller tell them apart.
 */
#include "platform/vekbase/ZipMemberStream.h"

#include <fmt/format.h>
#include <zip.h>

#include "platform/vekbase/ByteSizeText.h"
#include "platform/vekbase/EZipError.h"

namespace pm {

namespace {
constexpr size_t kZipStreamBlock = 64 * 1024;
}  // namespace

ZipMemberStream::ZipMemberStream(zip* archive, const std::filesystem::path& file, std::string_view name, uint64_t limit)
    : file_(file), name_(name), limit_(limit), block_(std::make_unique<char[]>(kZipStreamBlock)) {
    // zip_fopen needs a terminated string, which a string_view does not promise, hence the copy in
    // `name_`.
    member_ = zip_fopen(archive, name_.c_str(), 0);
    if (member_ == nullptr)
        throw EZipError(fmt::format("O arquivo \"{}\" não foi encontrado no pacote ZIP {}: {}", name_, file_.string(),
                                    zip_strerror(archive)));
}

ZipMemberStream::~ZipMemberStream() {
    if (member_ != nullptr) zip_fclose(member_);
}

std::string ZipMemberStream::OverLimitReason(uint64_t limit) {
    return fmt::format("o tamanho passa do limite de {} por arquivo extraído", ByteSizeText(limit));
}

std::string_view ZipMemberStream::NextBlock() {
    const zip_int64_t got = zip_fread(member_, block_.get(), kZipStreamBlock);
    if (got < 0)
        throw EZipError(fmt::format("O arquivo \"{}\" do pacote ZIP {} está danificado: {}", name_, file_.string(),
                                    zip_file_strerror(member_)));
    read_ += static_cast<uint64_t>(got);
    // Exactly `limit` bytes are still accepted. With a limit of 100000, a first block of 65536
    // passes, and a second of 34465 makes 100001 and throws before that block is handed out.
    if (read_ > limit_) {
        overLimit_ = true;
        throw EZipError(fmt::format("O arquivo \"{}\" do pacote ZIP {} não foi lido: {}.", name_, file_.string(),
                                    OverLimitReason(limit_)));
    }
    // The view points into `block_`, which the next call overwrites; a read of 0 bytes gives the
    // empty view that marks the end.
    return {block_.get(), static_cast<size_t>(got)};
}

}  // namespace pm
