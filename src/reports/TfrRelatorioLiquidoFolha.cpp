/*
 * Runs the net payroll report screen: it gathers the filters, checks them, has TRelLiqFolMgr query
 * the rows and lays those rows out as a report with company, bank and cost centre totals. The
 * selected payroll kind steers nearly everything, because it decides whether the two date fields
 * mean a competence with a payment date or a start and an end date. The change handlers keep
 * dependent controls consistent, and the preview reads its filters from those same controls. The
 * preview must query before it hands over to the base class, since the layout step loads whatever
 * the manager last fetched.
 */
#include "reports/TfrRelatorioLiquidoFolha.h"
#include "platform/report/ReportColumn.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/staff/company/TEmpresasMGR.h"
#include "platform/staff/events/TFeriadosMGR.h"
#include "platform/staff/managers/TKPXF_EmpCalcMGR.h"
#include "platform/ui/Events.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/TComboReportSelect_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TResourceCountVEK.h"
#include "platform/vekcontrols/TScreenUserConfig.h"
#include "platform/vekcontrols/TSelecionaFiliais_VEK.h"
#include "platform/vekcontrols/TUsuario_ItensTela_ConfigMGR.h"
#include "reports/TRelLiqFolMgr.h"
#include "reports/ComumRelatorios.h"

