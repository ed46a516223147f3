/*
 * Asks for the user, password, company and competence, and writes the accepted choice into the
 * host context. FormShow fills the lists in the order of choices_, so btOKClick can use a selected
 * index to find its record there. The flag inicio_ separates the login, where a user is chosen and
 * checked, from a later change of company or competence by the session's user. The host is written
 * only after the checks have passed, and Done then ends the screen.
 */
#include "app/desktop/TfrEmpresaCompetencia.h"

#include <cstdlib>

#include "platform/ui/Dialogs.h"
#include "platform/vekcontrols/UserPasswords.h"
#include "platform/veklink/THostContext.h"
#include "platform/ui/TApplication.h"

namespace pm {

TfrEmpresaCompetencia::TfrEmpresaCompetencia(TComponent* owner) : TfrSimples_VEK(owner) {
    SetCaption(kCaption);
    lbUsuario = Add<TLabel>("lbUsuario");
    lbUsuario->SetCaption("Usuário:");
    cbUsuario = Add<TComboBox>("cbUsuario");
    cbUsuario->SetStyle(TComboBoxStyle::csDropDownList);
    lbSenha = Add<TLabel>("lbSenha");
    lbSenha->SetCaption("Senha:");
    edSenha = Add<TEdit>("edSenha");
    edSenha->SetPasswordChar(U'*');
    edSenha->SetMaxLength(64);
    // The password is the last thing typed: Enter there logs in, it does not move on.
    edSenha->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) {
        // Only a plain Enter logs in; with a shift key held the key is left as it came.
        if (key != VK_RETURN || !shift.Empty()) return;
        key = 0;
        btOK->Click();
    };
    lbEmpresa = Add<TLabel>("lbEmpresa");
    lbEmpresa->SetCaption("Empresa:");
    cbEmpresa = Add<TComboBox>("cbEmpresa");
    cbEmpresa->SetStyle(TComboBoxStyle::csDropDownList);
    lbAviso = Add<TLabel>("lbAviso");
    lbAviso->SetVisible(false);
    lbCompetencia = Add<TLabel>("lbCompetencia");
    lbCompetencia->SetCaption("Competência:");
    edCompetencia = Add<TEdit_Competencia_VEK>("edCompetencia");
    edCompetencia->SetAceitaVazio(false);
    btOK = Add<TButton>("btOK");
    btOK->SetCaption("Entrar");
    btOK->SetDefault(true);
    btOK->OnClick = Method(this, &TfrEmpresaCompetencia::btOKClick);
    btCancelar = Add<TButton>("btCancelar");
    btCancelar->SetCaption("Cancelar");
    btCancelar->SetCancel(true);
    btCancelar->OnClick = Method(this, &TfrEmpresaCompetencia::btCancelarClick);
}

void TfrEmpresaCompetencia::FormShow() {
    TfrSimples_VEK::FormShow();
    THostContext& host = Host();
    choices_ = ReadAccessChoices(Servico<DbContext>(), WorkstationUser());

    cbUsuario->Items().Clear();
    // The first user is preselected unless a later one has the code of the session's user.
    int userIndex = 0;
    for (size_t i = 0; i < choices_.users.size(); ++i) {
        cbUsuario->Items().Add(choices_.users[i].nome);
        if (choices_.users[i].codigo == host.Usuario().codigo) userIndex = static_cast<int>(i);
    }
    cbUsuario->SetItemIndex(userIndex);
    if (!inicio_) {
        // The session's user stays; only he shows.
        cbUsuario->Items().Clear();
        // From here the list no longer matches choices_.users, which is why btOKClick takes the
        // user from the host when inicio_ is false.
        cbUsuario->Items().Add(host.Usuario().nome);
        cbUsuario->SetItemIndex(0);
    }
    cbUsuario->SetEnabled(inicio_ && choices_.users.size() > 1);
    // The installation's users prove who they are; the workstation's person already did.
    const bool senha = inicio_ && choices_.storedUsers;
    lbSenha->SetVisible(senha);
    edSenha->SetVisible(senha);
    edSenha->Clear();

    cbEmpresa->Items().Clear();
    // -1 leaves nothing selected. With companies 3, 7 and 9 and the host on 7 the index becomes 1;
    // a host company not in the list leaves the first one selected.
    int companyIndex = choices_.companies.empty() ? -1 : 0;
    for (size_t i = 0; i < choices_.companies.size(); ++i) {
        cbEmpresa->Items().Add(choices_.companies[i].Display());
        if (choices_.companies[i].code == host.Empresa()) companyIndex = static_cast<int>(i);
    }
    cbEmpresa->SetItemIndex(companyIndex);
    cbEmpresa->SetEnabled(!choices_.companies.empty());
    lbAviso->SetCaption("Nenhuma empresa cadastrada neste banco de dados.");
    lbAviso->SetVisible(choices_.companies.empty());

    // A host without a competence yet (0) starts from the application's current one.
    const int reference = host.WP_REFERENCIA() != 0 ? host.WP_REFERENCIA() : Application()->CurrentReference();
    edCompetencia->SetData_AnoMesBD(reference);
    btOK->SetCaption(inicio_ ? "Entrar" : "OK");
    // The focus goes to the first field that can take it: at a login with a single stored user the
    // user list is disabled, so typing starts in the password.
    if (cbUsuario->CanFocus()) {
        cbUsuario->SetFocus();
    } else if (edSenha->CanFocus()) {
        edSenha->SetFocus();
    } else if (cbEmpresa->CanFocus()) {
        cbEmpresa->SetFocus();
    } else {
        edCompetencia->SetFocus();
    }
}

