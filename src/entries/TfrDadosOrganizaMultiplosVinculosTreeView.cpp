/*
 * Takes in a manual entry about another employer: its document, an eSocial category and the
 * amounts. FormCreate fills the category list, SetListaObj receives the grid of existing entries,
 * and spOKClick closes with mrOk once ProcessoEstaOk has accepted the document and category and
 * found no duplicate in that grid. The dialog stores nothing itself; its outcome is the modal
 * result and what its fields hold.
 */
#include "entries/TfrDadosOrganizaMultiplosVinculosTreeView.h"

#include "entries/TConsultaMultiplosVinculos.h"
#include "platform/core/CpfCnpj.h"
#include "platform/db/DbContext.h"
#include "platform/ui/Dialogs.h"
#include "platform/vekcontrols/TConsultaGrupoDAO.h"

namespace pm {

TfrDadosOrganizaMultiplosVinculosTreeView::TfrDadosOrganizaMultiplosVinculosTreeView(TComponent* owner)
    : TfrSimples_VEK(owner) {
    SetCaption("Novo lançamento manual");
    tbDados = Add<TToolBar>("tbDados");
    spOK = Add<TSpeedButton>("spOK", tbDados);
    spOK->SetCaption("OK");
    spOK->OnClick = Method(this, &TfrDadosOrganizaMultiplosVinculosTreeView::spOKClick);
    spCancelar = Add<TSpeedButton>("spCancelar", tbDados);
    spCancelar->SetCaption("Cancelar");
    spCancelar->OnClick = Method(this, &TfrDadosOrganizaMultiplosVinculosTreeView::spCancelarClick);

    auto legenda = [this](TLabel*& label, const char* nome, const char* texto, TWinControl* pai) {
        label = Add<TLabel>(nome, pai);
        label->SetCaption(texto);
    };
    gbResponsavel = Add<TGroupBox>("gbResponsavel");
    gbResponsavel->SetCaption("Responsável pelo recolhimento efetuado anteriormente");
    legenda(lbCNPJRESP, "lbCNPJRESP", "* CNPJ:", gbResponsavel);
    edCNPJRESP = Add<TEdit_CpfCnpj>("edCNPJRESP", gbResponsavel);
    // F5 goes through the documents the hint names, CNPJ first.
    edCNPJRESP->SetTipos({TTipoDocumento::Cnpj, TTipoDocumento::Cpf, TTipoDocumento::Cei, TTipoDocumento::Caepf,
                          TTipoDocumento::Processo, TTipoDocumento::Ccp});
    edCNPJRESP->SetHint("Digite um CNPJ|F5 - Muda a máscara (CNPJ/CPF/CEI/CAEPF/Número do processo/Número CCP)");
    legenda(lbCATEGORIAESOCIAL, "lbCATEGORIAESOCIAL", "* Categoria eSocial:", gbResponsavel);
    cbCATEGORIAESOCIAL = Add<TComboBox>("cbCATEGORIAESOCIAL", gbResponsavel);
    // The list style rules out free text, so the choice is one of the items or none, which is what
    // Categoria expects.
    cbCATEGORIAESOCIAL->SetStyle(TComboBoxStyle::csDropDownList);

    gbBases = Add<TGroupBox>("gbBases");
    gbBases->SetCaption("Bases/valores");
    // The four amounts share one format: 12 digits, 2 decimals, no negative values. They may stay
    // empty, and ProcessoEstaOk does not ask for them.
    auto dinheiro = [&](TLabel*& label, const char* nomeLabel, const char* texto, TEdit_Numerico_Padrao_VEK*& edit,
                        const char* nome) {
        legenda(label, nomeLabel, texto, gbBases);
        edit = Add<TEdit_Numerico_Padrao_VEK>(nome, gbBases);
        edit->SetDigitos(12);
        edit->SetDecimais(2);
        edit->SetAceitaNegativo(false);
        edit->SetAceitaVazio(true);
    };
    dinheiro(lbBASEINSSN, "lbBASEINSSN", "Base INSS:", edBASEINSSN, "edBASEINSSN");
    dinheiro(lbVALORINSSN, "lbVALORINSSN", "Valor INSS:", edVALORINSSN, "edVALORINSSN");
    dinheiro(lbBASEIRRFN, "lbBASEIRRFN", "Base IRRF:", edBASEIRRFN, "edBASEIRRFN");
    dinheiro(lbVALORIRRFN, "lbVALORIRRFN", "Valor IRRF:", edVALORIRRFN, "edVALORIRRFN");
    edBASEIRRFN->SetEnabled(false);
    edVALORIRRFN->SetEnabled(false);
    lbInformacao = Add<TLabel>("lbInformacao", gbBases);
    lbInformacao->SetCaption(
        "Base: a base de contribuição do INSS no outro empregador. Valor: o INSS recolhido por ele.\n"
        "Exemplo: salário de R$ 7.000,00 com INSS de R$ 642,33 sobre a base de R$ 5.839,45.");
}

void TfrDadosOrganizaMultiplosVinculosTreeView::FormCreate() {
    TfrSimples_VEK::FormCreate();
    for (const auto& [codigo, descricao] : TConsultaMultiplosVinculos::CategoriasESocial(Servico<DbContext>())) {
        // Code and item are added in the same step, so an index means the same category in both.
        // Sorting or filtering the combo alone would make Categoria return the wrong code.
        categorias_.push_back(codigo);
        cbCATEGORIAESOCIAL->Items().Add(std::to_string(codigo) + " - " + descricao);
    }
}

void TfrDadosOrganizaMultiplosVinculosTreeView::SetListaObj(const TListaObj& lista) {
    TfrSimples_VEK::SetListaObj(lista);
    // Without a grid of this class grade_ is null, and the search for duplicates is left out.
    grade_ = lista.As<TConsultaGrupoDAO>(0);
}

// Gives 0 when nothing is chosen, as ItemIndex is then negative, and ProcessoEstaOk reads 0 as a
// missing category. If categorias_ held 101 and 701, index 1 would give 701.
int TfrDadosOrganizaMultiplosVinculosTreeView::Categoria() const {
    const int i = cbCATEGORIAESOCIAL->ItemIndex();
    return i >= 0 && i < static_cast<int>(categorias_.size()) ? categorias_[static_cast<size_t>(i)] : 0;
}

bool TfrDadosOrganizaMultiplosVinculosTreeView::ProcessoEstaOk() {
    // A zeroed number is accepted: an employer whose document is unknown.
    const std::string digitos = edCNPJRESP->Digitos();
    // Zeroed means at least one digit and none but 0. An empty field is therefore not zeroed and
    // is refused below, while one other digit sends the number on to Valido.
    const bool zerado = !digitos.empty() && digitos.find_first_not_of('0') == std::string::npos;
    if (digitos.empty()) {
        DlgWarOk(this, "O campo ^CNPJ é obrigatório!");
        edCNPJRESP->SetFocus();
        return false;
    }
    // The message names the document type currently set in the field, since F5 can change it from
    // CNPJ to another.
    if (!zerado && !edCNPJRESP->Valido()) {
        DlgWarOk(this, std::string(edCNPJRESP->NomeTipo()) + " inválido!");
        edCNPJRESP->SetFocus();
        return false;
    }
    if (Categoria() == 0) {
        DlgWarOk(this, "O campo ^Categoria eSocial é obrigatório!");
        cbCATEGORIAESOCIAL->SetFocus();
        return false;
    }
    if (grade_ != nullptr) {
        // The same employer is the same document, however it is masked.
        for (int linha = 1; linha <= grade_->RecordCount(); ++linha) {
            // Records count from 1, so the loop includes RecordCount itself.
            const DbValue& cnpj = grade_->Valor(linha, "BDCNPJRESP");
            const DbValue& categoria = grade_->Valor(linha, "BDCATEGORIAESOCIAL");
            // The stored document loses its mask because digitos holds bare digits: 000.111.222-33
            // is compared as 00011122233. Both document and category have to match, so the same
            // employer under another category is accepted. The null tests stand before the
            // conversions they guard.
            if (!cnpj.IsNull() && StripDocumentMask(cnpj.AsString()) == digitos && !categoria.IsNull() &&
                categoria.AsInt32() == Categoria()) {
                DlgInfOk(this, kMsgDuplicado);
                return false;
            }
        }
    }
    return true;
}

void TfrDadosOrganizaMultiplosVinculosTreeView::spOKClick(TObject*) {
    // On a failed check the modal result is not touched, so the dialog stays open for correction.
    if (ProcessoEstaOk()) SetModalResult(mrOk);
}

void TfrDadosOrganizaMultiplosVinculosTreeView::spCancelarClick(TObject*) { SetModalResult(mrCancel); }

void TfrDadosOrganizaMultiplosVinculosTreeView::FormKeyDown(uint16_t& key, TShiftState shift) {
    // The base class sees the key first; if it sets the key to 0, the Escape test below no longer
    // applies.
    TfrSimples_VEK::FormKeyDown(key, shift);
    if (key == VK_ESCAPE && shift.Empty()) {
        key = 0;
        SetModalResult(mrCancel);
    }
}

}  // namespace pm