namespace pm {
namespace {

constexpr const char* kTelaLiquido = "frRelatorioLiquidoFolha";
constexpr const char* kDataFinalVazia = "A data final não pode ficar vazia.";
constexpr int kRecursoLiquidoFolha = 78;
// Looked up as a fragment of the selected model's name, so it must stay contained in the
// current-account entry of kModelosLiquido and absent from the others.
constexpr const char* kModeloContaCorrente = "CONTA CORRENTE";
constexpr const char* kModelo2 = "LÍQUIDO DA FOLHA MODELO 2";

// The payroll kinds the screen offers, by their item in cbTipoFolha.
struct TipoLiquido {
    const char* item;
    int codigo;
    // Most titles end in a space because the competence is appended directly. The one for "Folha
    // avulsa" does not, since getTituloRelatorio may put a description in between and adds the
    // space itself.
    const char* titulo;  // followed by the competence
    const char* qtz;     // the report portal's code of the kind
    const char* prefixoPdf;
};

// Row order matters: the constructor fills cbTipoFolha in this order and TipoFolha() indexes the
// table by the selected item. The position also reaches the report through TIPOCALCULOQTZ, where
// "Adiantamento 13º salário", at index 2, yields "02" although its own portal code is "09".
constexpr TipoLiquido kTiposLiquido[] = {
    {"Folha normal", TRelLiqFolMgr::tfFolhaNormal, "Relação de líquido referente a FOLHA MENSAL ", "05", "FN"},
    {"Férias", TRelLiqFolMgr::tfFerias, "Relação de líquido referente ao Recibo de Férias ", "01", "FE"},
    {"Adiantamento 13º salário", TRelLiqFolMgr::tfAdiantamento13, "Relação de líquido referente ao AD.13º SALÁRIO ", "09", "A13"},
    {"13º salário", TRelLiqFolMgr::tf13Salario, "Relação de líquido referente ao 13º SALÁRIO ", "03", "13S"},
    {"Complemento 13º salário", TRelLiqFolMgr::tfComplemento13, "Relação de líquido referente ao Compl.13º SALÁRIO ", "02",
     "C13"},
    {"Adiantamento salarial", TRelLiqFolMgr::tfAdiantamentoSalarial, "Relação de líquido referente ao AD. SALÁRIO ", "04",
     "ADS"},
    {"Folha complementar", TRelLiqFolMgr::tfComplementar, "Relação de líquido referente ao Compl.FOLHA MENSAL ", "07", "FC"},
    {"Folha avulsa", TRelLiqFolMgr::tfAvulsa, "Relação de líquido referente a FOLHA AVULSA", "08", "FA"},
    {"Folha intermitente", TRelLiqFolMgr::tfIntermitente, "Relação de líquido referente a FOLHA INTERMITENTE MENSAL ", "00",
     "FI"},
};

// Searches by kind code, not by position. The result points into the static table, or is null when
// no row has the code, so callers need a fallback for null.
const TipoLiquido* Tipo(int codigo) {
    for (const TipoLiquido& t : kTiposLiquido)
        if (t.codigo == codigo) return &t;
    return nullptr;
}

// The models of the net payroll: a plain list, the list without the standard header and footer,
// and the list by current account.
constexpr const char* kModelosLiquido[] = {"LÍQUIDO DA FOLHA", kModelo2, "LÍQUIDO DA FOLHA CONTA CORRENTE"};

std::string Digitos(const TEdit& edit) { return OnlyDigits(edit.Text()); }

}  // namespace

// Builds the controls and their starting state. The first item of each combo is selected before
// its OnChange is attached, so the handlers do not run while later controls are still uncreated.
TfrRelatorioLiquidoFolha::TfrRelatorioLiquidoFolha(TComponent* owner) : TfrRelatorio_Colaborador_Padrao_Folha_Filtro(owner) {
    SetCaption("Relatório líquido da folha");
    lbTipoFolha = Add<TLabel>("lbTipoFolha");
    lbTipoFolha->SetCaption("Tipo de folha:");
    cbTipoFolha = Add<TComboBox>("cbTipoFolha");
    cbTipoFolha->SetStyle(TComboBoxStyle::csDropDownList);
    for (const TipoLiquido& t : kTiposLiquido) cbTipoFolha->Items().Add(t.item);
    cbTipoFolha->SetItemIndex(0);
    cbTipoFolha->OnChange = Method(this, &TfrRelatorioLiquidoFolha::cbTipoFolhaChange);
    lbReferencia = Add<TLabel>("lbReferencia");
    lbReferencia->SetCaption("Competência:");
    edREFFN = Add<TEdit_Date_Padrao_VEK>("edREFFN");
    // Competence is only the starting type of this field; pControlaEditData switches it to a full
    // date for the kinds that work by period.
    edREFFN->SetTipo(TTipoData::tdCompetencia);
    edREFFN->SetAceitaVazio(false);
    edREFFN->SetHint("Competência do cálculo | F2 - Traz a referência atual / Barra de espaço - Limpa o campo");
    edREFFN->OnExit = Method(this, &TfrRelatorioLiquidoFolha::edREFFNExit);
    lbDataPAg = Add<TLabel>("lbDataPAg");
    lbDataPAg->SetCaption("Data de pagamento:");
    dtDataPAg = Add<TEdit_Date_Padrao_VEK>("dtDataPAg");
    dtDataPAg->OnExit = Method(this, &TfrRelatorioLiquidoFolha::dtDataPAgExit);
    lbCODBAN = Add<TLabel>("lbCODBAN");
    lbCODBAN->SetCaption("Banco:");
    edCODBAN = Add<TEdit_Codigo_Search_VEK>("edCODBAN");
    edCODBAN->SetPesquisa("TBANCOS", "BDCODBAN", "BDNOMBAN");
    edCODBAN->SetMaxLength(4);
    edCODBAN->SetAceitaZero(true);
    lbModelo = Add<TLabel>("lbModelo");
    lbModelo->SetCaption("Modelo:");
    cbModelo = Add<TComboReportSelect_VEK>("cbModelo");
    for (const char* modelo : kModelosLiquido) cbModelo->AddReport(modelo, modelo);
    cbModelo->SetItemIndex(0);
    cbModelo->OnChange = Method(this, &TfrRelatorioLiquidoFolha::cbModeloChange);
    ckCCBranco = Add<TCheckBox>("ckCCBranco");
    ckCCBranco->SetCaption("Imprime c/c em branco");
    ckCCBranco->SetChecked(true);
    ckQuebraBanco = Add<TCheckBox>("ckQuebraBanco");
    ckQuebraBanco->SetCaption("Separa por banco");
    lbCODTCA = Add<TLabel>("lbCODTCA");
    lbCODTCA->SetCaption("Tipo folha avulsa:");
    edCODTCA = Add<TEdit_Codigo_Search_VEK>("edCODTCA");
    edCODTCA->SetPesquisa("KPX_BASE_TTIPOCALCAVUL", "BDCODTCA", "BDDESCTCA");
    edCODTCA->SetMultiSelecao(true);
    lbCodAut = Add<TLabel>("lbCodAut");
    lbCodAut->SetCaption("Autônomo:");
    edCodAut = Add<TEdit_Codigo_Search_VEK>("edCodAut");
    edCodAut->SetPesquisa("TTERCEIROS", "BDCODTER", "BDNOMTER");
    edCodAut->SetMultiSelecao(true);
    edCodAut->SetHint("F5 para habilitar/desabilitar autônomos|F11 - Selecionar, Ctrl + F11 - Tira seleção");
    edCODCOLCON->SetHint("F5 para habilitar/desabilitar colaboradores|F11 - Selecionar, Ctrl + F11 - Tira seleção");
    edCODCOLCON->OnEnter = Method(this, &TfrRelatorioLiquidoFolha::edCODCOLCONEnter);
    ckQuebraTPCC = Add<TCheckBox>("ckQuebraTPCC");
    ckQuebraTPCC->SetCaption("Agrupar relatório por centros de custos");
    ckQuebraTPCC->OnClick = Method(this, &TfrRelatorioLiquidoFolha::ckQuebraTPCCClick);
    ckQuebrarPaginaCC = Add<TCheckBox>("ckQuebrarPaginaCC");
    ckQuebrarPaginaCC->SetCaption("Quebrar página por centros de custos");
    ckQuebrarPaginaCC->SetEnabled(false);
    ckDivideArquivoEmpresa = Add<TCheckBox>("ckDivideArquivoEmpresa");
    ckDivideArquivoEmpresa->SetCaption("Separar PDF por empresa");
    ckDivideArquivoEmpresa->SetEnabled(false);
    ckExibeDataPgto = Add<TCheckBox>("ckExibeDataPgto");
    ckExibeDataPgto->SetCaption("Exibe data de pagamento");
    ckExibeDataPgto->SetEnabled(false);
    ckAgruparFiliais = Add<TCheckBox>("ckAgruparFiliais");
    ckAgruparFiliais->SetCaption("Detalhar filiais");
    ckAgruparFiliais->OnClick = Method(this, &TfrRelatorioLiquidoFolha::ckAgruparFiliaisClick);
    ckUnificarFiliais = Add<TCheckBox>("ckUnificarFiliais");
    ckUnificarFiliais->SetCaption("Unificar filiais");
    ckUnificarFiliais->SetEnabled(false);
    SelecionaFiliais = std::make_unique<TSelecionaFiliais_VEK>(*edCODEMP);
    SetNameFormRel(kTelaLiquido);
    // The checking centre sets the employee and the kind itself.
    FListCompIgnore = {"edCODCOLCON", "cbTipoFolha"};
    ScreenUserConfig->ScreenItemsEnable = {"edCODEMP", "edREFFN", "dtDataPAg", "cbTipoFolha", "edCODCOLCON"};
    // With key preview on, the form's FormKeyDown sees F5 before the focused edit does, which the
    // employee and self-employed switches rely on.
    SetKeyPreview(true);
}

TfrRelatorioLiquidoFolha::~TfrRelatorioLiquidoFolha() = default;

// Creates the managers the other methods use without testing for them: FDAORelatorio for the
// preview and FDAOEmpresaCalc for the suggested payment date. Only FDAOUConfig is tested for null
// where it is used.
void TfrRelatorioLiquidoFolha::FormCreate() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormCreate();
    DbContext& db = Servico<DbContext>();
    FDAORelatorio = TRelLiqFolMgr::CreateMgr(db);
    FDAOUConfig = std::make_unique<TUsuario_ItensTela_ConfigMGR>(db, Host().Usuario().codigo);
    FDAOEmpresaCalc = TKPXF_EmpCalcMGR::CreateMgr(db, this, false);
    pQuebrarPaginaCC();
    // Only switches header and footer off here; cbModeloChange later sets them in both directions.
    if (ModeloSemCabecalho()) FCabecalho.FImprimir = FRodape.FImprimir = false;
}

