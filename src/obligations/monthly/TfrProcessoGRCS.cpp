/*
 * Builds the screen that issues the employees' union contribution guides and adapts the base
 * form's run to them. The constructor adds the union, employee, model and payroll type fields;
 * SetCriaDaoFactory gives the base form the guide manager, and SetFiltroImposto copies the fields
 * into the shared FFiltro. The payroll type combo and its two readers work by position in one
 * table, so combo and table must keep the same order. The due date can be typed or not depending
 * on the tax entered, and a date that cannot be typed never reaches the filter.
 */
#include "obligations/monthly/TfrProcessoGRCS.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "obligations/monthly/TConsultaImposto.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/paycontrols/guias/TGuiaEmitidaGRCSColaboradoresMGR.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TStatusProcessoAberto.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {
namespace {

// Pairs the text shown in the payroll type combo with the calculation code put in the filter.
struct TipoGRCS {
    const char* texto;
    int tipoCalculo;
};
// The codes have gaps, so the combo position is not the code: position 2 is code 3 and position 5
// is code 7. A new entry added here reaches the combo, the filter and GetTipoCalculoGRCS together.
constexpr TipoGRCS kTiposGRCS[] = {{"Todos", 0},       {"Folha normal", 1},            {"Adiantamento 13º salário", 3},
                                  {"13º salário", 4}, {"Complemento 13º salário", 5}, {"Folha complementar", 7}};

}  // namespace

TfrProcessoGRCS::TfrProcessoGRCS(TComponent* owner) : TfrProcesso_GRCS_Padrao(owner) {
    SetCaption("Emissão de GRCS colaboradores");
    lbTipoGRCS = Add<TLabel>("lbTipoGRCS");
    lbTipoGRCS->SetCaption("GRCS - Guia de Recolhimento da Contribuição Sindical Urbana - GRCSU");
    lbCODSINTRAB = Add<TLabel>("lbCODSINTRAB");
    lbCODSINTRAB->SetCaption("Sindicato:");
    edCODSINTRAB = Add<TEdit_Codigo_Search_VEK>("edCODSINTRAB");
    edCODSINTRAB->SetPesquisa("KPX_BASE_TSINDTRAB", "BDCODSINTRAB", "BDDESCSINTRAB");
    lbCODCOL = Add<TLabel>("lbCODCOL");
    lbCODCOL->SetCaption("Colaborador:");
    edCODCOL = Add<TEdit_Codigo_Search_VEK>("edCODCOL");
    edCODCOL->SetPesquisa("VW_KPX_EMP_TCOLCON_CAD", "BDCODCOL", "BDNOMCOL");
    edCODCOL->SetMasterEdit(edCODEMP);
    edCODCOL->SetMultiSelecao(true);
    lbModeloGRCSU = Add<TLabel>("lbModeloGRCSU");
    lbModeloGRCSU->SetCaption("Modelo:");
    cbModeloGRCSU = Add<TComboBox>("cbModeloGRCSU");
    cbModeloGRCSU->SetStyle(TComboBoxStyle::csDropDownList);
    cbModeloGRCSU->Items().Add("GRCSU");
    lbTIPOFOLHA = Add<TLabel>("lbTIPOFOLHA");
    lbTIPOFOLHA->SetCaption("Tipo de folha:");
    cbTIPOFOLHA = Add<TComboBox>("cbTIPOFOLHA");
    cbTIPOFOLHA->SetStyle(TComboBoxStyle::csDropDownList);
    for (const TipoGRCS& t : kTiposGRCS) cbTIPOFOLHA->Items().Add(t.texto);
    cbTIPOFOLHA->SetItemIndex(0);
    spConsSindTrab = Add<TSpeedButton>("spConsSindTrab");
    spConsSindTrab->SetHint("Consulta sindicatos");
    spConsSindTrab->SetBeside(edCODSINTRAB);
    spConsSindTrab->OnClick = [this](TObject*) { edCODSINTRAB->AbreConsulta(); };
    AntesDoPagamento({edCODSINTRAB, edCODCOL, cbModeloGRCSU, cbTIPOFOLHA});
    edCODIMP->OnExit = Method(this, &TfrProcessoGRCS::edCODIMPExit);
    SetNameFormRel("frProcessoGRCS");
}

