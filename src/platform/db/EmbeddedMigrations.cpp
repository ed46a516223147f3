#include "platform/db/EmbeddedMigrations.h"

namespace pm {

const std::vector<MigrationScript>& EmbeddedMigrations() {
    static const std::vector<MigrationScript> scripts = [] {
        std::vector<MigrationScript> result;
        for (std::size_t i = 0; i < detail::kEmbeddedMigrationFileCount; ++i) {
            const auto& file = detail::kEmbeddedMigrationFiles[i];
            result.push_back(MigrationScript::FromFile(
                file.name, std::string(reinterpret_cast<const char*>(file.data), file.size)));
        }
        return result;
    }();
    return scripts;
}

std::string EmbeddedMigrationsChecksum() {
    MigrationScript all;
    for (const auto& script : EmbeddedMigrations()) all.text += script.fileName + '\n' + script.text + '\n';
    return all.Checksum();
}

}  // namespace pm
