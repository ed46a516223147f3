/*
 * Runs the screen that calculates one employee's salary advance for a date, from a form of payment
 * and its percentage or value. The base screen calls the overrides here: the entry checks come
 * first, then a stored advance is read or the engine executed, and after either one the buttons,
 * the credit tab and the notice of other advances are refreshed. The form combo and the value edit
 * are shared state: they feed the engine and are written back from the stored row or from what the
 * engine applied. A change of form proposes a new value, so code restoring both sets the form
 * first.
 */
#include "calc/individual/TfrCalculoIndividualAdiantamentoSalarial.h"

#include "calc/individual/TConsultaCalculoIndividual.h"
#include "platform/paycontrols/calculo/TDescritorCalculo.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"

#include "calc/individual/abas/TAbaCreditoTrabalhador.h"
#include "calc/individual/abas/TParcelasCreditoTrabalhador.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_AdiantamentoSalario.h"
#include "platform/screens/paycontrols/TStringGrid_Calculo.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TRHCOLAB_CONTR.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/staff/events/TKPX_EMP_TINTERMITENTEMGR.h"
#include "platform/staff/events/TRescisaoMGR.h"
#include "platform/staff/events/TSitColMGR.h"
#include "platform/staff/events/TTransColMGR.h"
#include "platform/staff/managers/DataPagamentoFolha.h"
#include "platform/staff/managers/TKPXF_EmpCalcMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/Events.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TStringGrid.h"
#include "platform/ui/TTabSheet.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"
#include "platform/vekcontrols2/TevtPadraoVEK.h"

