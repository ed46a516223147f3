/*
 * Runs the screen that prints pay slips for intermittent work contracts, from the controls to the
 * finished files. The constructor builds the controls, FormCreate adds the database managers, and
 * the exit and change handlers keep period, contract, payment and cost centre consistent with one
 * another. The print click validates, turns the controls into one filter record, streams the query
 * through TViasReciboIntermitente into linhas_, sorts it, and prepares file names and passwords
 * before the base class takes over. MontaRelatorio then moves linhas_ into dados_, so the rows
 * live in one of the two, never both. The password and e-mail methods rely on protegePdf_ from
 * that run and on the break value that GetQuebraFormula defines.
 */
#include "reports/TfrRelatorioReciboIntermitente.h"

#include <set>

#include "platform/core/Texts.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/ResultSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/staff/company/TEmpresasMGR.h"
#include "platform/staff/company/TUtil_SenhaArquivoPDF.h"
#include "platform/staff/events/TFiltrosReciboIntermitente.h"
#include "platform/staff/events/TKPX_EMP_TINTERMITENTEMGR.h"
#include "platform/staff/events/TKPX_EMP_TPARCELAMENTOS_ITENSMGR.h"
#include "platform/staff/managers/TRH_COLCONMGR.h"
#include "platform/staff/managers/TRH_COLCON_DOCREFMGR.h"
#include "platform/screens/staff/TComboBox_TipoCalculos_RH.h"
#include "platform/screens/staff/TEdit_Codigo_Search_RH.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TNumeroVias_Padrao_VEK.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/ProjetoDebug.h"
#include "platform/vekcontrols/TComboReportSelect_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TListaObj.h"
#include "reports/ChavesQuebra.h"
#include "reports/PacoteXml.h"
#include "reports/TLayoutReciboIntermitente.h"
#include "reports/TViasReciboIntermitente.h"
#include "reports/ComumRelatorios.h"

