/*
 * Opens a ZIP archive read-only through libzip, lists its members by mask, and hands out their
 * content in memory, as a stream, or as files in a folder. ReadMember and Extract both pull their
 * bytes through ReadBlocks, which drives a ZipMemberStream and turns a passed limit into
 * LimitPassed, so that each of them decides what that means. Extract works in two passes: it first
 * judges names and declared sizes, then writes while counting the bytes really read.
 */
#include "platform/vekbase/ZipArchive.h"

#include <fmt/format.h>
#include <zip.h>

#include <cstdio>
#include <memory>

#include "platform/core/Texts.h"
#include "platform/core/WholeFile.h"
#include "platform/vekbase/ByteSizeText.h"
#include "platform/vekbase/EZipError.h"
#include "platform/vekbase/FileMask.h"
#include "platform/vekbase/ZipMemberStream.h"

namespace pm {

namespace {

// A failed zip_open gives no archive to ask for the message, only a code. The text belongs to the
// zip_error_t, so it is copied before zip_error_fini releases it.
std::string LibzipError(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Raised inside a write when the bytes really read pass a limit the header did not reveal.
struct LimitPassed {};

}  // namespace

ZipArchive::ZipArchive(const std::filesystem::path& file) : file_(file) {
    int code = 0;
    // ZIP_CHECKCONS makes libzip run stricter consistency checks, and an archive that fails them
    // does not open.
    archive_ = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (archive_ == nullptr)
        throw EZipError(fmt::format("Não foi possível abrir o pacote ZIP {}: {}", file.string(), LibzipError(code)));
}

ZipArchive::~ZipArchive() {
    if (archive_ != nullptr) zip_discard(archive_);
}

std::vector<ZipMember> ZipArchive::Members(std::string_view mask) const {
    std::vector<ZipMember> members;
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &st) != 0 || (st.valid & ZIP_STAT_NAME) == 0)
            throw EZipError(fmt::format("O pacote ZIP {} está danificado: {}", file_.string(), zip_strerror(archive_)));
        if (!MatchesFileMask(st.name, mask)) continue;
        // A member without a recorded size counts as 0 and so passes the declared checks of
        // Extract; the count kept while reading still bounds it.
        members.push_back({st.name, (st.valid & ZIP_STAT_SIZE) != 0 ? static_cast<uint64_t>(st.size) : 0});
    }
    return members;
}

namespace {

// Streams one member to `sink` in blocks, stopping with LimitPassed past `limit` bytes.
template <typename Sink>
uint64_t ReadBlocks(zip* archive, const std::filesystem::path& file, std::string_view name, uint64_t limit, Sink&& sink) {
    ZipMemberStream member(archive, file, name, limit);
    try {
        // Each block is a view into the stream's own buffer, so the sink must use it up before the
        // next NextBlock.
        for (std::string_view block = member.NextBlock(); !block.empty(); block = member.NextBlock())
            sink(block.data(), block.size());
    } catch (const EZipError&) {
        // NextBlock throws EZipError both for damage and for a passed limit; the flag tells them
        // apart, and damage goes on unchanged.
        if (member.OverLimit()) throw LimitPassed{};
        throw;
    }
    return member.Read();
}

std::string OverLimit(uint64_t limit) {
    return ZipMemberStream::OverLimitReason(limit);
}

}  // namespace

std::string ZipArchive::ReadMember(std::string_view name, uint64_t limit) const {
    std::string content;
    try {
        ReadBlocks(archive_, file_, name, limit, [&](const char* data, size_t size) { content.append(data, size); });
    } catch (const LimitPassed&) {
        throw EZipError(fmt::format("O arquivo \"{}\" do pacote ZIP {} não foi lido: {}.", name, file_.string(), OverLimit(limit)));
    }
    return content;
}

std::unique_ptr<ZipMemberStream> ZipArchive::OpenMember(std::string_view name, uint64_t limit) const {
    return std::make_unique<ZipMemberStream>(archive_, file_, name, limit);
}

std::optional<std::string> ZipArchive::UnsafeMemberName(std::string_view name) {
    // The order of the tests picks the reason: "/a" is an absolute path, "a/../b" points outside,
    // "a/b" carries a folder and "C:a" a drive. Without a separator, ".." inside a name is
    // harmless, so "a..b" is accepted. The empty name must go first, as front() needs a character.
    if (name.empty()) return "o nome está vazio";
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
        if (name.front() == '/' || name.front() == '\\') return "o nome é um caminho absoluto";
        if (name.find("..") != std::string_view::npos) return "o nome aponta para fora da pasta (\"..\")";
        return "o nome traz uma pasta";
    }
    if (name.find(':') != std::string_view::npos) return "o nome traz uma unidade de disco";
    if (name == "." || name == "..") return "o nome aponta para fora da pasta (\"..\")";
    if (HasControlCharacters(name)) return "o nome traz caracteres de controle";
    return std::nullopt;
}