// Translates the selected position into the kind code. With no selection (-1) or a position past
// the table it returns 0 rather than reading outside the array.
int TfrRelatorioLiquidoFolha::TipoFolha() const {
    const int i = cbTipoFolha->ItemIndex();
    return i >= 0 && i < static_cast<int>(std::size(kTiposLiquido)) ? kTiposLiquido[i].codigo : 0;
}

// True for the two kinds filtered by a range of days. For them edREFFN holds the first day and
// dtDataPAg the last; for the other kinds the same fields hold the competence and an optional
// payment date.
bool TfrRelatorioLiquidoFolha::PorPeriodo() const {
    const int tipo = TipoFolha();
    return tipo == TRelLiqFolMgr::tfFerias || tipo == TRelLiqFolMgr::tfAvulsa;
}

bool TfrRelatorioLiquidoFolha::ModeloContaCorrente() const {
    return ToUpper(cbModelo->getReportItems()).find(kModeloContaCorrente) != std::string::npos;
}

bool TfrRelatorioLiquidoFolha::ModeloSemCabecalho() const {
    return ToUpper(cbModelo->getReportItems()).find(ToUpper(kModelo2)) != std::string::npos;
}

// Reapplies every dependency rule once the base class has shown the form, so enabled states match
// the values then in the controls. The labels go last because they copy the enabled state the
// earlier calls leave behind.
void TfrRelatorioLiquidoFolha::FormShow() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormShow();
    pControlaEditData();
    ckAgruparFiliaisClick(ckAgruparFiliais);
    ckQuebraTPCCClick(ckQuebraTPCC);
    cbModeloChange(cbModelo);
    CarregaSituacao();
    RegraFiliais();
    HabilitaDesabilita_LabelsCorrespondentes();
}

void TfrRelatorioLiquidoFolha::FormClose(TCloseAction& action) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormClose(action);
    GravaSituacao();
}

// Brings in the situation saved for the selected payroll kind and remembers that kind's position,
// so that a later save goes to the kind it was loaded for.
void TfrRelatorioLiquidoFolha::CarregaSituacao() {
    if (FDAOUConfig) FDAOUConfig->CarregaComponenteAssociado(kTelaLiquido, *cbTipoFolha, *cbSitFunc);
    FTipoSituacaoCarregado = cbTipoFolha->ItemIndex();
}

// Saves under the remembered position, not the current one: when cbTipoFolha changes, the combo
// already shows the new kind while cbSitFunc still holds the old kind's choice. A negative
// position means there is no kind to save for.
void TfrRelatorioLiquidoFolha::GravaSituacao() {
    if (FDAOUConfig && FTipoSituacaoCarregado >= 0)
        FDAOUConfig->GravaComponenteAssociado(kTelaLiquido, *cbTipoFolha, *cbSitFunc, FTipoSituacaoCarregado);
}

void TfrRelatorioLiquidoFolha::FormKeyDown(uint16_t& key, TShiftState shift) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormKeyDown(key, shift);
    // The base class handles the key first, so a key it has replaced is ignored here. F5 with
    // Shift, Ctrl or Alt held is left alone too.
    if (key != VK_F5 || !shift.Empty()) return;
    // F5 switches the employees (or the self-employed) off and on.
    auto alterna = [&](TEdit_Codigo_Search_VEK* edit, bool& nenhum) {
        // The flag is taken by reference, so each press flips the screen's own field, which the
        // preview later inverts into colaboradores_on or autonomos_on. The selection is cleared in
        // both directions, so switching back on starts with no codes chosen.
        nenhum = !nenhum;
        edit->Clear();
        edit->SetDescricao(nenhum ? "Nenhum" : "");
        // Zeroing the key marks it as handled, so the focused edit does not process F5 as well.
        key = 0;
    };
    if (ActiveControl() == edCODCOLCON) alterna(edCODCOLCON, FNenhumColaboradores);
    else if (ActiveControl() == edCodAut) alterna(edCodAut, FNenhumAutonomos);
}

void TfrRelatorioLiquidoFolha::edCODEMPExit(TObject* sender) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::edCODEMPExit(sender);
    RegraFiliais();
    cbTipoFolha->SetEnabled(true);
    HabilitaDesabilita_LabelsCorrespondentes();
}

// Allows detailing by branch when no company is given or when the given one has branches. The
// click handler is called explicitly at the end so that ckUnificarFiliais follows the new state.
void TfrRelatorioLiquidoFolha::RegraFiliais() {
    const bool pode = !edCODEMP->ValorInformado() || SelecionaFiliais->getPossuiFiliais();
    ckAgruparFiliais->SetEnabled(pode);
    if (!pode) ckAgruparFiliais->SetChecked(false);
    ckAgruparFiliaisClick(ckAgruparFiliais);
}