namespace pm {
namespace {

// These are calculation codes as GetTipoComboCalc returns them, not positions in the combo.
constexpr int kTipoCalculoNormal = 1, kTipoCalculoComplementar = 7;
// This one is a position in cbEmissao: it holds only while "Agrupada" is the first item the
// constructor adds.
constexpr int kEmissaoAgrupada = 0;
constexpr const char* kModelo = "Recibo de salário intermitente";
constexpr const char* kDicaPeriodo = "Competência do cálculo | F2 - Traz a referência atual / Barra de espaço - Limpa o campo";
constexpr const char* kDicaPagamento =
    "Pagamento do cálculo | F2 - Traz a referência atual | Barra de espaço - Limpa o campo | F5 - Muda a máscara "
    "(Data/Referência)";
constexpr const char* kTodosContratos = "Todos os contratos de trabalho intermitente";

// A field holding only spaces counts as empty, while a typed "0" counts as text.
bool TemTexto(const TEdit* e) { return !Trim(e->Text()).empty(); }

}  // namespace

TfrRelatorioReciboIntermitente::TfrRelatorioReciboIntermitente(TComponent* owner)
    : TfrRelatorio_Colaborador_Padrao_Folha_Filtro(owner) {
    SetCaption("Recibo de Intermitente");
    SetNameFormRel("frRelatorioReciboIntermitente");
    lbCODCONTTI = Add<TLabel>("lbCODCONTTI");
    lbCODCONTTI->SetCaption("Contrato:");
    edCodContrato = Add<TEdit_Codigo_Search_RH>("edCodContrato");
    edCodContrato->SetPesquisa(TKPX_EMP_TINTERMITENTEMGR::kTable, "BDCODCONTTI", "BDCODCONTESOCIAL");
    edCodContrato->SetMaxLength(6);
    edCodContrato->AddMasterEdit(edCODEMP);
    edCodContrato->AddMasterEdit(edCODCOLCON);
    edCodContrato->OnExit = Method(this, &TfrRelatorioReciboIntermitente::edCodContratoExit);
    spConsultaIntermitente = Add<TSpeedButton>("spConsultaIntermitente");
    spConsultaIntermitente->SetCaption("...");
    spConsultaIntermitente->SetHint("Consulta contrato intermitente");
    spConsultaIntermitente->OnClick = [this](TObject*) {
        if (!edCodContrato->CanFocus()) return;
        edCodContrato->SetFocus();
        edCodContrato->AbreConsulta();
    };
    pnContratoIntermitente = Add<TPanel>("pnContratoIntermitente");
    // The contract starts closed. It is opened by leaving the company or employee field, by
    // leaving the period with no start date, or by a contract received in SetListaObj.
    for (TControl* c : std::initializer_list<TControl*>{lbCODCONTTI, edCodContrato, spConsultaIntermitente}) c->SetEnabled(false);

    lbREFFN = Add<TLabel>("lbREFFN");
    lbREFFN->SetCaption("Período de:");
    edDATINI = Add<TEdit_Date_Padrao_VEK>("edDATINI");
    lbAte = Add<TLabel>("lbAte");
    lbAte->SetCaption("até:");
    edDATFIM = Add<TEdit_Date_Padrao_VEK>("edDATFIM");
    for (TEdit_Date_Padrao_VEK* e : {edDATINI, edDATFIM}) {
        e->SetTipo(TTipoData::tdData);
        e->SetHint(kDicaPeriodo);
        e->OnExit = Method(this, &TfrRelatorioReciboIntermitente::edPeriodoExit);
    }
    lbNumVias = Add<TLabel>("lbNumVias");
    lbNumVias->SetCaption("Núm. vias:");
    edNumVias = Add<TNumeroVias_Padrao_VEK>("edNumVias");
    lbTipoCalculo = Add<TLabel>("lbTipoCalculo");
    lbTipoCalculo->SetCaption("Tipo de cálculo:");
    cbTipoCalculo = Add<TComboBox_TipoCalculos_RH>("cbTipoCalculo");
    // Only the two payrolls that store intermittent calculations.
    for (int i = cbTipoCalculo->Items().Count() - 1; i >= 0; --i) {
        // The walk runs from the last item down, so a deletion shifts only items already visited.
        // Each item is selected first because GetTipoComboCalc answers for the selected one;
        // SetIndexTipo below replaces the selection the loop leaves behind.
        cbTipoCalculo->SetItemIndex(i);
        const int tipo = cbTipoCalculo->GetTipoComboCalc();
        if (tipo != kTipoCalculoNormal && tipo != kTipoCalculoComplementar) cbTipoCalculo->Items().Delete(i);
    }
    cbTipoCalculo->SetIndexTipo(kTipoCalculoNormal);
    cbTipoCalculo->OnChange = Method(this, &TfrRelatorioReciboIntermitente::cbTipoCalculoChange);
    lbPagto = Add<TLabel>("lbPagto");
    lbPagto->SetCaption("Pagamento:");
    edPagto = Add<TEdit_Date_Padrao_VEK>("edPagto");
    edPagto->SetTipo(TTipoData::tdCompetencia);
    edPagto->SetHint(kDicaPagamento);
    lbModelo = Add<TLabel>("lbModelo");
    lbModelo->SetCaption("Modelo:");
    cbModelo = Add<TComboReportSelect_VEK>("cbModelo");
    cbModelo->AddReport(kModelo, kModelo);
    cbModelo->SetItemIndex(0);
    lbEmissao = Add<TLabel>("lbEmissao");
    lbEmissao->SetCaption("Emissão:");
    cbEmissao = Add<TComboBox>("cbEmissao");
    cbEmissao->SetStyle(TComboBoxStyle::csDropDownList);
    // The order matters: the item's position goes unchanged into the filters and into both sort
    // calls, and position 0 is kEmissaoAgrupada.
    for (const char* item : {"Agrupada", "Centro de custos", "Tomador"}) cbEmissao->Items().Add(item);
    cbEmissao->SetItemIndex(kEmissaoAgrupada);
    cbEmissao->OnChange = Method(this, &TfrRelatorioReciboIntermitente::cbEmissaoChange);
    ckDemProvDesc = Add<TCheckBox>("ckDemProvDesc");
    ckDemProvDesc->SetCaption("Imprimir verbas informativas");
    ckDemProvDesc->SetHint("Quando marcado imprime as verbas de outros proventos/outros descontos");
    ckDemProvDesc->SetChecked(true);
    ckAliquotaEfetiva = Add<TCheckBox>("ckAliquotaEfetiva");
    ckAliquotaEfetiva->SetCaption("INSS alíquota efetiva");
    InfINSS = Add<TSpeedButton>("InfINSS");
    InfINSS->SetCaption("Sobre a alíquota efetiva");
    InfINSS->SetHint(kAliquotaEfetiva);
    InfINSS->SetBeside(ckAliquotaEfetiva);
    InfINSS->OnClick = [this](TObject*) { DlgInfOk(this, kAliquotaEfetiva); };
    ckImprimirCC = Add<TCheckBox>("ckImprimirCC");
    ckImprimirCC->SetCaption("Imprimir centro de custo");

    // The order is the slip's own; the employee may be left at zero for all of them.
    cbOrdemImpressao->SetEnabled(false);
    lbOrdemImpressao->SetEnabled(false);
    // The slip has its own heading and foot.
    FCabecalho.FImprimir = false;
    FRodape.FImprimir = false;
    SetExportacaoPDFColaborador(true);
    SetExportacaoEmailColaborador(true);
    // The period starts at the workstation's competence.
    const TReferencia_VEK atual(Host().WP_REFERENCIA());
    // A competence of 02/2024 gives 01/02/2024 to 29/02/2024. Without a competence both dates stay
    // blank, and Valida asks for the start while that field is enabled.
    if (!atual.IsEmpty()) {
        edDATINI->SetData(atual.GetPriDiaToDate());
        edDATFIM->SetData(atual.GetUltDiaToDate());
    }
    edCodContrato->Clear();
}

TfrRelatorioReciboIntermitente::~TfrRelatorioReciboIntermitente() = default;

// The managers are created here and not in the constructor, so any handler that uses FColconDAO,
// and the print click that uses FParcelamentosDAO and FUtilSenhaPDF, must run after this.
void TfrRelatorioReciboIntermitente::FormCreate() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormCreate();
    DbContext& db = Servico<DbContext>();
    FColconDAO = std::make_unique<TRH_COLCONMGR>(db, this, false);
    FParcelamentosDAO = TKPX_EMP_TPARCELAMENTOS_ITENSMGR::CreateMgr(db, this, false);
    FUtilSenhaPDF = std::make_unique<TUtil_SenhaArquivoPDF>(db);
    // While this flag is set HabilitaPeriodo returns at once; from here on it enables and clears
    // the dates.
    criando_ = false;
}

