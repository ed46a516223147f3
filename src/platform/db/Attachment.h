#pragma once
#include <memory>
#include <string>

#include "platform/db/ConnectionSettings.h"

namespace Firebird {
class IAttachment;
}

namespace pm {

class StatementCache;

// One open connection to a database (one "workstation"). Move-only; detaches when destroyed.
class Attachment {
public:
    struct CreateOptions {
        int pageSize = 16384;  // 8192 or 16384
        // Off only while a file is built under a temporary name: it is synced whole before it takes its place.
        bool forcedWrites = true;
    };
    struct OpenOptions {
        // Every page is written through at commit from now on (the file was built without).
        bool turnOnForcedWrites = false;
        // Reading cleans up no old record versions: a session that only reads leaves the file as it was.
        bool noGarbageCollection = false;
    };

    // Opens an existing database. A missing, locked, read-only or foreign file, a refused login or an
    // unreachable server throws EConnectionError with a message that names the database.
    static Attachment Open(const ConnectionSettings& settings, const OpenOptions& options);
    static Attachment Open(const ConnectionSettings& settings) { return Open(settings, OpenOptions{}); }
    // Opens a database only to read it: a file that may not be written (read-only file or medium) is
    // read through a private copy, removed when detached.
    static Attachment OpenForReading(const ConnectionSettings& settings);
    // Creates a new database (UTF8 default character set, dialect 3) and opens it. An existing file
    // is never overwritten; the folders of a new embedded file are created, and removed again when
    // the engine refuses the file.
    static Attachment Create(const ConnectionSettings& settings, const CreateOptions& options);
    static Attachment Create(const ConnectionSettings& settings) { return Create(settings, CreateOptions{}); }

    Attachment(Attachment&& other) noexcept;
    Attachment& operator=(Attachment&& other) noexcept;
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;
    ~Attachment();

    void Detach();
    // Deletes the database and closes the connection.
    void Drop();
    bool IsOpen() const { return handle_ != nullptr; }
    const ConnectionSettings& Settings() const { return settings_; }
    Firebird::IAttachment* Handle() const;
    // The statements prepared on this connection, run again by their SQL text (Transaction::Query
    // and Execute); freed before the connection closes.
    StatementCache& Statements();

private:
    Attachment(ConnectionSettings settings, Firebird::IAttachment* handle);
    void RemovePrivateCopy();

    ConnectionSettings settings_;
    Firebird::IAttachment* handle_ = nullptr;
    std::string privateCopy_;  // the folder of the copy OpenForReading reads, when it made one
    std::unique_ptr<StatementCache> statements_;
};

}  // namespace pm