void TfrRelatorioLiquidoFolha::edCODCOLCONEnter(TObject*) {
    const int empresa = EmpresaInformada();
    if (empresa > 0) {
        TEmpresasMGR empresas(Servico<DbContext>(), nullptr, false);
        const std::string nome = empresas.SelectConsultaSituacao(empresa) ? empresas.FN("BDNOMEMP").AsString() : std::string();
        // Puts a caret before each word of the name: "UM DOIS" becomes "^UM ^DOIS". If the company
        // is not found the name is empty and the caption ends in the caret.
        SetCaption("Relatório líquido da folha da empresa " + std::to_string(empresa) + " - ^" + ReplaceAll(nome, " ", " ^"));
    } else {
        SetCaption("Relatório líquido da folha de todas as empresas");
    }
}

// The order is essential: GravaSituacao stores the situation for the kind being left, and only at
// the end does CarregaSituacao replace it with the new kind's. Swapping them would lose the user's
// last choice.
void TfrRelatorioLiquidoFolha::cbTipoFolhaChange(TObject*) {
    GravaSituacao();
    pControlaEditData();
    const bool avulsa = TipoFolha() == TRelLiqFolMgr::tfAvulsa;
    lbCODTCA->SetEnabled(avulsa);
    edCODTCA->SetEnabled(avulsa);
    // Cleared as well as disabled, because the preview reads this field for every kind except
    // vacations and a leftover code would still reach the filter.
    if (!avulsa) edCODTCA->Clear();
    CarregaSituacao();
}

// Gives the two date fields the meaning the selected kind needs, converting what was typed where
// possible. It overwrites values, so each call can change dates already on the screen.
void TfrRelatorioLiquidoFolha::pControlaEditData() {
    if (!PorPeriodo()) {
        lbReferencia->SetCaption("Competência:");
        // A date typed for the period keeps its month.
        const TReferencia_VEK mes = edREFFN->ValidaData() && !edREFFN->IsEmpty() ? edREFFN->GetReferencia() : TReferencia_VEK();
        // The month was read beforehand because changing the type changes how the field's content
        // is interpreted. A start on 15 March thus becomes the competence of March.
        edREFFN->SetTipo(TTipoData::tdCompetencia);
        if (!mes.IsEmpty()) edREFFN->SetData_AnoMesBD(mes.GetAnoMesDB());
        lbDataPAg->SetEnabled(true);
        lbDataPAg->SetCaption("Data de pagamento:");
        dtDataPAg->SetEnabled(true);
        // The field may still hold the end of a period, which is not a payment date. SetDataPgto
        // suggests a new one when the user leaves the competence.
        dtDataPAg->Clear();
        return;
    }
    lbReferencia->SetCaption("Data inicial:");
    // Only a competence typed (six digits) gives the period its month; a full date does not.
    const std::string digitos = Digitos(*edREFFN);
    TDateTime_VEK inicio;
    // The type is tested as well as the digit count, so a field already holding a full date falls
    // to the else branch. Moving between the two period kinds therefore resets both dates to the
    // reference month, taken from GetRefMicro when positive and otherwise from WP_REFERENCIA.
    if (digitos.size() == 6 && edREFFN->Tipo() == TTipoData::tdCompetencia && edREFFN->ValidaData())
        inicio = edREFFN->GetData();
    else
        inicio = TReferencia_VEK(Host().GetRefMicro() > 0 ? Host().GetRefMicro() : Host().WP_REFERENCIA()).GetPriDiaToDate();
    edREFFN->SetTipo(TTipoData::tdData);
    edREFFN->SetData(inicio);
    lbDataPAg->SetCaption("Data final:");
    dtDataPAg->SetEnabled(true);
    lbDataPAg->SetEnabled(true);
    // The period defaults to the whole starting month: a start on 1 April ends on 30 April. An
    // empty start is passed on as it is, without computing a month end from it.
    dtDataPAg->SetData(inicio.IsEmpty() ? inicio : inicio.LastDayOfMonth());
}

void TfrRelatorioLiquidoFolha::edREFFNExit(TObject*) { SetDataPgto(); }

// Suggests the payment date for a competence. Period kinds return at once, because there dtDataPAg
// is the end date and must not be overwritten.
void TfrRelatorioLiquidoFolha::SetDataPgto() {
    if (PorPeriodo()) return;
    if (edREFFN->Inconsistente() || edREFFN->GetExitAcima() || edREFFN->IsEmpty() || !edREFFN->ValidaData()) return;
    const TReferencia_VEK mes = edREFFN->GetReferencia();
    // Computed before the company is known because it serves twice: as the suggestion when no
    // company is given, and as the replacement for a company rule that lands on the calendar month
    // end.
    const TDateTime_VEK ultimoDiaUtil = TFeriadosMGR::CreateMgr(Servico<DbContext>(), nullptr)->GetUltimoDiaUtilMes({}, mes);
    const int empresa = EmpresaInformada();
    if (empresa <= 0) {
        dtDataPAg->SetData(ultimoDiaUtil);
        return;
    }
    // Asks the company's own rule, passing the competence, the kind and the following month. If
    // the 31st comes back for a 31-day competence and its last working day is the 29th, the 29th
    // is suggested; a date on any other day is used as returned.
    TDateTime_VEK data =
        FDAOEmpresaCalc->GetDataPagamento(empresa, mes.GetAnoMesDB(), TipoFolha(), mes.AddMonths(1).GetAnoMesDB());
    // A rule that pays on the month's last calendar day pays on its last working day.
    if (data == mes.GetUltDiaToDate()) data = ultimoDiaUtil;
    dtDataPAg->SetData(data);
}

// Common exit for every refusal on this screen. Focus moves only in an attended run and only to a
// control able to take it; callers pass null when no single field is at fault.
void TfrRelatorioLiquidoFolha::Recusa(const std::string& texto, TWinControl* foco) {
    // unattended, the reason is the run's occurrence: a run that printed nothing says why
    if (FProcessoRoboSemDlg) Inconsistencias_Padrao_Rel->Add_Erro(texto);
    Informa(texto);
    if (!FProcessoRoboSemDlg && foco != nullptr && foco->CanFocus()) foco->SetFocus();
}