// The handlers are called by hand so that the enabled states match the values set in code. The
// calculation handler also resets the payment field, so a payment filled in before this call does
// not survive it.
void TfrRelatorioReciboIntermitente::FormShow() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormShow();
    HabilitaPeriodo();
    cbTipoCalculoChange(cbTipoCalculo);
    cbEmissaoChange(cbEmissao);
}

// Compares the code and not the position, since positions depend on which items the constructor
// left in the combo.
bool TfrRelatorioReciboIntermitente::Complementar() const { return cbTipoCalculo->GetTipoComboCalc() == kTipoCalculoComplementar; }

// Returns the year and month of the start date, or 0 when it is empty or invalid. A run for one
// contract has its dates cleared by HabilitaPeriodo, so it gets 0 and its file names end in "_0".
int TfrRelatorioReciboIntermitente::ReferenciaInicial() const {
    return edDATINI->IsEmpty() || !edDATINI->ValidaData() ? 0 : edDATINI->GetData_AnoMesBD();
}

// One call of one employee needs no period: it is the call's.
void TfrRelatorioReciboIntermitente::HabilitaPeriodo() {
    if (criando_) return;
    // All three fields must be filled to close the period: company and employee without a contract
    // still need dates.
    const bool habilita = !(TemTexto(edCODEMP) && TemTexto(edCODCOLCON) && TemTexto(edCodContrato));
    for (TControl* c : std::initializer_list<TControl*>{lbREFFN, edDATINI, lbAte, edDATFIM}) c->SetEnabled(habilita);
    // Clearing is needed as well as disabling, because the export name, ReferenciaInicial and the
    // e-mail text look at the dates without asking whether the fields are enabled. Opening the
    // period again does not bring the old dates back.
    if (!habilita) {
        edDATINI->Clear();
        edDATFIM->Clear();
    }
}

