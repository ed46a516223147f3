/*
 * Records the alimony paid to one beneficiary under a row of the IR sheet. The calling entry
 * passes nine items to SetListaObj, which fills and locks the row's keys and keeps the kind code
 * and payment reference in fields. FormShow then leads the user to the beneficiary. On saving,
 * fcCadPensaoFFBeforePostClick copies the kept values into the record, since no edit is bound to
 * them.
 */
#include "records/TfrCadPensaoFichaIR.h"

#include <charconv>

#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TFIPENSAO_DEPMGR.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "records/TTiposCalculoFichaIR.h"

namespace pm {

namespace {
// Reads item i of the list as a whole number, giving 0 when the item is absent or not a text.
// from_chars stops at the first character that doesn't fit and leaves valor untouched on failure
// or overflow: "202405" gives 202405, "12a" gives 12, and "" or "a12" gives 0.
int Numero(const TListaObj& lista, int i) {
    const auto* texto = lista.As<TString_Padrao_VEK>(i);
    if (texto == nullptr) return 0;
    int valor = 0;
    const std::string& s = texto->GetValor();
    std::from_chars(s.data(), s.data() + s.size(), valor);
    return valor;
}
}  // namespace

TfrCadPensaoFichaIR::TfrCadPensaoFichaIR(TComponent* owner) : TfrDigitacao_Padrao_VEK(owner) {
    SetCaption("Cadastro de pensão alimentícia");
    fcCadPensaoFF = Add<TFieldsContainerFolha>("fcCadPensaoFF");
    Campo(*fcCadPensaoFF, "BDCODEMP", lbCODEMP, "* Empresa:", edCODEMP, "edCODEMP").SetChave().SetObrigatorio();
    edCODEMP->SetPesquisaEmpresas();
    Campo(*fcCadPensaoFF, "BDCODCOL", lbCODCOL, "* Colaborador:", edCODCOL, "edCODCOL").SetChave().SetObrigatorio();
    edCODCOL->SetPesquisa("VW_KPX_EMP_TCOLCON_CAD", "BDCODCOL", "BDNOMCOL");
    // The employee search depends on the company, and the beneficiary search below on both, so the
    // keys are filled from the top down.
    edCODCOL->SetMasterEdit(edCODEMP);
    Campo(*fcCadPensaoFF, "BDCOMPPEND", lbCOMPPEND, "* Competência:", edCOMPPEND, "edCOMPPEND")
        .SetChave()
        .SetObrigatorio()
        .SetCompetencia();
    Campo(*fcCadPensaoFF, "BDCODFIR", lbCODFIR, "* Código ficha:", edCODFIR, "edCODFIR").SetChave().SetObrigatorio();
    edCODFIR->SetValidaCodigo(false);
    Campo(*fcCadPensaoFF, "BDCODBENEF", lbCODBENEF, "* Beneficiário:", edCODBENEF, "edCODBENEF").SetChave().SetObrigatorio();
    edCODBENEF->SetPesquisa("KPX_EMP_TCOLCON_BENEF", "BDCODBENEF", "BDNOMEBENEF");
    edCODBENEF->AddMasterEdit(edCODEMP);
    edCODBENEF->AddMasterEdit(edCODCOL);
    Campo(*fcCadPensaoFF, "BDVALPEND", lbVALPEND, "Valor:", edVALPEND, "edVALPEND");
    edVALPEND->SetDigitos(9);
    edVALPEND->SetDecimais(2);
    edVALPEND->SetAceitaNegativo(false);
    ckFICHA = Add<TCheckBox>("ckFICHA");
    ckFICHA->SetCaption("Veio da ficha");
    // The column is bound to no edit, so its value doesn't depend on the ckFICHA box, which is
    // hidden and disabled.
    fcCadPensaoFF->Add("BDFICHA", nullptr).SetValorFixo(DbValue("FALSE"));
    lbTIPOPEND = Add<TLabel>("lbTIPOPEND");
    lbTIPOPEND->SetCaption("Tipo:");
    cbTIPOPEND = Add<TComboBox>("cbTIPOPEND");
    for (const std::string& texto : TextosFichaManual()) cbTIPOPEND->Items().Add(texto);
    fcCadPensaoFF->BeforeApplyUpdates = Method(this, &TfrCadPensaoFichaIR::fcCadPensaoFFBeforePostClick);
}

void TfrCadPensaoFichaIR::FormCreate() {
    TfrDigitacao_Padrao_VEK::FormCreate();
    FPensao = Possui(TKPXF_EMP_TFIPENSAO_DEPMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*FPensao, *fcCadPensaoFF);
    fcCadPensaoFF->SetSearchWithOwner("TfrConsultaPensaoFichaIR", edCODBENEF);
    ckFICHA->SetChecked(false);
    ckFICHA->SetEnabled(false);
    ckFICHA->SetVisible(false);
    // The combo only shows the kind chosen in the calling entry; what is saved comes from
    // FTipoCalcGravacao.
    cbTIPOPEND->SetEnabled(false);
}

void TfrCadPensaoFichaIR::FormShow() {
    TfrDigitacao_Padrao_VEK::FormShow();
    if (edCODBENEF->CanFocus()) edCODBENEF->SetFocus();
}

void TfrCadPensaoFichaIR::SetListaObj(const TListaObj& lista) {
    TfrDigitacao_Padrao_VEK::SetListaObj(lista);
    // With any other number of items nothing is filled or locked, and the kind code and payment
    // reference stay 0.
    if (lista.Count() != 9) return;
    FForm = lista.As<TForm>(0);
    const auto digita = [](TEdit_Codigo_Search_VEK& edit, int valor) {
        edit.SetText(std::to_string(valor));
        edit.AtualizaDescricao();
    };
    // The company goes first, because the description of the employee is looked up under it.
    digita(*edCODEMP, Numero(lista, 1));
    digita(*edCODCOL, Numero(lista, 2));
    // The competence is passed as one number of year and month, such as 202405 for May 2024.
    edCOMPPEND->SetData_AnoMesBD(Numero(lista, 3));
    // Item 4 is a position in the combo, whereas item 7 is the code to be stored; the two must not
    // be swapped.
    cbTIPOPEND->SetItemIndex(Numero(lista, 4));
    digita(*edCODFIR, Numero(lista, 6));
    FTipoCalcGravacao = Numero(lista, 7);
    FRefPag = Numero(lista, 8);
    // the row's keys come from the entry: only the beneficiary and his value are typed here
    for (TControl* c : std::initializer_list<TControl*>{edCODEMP, edCODCOL, edCOMPPEND, edCODFIR}) c->SetEnabled(false);
}

void TfrCadPensaoFichaIR::fcCadPensaoFFBeforePostClick(TObject*) {
    // The record is put back into editing so that the columns without an edit can be set, and Post
    // closes it again. This runs before the updates are applied, so these values go out in the
    // same save as the typed ones.
    FPensao->Edit();
    FPensao->FN("BDTIPOPEND").SetAsInteger(FTipoCalcGravacao);
    FPensao->SetREFPAGPEND(FRefPag);
    FPensao->FN("BDFICHA").SetAsString("FALSE");
    FPensao->Post();
    ckFICHA->SetChecked(false);
}

}  // namespace pm
