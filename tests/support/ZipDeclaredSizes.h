#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace pm::test {

// Rewrites the uncompressed size the members of a ZIP archive declare (every member, or only the
// one at `only`, in its local header and in the central directory alike, so the archive stays
// consistent) to `size`: an archive that lies about what it expands to, as a crafted one does. The
// content and its checksum are left as they were. Plain archives only (no ZIP64, no data
// descriptors), as libzip writes them.
inline void DeclareUncompressedSizes(const std::filesystem::path& zip, uint32_t size, int only = -1) {
    std::string bytes;
    {
        std::ifstream in(zip, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    auto u16 = [&](size_t at) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes.at(at))) |
                                       static_cast<uint32_t>(static_cast<uint8_t>(bytes.at(at + 1))) << 8; };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.at(at + static_cast<size_t>(i)) = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const size_t end = bytes.rfind(std::string("PK\x05\x06", 4));
    if (end == std::string::npos) throw std::runtime_error("not a ZIP archive: " + zip.string());
    const uint32_t entries = u16(end + 10);
    size_t central = u32(end + 16);
    for (uint32_t i = 0; i < entries; ++i) {
        if (u32(central) != 0x02014b50) throw std::runtime_error("central directory not understood: " + zip.string());
        const size_t local = u32(central + 42);
        if (u32(local) != 0x04034b50) throw std::runtime_error("local header not understood: " + zip.string());
        if (only < 0 || static_cast<uint32_t>(only) == i) {
            put32(central + 24, size);
            put32(local + 22, size);
        }
        central += 46 + u16(central + 28) + u16(central + 30) + u16(central + 32);
    }
    std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace pm::test