// Fills the screen from a caller's list, read by position: company, employee, date, contract,
// calculation type, payment. The first four are read only when the list has at least four items,
// and the last two are optional. An entry that is null or blank leaves its field as it was.
void TfrRelatorioReciboIntermitente::SetListaObj(const TListaObj& lista) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::SetListaObj(lista);
    if (lista.Count() > 3) {
        if (auto* empresa = lista.As<TEdit>(0); empresa != nullptr && TemTexto(empresa)) {
            edCODEMP->SetText(empresa->Text());
            edCODEMP->AtualizaDescricao();
        }
        if (auto* colaborador = lista.As<TEdit>(1); colaborador != nullptr && TemTexto(colaborador)) {
            edCODCOLCON->SetText(colaborador->Text());
            edCODCOLCON->AtualizaDescricao();
        }
        // Only the month of the received date counts: 15/03/2024 becomes 01/03/2024 to 31/03/2024.
        if (auto* data = lista.As<TEdit_Date_Padrao_VEK>(2); data != nullptr && !data->IsEmpty() && edDATINI->Enabled()) {
            const TReferencia_VEK ref(data->GetData_AnoMesBD());
            edDATINI->SetData(ref.GetPriDiaToDate());
            edDATFIM->SetData(ref.GetUltDiaToDate());
        }
        if (auto* contrato = lista.As<TEdit>(3); contrato != nullptr && TemTexto(contrato)) {
            // Setting text in code does not go through the exit handlers that normally open these
            // controls, so they are opened here.
            for (TControl* c : std::initializer_list<TControl*>{lbCODCONTTI, edCodContrato, spConsultaIntermitente})
                c->SetEnabled(true);
            edCodContrato->SetText(contrato->Text());
            edCodContrato->AtualizaDescricao();
        }
        if (lista.Count() > 4)
            if (auto* tipo = lista.As<TInteger_VEK>(4); tipo != nullptr) {
                cbTipoCalculo->SetIndexTipo(tipo->GetValor());
                // This must come before the payment is read below, because the handler clears
                // edPagto and puts the current competence or date in it.
                cbTipoCalculoChange(cbTipoCalculo);
            }
        if (lista.Count() > 5)
            if (auto* pagamento = lista.As<TEdit_Date_Padrao_VEK>(5); pagamento != nullptr && !pagamento->IsEmpty()) {
                // The mask may have been switched to a full date, so it is put back to competence
                // before a year and month is stored.
                edPagto->SetTipo(TTipoData::tdCompetencia);
                edPagto->SetData_AnoMesBD(pagamento->GetData_AnoMesBD());
            }
        // Comes last because it judges the final texts. If company, employee and contract all
        // arrived, the dates set above are cleared again and the contract alone defines the run.
        HabilitaPeriodo();
    }
    if (cbOrdemImpressao->CanFocus()) cbOrdemImpressao->SetFocus();
}

// Employee and contract have meaning only under a company, so without one both are cleared and
// closed. The clearing comes before HabilitaPeriodo, which then finds the fields empty and opens
// the period again.
void TfrRelatorioReciboIntermitente::edCODEMPExit(TObject* sender) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::edCODEMPExit(sender);
    if (TemTexto(edCODEMP)) {
        for (TControl* c : std::initializer_list<TControl*>{lbCODCOLCON, edCODCOLCON, lbCODCONTTI, edCodContrato,
                                                            spConsultaIntermitente})
            c->SetEnabled(true);
        if (edCODCOLCON->CanFocus()) edCODCOLCON->SetFocus();
    } else {
        edCODCOLCON->Clear();
        edCodContrato->Clear();
        for (TControl* c : std::initializer_list<TControl*>{lbCODCOLCON, edCODCOLCON, lbCODCONTTI, edCodContrato,
                                                            spConsultaIntermitente})
            c->SetEnabled(false);
        pnContratoIntermitente->SetCaption("");
        if (cbTipoCalculo->CanFocus()) cbTipoCalculo->SetFocus();
    }
    HabilitaPeriodo();
}

// Decides whether a contract can be chosen. One employee confirmed by VerificaIntermitente opens
// the contract field; a selection that gives no single positive code closes it with a blank panel;
// an empty field closes it and the panel says that all contracts are taken.
void TfrRelatorioReciboIntermitente::edCODCOLCONExit(TObject* sender) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::edCODCOLCONExit(sender);
    auto desabilitaContrato = [&](const std::string& painel) {
        edCodContrato->Clear();
        for (TControl* c : std::initializer_list<TControl*>{lbCODCONTTI, edCodContrato, spConsultaIntermitente})
            c->SetEnabled(false);
        pnContratoIntermitente->SetCaption(painel);
        if (cbTipoCalculo->CanFocus()) cbTipoCalculo->SetFocus();
    };
    // The text can be blank while a multiple selection holds employees, so both are tested before
    // the field is treated as "all".
    const bool selecao = TemTexto(edCODCOLCON) || !edCODCOLCON->Selecao().Vazia();
    if (selecao) {
        const int colaborador = ColaboradorInformado();
        if (colaborador > 0 && FColconDAO->VerificaIntermitente(EmpresaInformada(), colaborador, 0)) {
            for (TControl* c : std::initializer_list<TControl*>{lbCODCONTTI, edCodContrato, spConsultaIntermitente})
                c->SetEnabled(true);
            if (edCodContrato->CanFocus()) edCodContrato->SetFocus();
        } else if (colaborador <= 0) {
            desabilitaContrato("");
        }
    } else {
        desabilitaContrato(kTodosContratos);
    }
    HabilitaPeriodo();
}

// A contract typed here may complete the trio with company and employee, which clears and closes
// the period.
void TfrRelatorioReciboIntermitente::edCodContratoExit(TObject*) { HabilitaPeriodo(); }