namespace pm {
namespace {

// The consult that F9 opens on the date; its availability is tested first, since an installation
// may not have it.
constexpr const char* kConsultaDoDia = "TfrConsultaAdSal";

// Zero-based position of "2 - Valor" in cbForma. The same index is what the engine receives and
// what the stored header gives back, so the items of the combo must keep their order.
constexpr int kFormaValor = 1;
// Situations that are no absence at the advance date (the return, the vacation's own group).
bool Afastamento(int grupo) { return grupo != 8 && grupo != 5; }

}  // namespace

// Turns the generic individual calculation screen into the advance's: the reference edit becomes a
// date, the form and value fields are added, and the handlers that keep them consistent are
// attached.
TfrCalculoIndividualAdiantamentoSalarial::TfrCalculoIndividualAdiantamentoSalarial(TComponent* owner)
    : TfrPadraoCalculo_Individual(owner, &DescritorCalculoIndividual("TfrCalculoIndividualAdiantamentoSalarial")) {
    lbREFFN->SetCaption("Data:");
    edREFFN->SetTipo(TTipoData::tdData);
    lbENDEMP = Add<TLabel>("lbENDEMP");
    lbENDEMP->SetCaption("Forma:");
    cbForma = Add<TComboBox>("cbForma");
    cbForma->SetStyle(TComboBoxStyle::csDropDownList);
    for (const char* forma : {"1 - Percentual", "2 - Valor", "3 - Percentual proporcional"}) cbForma->Items().Add(forma);
    cbForma->SetItemIndex(0);
    cbForma->OnChange = Method(this, &TfrCalculoIndividualAdiantamentoSalarial::cbFormaChange);
    lbValPerAd = Add<TLabel>("lbValPerAd");
    lbValPerAd->SetCaption("Percentual:");
    edValPerAd = Add<TEdit_Numerico_Padrao_VEK>("edValPerAd");
    // Three whole digits are enough for a percentage up to 100,00; cbFormaChange widens the edit
    // to eight when the form is a value.
    edValPerAd->SetDigitos(3);
    edValPerAd->SetDecimais(2);
    edValPerAd->SetValor(Currency());
    // The limit applies to both percentage forms and is inclusive: 100,00 passes and 100,01 is
    // refused. Abort ends the exit by exception, so nothing after it runs. Going back to an
    // earlier field is let through, and an amount has no upper limit here.
    edValPerAd->OnExit = [this](TObject*) {
        if (edValPerAd->GetExitAcima() || cbForma->ItemIndex() == kFormaValor) return;
        if (edValPerAd->GetValor() > Currency::FromInteger(100)) {
            DlgInfOk(this, "O percentual não pode ser maior que 100,00.");
            Abort();
        }
    };
    // The form and its value are chosen before the date, whose exit opens the calculation.
    std::vector<TWinControl*> ordem;
    // The new fields were added last, so their tab order is rebuilt: the list is copied without
    // them, and both are put in just before the date. With company, employee, date, grid the
    // result is company, employee, form, value, date, grid.
    for (TWinControl* c : TabChildren()) {
        if (c == cbForma || c == edValPerAd) continue;
        if (c == edREFFN) {
            ordem.push_back(cbForma);
            ordem.push_back(edValPerAd);
        }
        ordem.push_back(c);
    }
    // Numbered in a second pass, once the list is complete, so that setting an order does not
    // disturb the walk over TabChildren.
    for (size_t i = 0; i < ordem.size(); ++i) ordem[i]->SetTabOrder(static_cast<int>(i));

    tseConsignado = AddTab("tseConsignado", "Crédito trabalhador");
    sgeCT = Add<TStringGrid>("sgeCT", tseConsignado);
    sgeCT->SetFixedCols(0);

    edCODEMP->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) {
        if (key == VK_RETURN || key == VK_TAB) ListaEmpresasInativas("adiantamento salarial");
    };
    // A suggested date replaces the one shown whenever the company is left forwards with a
    // consistent code.
    edCODEMP->OnExit = [this](TObject*) {
        if (edCODEMP->GetExitAcima() || edCODEMP->Inconsistente()) return;
        SugereData();
    };
    // The handler already on the edit is captured before being replaced and is still called, or
    // the base screen would not learn that the key changed. Clearing the flag lets the absence
    // warning be shown again for the next employee.
    edCODCOL->OnChange = [this, anterior = edCODCOL->OnChange](TObject* sender) {
        FExibeMsgSitDataAdiantamento = false;
        if (anterior) anterior(sender);
    };
    // An intermittent worker can be paid an advance by value alone: the form is set to it and its
    // combo locked. Another employee unlocks the combo again but leaves the form where it stands.
    edCODCOL->OnExit = [this](TObject*) {
        const bool intermitente = edCODCOL->ValorInformado() &&
                                  TKPX_EMP_TINTERMITENTEMGR::CreateMgr(Db(), this, false)->IsIntermitente(Empresa(), Colaborador());
        if (intermitente) cbForma->SetItemIndex(kFormaValor);
        lbENDEMP->SetEnabled(!intermitente);
        cbForma->SetEnabled(!intermitente);
        // Called even if the form did not change, because the value proposed belongs to the
        // employee; it also brings the label and the digits in line with a form set just above.
        if (!edCODCOL->GetExitAcima()) cbFormaChange(cbForma);
    };
    edREFFN->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) {
        if (key != VK_F9 || !shift.Empty()) return;
        // The key is consumed before the consult is looked for, so F9 gets no further handling
        // even when there is no consult to open.
        key = 0;
        // The advances of the day are listed where the installation has their consult.
        if (!TPackages_Padrao_VEK::Disponivel(kConsultaDoDia, *this)) {
            DlgInfOk(this, TEdit_Codigo_Padrao::kSemConsulta);
            return;
        }
        // The consult receives the edits themselves, in the order company, employee, date.
        TListaObj lista;
        for (TObject* o : std::initializer_list<TObject*>{edCODEMP, edCODCOL, edREFFN}) lista.Add(o);
        TPackages_Padrao_VEK::CarregaFormParamsObj(kConsultaDoDia, edREFFN, lista);
    };
}

TfrCalculoIndividualAdiantamentoSalarial::~TfrCalculoIndividualAdiantamentoSalarial() = default;

// The base IRRF panel becomes the one that opens the bases consult, and both flags start clear:
// nothing loaded, no absence told yet.
void TfrCalculoIndividualAdiantamentoSalarial::FormCreate() {
    TfrPadraoCalculo_Individual::FormCreate();
    LigaConsultaBases(*pnBaseIRN);
    FCarregou = false;
    FExibeMsgSitDataAdiantamento = false;
}

// Whether the date was empty is read before the base method runs, so that a date already there
// when the screen is shown is kept and not replaced by the suggestion.
void TfrCalculoIndividualAdiantamentoSalarial::FormShow() {
    const bool vazia = edREFFN->IsEmpty();
    TfrPadraoCalculo_Individual::FormShow();
    if (vazia) SugereData();
}