// Checks only the order of the two dates. An empty or invalid date counts as acceptable here,
// because presence is checked separately by the preview and by dtDataPAgExit. On false the user
// has already been told, so callers just stop.
bool TfrRelatorioLiquidoFolha::DataDePagamentoOK() {
    if (dtDataPAg->IsEmpty() || !dtDataPAg->ValidaData()) return true;
    if (!PorPeriodo()) {
        if (edREFFN->IsEmpty() || !edREFFN->ValidaData()) return true;
        // Compares year and month only: for a March competence any day in March passes and any day
        // in February is refused.
        if (dtDataPAg->GetData_AnoMesBD() < edREFFN->GetData_AnoMesBD()) {
            Recusa("A data de pagamento deve ser maior ou igual a referência.", dtDataPAg);
            return false;
        }
        return true;
    }
    // Periods compare full days, and equal dates pass, so a one-day period is allowed.
    if (!edREFFN->IsEmpty() && edREFFN->ValidaData() && dtDataPAg->GetData() < edREFFN->GetData()) {
        Recusa("A data de pagamento deve ser maior ou igual a data de pagamento inicial.", dtDataPAg);
        return false;
    }
    return true;
}

void TfrRelatorioLiquidoFolha::dtDataPAgExit(TObject*) {
    if (dtDataPAg->Inconsistente() || dtDataPAg->GetExitAcima()) return;
    if (!DataDePagamentoOK()) return;
    // Only period kinds require this field; for a competence an empty payment date simply means no
    // filter by it.
    if (dtDataPAg->IsEmpty() && PorPeriodo()) Recusa(kDataFinalVazia, dtDataPAg);
}

// Bank separation and the blank-account choice apply only to the current-account model. For other
// models they return to their neutral values, no separation and blank accounts included, rather
// than keeping a hidden choice.
void TfrRelatorioLiquidoFolha::cbModeloChange(TObject*) {
    const bool contaCorrente = ModeloContaCorrente();
    ckQuebraBanco->SetEnabled(contaCorrente);
    ckCCBranco->SetEnabled(contaCorrente);
    if (!contaCorrente) {
        ckQuebraBanco->SetChecked(false);
        ckCCBranco->SetChecked(true);
    }
    FCabecalho.FImprimir = FRodape.FImprimir = !ModeloSemCabecalho();
}

// Unifying branches depends on detailing them, so turning the detail off also unchecks the
// unification.
void TfrRelatorioLiquidoFolha::ckAgruparFiliaisClick(TObject*) {
    pQuebrarPaginaCC();
    const bool detalha = ckAgruparFiliais->Checked();
    ckUnificarFiliais->SetEnabled(detalha);
    if (!detalha) ckUnificarFiliais->SetChecked(false);
}

void TfrRelatorioLiquidoFolha::ckQuebraTPCCClick(TObject*) { pQuebrarPaginaCC(); }

// Keeps the page break and the cost centre filter tied to grouping by cost centre. The filter is
// cleared, not just disabled, because the preview reads edCODTPCC regardless and would otherwise
// narrow the report unseen.
void TfrRelatorioLiquidoFolha::pQuebrarPaginaCC() {
    const bool agrupa = ckQuebraTPCC->Checked();
    ckQuebrarPaginaCC->SetEnabled(agrupa);
    edCODTPCC->SetEnabled(agrupa);
    lbCODTPCC->SetEnabled(agrupa);
    if (!agrupa) {
        ckQuebrarPaginaCC->SetChecked(false);
        edCODTPCC->Clear();
    }
}

void TfrRelatorioLiquidoFolha::spConfigPadraoRelClick(TObject* sender) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spConfigPadraoRelClick(sender);
    FConfigPadraoMarcada = ConfigPadraoMarcada();
    DesabilitarDropdownConfigPadrao(FConfigPadraoMarcada);
    HabilitaDesabilita_LabelsCorrespondentes();
}

// Reapplies the control rules after a default configuration, since it may have changed any of the
// values they depend on. Because of pControlaEditData, the payment date ends up empty for
// competence kinds and a period returns to its default month.
void TfrRelatorioLiquidoFolha::AposConfigPadrao() {
    pControlaEditData();
    pQuebrarPaginaCC();
    cbModeloChange(cbModelo);
    RegraFiliais();
}

// Copies each control's enabled state to its label, so it must run after the rules that enable or
// disable the controls.
void TfrRelatorioLiquidoFolha::HabilitaDesabilita_LabelsCorrespondentes() {
    const std::pair<TLabel*, TControl*> pares[] = {{lbTipoFolha, cbTipoFolha}, {lbReferencia, edREFFN}, {lbDataPAg, dtDataPAg},
                                                   {lbCODBAN, edCODBAN},       {lbModelo, cbModelo},       {lbCODTCA, edCODTCA},
                                                   {lbCodAut, edCodAut},       {lbCODTPCC, edCODTPCC}};
    for (const auto& [label, controle] : pares) label->SetEnabled(controle->Enabled());
}

// Joins the kind's text with the month of edREFFN. An invalid or empty date leaves the month out,
// and an unknown kind gives just the generic beginning.
std::string TfrRelatorioLiquidoFolha::getTituloRelatorio() const {
    const TipoLiquido* tipo = Tipo(TipoFolha());
    if (tipo == nullptr) return "Relação de líquido referente ";
    const std::string competencia =
        edREFFN->ValidaData() && !edREFFN->IsEmpty() ? edREFFN->GetData().GetParseToStr(FmtMonthYear) : std::string();
    if (tipo->codigo != TRelLiqFolMgr::tfAvulsa) return tipo->titulo + competencia;
    std::string titulo = tipo->titulo;
    // The description is added only when a type is chosen and has one, giving "FOLHA AVULSA: "
    // plus the description before the month.
    if (edCODTCA->ValorInformado() && !edCODTCA->Descricao().empty()) titulo += ": " + edCODTCA->Descricao();
    return titulo + " " + competencia;
}