// Serves both date fields, but the start date alone decides. With a start date the contract is
// cleared and closed, since a run goes by period or by contract; without one the contract opens
// again if a company is typed.
void TfrRelatorioReciboIntermitente::edPeriodoExit(TObject* sender) {
    if (!TemTexto(edDATINI) || edDATINI->IsEmpty()) {
        for (TControl* c : std::initializer_list<TControl*>{lbCODCONTTI, edCodContrato, spConsultaIntermitente})
            c->SetEnabled(TemTexto(edCODEMP));
        return;
    }
    edCodContrato->Clear();
    for (TControl* c : std::initializer_list<TControl*>{lbCODCONTTI, edCodContrato, spConsultaIntermitente}) c->SetEnabled(false);
    // A month typed from its first day runs to its last.
    if (sender == edDATINI && edDATINI->ValidaData()) {
        // Leaving the start at 01/04/2024 sets the end to 30/04/2024, even over an end already
        // typed; 10/04/2024 leaves the end alone. Leaving the end field never gets here, so a
        // shorter period can be typed afterwards.
        const TDateTime_VEK inicio = edDATINI->GetData();
        const TReferencia_VEK mes = TReferencia_VEK::OfDate(inicio);
        if (inicio == mes.GetPriDiaToDate()) edDATFIM->SetData(mes.GetUltDiaToDate());
    }
}

// Only the complementary payroll is chosen by payment month, so for the normal one the field is
// closed, emptied and allowed to stay blank. Each call discards the payment, so callers that have
// one must set it afterwards.
void TfrRelatorioReciboIntermitente::cbTipoCalculoChange(TObject*) {
    const bool complementar = Complementar();
    lbPagto->SetEnabled(complementar);
    edPagto->SetEnabled(complementar);
    edPagto->SetAceitaVazio(!complementar);
    edPagto->SetAceitaZero(!complementar);
    edPagto->Clear();
    if (!complementar) return;
    // The user can switch the mask between competence and date with F5, so the default is written
    // in whichever form the field now has.
    if (edPagto->Tipo() == TTipoData::tdCompetencia)
        edPagto->SetData_AnoMesBD(Host().WP_REFERENCIA());
    else
        edPagto->SetData(Host().DataAtual());
}

// A grouped slip does not print the cost centre, so the tick is removed and locked. Choosing
// another emission unlocks the box but does not restore the tick.
void TfrRelatorioReciboIntermitente::cbEmissaoChange(TObject*) {
    const bool agrupada = cbEmissao->ItemIndex() == kEmissaoAgrupada;
    if (agrupada) ckImprimirCC->SetChecked(false);
    ckImprimirCC->SetEnabled(!agrupada);
}

// Stops at the first failure, with one message and the focus on the field at fault. A robot run
// without dialogs gets the message but no focus change.
bool TfrRelatorioReciboIntermitente::Valida() {
    auto falha = [&](const char* texto, TWinControl* campo) {
        Avisa(texto);
        if (!FProcessoRoboSemDlg && campo != nullptr && campo->CanFocus()) campo->SetFocus();
        return false;
    };
    if (cbModelo->ItemIndex() < 0) return falha("Modelo de relatório não informado", cbModelo);
    // The start date is required only while its field is enabled; a run for one contract has it
    // closed and empty.
    if (edDATINI->Enabled() && (edDATINI->IsEmpty() || !edDATINI->ValidaData()))
        return falha("Competência não informada!", edDATINI);
    if (Complementar() && (edPagto->IsEmpty() || !edPagto->ValidaData())) return falha("Pagamento não informado!", edPagto);
    // Vias() yields no value when the number of copies is refused. The print click dereferences it
    // without another test, so this check must stay ahead of that.
    if (!edNumVias->Vias()) return falha(TNumeroVias_Padrao_VEK::kRecusa, edNumVias);
    return true;
}