// Opened by the automated tasks or another screen with company, employee and the advance date.
void TfrCalculoIndividualAdiantamentoSalarial::SetListaObj(const TListaObj& lista) {
    // Goes on with exactly three objects of the expected types; with another count or type the
    // fields stay as the base method left them. Company is filled before employee, and the date
    // last.
    TfrPadraoCalculo_Individual::SetListaObj(lista);
    if (lista.Count() != 3) return;
    const TInteger_VEK* empresa = lista.As<TInteger_VEK>(0);
    const TInteger_VEK* colaborador = lista.As<TInteger_VEK>(1);
    const TString_Padrao_VEK* data = lista.As<TString_Padrao_VEK>(2);
    if (empresa == nullptr || colaborador == nullptr || data == nullptr) return;
    if (edCODEMP->CanFocus()) edCODEMP->SetFocus();
    edCODEMP->Vale(empresa->GetValor());
    edCODEMP->AtualizaDescricao();
    edCODCOL->Vale(colaborador->GetValor());
    edCODCOL->AtualizaDescricao();
    TDateTime_VEK dia;
    try {
        // The text is parsed under a guard because a date that cannot be read would otherwise end
        // the opening with an exception; the screen opens with an empty date, which the entry
        // check then asks for.
        dia = TDateTime_VEK::Parse(data->GetValor());
    } catch (const std::exception&) {
        dia = TDateTime_VEK();  // an unreadable date is no date
    }
    edREFFN->SetData(dia);
    // The fields were filled by code and the focus jumps straight to the grid, so the percentage
    // or value is proposed here explicitly, once employee and date are both known.
    ValorPadrao();
    if (sgVerbas->CanFocus()) sgVerbas->SetFocus();
}

// The one reading of the date used by the checks, the lock and the engine: what does not validate
// comes back empty, so callers test IsEmpty and need no validation of their own.
TDateTime_VEK TfrCalculoIndividualAdiantamentoSalarial::DataAd() const {
    return edREFFN->ValidaData() ? edREFFN->GetData() : TDateTime_VEK();
}

// The day the company pays its employees' advance in the working month.
void TfrCalculoIndividualAdiantamentoSalarial::SugereData() {
    if (!edCODEMP->ValorInformado()) return;
    const TReferencia_VEK referencia(Host().WP_REFERENCIA());
    if (referencia.IsEmpty()) return;
    auto parametros = TKPXF_EmpCalcMGR::CreateMgr(Db(), this, false);
    // A company with no parameters for the working month is treated as having payment rule 0.
    const int regra = parametros->Select_StringGrid_Calculo(Empresa(), referencia.GetAnoMesDB()) ? parametros->GetPAGEMP() : 0;
    edREFFN->SetData(DataAdiantamentoSalarial(Db(), Empresa(), regra, referencia));
}

// Also called directly after the form is set by code. It ends in ValorPadrao, which may overwrite
// the value edit, so a caller with its own value has to set it afterwards.
void TfrCalculoIndividualAdiantamentoSalarial::cbFormaChange(TObject*) {
    const bool valor = cbForma->ItemIndex() == kFormaValor;
    lbValPerAd->SetCaption(valor ? "Valor:" : "Percentual:");
    edValPerAd->SetDigitos(valor ? 8 : 3);
    ValorPadrao();
}

// The value edit ends in one of three states: untouched when an advance with a value is stored for
// the date, zero when company, employee or date is lacking, or the employee's own registered
// figure for the form chosen.
void TfrCalculoIndividualAdiantamentoSalarial::ValorPadrao() {
    const TDateTime_VEK data = DataAd();
    if (!data.IsEmpty() && edCODCOL->ValorInformado()) {
        if (TConsultaCalculoIndividual(Db(), Empresa(), Colaborador()).AdiantamentoComValor(data)) return;
    }
    edValPerAd->SetValor(Currency());
    if (!edCODEMP->ValorInformado() || !edCODCOL->ValorInformado() || data.IsEmpty()) return;
    // The registration is looked up in the month of the advance date, so a date moved to another
    // month may propose a different figure.
    const TConfiguracaoAdiantamento propria = TCalculo_AdiantamentoSalario::ConfiguracaoPropria(
        Db(), Empresa(), Colaborador(), TReferencia_VEK::OfDate(data), data, data);
    // Both percentage forms share the registered percentage; the fixed amount serves the value
    // form alone.
    edValPerAd->SetValor(cbForma->ItemIndex() == kFormaValor ? propria.valorFixo : propria.percentual);
}

