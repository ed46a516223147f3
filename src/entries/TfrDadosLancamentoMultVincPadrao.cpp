/*
 * Edits the link of a multiple-link entry and puts it back into the entry's current row.
 * SetListaObj supplies the entry's edits, reaches its container through them and loads the present
 * link. From then on the exit handlers keep employee and third party from being filled together,
 * and spOKClick asks the derived class's PodeVincular before it writes the three columns.
 */
#include "entries/TfrDadosLancamentoMultVincPadrao.h"

#include "platform/ui/Dialogs.h"
#include "platform/vekcontrols/BotoesDialogo.h"
#include "platform/vekcontrols/TCampoContainer.h"
#include "platform/vekcontrols/TFieldsContainer.h"

namespace pm {

namespace {

// An empty field and a typed 0 give the same result, and 0 is also what the entry takes as no
// link.
int CodigoInformado(const TEdit_Codigo_Padrao& edit) { return edit.ValorInformado() ? edit.ValorInteger() : 0; }

void Limpa(TEdit_Codigo_Search_VEK& edit) {
    // The description is refreshed along with the text, so that the name of the former code does
    // not stay beside an empty field.
    edit.SetText("");
    edit.AtualizaDescricao();
}

}  // namespace

TfrDadosLancamentoMultVincPadrao::TfrDadosLancamentoMultVincPadrao(TComponent* owner) : TfrSimples_VEK(owner) {
    SetCaption("Cadastro vinculado ao lançamento para múltiplos vínculos");
    tbDados = Add<TToolBar>("tbDados");
    spOK = Add<TSpeedButton>("spOK", tbDados);
    spOK->SetCaption("Confirma");
    spOK->SetHint("Executar (PgDn)");
    spOK->OnClick = Method(this, &TfrDadosLancamentoMultVincPadrao::spOKClick);
    spCancelar = Add<TSpeedButton>("spCancelar", tbDados);
    spCancelar->SetCaption("Cancelar");
    spCancelar->SetHint("Cancelar ( Esc )");
    spCancelar->OnClick = Method(this, &TfrDadosLancamentoMultVincPadrao::spCancelarClick);
    // Edit and label are taken by reference, so the call itself assigns the members. The company
    // field has to be created before the employee field names it as master.
    auto campo = [this](TLabel*& label, const char* nomeLabel, const char* legenda, TEdit_Codigo_Search_VEK*& edit,
                        const char* nome, int digitos) {
        label = Add<TLabel>(nomeLabel);
        label->SetCaption(legenda);
        edit = Add<TEdit_Codigo_Search_VEK>(nome);
        edit->SetMaxLength(digitos);
    };
    campo(lbCODEMPVINC, "lbCODEMPVINC", "Empresa:", edCODEMPVINC, "edCODEMPVINC", 6);
    edCODEMPVINC->SetPesquisaEmpresas();
    campo(lbCODCOLVINC, "lbCODCOLVINC", "Colaborador:", edCODCOLVINC, "edCODCOLVINC", 6);
    edCODCOLVINC->SetPesquisa("VW_KPX_EMP_TCOLCON_CAD", "BDCODCOL", "BDNOMCOL");
    edCODCOLVINC->SetConsulta("TfrConsultaColCon");
    edCODCOLVINC->SetMasterEdit(edCODEMPVINC);
    campo(lbCODTERVINC, "lbCODTERVINC", "Terceiro:", edCODTERVINC, "edCODTERVINC", 9);
    edCODTERVINC->SetPesquisa("TTERCEIROS", "BDCODTER", "BDNOMTER");
    // A company alone links nothing: the employee and the third party follow what is typed.
    edCODEMPVINC->OnExit = [this](TObject*) {
        // The order matters. If the company is erased while employee 25 is filled in, the first
        // call clears the employee and the second then finds 0 and enables the third party;
        // reversed, the third party would stay disabled.
        HabilitaColaborador();
        HabilitaTerceiro();
    };
    edCODCOLVINC->OnExit = [this](TObject*) { HabilitaTerceiro(); };
    edCODTERVINC->OnExit = [this](TObject*) { HabilitaColaborador(); };
    // The entry screen waits for the link.
    dono_ = dynamic_cast<TForm*>(owner);
    if (dono_ != nullptr) dono_->SetEnabled(false);
}

TfrDadosLancamentoMultVincPadrao::~TfrDadosLancamentoMultVincPadrao() {
    // Done on destruction, so the owner form is enabled again whichever way the dialog was closed.
    if (dono_ != nullptr) dono_->SetEnabled(true);
}

void TfrDadosLancamentoMultVincPadrao::SetListaObj(const TListaObj& lista) {
    TfrSimples_VEK::SetListaObj(lista);
    empresa_ = lista.As<TEdit_Codigo_Search_VEK>(0);
    trabalhador_ = lista.As<TEdit_Codigo_Search_VEK>(1);
    // The container is found through the company edit; without that edit entrada_ is null, and
    // nothing is loaded.
    entrada_ = empresa_ != nullptr ? TFieldsContainer::DoControle(*empresa_) : nullptr;
    if (entrada_ == nullptr) return;
    // The link as the entry shows it now (typed or loaded); 0 or less is no link.
    auto preenche = [this](TEdit_Codigo_Search_VEK& edit, const char* coluna) {
        const TCampoContainer* campo = entrada_->Campo(coluna);
        const DbValue valor = campo != nullptr ? campo->Valor() : DbValue();
        // A missing column, a null, a zero and a negative value all end in an empty field.
        if (!valor.IsNull() && valor.AsInt32() > 0) {
            edit.Vale(valor.AsInt32());
        } else {
            edit.SetText("");
        }
        edit.AtualizaDescricao();
    };
    preenche(*edCODEMPVINC, "BDCODEMPVINC");
    preenche(*edCODCOLVINC, "BDCODCOLVINC");
    preenche(*edCODTERVINC, "BDCODTERVINC");
    // Should a row hold both, the third party wins: with company 3, employee 25 and third party
    // 40, the first call clears 25 and the second leaves 40 enabled.
    HabilitaColaborador();
    HabilitaTerceiro();
}

void TfrDadosLancamentoMultVincPadrao::HabilitaColaborador() {
    const bool habilita = CodigoInformado(*edCODEMPVINC) > 0 && CodigoInformado(*edCODTERVINC) == 0;
    edCODCOLVINC->SetEnabled(habilita);
    lbCODCOLVINC->SetEnabled(habilita);
    // A disabled field is emptied too, otherwise spOKClick would still read and write its code.
    if (!habilita && !edCODCOLVINC->IsEmpty()) Limpa(*edCODCOLVINC);
}

void TfrDadosLancamentoMultVincPadrao::HabilitaTerceiro() {
    const bool habilita = CodigoInformado(*edCODCOLVINC) == 0;
    edCODTERVINC->SetEnabled(habilita);
    lbCODTERVINC->SetEnabled(habilita);
    if (!habilita && !edCODTERVINC->IsEmpty()) Limpa(*edCODTERVINC);
}

// Needs entrada_ to be set, which spOKClick checks beforehand. A column the entry does not have is
// skipped.
void TfrDadosLancamentoMultVincPadrao::Escreve(const char* coluna, int codigo) {
    // The entry stores 0 as no link when it is saved.
    if (TCampoContainer* campo = entrada_->Campo(coluna)) campo->Carrega(DbValue(int64_t{codigo}));
}

void TfrDadosLancamentoMultVincPadrao::SetCODEMPVINC(int codigo) { Escreve("BDCODEMPVINC", codigo); }
void TfrDadosLancamentoMultVincPadrao::SetCODCOLVINC(int codigo) { Escreve("BDCODCOLVINC", codigo); }
void TfrDadosLancamentoMultVincPadrao::SetCODTERVINC(int codigo) { Escreve("BDCODTERVINC", codigo); }

void TfrDadosLancamentoMultVincPadrao::spOKClick(TObject*) {
    // With no entry or manager to work on, OK ends like Cancel. empresa_ needs no test of its own,
    // because entrada_ can be set only through it.
    if (entrada_ == nullptr || trabalhador_ == nullptr || !TemGerenciador()) {
        Conclui(*this, mrCancel);
        return;
    }
    std::string mensagem;
    if (!PodeVincular(CodigoInformado(*empresa_), CodigoInformado(*trabalhador_), CodigoInformado(*edCODEMPVINC),
                      CodigoInformado(*edCODCOLVINC), CodigoInformado(*edCODTERVINC), mensagem)) {
        // A refusal shows the reason left in mensagem and keeps the dialog open, with nothing
        // written.
        DlgInfOk(this, mensagem);
        return;
    }
    // Empty fields give 0.
    SetCODEMPVINC(CodigoInformado(*edCODEMPVINC));
    // All three columns are written each time, so a part of the old link cannot survive: going
    // from employee 25 to third party 40 writes 0 over the 25.
    SetCODCOLVINC(CodigoInformado(*edCODCOLVINC));
    SetCODTERVINC(CodigoInformado(*edCODTERVINC));
    Conclui(*this, mrOk);
}

void TfrDadosLancamentoMultVincPadrao::spCancelarClick(TObject*) { Conclui(*this, mrCancel); }

void TfrDadosLancamentoMultVincPadrao::FormKeyDown(uint16_t& key, TShiftState shift) {
    if (key == VK_NEXT && shift.Empty()) {
        // The key is cleared and the base class skipped, so that PgDn does nothing more after the
        // click.
        key = 0;
        spOK->Click();
        return;
    }
    TfrSimples_VEK::FormKeyDown(key, shift);
}

}  // namespace pm