// Copies the controls into one record for the statement. The names given to
// GetSQLMultiSelectString carry table aliases, such as F and COL_VINC, that must match those in
// the SQL built by GetSQLReciboIntermitente.
TFiltrosReciboIntermitente TfrRelatorioReciboIntermitente::Filtros() const {
    TFiltrosReciboIntermitente f;
    f.empresas = edCODEMP->GetSQLMultiSelectString("F.BDCODEMP");
    f.colaboradores = edCODCOLCON->GetSQLMultiSelectString("F.BDCODCOL");
    f.contratos = edCodContrato->GetSQLMultiSelectString("F.BDCODCONTTI");
    if (edDATINI->Enabled() && !edDATINI->IsEmpty()) f.inicio = edDATINI->GetData();
    // Valida does not test the end date, so an empty or invalid one simply leaves f.fim at its
    // default.
    if (edDATFIM->Enabled() && !edDATFIM->IsEmpty() && edDATFIM->ValidaData()) f.fim = edDATFIM->GetData();
    f.verbasInformativas = ckDemProvDesc->Enabled() && ckDemProvDesc->Checked();
    f.situacao = GetTipoSituacao();
    f.centrosCusto = edCODTPCC->GetSQLMultiSelectString("CC.BDCODTPCC");
    f.sindicatos = edCODSINTRAB->GetSQLMultiSelectString("COL_VINC.BDCODSINTRAB");
    f.classes = edCODCLA->GetSQLMultiSelectString("COLCON_VINC.BDCODCLA");
    f.funcoes = edCODTFUC->GetSQLMultiSelectString("FUNCAO.BDCODTFUC");
    f.emissao = cbEmissao->ItemIndex();
    f.ordem = cbOrdemImpressao->ItemIndex();
    f.imprimirCentroCusto = ckImprimirCC->Enabled() && ckImprimirCC->Checked();
    f.complementar = Complementar();
    if (f.complementar) {
        // The payment is widened to its whole month even if a full date was typed: 15/05/2024
        // gives 01/05/2024 to 31/05/2024.
        const TReferencia_VEK pagamento = edPagto->GetReferencia();
        f.pagamentoInicio = pagamento.GetPriDiaToDate();
        f.pagamentoFim = pagamento.GetUltDiaToDate();
    }
    return f;
}

void TfrRelatorioReciboIntermitente::spPreviaImpressaoClick(TObject* sender) {
    Inconsistencias_Padrao_Rel->Clear();
    // Both holders are emptied before validation, so a refused run does not leave the previous
    // run's slips for LinhasRecibo to return.
    linhas_ = {};
    dados_.reset();
    if (!Valida()) return;
    const TFiltrosReciboIntermitente f = Filtros();
    const SqlCommand comando = TKPX_EMP_TINTERMITENTEMGR::GetSQLReciboIntermitente(f);
    SalvaTextoArquivoProjeto(Host(), "ReciboIntermitente.sql", comando.sql);
    const std::string mesAno = edDATINI->IsEmpty() ? std::string() : edDATINI->GetData_MesAno();
    setExportFileName(NomeExportacao(EmpresaInformada(), "RECIBOINTERMITENTE", mesAno));
    // The statement's rows become slip rows as they are read: ten thousand slips are held once.
    linhas_ = TViasReciboIntermitente::CriaLinhas();
    TViasReciboIntermitente vias(Servico<DbContext>(), *FParcelamentosDAO);
    const bool depuracao = IsProjectDebug(Host());
    // Filled only in debug mode; otherwise the rows would be held a second time for nothing.
    DbRows copia;
    {
        // The block ends the result set, the statement and the read transaction before the lookups
        // further down begin.
        Transaction leitura(Servico<DbContext>().Connection(), DbContext::ReadOptions());
        const auto comandoPreparado = leitura.Prepared(comando.sql);
        // The builder works in a fixed order: Inicia with the statement's columns, Adiciona for
        // each row, Finaliza after the last one. Sorting waits until then, when linhas_ is
        // complete.
        vias.Inicia(comandoPreparado->Columns(), *edNumVias->Vias(), ckAliquotaEfetiva->Checked(), linhas_);
        if (depuracao) copia.columns = comandoPreparado->Columns();
        ResultSet rs = comandoPreparado->Open(comando.params);
        while (rs.Next()) {
            vias.Adiciona(rs.Row());
            if (depuracao) copia.rows.push_back(rs.Row());
        }
        vias.Finaliza();
        leitura.Commit();
    }
    // The support team's copy of the rows stays in the private debug folder, without the CPF
    // that is the password of the employee's PDF.
    if (depuracao) SalvaTextoArquivoProjeto(Host(), "rec_int.xml", PacoteXml(copia, "BDCPFCOL"));
    // The sort precedes the file names because the loop below adds them in the order in which
    // employees first appear.
    TViasReciboIntermitente::Ordena(linhas_, f.emissao, OrdemAlfabetica());

    if (!linhas_.Empty()) {
        TEmpresasMGR empresas(Servico<DbContext>(), nullptr, false);
        TRH_COLCON_DOCREFMGR documentos(Servico<DbContext>(), nullptr, false);
        std::map<int, std::string> apelidos;
        // The same parts in the same order as the end of GetNomeArquivoPDF, so a change to one
        // naming should be carried to the other.
        const std::string sufixo = "_" + std::to_string(cbTipoCalculo->ItemIndex()) + "_" + std::to_string(ReferenciaInicial());
        std::set<std::pair<int, int>> vistos;
        const size_t cEmpresa = linhas_.RequireColumn("BDCODEMP"), cColaborador = linhas_.RequireColumn("BDCODCOL");
        for (size_t i = 0; i < linhas_.RowCount(); ++i) {
            const int empresa = linhas_.Value(i, cEmpresa).AsInt32(), colaborador = linhas_.Value(i, cColaborador).AsInt32();
            // An employee has many rows but needs one file name. Rows for (1,10), (1,10), (1,25)
            // and (2,10) give three names, and the apelidos map asks for each company's short name
            // once, so twice here.
            if (!vistos.insert({empresa, colaborador}).second) continue;
            auto apelido = apelidos.find(empresa);
            if (apelido == apelidos.end()) apelido = apelidos.emplace(empresa, empresas.getApelidoEmpresa(empresa)).first;
            AdicionaArquivoIndividual("ReciboIntermitente_" + apelido->second + "_" +
                                      OnlyDigits(documentos.getPis(empresa, colaborador)) + sufixo);
        }
    }
    // Cleared on each run, since a previous one may have left it set; it becomes true only for
    // output by employee.
    protegePdf_ = false;
    if (SaidaPorColaborador()) {
        // The complementary payroll goes by its payment month, the normal one by the start of the
        // period, which is 0 for a run of one contract.
        const int competencia = Complementar() ? edPagto->GetData_AnoMesBD() : ReferenciaInicial();
        std::vector<int> empresas;
        const size_t cEmpresa = linhas_.RequireColumn("BDCODEMP");
        // Companies are taken from the rows because the field may be blank or hold several. Rows
        // with a null company are skipped and repeated companies are passed on as they are.
        for (size_t i = 0; i < linhas_.RowCount(); ++i)
            if (!linhas_.IsNull(i, cEmpresa)) empresas.push_back(linhas_.Value(i, cEmpresa).AsInt32());
        // Prepara must run before PossuiSenha here and before the Senha and TextoEmail calls made
        // for each file.
        FUtilSenhaPDF->Prepara(empresas, competencia, FClicouEmailCol() || FClicouEmailColTolve());
        protegePdf_ = FUtilSenhaPDF->PossuiSenha();
    }
    if (linhas_.Empty()) {
        // A robot run has nobody to close a dialog, so the lack of data goes to the inconsistency
        // list as an error.
        if (FProcessoRoboSemDlg)
            Inconsistencias_Padrao_Rel->Add_Erro(kSemDados);
        else
            DlgInfOk(this, kSemDados);
        return;
    }
    // Rows, file names and protegePdf_ must be ready by now, because the overrides below read them
    // while the output is made.
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spPreviaImpressaoClick(sender);
    MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
}

