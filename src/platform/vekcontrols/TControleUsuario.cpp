/*
 * Ties an application to its host context and answers what the logged-in user may do, walking from
 * a component to its application and on to the host. AttachHost has to come first, since it sets
 * the link in both directions and HostOf throws while the application has no host. The permission
 * lookups go through HostOf and throw with it, whereas DireitoDeclarado accepts a missing
 * application, host or registry and answers an empty string, which DireitoDaClasse turns into the
 * class name.
 */
#include "platform/vekcontrols/TControleUsuario.h"

#include <string>
#include <vector>

#include "platform/ui/IClassOpener.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/Dialogs.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/vekcontrols/TRegisteredClass.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

// F9 of a code edit: its consult opens modal with the edit and its masters borrowed.
class TLoaderClassOpener : public IClassOpener {
public:
    bool OpenConsult(std::string_view className, TComponent* owner, const std::vector<TObject*>& objects) override {
        // A consult named but not built yet is, to the person, no consult.
        if (HostOf(*owner).Servico<TClassRegistry>("abrir " + std::string(className)).GetClass(className) == nullptr) {
            DlgInfOk(owner, TEdit_Codigo_Padrao::kSemConsulta);
            return false;
        }
        TListaObj lista;
        for (TObject* object : objects) lista.Add(object);
        // A consult that the person cancels still counts as opened; false is left for a result of
        // mrNone.
        return TPackages_Padrao_VEK::CarregaFormModal(className, owner, lista) != mrNone;
    }
};

}  // namespace

void AttachHost(TApplication& app, THostContext& host) {
    // Holds no state: one serves every application.
    static TLoaderClassOpener opener;
    host.SetApplication(&app);
    app.SetHost(&host);
    app.SetDialogService(host.Dialogs());
    app.SetClassOpener(&opener);
    // The provider keeps a reference to host, not a copy, so host must live as long as the
    // application can ask for the date. The reference provider below has the same need.
    app.SetCurrentDateProvider([&host] { return host.DataAtual(); });
    app.SetCurrentReferenceProvider([&host] {
        // Zero means that the host has no reference set, and the year and month of its current
        // date are used in its place.
        return host.WP_REFERENCIA() != 0 ? host.WP_REFERENCIA() : host.DataAtual().GetAnoMes();
    });
}

THostContext& HostOf(const TComponent& component) {
    TApplication* app = component.Application();
    if (app == nullptr || app->Host() == nullptr) {
        throw Error((component.Name().empty() ? component.ClassName() : component.Name()) + " não alcança o contexto do host");
    }
    return *app->Host();
}

}  // namespace pm

namespace pm {

TPermissoes TControleUsuario::getPermissoes(const TComponent& from, std::string_view right) {
    return HostOf(from).getPermissoes(right);
}

TPermissoes TControleUsuario::getPermissoes(const TComponent& from, std::string_view right, int company) {
    return HostOf(from).getPermissoes(right, company);
}

std::string TControleUsuario::DireitoDeclarado(const TComponent& from, std::string_view className) {
    const TApplication* app = from.Application();
    // The chain stops at the first null link, so a component outside an attached application gets
    // no declared right instead of an error.
    const TClassRegistry* classes = app != nullptr && app->Host() != nullptr ? app->Host()->Classes() : nullptr;
    const TRegisteredClass* entry = classes != nullptr ? classes->GetClass(className) : nullptr;
    return entry != nullptr ? entry->right : std::string();
}

std::string TControleUsuario::DireitoDaClasse(const TComponent& from, std::string_view className) {
    std::string declarado = DireitoDeclarado(from, className);
    return declarado.empty() ? std::string(className) : declarado;
}

bool TControleUsuario::PodeAbrir(const THostContext& host, const TRegisteredClass& entry) {
    if (entry.kind == TClassKind::DataModule) return false;
    const TPermissoes rights = host.getPermissoes(entry.Right());
    return entry.kind == TClassKind::Consult ? rights.Consulta() : !rights.Empty();
}

}  // namespace pm
