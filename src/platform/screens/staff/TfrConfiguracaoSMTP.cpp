/*
 * Shows and changes the SMTP account of the system chosen in the combo, either the general one or
 * the payroll's. Carrega fills the fields when the screen opens, when the system changes and after
 * each save or deletion, so the screen returns to what is stored. Saving and deleting first pass
 * through Administrador. The stored password is never put in its field; only the hint tells that
 * one exists.
 */
#include "platform/screens/staff/TfrConfiguracaoSMTP.h"

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/veklink/ConfiguracaoSMTP.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

constexpr const char* kSomenteAdministrador = "Somente o administrador altera a configuração de SMTP!";

}  // namespace

TfrConfiguracaoSMTP::TfrConfiguracaoSMTP(TComponent* owner) : TfrSimples_VEK(owner) {
    SetCaption("Configuração de SMTP");
    // The label is taken by reference so that the lambda assigns the form's own member, not a copy
    // of the pointer.
    auto campo = [this](TLabel*& label, const char* nomeLabel, const char* legenda) {
        label = Add<TLabel>(nomeLabel);
        label->SetCaption(legenda);
    };
    campo(lbSistema, "lbSistema", "Conta:");
    cbSistema = Add<TComboBox>("cbSistema");
    cbSistema->SetStyle(TComboBoxStyle::csDropDownList);
    cbSistema->Items().Add("Geral (todos os sistemas)");
    cbSistema->Items().Add("Folha de pagamento");
    // The payroll's account is the one read when the screen first opens; Sistema depends on the
    // order of these two items.
    cbSistema->SetItemIndex(1);
    cbSistema->OnChange = Method(this, &TfrConfiguracaoSMTP::cbSistemaChange);
    campo(lbServidor, "lbServidor", "Servidor:");
    edServidor = Add<TEdit>("edServidor");
    edServidor->SetMaxLength(255);
    campo(lbPorta, "lbPorta", "Porta:");
    edPorta = Add<TEdit_Numerico_Padrao_VEK>("edPorta");
    // Five digits are enough for the highest TCP port, 65535.
    edPorta->SetDigitos(5);
    edPorta->SetDecimais(0);
    campo(lbSeguranca, "lbSeguranca", "Segurança:");
    cbSeguranca = Add<TComboBox>("cbSeguranca");
    cbSeguranca->SetStyle(TComboBoxStyle::csDropDownList);
    // Carrega and spOKClick rely on these positions: 0 is STARTTLS and 1 is TLS from the
    // connection on. A new option has to be handled in both.
    cbSeguranca->Items().Add("STARTTLS (porta 587)");
    cbSeguranca->Items().Add("TLS desde a conexão (porta 465)");
    cbSeguranca->SetItemIndex(0);
    campo(lbUsuario, "lbUsuario", "Usuário:");
    edUsuario = Add<TEdit>("edUsuario");
    edUsuario->SetMaxLength(255);
    campo(lbSenha, "lbSenha", "Senha:");
    edSenha = Add<TEdit>("edSenha");
    edSenha->SetPasswordChar(U'*');
    edSenha->SetMaxLength(255);
    campo(lbRemetente, "lbRemetente", "E-mail do remetente:");
    edRemetente = Add<TEdit>("edRemetente");
    edRemetente->SetMaxLength(255);
    campo(lbNomeRemetente, "lbNomeRemetente", "Nome do remetente:");
    edNomeRemetente = Add<TEdit>("edNomeRemetente");
    edNomeRemetente->SetMaxLength(100);
    spOK = Add<TSpeedButton>("spOK");
    spOK->SetCaption("Gravar");
    spOK->OnClick = Method(this, &TfrConfiguracaoSMTP::spOKClick);
    spExcluir = Add<TSpeedButton>("spExcluir");
    spExcluir->SetCaption("Excluir");
    spExcluir->OnClick = Method(this, &TfrConfiguracaoSMTP::spExcluirClick);
}

void TfrConfiguracaoSMTP::FormShow() {
    TfrSimples_VEK::FormShow();
    Carrega();
}