// The cast is not checked at run time: it relies on the descriptor given to the base constructor
// creating an engine of this type.
TCalculo_AdiantamentoSalario& TfrCalculoIndividualAdiantamentoSalarial::Calculo() const {
    return static_cast<TCalculo_AdiantamentoSalario&>(Motor());
}

// The accounting totals are emptied before a run, or the balance tested at its end would include
// entries of the previous one.
void TfrCalculoIndividualAdiantamentoSalarial::pInicioContabilizacao() { Calculo().GetContabilizacao().ClearContabilizacao(); }

void TfrCalculoIndividualAdiantamentoSalarial::pFimContabilizacao() { pVerificaContabilizacao(Calculo(), true); }

// Checks the key in field order and stops at the first one lacking, which receives the message and
// the focus. The key is handed to the grid after the three are present.
void TfrCalculoIndividualAdiantamentoSalarial::BeforeGridVerbasEnter(bool& pode) {
    if (!edCODEMP->ValorInformado()) pode = RecusaEntrada("Informe a empresa.", edCODEMP);
    else if (!edCODCOL->ValorInformado()) pode = RecusaEntrada("Informe o colaborador.", edCODCOL);
    else if (DataAd().IsEmpty()) pode = RecusaEntrada("Informe a data do adiantamento.", edREFFN);
    if (!pode) return;
    ChaveNaGrade();
}

// The advance's own checks, in place of the frame's: each refusal is told; the later ones still
// run, so that the person learns every reason at once. The frame's lock tested the date already.
bool TfrCalculoIndividualAdiantamentoSalarial::PodeEntrarGrid() {
    DbContext& db = Db();
    const int empresa = Empresa(), colaborador = Colaborador();
    const TDateTime_VEK data = DataAd();
    bool pode = true;
    // Cleared on each entry, as a previous employee may have left the screen in consultation.
    somenteConsulta_ = false;
    auto recusa = [&](const std::string& mensagem) {
        DlgInfOk(this, mensagem);
        pode = false;
    };
    // The contract is read as of the advance's month; an empty admission date refuses nothing.
    const TRHCOLAB_CONTR contrato = TRHCOLAB_CONTR::Carrega(db, empresa, colaborador, TReferencia_VEK::OfDate(data));
    if (!contrato.GetDataAdmissao().IsEmpty() && data < contrato.GetDataAdmissao())
        recusa("A admissão do colaborador é posterior a data do adiantamento:\r^Admissão: " +
               contrato.GetDataAdmissao().GetParseToStr(FmtDate));

    auto transferencias = TTransColMGR::CreateMgr(db, this);
    transferencias->Select_Calc_Ind_Novo(empresa, 0);
    bool transferidoDaEmpresa = false;
    // The selection is by company, so the employee is matched inside the loop, once as origin and
    // once as destination.
    for (transferencias->First(); !transferencias->Eof(); transferencias->Next()) {
        const TDateTime_VEK quando = transferencias->GetDATATRF();
        if (transferencias->GetCODEMPORIG() == empresa && transferencias->GetCODCOLORIG() == colaborador) {
            transferidoDaEmpresa = true;
            // The transfer day itself is accepted on both sides. For a transfer on 10/05, the
            // origin company may pay up to 10/05 and the destination from 10/05 on.
            if (data > quando)
                recusa("Esse colaborador/contribuinte foi transferido da empresa (" + quando.GetParseToStr(FmtDate) + ")");
        } else if (transferencias->GetCODEMPDEST() == empresa && transferencias->GetCODCOLDEST() == colaborador && data < quando) {
            recusa("Esse colaborador/contribuinte foi transferido para esta empresa em (" + quando.GetParseToStr(FmtDate) + ")");
        }
    }
    // The termination is tested when no transfer out of this company was found, so a transferred
    // employee gets the transfer's message and not a second one about leaving. An advance on the
    // termination day itself passes.
    if (!transferidoDaEmpresa && contrato.GetTemRescisao() && data > contrato.GetDataRescisao()) {
        const std::string rescisao = contrato.GetDataRescisao().GetParseToStr(FmtDate);
        if (TCalculo_AdiantamentoSalario::TemCalculo(db, empresa, colaborador, data)) {
            DlgInfOk(this, "Esse colaborador/contribuinte possui cálculo de adiantamento salarial posterior a data da rescisão:\r"
                           "-^Data do adiantamento: " + data.GetParseToStr(FmtDate) + "\r-^Data da rescisão: " + rescisao +
                               "\r\r^Não é permitido recalcular o adiantamento salarial com a rescisão lançada.");
            // The entry is still allowed, so that the stored advance can be seen;
            // AfterOnLoadOrExecuteCalculo reads this flag and blocks calculating and confirming.
            somenteConsulta_ = true;
        } else {
            recusa("Esse colaborador/contribuinte já foi desligado da empresa (" + rescisao + ")");
        }
    }
    // An absence is a warning and leaves the verdict alone, so it is told even when the entry was
    // already refused.
    AvisaAfastamento();
    if (!pode && edREFFN->CanFocus()) edREFFN->SetFocus();
    return pode;
}