void TfrEmpresaCompetencia::btOKClick(TObject*) {
    THostContext& host = Host();
    const int userIndex = cbUsuario->ItemIndex();
    const TUsuario user = inicio_ && userIndex >= 0 ? choices_.users[static_cast<size_t>(userIndex)] : host.Usuario();
    const int companyIndex = cbEmpresa->ItemIndex();
    // 0 stands for no company chosen, and the checks below rely on it.
    const int company = companyIndex >= 0 ? choices_.companies[static_cast<size_t>(companyIndex)].code : 0;
    const int reference = edCompetencia->GetData_AnoMesBD();
    if (inicio_) {
        if (const auto problem = choices_.Check(user.codigo, company, reference)) {
            DlgWarOk(this, *problem);
            return;
        }
    } else if (company == 0 && !choices_.companies.empty()) {
        // Reached only when there are companies to choose from; with none registered, the
        // session's user can still change the competence, and company 0 is stored.
        DlgWarOk(this, "Escolha a empresa.");
        return;
    }
    if (reference == 0) {
        DlgWarOk(this, "Informe a competência (MM/AAAA).");
        edCompetencia->SetFocus();
        return;
    }
    // The password is checked last, so a problem with the company or competence is reported first
    // and does not clear what was typed.
    if (inicio_ && choices_.storedUsers && !SenhaAceita(user)) return;
    if (inicio_) host.SetUsuario(user);
    host.SetEmpresa(company);
    host.SetWP_REFERENCIA(reference);
    host.SetRefMicro(reference);
    Done(mrOk);
}

bool TfrEmpresaCompetencia::SenhaAceita(const TUsuario& user) {
    const TResultadoLogin result = ConfereLogin(Servico<DbContext>(), user.codigo, edSenha->Text());
    switch (result) {
        case TResultadoLogin::Aceito: return true;
        case TResultadoLogin::SemSenha:
            DlgWarOk(this, "O usuário " + user.nome + " não tem senha definida. Um administrador a define com: paymodule user password " +
                               std::to_string(user.codigo));
            break;
        case TResultadoLogin::UsuarioInexistente: DlgWarOk(this, "O usuário " + user.nome + " não está mais ativo."); break;
        case TResultadoLogin::SenhaIncorreta: DlgWarOk(this, "Senha incorreta."); break;
    }
    // Each refusal ends here after its message: the field is emptied and focused for another try,
    // and the screen stays open.
    edSenha->Clear();
    if (edSenha->CanFocus()) edSenha->SetFocus();
    return false;
}

void TfrEmpresaCompetencia::btCancelarClick(TObject*) { Done(mrCancel); }

void TfrEmpresaCompetencia::Done(int result) {
    // A modal screen ends through its result, which tells the caller whether the choice was
    // accepted; otherwise the result is dropped and the screen just closes.
    if (Modal()) {
        SetModalResult(result);
    } else {
        Close();
    }
}

std::string WorkstationUser() {
    // USER is tried before LOGNAME, and an empty value counts as unset: USER="" with LOGNAME="ana"
    // gives "ana".
    for (const char* name : {"USER", "LOGNAME"}) {
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return value;
    }
    return {};
}

}  // namespace pm