std::string TfrRelatorioLiquidoFolha::getTipoFolhaWeb(int) const {
    const TipoLiquido* tipo = Tipo(TipoFolha());
    // The fallback "00" is also the code of "Folha intermitente", so the result alone cannot tell
    // that kind from no selection.
    return tipo != nullptr ? tipo->qtz : "00";
}

std::string TfrRelatorioLiquidoFolha::ComplementoProtocolo() const { return cbTipoFolha->Text(); }

// Answers the functions MontaRelatorio registers, ignoring case, and returns nothing for an
// unknown name. The registered callbacks dereference the result without testing it, so each name
// registered there needs a branch here that returns a value.
std::optional<DbValue> TfrRelatorioLiquidoFolha::UserFunction(std::string_view nome, const std::vector<DbValue>&) const {
    const std::string n = ToUpper(nome);
    if (n == "TIPOFOLHAQTZ") return DbValue(getTipoFolhaWeb(0));
    if (n == "TIPOCALCULOQTZ") {
        // No selection (-1) is raised to 0, so the report gets "00" instead of a negative number.
        const int item = std::max(0, cbTipoFolha->ItemIndex());
        return DbValue(PadLeft(std::to_string(item), 2, '0'));
    }
    if (n != "DATAREFFIM") return std::nullopt;
    // Drops the first two characters and fills with zeros to six: "20250314" gives "250314",
    // "202503" gives "250300", and an empty text gives "000000".
    const auto seis = [](std::string texto) { return PadRight(texto.size() > 2 ? texto.substr(2, 6) : "", 6, '0'); };
    const auto valida = [](const TEdit_Date_Padrao_VEK* e) { return !e->IsEmpty() && e->ValidaData(); };
    switch (TipoFolha()) {
        case TRelLiqFolMgr::tfFerias:
            return DbValue(seis(valida(edREFFN) ? edREFFN->GetData().GetParseToStr(FmtYearMonthDay) : ""));
        // A salary advance is identified by its payment day; without a valid one it leaves the
        // switch and uses the competence below.
        case TRelLiqFolMgr::tfAdiantamentoSalarial:
            if (valida(dtDataPAg)) return DbValue(seis(dtDataPAg->GetData().GetParseToStr(FmtYearMonthDay)));
            break;
        // Uses the month of the payment date and, unlike the advance, does not fall back to the
        // competence: without a valid date the result is all zeros.
        case TRelLiqFolMgr::tfComplementar:
            return DbValue(seis(valida(dtDataPAg) ? dtDataPAg->GetData().GetParseToStr(FmtYearMonth) : ""));
        default:
            break;
    }
    return DbValue(seis(valida(edREFFN) ? edREFFN->GetData().GetParseToStr(FmtYearMonth) : ""));
}

const DbRows& TfrRelatorioLiquidoFolha::Linhas() const { return FDAORelatorio->Dados(); }

// Joins the company's short name, the kind's prefix, the digits typed for the self-employed, the
// month, the payment date and the bank. A missing part stays empty but keeps its underscore, so
// the positions in the name do not shift.
std::string TfrRelatorioLiquidoFolha::GetNomeArquivoPDF() const {
    const int empresa = EmpresaInformada();
    const std::string apelido =
        empresa > 0 ? TEmpresasMGR(Servico<DbContext>(), nullptr, false).getApelidoEmpresa(empresa) : std::string();
    const TipoLiquido* tipo = Tipo(TipoFolha());
    const std::string competencia = edREFFN->ValidaData() && !edREFFN->IsEmpty() ? edREFFN->GetData().GetParseToStr(FmtYearMonth) : "";
    const std::string pagamento =
        dtDataPAg->ValidaData() && !dtDataPAg->IsEmpty() ? dtDataPAg->GetData().GetParseToStr(FmtYearMonthDay) : "";
    return "ChequesLiquidoFolha_" + apelido + "_" + (tipo != nullptr ? tipo->prefixoPdf : "") + "_" + Digitos(*edCodAut) + "_" +
           competencia + "_" + pagamento + "_" + Digitos(*edCODBAN);
}

std::string TfrRelatorioLiquidoFolha::GetQuebraDescricao() const { return Dividindo() ? "Líquido folha" : ""; }
std::string TfrRelatorioLiquidoFolha::GetQuebraSufixo() const { return Dividindo() ? "_Liquido folha" : ""; }

// Returns an expression the report evaluates on its rows, not a finished name. It starts with the
// company code, so the value changes from one company to the next; an empty text means no
// division.
std::string TfrRelatorioLiquidoFolha::GetQuebraFormula() const {
    if (!ckDivideArquivoEmpresa->Checked()) return {};
    if (TipoFolha() == TRelLiqFolMgr::tfFerias) {
        const auto data = [](const TEdit_Date_Padrao_VEK* e) {
            return !e->IsEmpty() && e->ValidaData() ? e->GetData().GetParseToStr(FmtDayMonthYearDigits) : std::string();
        };
        // The vacation period comes from the screen and is the same for every row, so both dates
        // are written into the expression as fixed text.
        return "Dados.BDCODEMP + '_" + data(edREFFN) + "_" + data(dtDataPAg) + "_' + Dados.BDNOMEMP";
    }
    // Copy counts from 1, so from a competence shown as 03/2025 the two pieces make 032025. This
    // leaves out the slash, which could not be part of a file name.
    return "Dados.BDCODEMP + '_' + Copy(FormatCompetencia(Dados.BDREF), 1, 2) + Copy(FormatCompetencia(Dados.BDREF), 4, 4) + '_' "
           "+ Dados.BDNOMEMP";
}

