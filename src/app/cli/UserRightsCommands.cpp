/*
 * Grants, withdraws and lists the rights of users over registered classes, each command opening
 * its own attachment and working through a TUserRightsDatabase. Granting checks the text, the
 * company and the class before it connects, then the user; revoking tries the store first and
 * works out the reason only when nothing was removed. Refusals are thrown as Error before anything
 * is written to `out`.
 */
#include "app/cli/UserRightsCommands.h"

#include <ostream>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbContext.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/vekcontrols/TRegisteredClass.h"
#include "platform/vekcontrols/TUserRightsDatabase.h"

namespace pm::cli {

namespace {

// Company 0 reads "todas as empresas"; company 3 reads "empresa 3".
std::string DescricaoEmpresa(int company) { return company == 0 ? "todas as empresas" : "empresa " + std::to_string(company); }

// Turns a missing record into an Error, so that callers always go on with a real user.
TUsuarioCadastrado Cadastrado(const TUserRightsDatabase& rights, int code) {
    const auto user = rights.Cadastro(code);
    if (!user) throw Error("O usuário " + std::to_string(code) + " não está cadastrado.");
    return *user;
}

// A data module is refused with the same message as an unknown name. The reference points into the
// registry, so it holds only as long as the registry does.
const TRegisteredClass& Registrada(const TClassRegistry& classes, const std::string& className) {
    const TRegisteredClass* entry = classes.GetClass(className);
    if (entry == nullptr || entry->kind == TClassKind::DataModule)
        throw Error("A classe " + className + " não está registrada no módulo (paymodule classes lista as registradas).");
    return *entry;
}

// The registered name of a stored (upper-case) right, as stored when no class has it any more.
std::string Nome(const TClassRegistry& classes, const std::string& right) {
    const TRegisteredClass* entry = classes.GetClass(right);
    return entry != nullptr ? entry->name : right;
}

}  // namespace

void UserGrant(const ConnectionSettings& settings, const TClassRegistry& classes, int code, const std::string& className,
               const std::string& rights, int company, std::ostream& out) {
    // These checks need no database: with company -1, for instance, the command ends here and no
    // attachment is opened.
    const auto permissions = PermissoesDoTexto(rights);
    if (!permissions) throw Error("Direitos inválidos: \"" + rights + "\". Use " + kSintaxePermissoes + ".");
    if (company < 0) throw Error("Empresa inválida: " + std::to_string(company) + ".");
    const TRegisteredClass& entry = Registrada(classes, className);
    DbContext db(Attachment::Open(settings));
    TUserRightsDatabase store(db);
    // Looked up before the grant is stored, so an unknown code never gets one; the record also
    // supplies the name and flags printed below.
    const TUsuarioCadastrado user = Cadastrado(store, code);
    // Stored under the registered name, not the spelling typed on the command line.
    store.Grant(code, entry.name, company, *permissions);
    out << "Usuário " << code << " (" << user.usuario.nome << "): " << entry.name << " (" << RenderMessage(entry.caption, "PayModule") << "), "
        << DescricaoEmpresa(company) << ": " << NomesPermissoes(*permissions) << ".\n";
    // A class with `right` set follows the right of another class. The output adds the command
    // that grants that one; it is not granted here.
    if (!entry.right.empty()) {
        out << entry.name << " segue o direito de " << entry.right << ": conceda-o com paymodule user grant " << code << " "
            << entry.right << ".\n";
    }
    // This note and the next only inform: neither an administrator nor an inactive user stops the
    // grant from being stored.
    if (user.usuario.administrador) out << "O usuário é administrador: já tem todos os direitos.\n";
    if (!user.ativo) out << "O usuário está inativo: não tem direitos enquanto o for.\n";
}

void UserRevoke(const ConnectionSettings& settings, const TClassRegistry& classes, int code, const std::string& className,
                int company, std::ostream& out) {
    DbContext db(Attachment::Open(settings));
    TUserRightsDatabase store(db);
    const TUsuarioCadastrado user = Cadastrado(store, code);
    // A grant of a class the module no longer registers may still be taken away.
    if (!store.Revoke(code, className, company)) {
        // Called only for its throw: an unregistered name gets that message, while a registered
        // class falls through to the error that the user has no rights in it for this company.
        Registrada(classes, className);
        throw Error("O usuário " + std::to_string(code) + " não tem direitos em " + className + " para " + DescricaoEmpresa(company) + ".");
    }
    // For a class no longer registered, Nome gives back the name as typed.
    out << "Usuário " << code << " (" << user.usuario.nome << "): direitos em " << Nome(classes, className) << " ("
        << DescricaoEmpresa(company) << ") retirados.\n";
}

// Users and grants are each read once and matched in memory, so the number of reads does not grow
// with the number of users.
void UserList(const ConnectionSettings& settings, const TClassRegistry& classes, std::ostream& out) {
    DbContext db(Attachment::Open(settings));
    const TUserRightsDatabase store(db);
    const std::vector<TUsuarioCadastrado> users = store.Usuarios();
    if (users.empty()) {
        out << "Nenhum usuário cadastrado: quem usa a estação de trabalho tem todos os direitos.\n";
        return;
    }
    const std::vector<TConcessao> grants = store.Concessoes();
    for (const TUsuarioCadastrado& user : users) {
        out << user.usuario.codigo << "  " << user.usuario.nome << "  administrador: " << (user.usuario.administrador ? "sim" : "não")
            << "  ativo: " << (user.ativo ? "sim" : "não") << '\n';
        // Tells whether a grant line was printed for this user. Without one, an administrator gets
        // no "nenhum direito concedido" line, as his rights do not depend on grants.
        bool any = false;
        for (const TConcessao& grant : grants) {
            if (grant.usuario != user.usuario.codigo) continue;
            any = true;
            out << "    " << Nome(classes, grant.direito) << "  " << DescricaoEmpresa(grant.empresa) << "  "
                << TextoPermissoes(grant.permissoes) << " (" << NomesPermissoes(grant.permissoes) << ")\n";
        }
        if (!any && !user.usuario.administrador) out << "    nenhum direito concedido\n";
    }
}

}  // namespace pm::cli
