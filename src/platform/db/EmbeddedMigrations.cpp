/*
 * Turns the file tables linked into the program into MigrationScript lists, one for the schema and
 * one for the seed data. Each list is built on first use and then shared by every caller by
 * reference; the checksum is computed from the schema list alone, afresh on each call.
 */
#include "platform/db/EmbeddedMigrations.h"

namespace pm {

namespace {

std::vector<MigrationScript> Scripts(const detail::EmbeddedFile* files, std::size_t count) {
    std::vector<MigrationScript> result;
    for (std::size_t i = 0; i < count; ++i) {
        // The size is passed explicitly, so the bytes need no terminator and may contain zeros.
        const auto& file = files[i];
        result.push_back(MigrationScript::FromFile(file.name, std::string(reinterpret_cast<const char*>(file.data), file.size)));
    }
    return result;
}

}  // namespace

const std::vector<MigrationScript>& EmbeddedMigrations() {
    // Initialized once, even with concurrent callers. A bad file name makes FromFile throw, and
    // the next call tries again.
    static const std::vector<MigrationScript> scripts =
        Scripts(detail::kEmbeddedMigrationFiles, detail::kEmbeddedMigrationFilesCount);
    return scripts;
}

std::string EmbeddedMigrationsChecksum() {
    MigrationScript all;
    for (const auto& script : EmbeddedMigrations()) all.text += script.fileName + '\n' + script.text + '\n';
    return all.Checksum();
}

const std::vector<MigrationScript>& EmbeddedSeed() {
    static const std::vector<MigrationScript> scripts = Scripts(detail::kEmbeddedSeedFiles, detail::kEmbeddedSeedFilesCount);
    return scripts;
}

}  // namespace pm
