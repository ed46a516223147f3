#include "platform/vekcontrols/TfrEnvioEmailRelatorio.h"

#include <algorithm>

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMemo.h"
#include "platform/vekcontrols/FormatoRelatorio.h"
#include "platform/vekcontrols/TScreenUserConfig.h"
#include "platform/veklink/MensagemMime.h"

namespace pm {
namespace {

constexpr const char* kSemDestinatario = "Informe o e-mail do destinatário!";

}  // namespace

TfrEnvioEmailRelatorio::TfrEnvioEmailRelatorio(TComponent* owner, const std::string& tela, bool porColaborador)
    : TfrSimples_VEK(owner), porColaborador_(porColaborador) {
    SetName("frEnvioEmailRelatorio");
    SetCaption(porColaborador ? "Enviar a cada colaborador por e-mail" : "Enviar por e-mail");
    lbPara = Add<TLabel>("lbPara");
    lbPara->SetCaption("Para:");
    edPara = Add<TEdit>("edPara");
    edPara->SetMaxLength(500);
    edPara->SetHint("Os e-mails dos destinatários, separados por ponto e vírgula");
    lbAssunto = Add<TLabel>("lbAssunto");
    lbAssunto->SetCaption("Assunto:");
    edAssunto = Add<TEdit>("edAssunto");
    edAssunto->SetMaxLength(200);
    lbMensagem = Add<TLabel>("lbMensagem");
    lbMensagem->SetCaption("Mensagem:");
    mmMensagem = Add<TMemo>("mmMensagem");
    lbColaboradores = Add<TLabel>("lbColaboradores");
    lbColaboradores->SetCaption("Cada colaborador recebe o seu arquivo no e-mail do seu cadastro.");
    for (TControl* c : std::initializer_list<TControl*>{lbPara, edPara, lbAssunto, edAssunto, lbMensagem, mmMensagem})
        c->SetVisible(!porColaborador);
    lbColaboradores->SetVisible(porColaborador);
    lbTipoArq = Add<TLabel>("lbTipoArq");
    lbTipoArq->SetCaption("Tipo de arquivo:");
    cbTipoArq = Add<TComboBox>(kTipoArquivo);
    cbTipoArq->SetStyle(TComboBoxStyle::csDropDownList);
    for (const FormatoRelatorio& f : kFormatosRelatorio) cbTipoArq->Items().Add(f.nome);
    cbTipoArq->SetItemIndex(0);
    btEnviar = Add<TButton>("btEnviar");
    btEnviar->SetCaption("Enviar");
    btEnviar->SetDefault(true);
    btEnviar->OnClick = Method(this, &TfrEnvioEmailRelatorio::btEnviarClick);
    btCancelar = Add<TButton>("btCancelar");
    btCancelar->SetCaption("Cancelar");
    btCancelar->SetCancel(true);
    btCancelar->SetModalResult(mrCancel);

    // Each report keeps its own: a clerk mails the slips as PDF and a list as a spreadsheet.
    ScreenUserConfig = Add<TScreenUserConfig>("ScreenUserConfig");
    ScreenUserConfig->ScreenItems_NOT = {"edAssunto"};
    if (!tela.empty()) {
        ScreenUserConfig->SetTela("frEnvioEmailRelatorio_" + tela);
        ScreenUserConfig->AplicaValores(ScreenUserConfig->LeUsuario(Servico<DbContext>(), Host().Usuario().codigo));
    }
    SetActiveControl(porColaborador ? static_cast<TWinControl*>(cbTipoArq) : edPara);
}

void TfrEnvioEmailRelatorio::SetMensagem(const std::string& assunto, const std::string& texto) {
    edAssunto->SetText(assunto);
    mmMensagem->SetText(texto);
}

void TfrEnvioEmailRelatorio::FixaTipoArquivo(int posicao) {
    if (posicao < 0 || posicao >= cbTipoArq->Items().Count()) return;
    cbTipoArq->SetItemIndex(posicao);
    cbTipoArq->SetEnabled(false);
    lbTipoArq->SetEnabled(false);
}

std::string TfrEnvioEmailRelatorio::Assunto() const { return std::string(Trim(edAssunto->Text())); }
std::string TfrEnvioEmailRelatorio::Texto() const { return mmMensagem->Text(); }

report::ReportFormat TfrEnvioEmailRelatorio::Formato() const {
    const int i = std::clamp(cbTipoArq->ItemIndex(), 0, static_cast<int>(std::size(kFormatosRelatorio)) - 1);
    return kFormatosRelatorio[i].formato;
}

std::vector<std::string> TfrEnvioEmailRelatorio::Enderecos(std::string_view texto) {
    std::vector<std::string> lista;
    std::string atual;
    for (char c : std::string(texto) + ";") {
        if (c == ';' || c == ',') {
            const std::string endereco(Trim(atual));
            if (!endereco.empty()) lista.push_back(endereco);
            atual.clear();
        } else {
            atual += c;
        }
    }
    return lista;
}

std::string TfrEnvioEmailRelatorio::ConfereDestinatarios(const std::vector<std::string>& para) {
    if (para.empty()) return kSemDestinatario;
    std::string invalidos;
    for (const std::string& e : para)
        if (!EnderecoEmailValido(e)) invalidos += (invalidos.empty() ? "" : ", ") + e;
    return invalidos.empty() ? std::string() : "E-mail inválido: " + invalidos + ".";
}

void TfrEnvioEmailRelatorio::btEnviarClick(TObject*) {
    if (!porColaborador_) {
        if (const std::string recusa = ConfereDestinatarios(Destinatarios()); !recusa.empty()) {
            DlgWarOk(this, recusa);
            edPara->SetFocus();
            return;
        }
    }
    if (!ScreenUserConfig->Tela().empty()) ScreenUserConfig->SalvaUsuario(Servico<DbContext>(), Host().Usuario().codigo);
    SetModalResult(mrOk);
}

}  // namespace pm
