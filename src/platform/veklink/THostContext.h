#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/veklink/IUserRights.h"
#include "platform/veklink/TPermissoes.h"

namespace pm {

class TApplication;
class IDialogService;
class DbContext;
class TClassRegistry;
class IUrlOpener;

// The login context of a running host, handed to everything that needs it (no global state):
// who is working, on which company and competence, the host's current date, the installation's
// customisation and support switches, and the services of the run (application, dialogs,
// database, class registry, user rights). A screen reaches it through its application and asks
// for a service it cannot work without through Servico; the plain getters answer nullptr for a
// service the host has not set, for the few callers that work on without it.
class THostContext {
public:
    THostContext();

    const TUsuario& Usuario() const { return usuario_; }
    void SetUsuario(TUsuario usuario) { usuario_ = std::move(usuario); }
    // The company chosen at login (0: none).
    int Empresa() const { return empresa_; }
    void SetEmpresa(int empresa) { empresa_ = empresa; }

    // The host's working competence YYYYMM (0: empty); EConvertError for a value that is not one.
    int WP_REFERENCIA() const { return referencia_; }
    void SetWP_REFERENCIA(int yyyymm);
    // The workstation's competence.
    int GetRefMicro() const { return refMicro_; }
    void SetRefMicro(int yyyymm);
    // The host's current date; may be empty, and then DataAtual() is today.
    const TDateTime_VEK& WP_DATA_ATUAL() const { return dataAtual_; }
    void SetWP_DATA_ATUAL(TDateTime_VEK date) { dataAtual_ = date; }
    TDateTime_VEK DataAtual() const { return dataAtual_.IsEmpty() ? Hoje() : dataAtual_; }
    // The machine's date, or what the clock set for tests gives.
    TDateTime_VEK Hoje() const;
    void SetRelogio(std::function<TDateTime_VEK()> clock) { relogio_ = std::move(clock); }

    int CodigoPersonalizacao() const { return codigoPersonalizacao_; }
    void SetCodigoPersonalizacao(int code) { codigoPersonalizacao_ = code; }
    // The customisation codes of the maker's own support installations.
    void SetCodigosSuporte(std::vector<int> codes) { codigosSuporte_ = std::move(codes); }
    bool IsCodigoSuporte() const;
    bool DebugProjeto() const { return debugProjeto_; }
    void SetDebugProjeto(bool on) { debugProjeto_ = on; }
    // Support switches by name (what the suite keeps as marker files): off unless set.
    bool Switch(std::string_view name) const;
    void SetSwitch(std::string_view name, bool on);
    // Further settings by name (service endpoints ...): empty unless set.
    std::string Setting(std::string_view name) const;
    void SetSetting(std::string_view name, std::string value);
    // The product name that "#SISTEMA#" stands for in messages.
    const std::string& ProductName() const { return productName_; }
    void SetProductName(std::string name) { productName_ = std::move(name); }

    // The run: unattended service (no person answers), automated tests, an import of
    // concurrent entries in progress.
    bool IsServiceZorel() const { return unattended_; }
    void SetServiceZorel(bool on) { unattended_ = on; }
    // What an unattended run tells its task when it ends without a result.
    const std::string& FMensagemInconsistencia() const { return mensagemInconsistencia_; }
    void SetMensagemInconsistencia(std::string texto) { mensagemInconsistencia_ = std::move(texto); }
    bool BaseAutoTestes() const { return autoTestes_; }
    void SetBaseAutoTestes(bool on) { autoTestes_ = on; }
    bool EstaImportandoConcorrentes() const { return importandoConcorrentes_; }
    void SetEstaImportandoConcorrentes(bool on) { importandoConcorrentes_ = on; }

    TApplication* Application() const { return application_; }
    void SetApplication(TApplication* app) { application_ = app; }
    IDialogService* Dialogs() const { return dialogs_; }
    void SetDialogs(IDialogService* dialogs) { dialogs_ = dialogs; }
    DbContext* Db() const { return db_; }
    void SetDb(DbContext* db) { db_ = db; }
    TClassRegistry* Classes() const { return classes_; }
    void SetClasses(TClassRegistry* classes) { classes_ = classes; }
    IUserRights* Rights() const { return rights_; }
    void SetRights(IUserRights* rights) { rights_ = rights; }
    // What opens outside addresses on this workstation; none in an unattended run.
    IUrlOpener* UrlOpener() const { return urlOpener_; }
    void SetUrlOpener(IUrlOpener* opener) { urlOpener_ = opener; }

    // The service of type T (DbContext, IDialogService, TClassRegistry, IUserRights,
    // TApplication) for a caller that cannot do without it: a host that has none is a fault of
    // the program, thrown as Error "O host não tem <serviço>[ para <para>]".
    template <class T>
    T& Servico(std::string_view para = {}) const {
        if constexpr (std::is_same_v<T, DbContext>) {
            return Requer(db_, "banco de dados aberto", para);
        } else if constexpr (std::is_same_v<T, IDialogService>) {
            return Requer(dialogs_, "serviço de diálogos", para);
        } else if constexpr (std::is_same_v<T, TClassRegistry>) {
            return Requer(classes_, "registro de classes", para);
        } else if constexpr (std::is_same_v<T, IUserRights>) {
            return Requer(rights_, "serviço de direitos de usuário", para);
        } else if constexpr (std::is_same_v<T, TApplication>) {
            return Requer(application_, "aplicação", para);
        } else {
            static_assert(!sizeof(T*), "o contexto do host não oferece este serviço");
        }
    }

    // The logged-in user's privileges on a screen or named right for a company (the login
    // company when omitted). An administrator holds all; without a rights service nobody else
    // holds any.
    TPermissoes getPermissoes(std::string_view right, int company) const;
    TPermissoes getPermissoes(std::string_view right) const { return getPermissoes(right, empresa_); }

private:
    template <class S>
    static S& Requer(S* servico, const char* nome, std::string_view para) {
        if (servico == nullptr) FaltaServico(nome, para);
        return *servico;
    }
    [[noreturn]] static void FaltaServico(const char* nome, std::string_view para);

    TUsuario usuario_;
    std::string productName_ = "PayModule";
    std::map<std::string, bool> switches_;
    std::map<std::string, std::string> settings_;
    std::vector<int> codigosSuporte_;
    std::function<TDateTime_VEK()> relogio_;
    TDateTime_VEK dataAtual_;
    TApplication* application_ = nullptr;
    IDialogService* dialogs_ = nullptr;
    DbContext* db_ = nullptr;
    TClassRegistry* classes_ = nullptr;
    IUserRights* rights_ = nullptr;
    IUrlOpener* urlOpener_ = nullptr;
    int empresa_ = 0;
    int referencia_ = 0;
    int refMicro_ = 0;
    int codigoPersonalizacao_ = 0;
    bool debugProjeto_ = false;
    bool unattended_ = false;
    std::string mensagemInconsistencia_;
    bool autoTestes_ = false;
    bool importandoConcorrentes_ = false;
};

}  // namespace pm
