#include "platform/db/Attachment.h"

#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/core/DevolveMemoriaAoFim.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/MadePaths.h"
#include "platform/db/EConnectionError.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/FirebirdApi.h"
#include "platform/db/ParameterBlock.h"
#include "platform/db/ReadScope.h"
#include "platform/db/Status.h"
#include "platform/db/StatementCache.h"

namespace pm {

namespace fs = std::filesystem;

namespace {

// A clear message for the failures a person can do something about; the engine's text otherwise.
[[noreturn]] void ThrowConnectionError(const ConnectionSettings& settings, const Firebird::FbException& exception,
                                       bool creating) {
    fb::EngineError error = fb::Describe(exception.getStatus());
    const std::string& name = settings.database;
    std::string message;
    auto operationIs = [&](const char* operation) {
        return !error.arguments.empty() && error.arguments.front() == operation;
    };
    if (error.Has(isc_no_priv) && operationIs("read-write"))
        message = "o arquivo do banco de dados " + name + " é somente leitura: ele não pode ser aberto para gravação";
    else if (error.Has(isc_bad_db_format) || (error.Has(isc_io_error) && operationIs("read") && !error.osError))
        message = name + " não é um banco de dados Firebird";
    else if (error.Has(isc_already_opened) || (error.Has(isc_io_error) && operationIs("lock")))
        message = "o banco de dados " + name + " está aberto por outro programa";
    else if (error.osError == ENOENT)
        message = creating ? "a pasta de " + name + " não existe" : "banco de dados não encontrado: " + name;
    else if (error.osError == EACCES || error.osError == EPERM || error.osError == EROFS)
        message = "sem permissão para " + std::string(creating ? "criar" : "abrir") + " o banco de dados " + name;
    else if (error.Has(isc_login))
        message = "usuário ou senha do banco de dados recusados para " + settings.Describe();
    else if (error.Has(isc_network_error) || error.Has(isc_net_connect_err))
        message = "servidor do banco de dados inacessível para " + name + ": " + EngineErrorMessage(error.codes, error.message);
    else
        message = "não foi possível " + std::string(creating ? "criar" : "abrir") + " o banco de dados " + name +
                  ": " + EngineErrorMessage(error.codes, error.message);
    throw EConnectionError(message, std::move(error.codes));
}

void AddLogin(fb::ParameterBlock& dpb, const ConnectionSettings& settings) {
    dpb.String(isc_dpb_user_name, settings.user.empty() ? "SYSDBA" : settings.user);
    if (!settings.password.empty()) dpb.String(isc_dpb_password, settings.password);
    dpb.String(isc_dpb_lc_ctype, "UTF8");
    // The file name is UTF-8 (a folder "joão"), not the engine's default character set.
    dpb.Tag(isc_dpb_utf8_filename);
}

// The client turns a UTF-8 file name into the "system" character set of the thread's locale, fixed at
// its first attachment: in the C locale of a program that never chose one, that is ASCII, and
// "joão/ção.fdb" cannot be named. Until then the calling thread reads UTF-8 for the system one.
class Utf8FileNames {
public:
    Utf8FileNames() {
        if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
        locale_t current = duplocale(uselocale(static_cast<locale_t>(nullptr)));
        utf8_ = current ? newlocale(LC_CTYPE_MASK, "C.UTF-8", current) : nullptr;
        if (!utf8_) {
            if (current) freelocale(current);
            return;
        }
        previous_ = uselocale(utf8_);
    }
    ~Utf8FileNames() {
        if (!utf8_) return;
        uselocale(previous_);
        freelocale(utf8_);
    }
    Utf8FileNames(const Utf8FileNames&) = delete;
    Utf8FileNames& operator=(const Utf8FileNames&) = delete;

private:
    locale_t utf8_ = nullptr;
    locale_t previous_ = nullptr;
};

// The client's dispatcher is a new object on every request: released whatever the request gives.
class Dispatcher {
public:
    Dispatcher() : provider_(fb::Master()->getDispatcher()) {}
    ~Dispatcher() { provider_->release(); }
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;
    Firebird::IProvider* operator->() const { return provider_; }

private:
    Firebird::IProvider* provider_;
};

}  // namespace

Attachment::Attachment(ConnectionSettings settings, Firebird::IAttachment* handle)
    : settings_(std::move(settings)), handle_(handle) {}

Attachment::Attachment(Attachment&& other) noexcept
    : settings_(std::move(other.settings_)),
      handle_(std::exchange(other.handle_, nullptr)),
      privateCopy_(std::exchange(other.privateCopy_, {})),
      statements_(std::move(other.statements_)) {}

Attachment& Attachment::operator=(Attachment&& other) noexcept {
    if (this != &other) {
        Detach();
        settings_ = std::move(other.settings_);
        handle_ = std::exchange(other.handle_, nullptr);
        privateCopy_ = std::exchange(other.privateCopy_, {});
        statements_ = std::move(other.statements_);
    }
    return *this;
}

Attachment::~Attachment() { Detach(); }

Attachment Attachment::Open(const ConnectionSettings& settings, const OpenOptions& options) {
    if (settings.database.empty()) throw EConnectionError("nenhum banco de dados informado");
    if (!settings.IsRemote()) {
        std::error_code error;
        auto status = fs::status(settings.database, error);
        if (status.type() == fs::file_type::not_found)
            throw EConnectionError("banco de dados não encontrado: " + settings.database);
        if (status.type() == fs::file_type::directory)
            throw EConnectionError(settings.database + " é uma pasta, não um banco de dados");
    }
    try {
        fb::Status status;
        fb::ParameterBlock dpb(Firebird::IXpbBuilder::DPB);
        AddLogin(dpb, settings);
        if (options.turnOnForcedWrites) dpb.Int(isc_dpb_force_write, 1);
        if (options.noGarbageCollection) dpb.Tag(isc_dpb_no_garbage_collect);
        Utf8FileNames utf8;
        Firebird::IAttachment* handle =
            Dispatcher()->attachDatabase(status.get(), settings.database.c_str(), dpb.Length(), dpb.Buffer());
        return Attachment(settings, handle);
    } catch (const Firebird::FbException& exception) {
        ThrowConnectionError(settings, exception, false);
    }
}

Attachment Attachment::OpenForReading(const ConnectionSettings& settings) {
    try {
        return Open(settings);
    } catch (const EConnectionError& e) {
        if (settings.IsRemote() || !e.HasEngineCode(isc_no_priv)) throw;
    }
    // The engine writes to every file it opens; a copy of its own lets it read one it may not write.
    std::string folder = (fs::temp_directory_path() / "paymodule-leitura-XXXXXX").string();
    if (!mkdtemp(folder.data())) throw EConnectionError("não foi possível criar uma pasta temporária para ler " + settings.database);
    ConnectionSettings copy = settings;
    copy.database = (fs::path(folder) / fs::path(settings.database).filename()).string();
    try {
        fs::copy_file(settings.database, copy.database);
        fs::permissions(copy.database, fs::perms::owner_read | fs::perms::owner_write);
        Attachment attachment = Open(copy);
        attachment.settings_ = settings;
        attachment.privateCopy_ = folder;
        return attachment;
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        throw;
    }
}

Attachment Attachment::Create(const ConnectionSettings& settings, const CreateOptions& options) {
    if (settings.database.empty()) throw EConnectionError("nenhum banco de dados informado");
    if (options.pageSize != 8192 && options.pageSize != 16384)
        throw Error("tamanho de página inválido: " + std::to_string(options.pageSize) + " (use 8192 ou 16384)");
    dbfile::MadePaths made;
    if (!settings.IsRemote()) {
        std::error_code error;
        if (fs::exists(settings.database, error))
            throw EConnectionError("o banco de dados " + settings.database + " já existe");
        made.MakeFolders(fs::path(settings.database).parent_path());
    }
    try {
        fb::Status status;
        fb::ParameterBlock dpb(Firebird::IXpbBuilder::DPB);
        AddLogin(dpb, settings);
        dpb.String(isc_dpb_set_db_charset, "UTF8");
        dpb.Int(isc_dpb_sql_dialect, 3);
        dpb.Int(isc_dpb_page_size, options.pageSize);
        dpb.Int(isc_dpb_force_write, options.forcedWrites ? 1 : 0);
        Utf8FileNames utf8;
        Firebird::IAttachment* handle =
            Dispatcher()->createDatabase(status.get(), settings.database.c_str(), dpb.Length(), dpb.Buffer());
        made.Keep();
        return Attachment(settings, handle);
    } catch (const Firebird::FbException& exception) {
        ThrowConnectionError(settings, exception, true);
    }
}

void Attachment::Detach() {
    if (!handle_) return;
    ReadScope::End(*this);
    // Statements are freed while their connection is still there to free them on.
    if (statements_) statements_->Clear();
    try {
        fb::Status status;
        handle_->detach(status.get());
    } catch (const Firebird::FbException&) {
        // Detaching only fails when the connection is already gone; the handle is released below.
        handle_->release();
    }
    handle_ = nullptr;
    RemovePrivateCopy();
    // The engine frees a closed database's cache and metadata to the allocator, which would keep it.
    DevolveMemoriaAoFim::Devolve();
}

void Attachment::Drop() {
    if (!handle_) return;
    ReadScope::End(*this);
    if (statements_) statements_->Clear();
    try {
        fb::Status status;
        handle_->dropDatabase(status.get());
        handle_ = nullptr;
    } catch (const Firebird::FbException& exception) {
        fb::Throw(exception);
    }
    RemovePrivateCopy();
    DevolveMemoriaAoFim::Devolve();
}

void Attachment::RemovePrivateCopy() {
    if (privateCopy_.empty()) return;
    std::error_code ignored;
    fs::remove_all(std::exchange(privateCopy_, {}), ignored);
}

StatementCache& Attachment::Statements() {
    if (!statements_) statements_ = std::make_unique<StatementCache>();
    return *statements_;
}

Firebird::IAttachment* Attachment::Handle() const {
    if (!handle_) throw Error("conexão com o banco de dados fechada");
    return handle_;
}

}  // namespace pm