// Validates, fills the filters, queries and only then lets the base class produce the output.
// Every refusal goes through Recusa and returns before anything is printed.
void TfrRelatorioLiquidoFolha::spPreviaImpressaoClick(TObject* sender) {
    Inconsistencias_Padrao_Rel->Clear();
    frxDBDados_.reset();
    SetAtivaPDFDivideArquivos(ckDivideArquivoEmpresa->Checked());
    const int tipo = TipoFolha();
    if (PorPeriodo() && dtDataPAg->IsEmpty()) {
        Recusa(kDataFinalVazia, dtDataPAg);
        return;
    }
    if (edREFFN->IsEmpty() || !edREFFN->ValidaData()) {
        Recusa(PorPeriodo() ? "Data inicial não informada!" : "Competência não informada!", edREFFN);
        return;
    }
    // Only the normal payroll can go on with employees switched off; for the other kinds this is
    // reported as no data without running a query.
    if (FNenhumColaboradores && tipo != TRelLiqFolMgr::tfFolhaNormal) {
        Recusa(kSemDados, nullptr);
        return;
    }
    if (!DataDePagamentoOK()) return;
    const std::string modelo = ReplaceAll(ToUpper(cbModelo->getReportItems()), " ", "");
    const int empresa = EmpresaInformada();
    // Company 12 gives "E00012_LIQUIDO" followed by the model's name without spaces; without a
    // company the prefix is the collective one.
    setExportFileName(empresa > 0 ? "E" + PadLeft(std::to_string(empresa), 5, '0') + "_LIQUIDO" + modelo
                                  : "EMPRESAS_LIQUIDO" + modelo);
    // Placed after the field checks, so a refused preview is not counted, while one whose query
    // finds nothing is.
    TResourceCountVEK::Increment(*this, kRecursoLiquidoFolha, kSistemaFolha);
    // The portal files the net payroll under the kind's code.
    SetItemVekReport("LiquidoFolha" + getTipoFolhaWeb(0));

    TRelLiqFolMgr::TFiltros f;
    f.tipoFolha = tipo;
    f.competencia = edREFFN->GetData_AnoMesBD();
    // A period fills the two day limits, otherwise the optional payment date is used. The two
    // cases never mix, because dtDataPAg feeds a different filter in each.
    if (PorPeriodo()) {
        f.dataInicial = edREFFN->GetData();
        f.dataFinal = dtDataPAg->GetData();
    } else if (!dtDataPAg->IsEmpty() && dtDataPAg->ValidaData()) {
        f.pagamento = dtDataPAg->GetData();
    }
    f.empresas = edCODEMP->Selecao();
    f.colaboradores = edCODCOLCON->Selecao();
    f.bancos = edCODBAN->Selecao();
    f.centrosCusto = Filtro(edCODTPCC);
    // For vacations these filters keep their defaults, even if the fields on the screen are filled
    // in.
    if (tipo != TRelLiqFolMgr::tfFerias) {
        f.sindicatos = Filtro(edCODSINTRAB);
        f.classes = Filtro(edCODCLA);
        f.funcoes = Filtro(edCODTFUC);
        f.tiposAvulsa = Filtro(edCODTCA);
        f.situacao = GetTipoSituacao();
    }
    f.ordemAlfabetica = OrdemAlfabetica();
    // Only the current-account model separates by bank and leaves blank accounts out.
    f.separaBanco = ModeloContaCorrente() && ckQuebraBanco->Checked();
    // Models other than current account include blank accounts whatever the checkbox holds, so
    // this does not depend on cbModeloChange having run.
    f.contaEmBranco = !ModeloContaCorrente() || ckCCBranco->Checked();
    f.agrupaCentroCusto = ckQuebraTPCC->Checked();
    f.detalhaFiliais = ckAgruparFiliais->Checked();
    f.unificaFiliais = ckUnificarFiliais->Checked();
    f.colaboradores_on = !FNenhumColaboradores;
    f.autonomos = edCodAut->Selecao();
    f.autonomos_on = !FNenhumAutonomos;
    // Vacations have their own query, but both leave their rows in the manager's Dados(), so the
    // layout needs no distinction.
    const bool achou = tipo == TRelLiqFolMgr::tfFerias ? FDAORelatorio->GetSqlLiquidoFerias(f) : FDAORelatorio->GetSQlLiquidoFolha(f);
    if (!achou) {
        Recusa(kSemDados, nullptr);
        return;
    }
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spPreviaImpressaoClick(sender);
    MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
}