void TfrCalculoIndividualAdiantamentoSalarial::AvisaAfastamento() {
    if (FExibeMsgSitDataAdiantamento) return;
    auto situacao = TSitColMGR::CreateMgr(Db(), this);
    // Looks at the last situation as of the advance date. No situation found, or one of the two
    // groups left out above, says nothing.
    if (!situacao->Select_LastSit(Empresa(), Colaborador(), DataAd()) || !Afastamento(situacao->GetGRUPOSIT())) return;
    const TDateTime_VEK fim = situacao->GetDATAFIMSIT();
    DlgInfOk(this, "O colaborador está em afastamento na data do adiantamento:\r^Situação (afastamento): " +
                       std::to_string(situacao->GetCODSIT()) + " - ~" + std::string(Trim(situacao->GetDESCSIT())) +
                       "\rData inicial: " + situacao->GetDATAINISIT().GetParseToStr(FmtDate) + "\r" +
                       (fim.IsEmpty() ? std::string("Data final: Sem data de retorno") : "Data final: " + fim.GetParseToStr(FmtDate)));
    // Set after the message was shown, so an employee without an absence is checked again on the
    // next entry, while one already warned about is not told twice.
    FExibeMsgSitDataAdiantamento = true;
}

// During the import it answers that nothing is stored, but first clears what a stored read would
// have replaced: the verbas, the installments and the statement id. Otherwise those of the
// previous employee would remain.
bool TfrCalculoIndividualAdiantamentoSalarial::ExisteFolha() {
    if (!Host().EstaImportandoConcorrentes()) return TfrPadraoCalculo_Individual::ExisteFolha();
    FVerbasGravadas.Clear();
    AntesDeLerGravado();
    FCarregou = false;
    return false;
}

void TfrCalculoIndividualAdiantamentoSalarial::AntesDeLerGravado() {
    FInfoParcelamento.Clear();
    idDemonstrativo_.clear();
}

void TfrCalculoIndividualAdiantamentoSalarial::AposLerGravado(const TCalculoGravado& gravado) {
    TfrPadraoCalculo_Individual::AposLerGravado(gravado);
    const DbValue& forma = gravado.cabecalho.at("BDTIPOAD");
    const DbValue& valor = gravado.cabecalho.at("BDVALPERCAD");
    // A null form counts as the first one, the percentage, and a null value as zero.
    cbForma->SetItemIndex(forma.IsNull() ? 0 : forma.AsInt32());
    // Must come before the stored value is set: it adjusts label and digits for the form and may
    // propose the registered figure, which the next line then replaces with the stored one.
    cbFormaChange(cbForma);
    edValPerAd->SetValor(valor.IsNull() ? Currency() : valor.AsCurrency());
    FLiquido = gravado.liquido;
    // Kept for a later deletion, which has to name the statement in its exclusion.
    idDemonstrativo_ = gravado.idDemonstrativo;
    TParcelasCreditoTrabalhador::DoCalculoGravado(Db(), Empresa(), Colaborador(), Referencia(), FInfoParcelamento);
}

