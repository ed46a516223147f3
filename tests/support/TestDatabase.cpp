#include "support/TestDatabase.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <firebird/Interface.h>

#include <cstdlib>
#include <mutex>

#include "platform/core/Error.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbRows.h"
#include "platform/db/DbContext.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/MigrationScript.h"
#include "platform/db/Migrator.h"
#include "platform/db/ReferenceData.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/db/Transaction.h"

namespace pm::test {

namespace fs = std::filesystem;

namespace {

// The templates belong to one build: a build of other migrations beside it (another checkout on the
// same machine) removes the templates it no longer needs, so it must never share their folder.
fs::path TemplateFolder() {
    if (const char* binary = std::getenv("PM_BINARY_DIR"); binary && *binary) return fs::path(binary) / "test-db";
    std::error_code error;
    for (fs::path folder = fs::read_symlink("/proc/self/exe", error).parent_path(); !error && folder.has_relative_path();
         folder = folder.parent_path()) {
        if (fs::exists(folder / "CMakeCache.txt")) return folder / "test-db";
    }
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

// The file name of a template: its kind and the fingerprint of what it holds.
std::string TemplateName(bool seeded) {
    const std::string migrations = EmbeddedMigrationsChecksum();
    if (!seeded) return "template-" + migrations + ".fdb";
    MigrationScript all;
    all.text = migrations + '\n';
    for (const auto& script : EmbeddedSeed()) all.text += script.fileName + '\n' + script.text + '\n';
    return "seeded-" + all.Checksum() + ".fdb";
}

// A test's database goes with the test: forced writes (a sync of the disk for every page the engine
// writes) would only make the tests wait on a disk shared by every process of the run. Called on a
// database no one else has open; the copies of a template keep its setting.
void WriteWithoutSync(const std::string& file) {
    Firebird::IMaster* master = Firebird::fb_get_master_interface();
    Firebird::ThrowStatusWrapper status(master->getStatus());
    Firebird::IXpbBuilder* dpb = nullptr;
    try {
        dpb = master->getUtilInterface()->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
        dpb->insertInt(&status, isc_dpb_force_write, 0);
        Firebird::IAttachment* attachment = master->getDispatcher()->attachDatabase(
            &status, file.c_str(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
        attachment->detach(&status);
    } catch (const Firebird::FbException& exception) {
        char text[1024];
        master->getUtilInterface()->formatStatus(text, sizeof text, exception.getStatus());
        if (dpb) dpb->dispose();
        status.dispose();
        throw Error("não foi possível desligar a gravação forçada de " + file + ": " + text);
    }
    dpb->dispose();
    status.dispose();
}

// Called under the exclusive lock; the seeded template starts from a copy of the migrated one.
void BuildTemplate(const fs::path& folder, bool seeded) {
    const std::string name = TemplateName(seeded);
    const fs::path target = folder / name;
    const fs::path building = folder / (target.stem().string() + ".building");
    fs::remove(building);
    {
        ConnectionSettings settings;
        settings.database = building.string();
        if (seeded) {
            fs::copy_file(folder / TemplateName(false), building);
            Attachment attachment = Attachment::Open(settings);
            LoadReferenceData(attachment, EmbeddedSeed());
        } else {
            Attachment::Create(settings).Detach();
            WriteWithoutSync(settings.database);
            Attachment attachment = Attachment::Open(settings);
            Migrator(attachment, EmbeddedMigrations()).Upgrade();
        }
    }
    fs::rename(building, target);  // whole or absent: a reader never sees a half-built template
    // Templates of the same kind built from older files are of no more use.
    const std::string kind = name.substr(0, name.find('-') + 1);
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string other = entry.path().filename().string();
        if (other != name && other.starts_with(kind) && other.ends_with(".fdb")) fs::remove(entry.path());
    }
}

}  // namespace

fs::path TemplateDatabase(bool seeded) {
    static std::mutex mutex;
    static fs::path built[2];
    std::lock_guard guard(mutex);
    fs::path& known = built[seeded ? 1 : 0];
    if (!known.empty() && fs::exists(known)) return known;
    fs::path folder = TemplateFolder();
    fs::create_directories(folder);
    fs::path target = folder / TemplateName(seeded);
    if (!fs::exists(target)) {
        FolderLock lock(folder / "template.lock", LOCK_EX);
        if (seeded && !fs::exists(folder / TemplateName(false))) BuildTemplate(folder, false);
        if (!fs::exists(target)) BuildTemplate(folder, seeded);
    }
    known = target;
    return known;
}

fs::path MakeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "pm-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw Error("não foi possível criar uma pasta temporária");
    return pattern;
}

TestDatabase::TestDatabase(Content content) : folder_(MakeTempFolder()), path_((folder_ / "test.fdb").string()) {
    if (content != Content::Empty) {
        fs::path source = TemplateDatabase(content == Content::Seeded);
        FolderLock lock(source.parent_path() / "template.lock", LOCK_SH);
        fs::copy_file(source, path_);
    } else {
        Attachment::Create(Settings()).Detach();
        WriteWithoutSync(path_);
    }
}

TestDatabase::TestDatabase(const fs::path& copyOf) : folder_(MakeTempFolder()), path_((folder_ / "test.fdb").string()) {
    fs::copy_file(copyOf, path_);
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
