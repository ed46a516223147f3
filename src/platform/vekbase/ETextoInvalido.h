#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/Error.h"

namespace pm {

// A text file that cannot be read as text: empty, binary, in an encoding the module does not
// read, cut inside a quoted field, a line of a fixed-width file of the wrong width. The message is
// "O arquivo <file> <motivo>"; `Motivo()` alone lets an import name the file in its own words
// (its bare name) and `Linha()` is the line the fault is on (0: the file as a whole).
class ETextoInvalido : public Error {
public:
    ETextoInvalido(const std::filesystem::path& file, uint64_t linha, std::string motivo)
        : Error("O arquivo " + file.string() + " " + motivo), file_(file), linha_(linha), motivo_(std::move(motivo)) {}

    const std::filesystem::path& File() const { return file_; }
    uint64_t Linha() const { return linha_; }
    const std::string& Motivo() const { return motivo_; }

private:
    std::filesystem::path file_;
    uint64_t linha_;
    std::string motivo_;
};

}  // namespace pm
