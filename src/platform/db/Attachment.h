#pragma once
#include <string>

#include "platform/db/ConnectionSettings.h"

namespace Firebird {
class IAttachment;
}

namespace pm {

// One open connection to a database (one "workstation"). Move-only; detaches when destroyed.
class Attachment {
public:
    struct CreateOptions {
        int pageSize = 16384;  // 8192 or 16384
    };

    // Opens an existing database. A missing, locked or foreign file, a refused login or an
    // unreachable server throws EConnectionError with a message that names the database.
    static Attachment Open(const ConnectionSettings& settings);
    // Creates a new database (UTF8 default character set, dialect 3) and opens it. An existing file
    // is never overwritten; the folders of a new embedded file are created.
    static Attachment Create(const ConnectionSettings& settings, CreateOptions options);
    static Attachment Create(const ConnectionSettings& settings) { return Create(settings, CreateOptions{}); }

    Attachment(Attachment&& other) noexcept;
    Attachment& operator=(Attachment&& other) noexcept;
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;
    ~Attachment();

    void Detach();
    bool IsOpen() const { return handle_ != nullptr; }
    const ConnectionSettings& Settings() const { return settings_; }
    Firebird::IAttachment* Handle() const;

private:
    Attachment(ConnectionSettings settings, Firebird::IAttachment* handle);

    ConnectionSettings settings_;
    Firebird::IAttachment* handle_ = nullptr;
};

}  // namespace pm