// Called with no list for a fresh calculation and with the grid's edited verbas for a
// recalculation. The answer is false when the selection brings no employee, and the engine is then
// not executed.
bool TfrCalculoIndividualAdiantamentoSalarial::ExecutaMotor(TListaVerbasGrid* editadas) {
    TCalculo_AdiantamentoSalario& calculo = Calculo();
    const TDateTime_VEK data = DataAd();
    const TReferencia_VEK mes = TReferencia_VEK::OfDate(data);
    TTabelasCalculo tabelas;
    TParCalculo par;
    par.wRecalcula = true;
    par.wIntermitentes = editadas ? 1 : 0;
    FInconsistenciasMotor.Clear();
    calculo.SetDataAd(data);
    calculo.SetDataAdContr(data);
    calculo.SetFormaAd(cbForma->ItemIndex());
    calculo.SetValorAd(edValPerAd->GetValor());
    calculo.Select_Calc(TSelecaoCalculo::DoColaborador(mes.GetAnoMesDB(), Empresa(), Colaborador()), tabelas, par);
    // The selection may leave the employee out; that becomes an error in the inconsistency list in
    // place of an empty calculation.
    if (calculo.Eof()) {
        InconsistenciasCalc->Add_Erro("O colaborador " + std::to_string(Colaborador()) +
                                      " não faz parte do cálculo de adiantamento de " + data.GetParseToStr(FmtDate) + ".");
        return false;
    }
    if (editadas) calculo.ExecuteCalc(*editadas);
    else calculo.Execute();
    CopiaInconsistencias(FInconsistenciasMotor);
    return true;
}

// The advance's own bases: the salary it was calculated on and its accounting.
void TfrCalculoIndividualAdiantamentoSalarial::BasesDoMotor() {
    TCalculo_AdiantamentoSalario& calculo = Calculo();
    // Zeroed before the test, so that a run with nothing pending shows zeros and not the bases of
    // the one before.
    FBasesFolha.ZeraBasesFolha();
    if (calculo.Pendentes() == 0) return;
    FBasesFolha.FSalarioBase = calculo.GetSalBaseDiaFolha_HoristaEsp(1);
    FBasesFolha.FDebito = calculo.GetContabilizacao().FValor_Debito;
    FBasesFolha.FCredito = calculo.GetContabilizacao().FValor_Credito;
}

// The net, the form and value the engine applied (a fixed amount of the employee is a value), the
// worker's credit installments, and the company's minimum of days worked for an advance: a notice,
// not a refusal.
void TfrCalculoIndividualAdiantamentoSalarial::AposCalculo() {
    TCalculo_AdiantamentoSalario& calculo = Calculo();
    FLiquido = calculo.GetLiquido();
    if (calculo.Pendentes() == 0) return;
    const int forma = static_cast<int>(calculo.GetFormaAplicada());
    // The engine may have applied another form than the one chosen. Label and digits are set here
    // directly, because cbFormaChange would also propose the registered value over the applied
    // one.
    if (forma != cbForma->ItemIndex()) {
        cbForma->SetItemIndex(forma);
        const bool valor = forma == kFormaValor;
        lbValPerAd->SetCaption(valor ? "Valor:" : "Percentual:");
        edValPerAd->SetDigitos(valor ? 8 : 3);
    }
    edValPerAd->SetValor(calculo.GetValorAplicado());
    TParcelasCreditoTrabalhador::DoCalculoGravado(Db(), Empresa(), Colaborador(), Referencia(), FInfoParcelamento);
    // The minimum itself is enough: if the company asks for 15 days, 14 brings the notice and 15
    // does not.
    if (calculo.GetDiasTrab() < TCalculo_AdiantamentoSalario::DiasMinimosEmpresa(Db(), Empresa(), TReferencia_VEK::OfDate(DataAd())))
        InconsistenciasCalc->Add_Atencao("Colaborador possui menos dias trabalhados que o configurado na empresa para receber "
                                         "adiantamento.");
}

// Runs after a stored advance is shown and after a new one is calculated. Consultation takes
// precedence; after it, a stored advance can be confirmed, while a pending one keeps what its
// accounting check decided.
void TfrCalculoIndividualAdiantamentoSalarial::AfterOnLoadOrExecuteCalculo() {
    spRecalcularFolha->SetEnabled(false);
    if (somenteConsulta_) {
        sgVerbas->setPodeCalcular(false);
        FPodeConfirmar = false;
        spOK->SetEnabled(false);
    } else if (!TemCalculoPendente()) {
        // a new calculation keeps the verdict of its accounting check
        FPodeConfirmar = true;
    }
    CarregaCreditoTrabalhador();
    AvisaOutrosAdiantamentos();
}