// Describes the report from the rows already fetched: columns, nested groups and totals. The
// dataset belongs to the screen, so it outlives this method and stays until the next preview
// discards it.
void TfrRelatorioLiquidoFolha::MontaRelatorio(report::Report& r) {
    frxDBDados_ = std::make_unique<report::ReportDataset>("Dados");
    frxDBDados_->Load(FDAORelatorio->Dados());
    r.AddDataset(*frxDBDados_);
    r.master.dataset = "Dados";
    const std::pair<const char*, const char*> funcoes[] = {
        {"TipoCalculoQTZ", "Retorna o tipo de calculo do relatório."},
        {"DataRefFim", "Retorna a data fim ou referencia conforme tipo de folha."},
        {"TipoFolhaQTZ", "Retorna o tipo de folha do relatório"},
    };
    for (const auto& f : funcoes) {
        const char* nome = f.first;
        // The callback keeps the screen's pointer, so the report must not call it after the screen
        // is destroyed. The captured name points to a literal and stays valid after the local
        // table is gone.
        r.AddFunction(nome, std::string("function ") + nome + ":String", "Vek Report", f.second,
                      [this, nome](const std::vector<DbValue>& args) { return *UserFunction(nome, args); });
    }
    const bool exibeData = ckExibeDataPgto->Checked();
    const double largura = r.page.width - r.page.left - r.page.right;
    const report::ReportFont titulo{"DejaVu Sans", 7, true}, texto{"DejaVu Sans", 7}, negrito{"DejaVu Sans", 8, true};
    // The bank cell is blank unless the code is above zero, and the check digit gets its hyphen
    // only when there is one: account 1234 with digit 5 prints as 1234-5.
    std::vector<report::ReportColumn> colunas = {
        {"Código", 16, "[Dados.BDCODCOL]", false},
        {"Colaborador", 70, "[Dados.BDNOMCOL]", false},
        {"Banco", 30, "[IIF(Dados.BDCODBAN > 0, Dados.BDCODBAN + ' - ' + Dados.BDNOMBAN, '')]", false},
        {"Agência", 16, "[Dados.BDCODAG]", false},
        {"Conta", 26, "[Dados.BDCTADEPCOL][IIF(Trim(Dados.BDDIGCTADEPCOL) <> '', '-' + Dados.BDDIGCTADEPCOL, '')]", false},
    };
    // Added before the net amount so that the amount remains the last column with or without the
    // payment date.
    if (exibeData) colunas.push_back({"Pagamento", 18, "[FormatDate(Dados.BDDATAPGTO)]", false});
    colunas.push_back({"Líquido", 0, "[FormatNumber(Dados.BDLIQUIDO, 2)]", true});
    // Places only the values in the detail band. The titles are laid out later in the company
    // header from the same columns and width, which keeps both aligned.
    report::ReportColumn::LayOut(colunas, largura, nullptr, 0, titulo, &r.master.band, texto);
    r.master.band.height = 4.5;
    // A break's total: the net pay summed from its header on.
    auto total = [&](report::ReportBand& faixa, const std::string& grupo, const std::string& rotulo) {
        const std::string nome = "Total" + grupo;
        // The group text must equal the name of its ReportGroup, since it says where the sum
        // restarts. "Geral" passes an empty group and so sums the whole report; "Banco" creates
        // the aggregate TotalBanco that the footer text refers to.
        r.aggregates.push_back({nome, "Dados.BDLIQUIDO", "Dados", report::ReportAggregate::Kind::Sum, grupo == "Geral" ? "" : grupo});
        faixa.height = 6;
        faixa.AddLine(0, 0.5, largura, 0.5);
        faixa.AddText(0, 1, 150, 4.5, rotulo, report::ReportAlign::Left, negrito);
        faixa.AddText(largura - 40, 1, 40, 4.5, "[FormatNumber(" + nome + ", 2)]", report::ReportAlign::Right, negrito);
    };
    report::ReportGroup grupoEmpresa;
    grupoEmpresa.name = "Empresa";
    grupoEmpresa.condition = "Dados.BDCODEMP";
    // The column titles sit in this header, so repeating it keeps them on every page of a long
    // company.
    grupoEmpresa.repeatHeaderOnNewPage = true;
    grupoEmpresa.header.height = 12;
    grupoEmpresa.header.AddText(0, 0, largura, 5, "Empresa: [Dados.BDCODEMP] - [Dados.BDNOMEMP]", report::ReportAlign::Left,
                                {"DejaVu Sans", 9, true});
    report::ReportColumn::LayOut(colunas, largura, &grupoEmpresa.header, 6.5, titulo, nullptr, texto);
    grupoEmpresa.header.AddLine(0, 11.5, largura, 11.5);
    total(grupoEmpresa.footer, "Empresa", "Total da empresa");
    // Must follow the call to total, which sets the band's height to 6.
    grupoEmpresa.footer.height = 9;
    r.master.groups.push_back(std::move(grupoEmpresa));
    // The same test sets f.separaBanco in the preview, so the query is told about the separation
    // whenever the layout groups by bank.
    if (ModeloContaCorrente() && ckQuebraBanco->Checked()) {
        report::ReportGroup banco;
        banco.name = "Banco";
        // Including the company breaks the group even if consecutive companies share a bank. The
        // dot keeps the codes apart: company 1 with bank 12 and company 11 with bank 2 would
        // otherwise both read 112.
        banco.condition = "Dados.BDCODEMP + '.' + Dados.BDCODBAN";
        banco.header.height = 5;
        banco.header.AddText(0, 0.5, largura, 4.5,
                             "Banco: [IIF(Dados.BDCODBAN > 0, Dados.BDCODBAN + ' - ' + Dados.BDNOMBAN, 'Sem banco')]",
                             report::ReportAlign::Left, negrito);
        total(banco.footer, "Banco", "Total do banco");
        r.master.groups.push_back(std::move(banco));
    }
    if (ckQuebraTPCC->Checked()) {
        report::ReportGroup centro;
        centro.name = "Centro";
        centro.condition = "Dados.BDCODEMP + '.' + Dados.BDCODCENTRO + '.' + Dados.BDCODTPCC";
        centro.header.height = 5;
        centro.header.AddText(0, 0.5, largura, 4.5,
                              "Centro de custo: [IIF(Dados.BDCODTPCC > 0, Dados.BDCODTPCC + ' - ' + Dados.BDNOMCTA, 'Sem centro de custo')]",
                              report::ReportAlign::Left, negrito);
        total(centro.footer, "Centro", "Total do centro de custo");
        // The page break belongs to this group, so it takes effect only while grouping by cost
        // centre is on, the same rule pQuebrarPaginaCC applies to the checkbox.
        if (ckQuebrarPaginaCC->Checked()) centro.startNewPage = true;
        r.master.groups.push_back(std::move(centro));
    }
    total(r.summary, "Geral", "Total geral");
}

}  // namespace pm