int TfrConfiguracaoSMTP::Sistema() const {
    // Position 0 is the general account; any other state of the combo means the payroll's.
    return cbSistema->ItemIndex() == 0 ? ConfiguracaoSMTP::kSistemaGeral : ConfiguracaoSMTP::kSistemaFolha;
}

// Reading the other account replaces every field, so values typed for the previous system and not
// saved are lost.
void TfrConfiguracaoSMTP::cbSistemaChange(TObject*) { Carrega(); }

// The account as kept, but its password: the field stays empty and says whether one is kept.
void TfrConfiguracaoSMTP::Carrega() {
    std::optional<TDadosSMTP> dados;
    try {
        // An Error thrown here leads to a second read with an empty host context. That read is
        // outside the try block, so an Error from it leaves the method.
        dados = ConfiguracaoSMTP::LeSistema(Servico<DbContext>(), Host(), Sistema());
    } catch (const Error&) {
        // a password that no longer decrypts: the account shows, the password is typed again
        dados = ConfiguracaoSMTP::LeSistema(Servico<DbContext>(), THostContext(), Sistema());
    }
    // With no account stored, d holds the defaults of TDadosSMTP, so the lines below need no
    // separate path for that case.
    const TDadosSMTP d = dados.value_or(TDadosSMTP{});
    edServidor->SetText(d.servidor);
    // The test is on dados, not on the port, so that only a system with no stored account is
    // offered 587.
    edPorta->SetText(dados ? std::to_string(d.porta) : "587");
    cbSeguranca->SetItemIndex(d.seguranca == TDadosSMTP::Seguranca::TlsImplicito ? 1 : 0);
    edUsuario->SetText(d.usuario);
    edSenha->SetText("");
    edSenha->SetHint(dados && !d.senha.Empty() ? "Senha guardada; deixe em branco para mantê-la" : "");
    edRemetente->SetText(d.remetente);
    edNomeRemetente->SetText(d.nomeRemetente);
}

// Both actions call this before reading or changing anything. It tells the person why nothing
// happens, so a caller only has to return on false.
bool TfrConfiguracaoSMTP::Administrador() {
    if (Host().Usuario().administrador) return true;
    DlgWarOk(this, kSomenteAdministrador);
    return false;
}

void TfrConfiguracaoSMTP::spOKClick(TObject*) {
    if (!Administrador()) return;
    TDadosSMTP d;
    d.servidor = edServidor->Text();
    // Raw holds the value multiplied by kScale, and the division takes that factor out again: 587
    // is held as 587 times kScale and comes back as 587. An empty field becomes 0, which is passed
    // on to Grava.
    d.porta = edPorta->Text().empty() ? 0 : static_cast<int>(edPorta->GetValor().Raw() / Currency::kScale);
    d.seguranca = cbSeguranca->ItemIndex() == 1 ? TDadosSMTP::Seguranca::TlsImplicito : TDadosSMTP::Seguranca::StartTls;
    d.usuario = edUsuario->Text();
    // The field starts out empty even when a password is stored, so an empty value here usually
    // means that the person did not type a new one.
    d.senha = SecretText(edSenha->Text());
    d.remetente = edRemetente->Text();
    d.nomeRemetente = edNomeRemetente->Text();
    try {
        ConfiguracaoSMTP::Grava(Servico<DbContext>(), Host(), Sistema(), d);
    } catch (const Error& e) {
        // The handler returns with the fields as typed, so the person can correct the value named
        // in the message and save again.
        DlgWarOk(this, e.what());
        return;
    }
    // The typed password is cleared before the message opens, so it does not stay in the field
    // while the dialog waits.
    edSenha->SetText("");
    DlgInfOk(this, "Configuração de SMTP gravada.");
    // Reading again shows the account as stored and renews the hint about the password.
    Carrega();
}

// Asks for confirmation only once the person is known to be an administrator. The combo is
// unchanged by the deletion, so Carrega reads the same system again and, finding no account, shows
// the defaults.
void TfrConfiguracaoSMTP::spExcluirClick(TObject*) {
    if (!Administrador()) return;
    if (DlgConfSimNao(this, "Confirma a exclusão da configuração de SMTP?") != mrYes) return;
    ConfiguracaoSMTP::Exclui(Servico<DbContext>(), Sistema());
    Carrega();
}

}  // namespace pm