// Lists the other dates in one message, one per line, with singular or plural wording. It informs
// and changes nothing.
void TfrCalculoIndividualAdiantamentoSalarial::AvisaOutrosAdiantamentos() {
    const TDateTime_VEK data = DataAd();
    const std::vector<TDateTime_VEK> outros =
        TConsultaCalculoIndividual(Db(), Empresa(), Colaborador()).OutrosAdiantamentosDoMes(data);
    if (outros.empty()) return;
    std::string datas;
    for (const TDateTime_VEK& d : outros) datas += (datas.empty() ? "" : "\r") + d.GetParseToStr(FmtDate);
    DlgInfOk(this, (outros.size() == 1
                        ? std::string("Existe outro adiantamento salarial calculado para esse colaborador, na mesma competência:")
                        : std::string("Existem outros adiantamentos salariais calculados para esse colaborador, na mesma "
                                      "competência:")) +
                       "\r" + datas);
}

void TfrCalculoIndividualAdiantamentoSalarial::CarregaCreditoTrabalhador() {
    TAbaCreditoTrabalhador::Contratadas(FInfoParcelamento).Mostra(*sgeCT);
    sgeCT->SetHint(FInfoParcelamento.Count() > 0 ? FInfoParcelamento.FDescricaoDesc : std::string());
}

// The installments are emptied before the tab is redrawn, since the grid and its hint are both
// filled from them.
void TfrCalculoIndividualAdiantamentoSalarial::LimpaOutrasInformacoes() {
    TfrPadraoCalculo_Individual::LimpaOutrasInformacoes();
    FInfoParcelamento.Clear();
    CarregaCreditoTrabalhador();
}

void TfrCalculoIndividualAdiantamentoSalarial::AntesDeExcluirCalculo() {
    // An empty id means the stored advance has no statement to exclude.
    if (idDemonstrativo_.empty()) return;
    TevtPadraoVEK exclusao(Db(), this);
    // The exclusion joins the deletion's transaction, so the two are committed or undone together.
    exclusao.SetTransacao(Transacao());
    exclusao.SetCodigoEmpresa(Empresa());
    exclusao.SetCodigoColaborador(Colaborador());
    exclusao.FMostrarMensagemFechamento = true;
    exclusao.ExecuteExclusaoRemun(idDemonstrativo_, GetTipoCalculo(), Referencia(), 0);
}

void TfrCalculoIndividualAdiantamentoSalarial::SetDadosLogGrava(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogGrava(linhas);
    LinhasLog(linhas);
    linhas.push_back("Líquido: " + FLiquido.ToString(2));
}

void TfrCalculoIndividualAdiantamentoSalarial::SetDadosLogExclui(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogExclui(linhas);
    LinhasLog(linhas);
}

// The label supplies the wording, so the entry reads "Percentual: 40,00" or "Valor: 500,00"
// according to the form in use.
void TfrCalculoIndividualAdiantamentoSalarial::LinhasLog(std::vector<std::string>& linhas) const {
    linhas.push_back("Data: " + edREFFN->Text());
    linhas.push_back("Forma: " + cbForma->Items()[cbForma->ItemIndex()]);
    linhas.push_back(lbValPerAd->Caption() + " " + std::string(Trim(edValPerAd->Text())));
}


void TfrCalculoIndividualAdiantamentoSalarial::SetListaObjBases(TListaObj& lista) {
    TfrPadraoCalculo_Individual::SetListaObjBases(lista);
    // Both managers are created on the first call and reused after that; the selections below are
    // run again on each call for the current employee.
    if (FDAOMultVinc == nullptr) {
        FDAOMultVinc = Possui(TRHF_COLCON_MVINCMGR::CreateMgr(Db(), this, false));
        FDAOFichaIR = Possui(TFichaIRRFMGR::CreateMgr(Db(), this, false));
    }
    FDAOMultVinc->Select_Calc(Empresa(), Colaborador(), Referencia(), 0);
    lista.Add(std::make_shared<TObjetoNaLista<TRHF_COLCON_MVINCMGR>>(*FDAOMultVinc));
    FDAOFichaIR->Select_Calculo_AdiantamentoSalarial(Empresa(), Colaborador(), Referencia());
    lista.Add(std::make_shared<TObjetoNaLista<TFichaIRRFMGR>>(*FDAOFichaIR));
}

}  // namespace pm
