#include "support/TestDatabase.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "platform/core/Errors.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbColumn.h"
#include "platform/db/DbContext.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/Migrator.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/db/Transaction.h"

namespace pm::test {

namespace fs = std::filesystem;

namespace {

fs::path TemplateFolder() {
    if (const char* binary = std::getenv("PM_BINARY_DIR"); binary && *binary) return fs::path(binary) / "test-db";
    return fs::temp_directory_path() / ("paymodule-test-db-" + std::to_string(getuid()));
}

// flock on a file of the template folder: shared to copy the template, exclusive to build it.
class FolderLock {
public:
    FolderLock(const fs::path& file, int operation) : fd_(open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ < 0 || flock(fd_, operation) != 0) throw Error("não foi possível travar " + file.string());
    }
    ~FolderLock() {
        flock(fd_, LOCK_UN);
        close(fd_);
    }

private:
    int fd_;
};

void BuildTemplate(const fs::path& folder, const fs::path& target) {
    fs::path building = folder / (target.stem().string() + ".building");
    fs::remove(building);
    {
        ConnectionSettings settings;
        settings.database = building.string();
        Attachment attachment = Attachment::Create(settings);
        Migrator(attachment, EmbeddedMigrations()).Upgrade();
    }
    fs::rename(building, target);  // whole or absent: a reader never sees a half-built template
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path() != target && name.starts_with("template-") && name.ends_with(".fdb")) fs::remove(entry.path());
    }
}

}  // namespace

fs::path TemplateDatabase() {
    static std::mutex mutex;
    static fs::path built;
    std::lock_guard guard(mutex);
    if (!built.empty() && fs::exists(built)) return built;
    fs::path folder = TemplateFolder();
    fs::create_directories(folder);
    fs::path target = folder / ("template-" + EmbeddedMigrationsChecksum() + ".fdb");
    if (!fs::exists(target)) {
        FolderLock lock(folder / "template.lock", LOCK_EX);
        if (!fs::exists(target)) BuildTemplate(folder, target);
    }
    built = target;
    return built;
}

fs::path MakeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "pm-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw Error("não foi possível criar uma pasta temporária");
    return pattern;
}

TestDatabase::TestDatabase(Content content) : folder_(MakeTempFolder()), path_((folder_ / "test.fdb").string()) {
    if (content == Content::Migrated) {
        fs::path source = TemplateDatabase();
        FolderLock lock(source.parent_path() / "template.lock", LOCK_SH);
        fs::copy_file(source, path_);
    } else {
        Attachment::Create(Settings());
    }
}

TestDatabase::~TestDatabase() {
    context_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

ConnectionSettings TestDatabase::Settings(int lockTimeoutSeconds) const {
    ConnectionSettings settings;
    settings.database = path_;
    settings.lockTimeoutSeconds = lockTimeoutSeconds;
    return settings;
}

DbContext& TestDatabase::Context() {
    if (!context_) context_ = std::make_unique<DbContext>(Settings());
    return *context_;
}

void TestDatabase::CloseContext() { context_.reset(); }

void TestDatabase::Execute(std::string_view sql, const DbParams& params) {
    Transaction transaction(Context().Connection(), Context().WriteOptions());
    transaction.Execute(sql, params);
    transaction.Commit();
    Context().Schema().Clear();
}

void TestDatabase::Insert(std::string_view table, std::initializer_list<std::pair<std::string_view, DbValue>> columns) {
    std::string names;
    std::string marks;
    DbParams values;
    for (const auto& [column, value] : columns) {
        names += (names.empty() ? "" : ", ") + std::string(CheckedIdentifier(column));
        marks += marks.empty() ? "?" : ", ?";
        values.push_back(value);
    }
    Execute("insert into " + std::string(CheckedIdentifier(table)) + " (" + names + ") values (" + marks + ")", values);
}

DbValue TestDatabase::QueryValue(std::string_view sql, const DbParams& params) {
    Transaction transaction(Context().Connection(), DbContext::ReadOptions());
    DbRows rows = transaction.Query(sql, params);
    transaction.Commit();
    if (rows.rows.size() != 1 || rows.columns.size() != 1)
        throw Error("a consulta do teste deveria dar um só valor: " + std::string(sql));
    return rows.rows[0][0];
}

}  // namespace pm::test