ZipExtraction ZipArchive::Extract(std::string_view mask, const std::filesystem::path& folder, const ZipLimits& limits) const {
    if (!std::filesystem::is_directory(folder))
        throw EZipError(fmt::format("A pasta {} para extrair o pacote ZIP {} não existe", folder.string(), file_.string()));
    ZipExtraction result;
    // The members to write, and what they declare: an archive that declares more than its limit
    // is refused before a byte of it is written.
    std::vector<ZipMember> members;
    uint64_t declared = 0;
    for (ZipMember& member : Members(mask)) {
        if (auto unsafe = UnsafeMemberName(member.name)) {
            result.refused.push_back({member.name, *unsafe});
        } else if (member.size > limits.memberBytes) {
            result.refused.push_back({member.name, OverLimit(limits.memberBytes), true});
        } else if (member.size > limits.archiveBytes - declared) {
            result.overArchiveLimit = true;
        } else {
            // `declared` never exceeds `archiveBytes`, so the subtraction above cannot wrap. With
            // a limit of 100 and sizes 60, 50 and 30, the 60 leaves room for 40, the 50 sets the
            // flag, and the 30 still fits but is not written either. Refused members take no room.
            declared += member.size;
            members.push_back(std::move(member));
        }
    }
    if (result.overArchiveLimit) return result;

    // The files written so far: whatever ends the extraction before its last member removes them.
    struct Written {
        std::vector<std::filesystem::path> files;
        // The error_code overload keeps remove from throwing, since this may run while another
        // exception unwinds.
        ~Written() {
            std::error_code ignored;
            for (const auto& f : files) std::filesystem::remove(f, ignored);
        }
    } done;
    uint64_t written = 0;
    for (const ZipMember& member : members) {
        const std::filesystem::path target = folder / std::filesystem::u8path(member.name);
        // The archive's limit is checked on the bytes really read, block by block, before each
        // block is written: the folder never holds more than `archiveBytes` of it.
        const uint64_t room = limits.archiveBytes - written;
        // A member gets the smaller of its own limit and the room left, so `written` cannot pass
        // `archiveBytes` and `room` cannot wrap.
        const uint64_t limit = std::min(limits.memberBytes, room);
        uint64_t size = 0;
        try {
            WriteWholeFile(target, [&](const std::filesystem::path& partial) {
                std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(partial.c_str(), "wb"), &std::fclose);
                if (!out) throw EZipError(fmt::format("Não foi possível gravar {}", partial.string()));
                size = ReadBlocks(archive_, file_, member.name, limit, [&](const char* data, size_t n) {
                    if (std::fwrite(data, 1, n, out.get()) != n)
                        throw EZipError(fmt::format("Não foi possível gravar {}", target.string()));
                });
                // Buffered bytes may reach the disk only at the close, so its result is checked.
                // release() keeps the unique_ptr from closing the file a second time; when a throw
                // comes earlier, the unique_ptr closes it.
                if (std::fclose(out.release()) != 0)
                    throw EZipError(fmt::format("Não foi possível gravar {}", target.string()));
            });
        } catch (const EZipError&) {
            // Handlers are tried in order: without this one, the next would catch an EZipError too
            // and rebuild it.
            throw;
        } catch (const Error& e) {
            // A damaged member or a failed write, reported with the final file's name.
            throw EZipError(e.what());
        } catch (const LimitPassed&) {
            // Tells which limit stopped the member. With `memberBytes` 50 and `archiveBytes` 100,
            // after 70 written the room is 30, so the archive is over its limit and `done` removes
            // the earlier files; after 20 written the room is 80, so only this member is refused
            // and the loop goes on.
            if (room <= limits.memberBytes) {
                result.overArchiveLimit = true;
                return result;
            }
            result.refused.push_back({member.name, OverLimit(limits.memberBytes), true});
            continue;
        }
        // Reached only once the member is written whole, so a refused one uses up no room and is
        // not listed.
        written += size;
        done.files.push_back(target);
    }
    result.files = std::move(done.files);
    // A moved-from vector has no promised content; clearing it makes sure the destructor of `done`
    // removes none of the files just handed over.
    done.files.clear();
    return result;
}

}  // namespace pm