// The flag is set through the local pointer because ownership then moves to FDaoImposto and mgr
// must not be used again.
void TfrProcessoGRCS::SetCriaDaoFactory() {
    auto mgr = TGuiaEmitidaGRCSColaboradoresMGR::CreateMgr(Servico<DbContext>(), this, true);
    mgr->FColaboradores = true;
    FDaoImposto = std::move(mgr);
}

void TfrProcessoGRCS::FormCreate() {
    TfrProcesso_GRCS_Padrao::FormCreate();
    // Blanks the heading the constructor gave, once the base form has done its own creation.
    lbTipoGRCS->SetCaption("");
}

// The due date restarts as a copy of the payment date whenever the form is shown, while a model
// already chosen is kept.
void TfrProcessoGRCS::FormShow() {
    TfrProcesso_GRCS_Padrao::FormShow();
    dtVencimento->SetText(dtPgto->Text());
    if (cbModeloGRCSU->ItemIndex() < 0) cbModeloGRCSU->SetItemIndex(0);
}

// Pads the code to two digits: position 1 gives "01", position 5 gives "07", and no selection
// gives "00".
std::string TfrProcessoGRCS::GetTipoCalculoGRCS() const {
    const int i = cbTIPOFOLHA->ItemIndex();
    const int codigo = i >= 0 && i < static_cast<int>(std::size(kTiposGRCS)) ? kTiposGRCS[i].tipoCalculo : 0;
    return (codigo < 10 ? "0" : "") + std::to_string(codigo);
}

// The base form fills its part of FFiltro first, then the fields particular to this guide are set
// over it.
void TfrProcessoGRCS::SetFiltroImposto() {
    TfrProcesso_GRCS_Padrao::SetFiltroImposto();
    FFiltro.colaboradores = edCODCOL->SelecaoCadastrada();
    const int i = cbTIPOFOLHA->ItemIndex();
    FFiltro.tipoCalculo = i >= 0 && i < static_cast<int>(std::size(kTiposGRCS)) ? kTiposGRCS[i].tipoCalculo : 0;
    FFiltro.sindicato = edCODSINTRAB->ValorInformado() ? static_cast<int>(edCODSINTRAB->ValorInteger()) : 0;
    // A date left in the field while it is disabled, or one that does not validate, is replaced by
    // a default-constructed date.
    FFiltro.vencimento = dtVencimento->Enabled() && dtVencimento->ValidaData() ? dtVencimento->GetData() : TDateTime_VEK();
}

// The due date is typed only for a tax without a fixed due day paid with a union guide (documents
// 15 to 18); otherwise it comes from the rule of the guide.
void TfrProcessoGRCS::edCODIMPExit(TObject*) {
    // Leaves the due date enabled or disabled as it already was.
    if (edCODIMP->GetExitAcima()) return;
    bool digitado = false;
    if (edCODIMP->ValorInformado()) {
        // A code with no tax record leaves the date disabled. With document 16, a tax of day 0
        // enables it and one of day 7 does not.
        if (const auto imposto = TConsultaImposto::DoImposto(Servico<DbContext>(), edCODIMP->ValorInteger()))
            digitado = imposto->dia == 0 && imposto->documento >= 15 && imposto->documento <= 18;
    }
    dtVencimento->SetEnabled(digitado);
}

// A run shows the one guide at once; the navigation is for several. The progress window stands
// while the guides are calculated; one cancelled before the calculation stops the run.
void TfrProcessoGRCS::pExecuteProcessoNovo() {
    // Cleared before anything can stop the run, so a cancelled one does not leave the previous
    // guide's amounts on the screen.
    edValor->Clear();
    edMultaJuros->Clear();
    edTotal->Clear();
    // Lives to the end of the method, so it also spans the base form's calculation below. It may
    // have no window, hence the null test.
    TStatusProcessoAberto status(*this, 1, FProcessoRoboSemDlg);
    if (TfrStatusProcesso* janela = status.Janela()) {
        janela->SetTexto(0, "Calculando GRCS");
        janela->SetMaximo(0, 100);
        janela->SetPosicao(0, 50);
        janela->SetPodeCancelar(true);
        janela->Inicia();
        janela->Update();
        if (janela->Cancelado()) return;
    }
    TfrProcesso_GRCS_Padrao::pExecuteProcessoNovo();
    if (edCODSINTRAB->CanFocus()) edCODSINTRAB->SetFocus();
}

}  // namespace pm