// Names the file from the typed fields, not from the rows. Without a single employee the PIS part
// is "0": company short name X, combo position 1 and no start date give
// "ReciboIntermitente_X_0_1_0".
std::string TfrRelatorioReciboIntermitente::GetNomeArquivoPDF() const {
    const int empresa = EmpresaInformada();
    const int colaborador = ColaboradorInformado();
    std::string pis = "0";
    if (colaborador > 0) pis = OnlyDigits(TRH_COLCON_DOCREFMGR(Servico<DbContext>(), nullptr, false).getPis(empresa, colaborador));
    return "ReciboIntermitente_" + TEmpresasMGR(Servico<DbContext>(), nullptr, false).getApelidoEmpresa(empresa) + "_" + pis +
           "_" + std::to_string(cbTipoCalculo->ItemIndex()) + "_" + std::to_string(ReferenciaInicial());
}

std::string TfrRelatorioReciboIntermitente::GetQuebraDescricao() const { return FClicouPDFCol() ? kModelo : std::string(); }

std::string TfrRelatorioReciboIntermitente::GetQuebraFormula() const {
    if (!SaidaPorColaborador()) return {};
    // The empty text in front makes each + join text instead of adding numbers. Company 3 and
    // employee 15 give "3_", the reference, "_15_" and the name. ChavesQuebra takes the keys back
    // out of this value, so the order of the parts must not change.
    return "'' + Dados.BDCODEMP + '_' + Dados.BDREFFN + '_' + Dados.BDCODCOL + '_' + Dados.BDNOMCOL";
}

std::string TfrRelatorioReciboIntermitente::GetQuebraSufixo() const { return SaidaPorColaborador() ? "_RECSALINT" : std::string(); }

