#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/db/MigrationScript.h"

namespace pm {

// The files of db/migrations as they were at build time, in version order: the program carries its
// schema and needs no source tree to create or upgrade a database.
const std::vector<MigrationScript>& EmbeddedMigrations();
// A fingerprint of all of them (names and texts), hex; it changes whenever any file changes.
std::string EmbeddedMigrationsChecksum();
// The reference data of db/seed (statutory tables shipped with the module), in name order.
const std::vector<MigrationScript>& EmbeddedSeed();

namespace detail {
struct EmbeddedFile {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};
// Written by EmbedMigrations.cmake at build time.
extern const EmbeddedFile kEmbeddedMigrationFiles[];
extern const std::size_t kEmbeddedMigrationFilesCount;
extern const EmbeddedFile kEmbeddedSeedFiles[];
extern const std::size_t kEmbeddedSeedFilesCount;
}  // namespace detail

}  // namespace pm
