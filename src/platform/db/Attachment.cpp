#include "platform/db/Attachment.h"

#include <cerrno>
#include <filesystem>
#include <utility>

#include "platform/db/DbErrors.h"
#include "platform/db/FirebirdApi.h"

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
    if (error.Has(isc_bad_db_format) || (error.Has(isc_io_error) && operationIs("read") && !error.osError))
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
}

}  // namespace

Attachment::Attachment(ConnectionSettings settings, Firebird::IAttachment* handle)
    : settings_(std::move(settings)), handle_(handle) {}

Attachment::Attachment(Attachment&& other) noexcept
    : settings_(std::move(other.settings_)), handle_(std::exchange(other.handle_, nullptr)) {}

Attachment& Attachment::operator=(Attachment&& other) noexcept {
    if (this != &other) {
        Detach();
        settings_ = std::move(other.settings_);
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

Attachment::~Attachment() { Detach(); }

Attachment Attachment::Open(const ConnectionSettings& settings) {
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
        Firebird::IAttachment* handle = fb::Master()->getDispatcher()->attachDatabase(
            status.get(), settings.database.c_str(), dpb.Length(), dpb.Buffer());
        return Attachment(settings, handle);
    } catch (const Firebird::FbException& exception) {
        ThrowConnectionError(settings, exception, false);
    }
}

Attachment Attachment::Create(const ConnectionSettings& settings, CreateOptions options) {
    if (settings.database.empty()) throw EConnectionError("nenhum banco de dados informado");
    if (options.pageSize != 8192 && options.pageSize != 16384)
        throw Error("tamanho de página inválido: " + std::to_string(options.pageSize) + " (use 8192 ou 16384)");
    if (!settings.IsRemote()) {
        std::error_code error;
        if (fs::exists(settings.database, error))
            throw EConnectionError("o banco de dados " + settings.database + " já existe");
        fs::path folder = fs::path(settings.database).parent_path();
        if (!folder.empty() && !fs::exists(folder, error)) {
            fs::create_directories(folder, error);
            if (error) throw EConnectionError("não foi possível criar a pasta " + folder.string() + ": " + error.message());
        }
    }
    try {
        fb::Status status;
        fb::ParameterBlock dpb(Firebird::IXpbBuilder::DPB);
        AddLogin(dpb, settings);
        dpb.String(isc_dpb_set_db_charset, "UTF8");
        dpb.Int(isc_dpb_sql_dialect, 3);
        dpb.Int(isc_dpb_page_size, options.pageSize);
        Firebird::IAttachment* handle = fb::Master()->getDispatcher()->createDatabase(
            status.get(), settings.database.c_str(), dpb.Length(), dpb.Buffer());
        return Attachment(settings, handle);
    } catch (const Firebird::FbException& exception) {
        ThrowConnectionError(settings, exception, true);
    }
}

void Attachment::Detach() {
    if (!handle_) return;
    try {
        fb::Status status;
        handle_->detach(status.get());
    } catch (const Firebird::FbException&) {
        // Detaching only fails when the connection is already gone; the handle is released below.
        handle_->release();
    }
    handle_ = nullptr;
}

Firebird::IAttachment* Attachment::Handle() const {
    if (!handle_) throw Error("conexão com o banco de dados fechada");
    return handle_;
}

}  // namespace pm