std::optional<std::string> TfrRelatorioReciboIntermitente::SenhaArquivoPDF(const std::string& quebra) const {
    // No value means the file gets no password. The flag comes from the last print click, so it
    // covers the run as a whole and not one company.
    if (!protegePdf_ || !SaidaPorColaborador()) return std::nullopt;
    const auto [empresa, colaborador] = ChavesQuebra(quebra);
    return FUtilSenhaPDF->Senha(empresa, colaborador);
}

// Builds the text for the per-employee e-mail; other e-mails keep the base's text. The closing
// "\r" pairs with the "\n" that opens the password part, making one line break between them.
std::string TfrRelatorioReciboIntermitente::CorpoEmail(bool comSenha) const {
    if (!FClicouEmailCol()) return TfrRelatorio_Colaborador_Padrao_Folha_Filtro::getDescricaoExportEmail();
    std::string corpo = "Prezado(a) <NOME_DESTINATARIO>.\r\nSegue anexo o seu recibo de salário:\r\n- Contrato intermitente, "
                        "competência " +
                        (edDATINI->IsEmpty() ? std::string() : edDATINI->GetReferencia().GetParseToStr(FmtMonthYear)) + "\r";
    if (comSenha) corpo += "\n" + FUtilSenhaPDF->TextoEmail();
    return corpo;
}

std::string TfrRelatorioReciboIntermitente::getDescricaoExportEmail() const { return CorpoEmail(protegePdf_); }

std::string TfrRelatorioReciboIntermitente::getDescricaoExportEmail(const std::string& quebra) const {
    // A run can mix companies that protect their PDFs with others that do not, so the company in
    // the break is asked too. If company 1 protects and company 2 does not, only company 1's
    // employees read about a password.
    return CorpoEmail(protegePdf_ && FUtilSenhaPDF->PossuiSenha(ChavesQuebra(quebra).first));
}

// The break reads company, competence, employee and name: the employee is the third part.
bool TfrRelatorioReciboIntermitente::PosicionaColaborador(const std::string& quebra) const {
    if (!FClicouEmailCol()) return false;
    const auto [empresa, colaborador] = ChavesQuebra(quebra);
    // Besides answering, this call places FColconDAO on the employee, and the three getters that
    // follow read from there. They must therefore call it first for each break value and use the
    // result before the next one.
    return FColconDAO->ExisteColaboradorRelatorio(empresa, colaborador, ReferenciaInicial());
}

// An empty address results when the output is not the per-employee e-mail or the employee is not
// found.
std::string TfrRelatorioReciboIntermitente::GetEmailListaArquivo(const std::string& quebra) const {
    return PosicionaColaborador(quebra) ? FColconDAO->GetEMAILCOL() : std::string();
}

std::string TfrRelatorioReciboIntermitente::GetNomeDestinatarioListaArquivo(const std::string& quebra) const {
    return PosicionaColaborador(quebra) ? FColconDAO->GetNOMCOL() : std::string();
}

// Joins company and employee with a bar, as in "3|15".
std::string TfrRelatorioReciboIntermitente::GetEmpresaListaArquivo(const std::string& quebra) const {
    if (!PosicionaColaborador(quebra)) return {};
    return std::to_string(FColconDAO->GetCODEMP()) + "|" + std::to_string(FColconDAO->GetCODCOL());
}

// Reads whichever holder has the rows: linhas_ until MontaRelatorio runs, dados_ afterwards.
// Reading the dataset moves its cursor and leaves it at the end, so this must not be called while
// the report is walking through it.
DbRows TfrRelatorioReciboIntermitente::LinhasRecibo() const {
    DbRows linhas;
    linhas.columns = linhas_.Columns();
    if (!dados_) {
        for (size_t i = 0; i < linhas_.RowCount(); ++i) linhas.rows.push_back(linhas_.Row(i));
        return linhas;
    }
    for (dados_->First(); !dados_->Eof(); dados_->Next()) linhas.rows.push_back(dados_->CurrentRow());
    return linhas;
}

void TfrRelatorioReciboIntermitente::MontaRelatorio(report::Report& r) {
    dados_ = std::make_unique<report::ReportDataset>("Dados");
    // The report takes the rows over: a run of ten thousand slips is not held twice.
    dados_->Load(std::move(linhas_));
    // Uses the same emission and alphabetical choice as Ordena, so the dataset keeps the order of
    // the rows. linhas_ has been moved from by now and is filled again only by the next print
    // click.
    dados_->SetIndexFieldNames(TViasReciboIntermitente::OrdemLinhas(cbEmissao->ItemIndex(), OrdemAlfabetica()));
    r.AddDataset(*dados_);
    // The layout is built after the dataset is registered with the report.
    TLayoutReciboIntermitente::Monta(r);
}

}  // namespace pm
