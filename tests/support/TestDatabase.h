#pragma once
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/db/ConnectionSettings.h"
#include "platform/db/DbValue.h"

namespace pm {
class DbContext;
}

namespace pm::test {

// The database every test starts from: all migrations of the build applied and, when `seeded`, the
// reference data of db/seed loaded too. Built once under $PM_BINARY_DIR/test-db (the temp folder
// when unset), named after the fingerprint of the migrations (and of the seed) so that a changed
// file builds a new one; parallel test processes build it once under a file lock.
std::filesystem::path TemplateDatabase(bool seeded = false);

// A new empty folder under the temp folder, for one test's files.
std::filesystem::path MakeTempFolder();

// A database file of one test in a folder of its own; both are deleted with the object.
class TestDatabase {
public:
    enum class Content {
        Migrated,  // a copy of the template
        Seeded,    // a copy of the template with the reference data of db/seed
        Empty,     // a new database without any migration
    };

    explicit TestDatabase(Content content = Content::Migrated);
    // A copy of a database file another program made (the built binary), for the test to work on.
    explicit TestDatabase(const std::filesystem::path& copyOf);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& Path() const { return path_; }
    const std::filesystem::path& Folder() const { return folder_; }
    ConnectionSettings Settings(int lockTimeoutSeconds = ConnectionSettings::kDefaultLockTimeoutSeconds) const;

    // The test's connection, opened on first use.
    DbContext& Context();
    void CloseContext();

    // Runs statements of the test's own (a fixture table) and commits them.
    void Execute(std::string_view sql, const DbParams& params = {});
    // Inserts one committed fixture row: Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 1}, {"BDDESCMEN", "Aviso"}}).
    void Insert(std::string_view table, std::initializer_list<std::pair<std::string_view, DbValue>> columns);
    // The one value of a select, read in a transaction of its own.
    DbValue QueryValue(std::string_view sql, const DbParams& params = {});

private:
    std::filesystem::path folder_;
    std::string path_;
    std::unique_ptr<DbContext> context_;
};

}  // namespace pm::test
