/*
 * Lets a person calculate, store, reload and delete the complementary payroll of one call of an
 * intermittent worker, by overriding the steps of a shared complement screen. The key is company,
 * employee, competence, payment date and call, and the call reaches the queries through
 * Contrato(). FormCreate sets up the lookups and the engine; BeforeGridVerbasEnter then settles
 * the call in FCodContTi and the later checks rely on it. SelecionaComplemento positions the
 * managers of the stored header and verbas, which CarregaFolha and ExcluiFolha read afterwards, so
 * a selection has to come before either. PreparaMotor copies the call, the payment date and the
 * tax month to the engine before a run.
 */
#include "calc/individual/TfrCalculoIndFolhaCompInterm.h"

#include "platform/screens/paycontrols/AddContratoIntermitente.h"
#include <cstdlib>
#include <set>

#include "calc/individual/PlanilhaDoContrato.h"
#include "calc/individual/VerbaZeradaDaPlanilha.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaComplementarIntermitente.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"
#include "platform/paycontrols/verbas/TFolhaComplementarMGR.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/paycontrols/verbas/TColConCalcMGR.h"
#include "platform/paycontrols/verbas/TFichaFGTSMGR.h"
#include "platform/paycontrols/verbas/TFichaINSSMGR.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/paycontrols/verbas/TFichaRaisMGR.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"
#include "platform/paycontrols/model/TVerbaCalc.h"
#include "platform/screens/paycontrols/TStringGrid_Calculo.h"
#include "platform/paycontrols/verbas/THist_FolhaDetalheMGR.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHACOMPINTMGR.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHAINTMGR.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TVERBAFCINTMGR.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TVERBAINTMGR.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/events/TKPX_EMP_TINTERMITENTEMGR.h"
#include "platform/staff/events/TRescisaoMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/Events.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"
#include "platform/vekcontrols2/TRemuneracaoESocial.h"

namespace pm {
namespace {

// Kept in upper case because SetListaObj compares it with the owner's name after ToUpper, and only
// as a prefix, so a name with a suffix still matches.
constexpr std::string_view kRelatorioResumoESocial = "FRRELATORIORESUMOESOCIAL";
constexpr const char* kRelatorioReciboRescisao = "TfrRelatorioReciboRescisao";
constexpr const char* kRelatorioReciboIntermitente = "TfrRelatorioReciboIntermitente";
constexpr int kTipoReciboComplementar = 7;

// Takes a competence as YYYYMM, so 202403 becomes the month and year text of March 2024 used in
// the edits and messages.
std::string Mes(int yyyymm) { return TReferencia_VEK(yyyymm).GetParseToStr(FmtMonthYear); }

}  // namespace

// FCodContTi starts at "0", so Contrato() answers 0 until a call is typed or found.
TfrCalculoIndFolhaCompInterm::TfrCalculoIndFolhaCompInterm(TComponent* owner)
    : TfrCalculoIndividualFolhaCompAntigo(owner), FCodContTi(std::make_shared<TString_Padrao_VEK>("0")) {
    SetCaption("Cálculo de folha intermitente complementar individual");
    edREFFN->OnExit = Method(this, &TfrCalculoIndFolhaCompInterm::edREFFNExit);

    const TControlesContratoIntermitente contrato = AddContratoIntermitente(*this, *edCODEMP, *edCODCOL);
    lbCODCONTTI = contrato.lbCODCONTTI;
    edCODCONTTI = contrato.edCODCONTTI;
    pnCODCONTTI_DESC = contrato.pnCODCONTTI_DESC;
    spCODCONTTI = contrato.spCODCONTTI;
    // Neither a blank nor a zero call passes by default. edREFFNExit later relaxes the blank rule
    // alone, for a terminated worker.
    edCODCONTTI->SetAceitaVazio(false);
    edCODCONTTI->SetAceitaZero(false);
    // The call is part of ChaveCalculo, so changing it must be announced in the same way as a
    // change in the other key fields.
    edCODCONTTI->OnChange = [this](TObject* sender) { ChaveAlterada(sender); };
    edCODCONTTI->OnExit = [this](TObject*) { pnCODCONTTI_DESC->SetCaption(edCODCONTTI->Descricao()); };
    // the call's row goes under the payment date's, above the grid; leaving it enters the grid
    PoeAbaixoDosCampos();
    // Rebuilds the tab order with the call right after the payment date. The call is skipped at
    // its own place and inserted after the date: company, date, grid, call becomes company, date,
    // call, grid, numbered 0 to 3. Were it not skipped, it would appear twice in the list and its
    // last position would win.
    std::vector<TWinControl*> ordem;
    for (TWinControl* c : TabChildren()) {
        if (c == edCODCONTTI) continue;
        ordem.push_back(c);
        if (c == edDataPagFolhaComp) ordem.push_back(edCODCONTTI);
    }
    for (size_t i = 0; i < ordem.size(); ++i) ordem[i]->SetTabOrder(static_cast<int>(i));

    spRecalcularFolha->SetEnabled(true);
    spPlanilhaLancamento->SetEnabled(true);
    edCODCOL->OnExit = Method(this, &TfrCalculoIndFolhaCompInterm::edCODCOLExit);
    sgVerbas->OnCongelaVerbaZerada = [this](const TVerbaCalc& verba) { return sgVerbasCongelaVerbaZerada(verba); };
}

TfrCalculoIndFolhaCompInterm::~TfrCalculoIndFolhaCompInterm() = default;

void TfrCalculoIndFolhaCompInterm::FormCreate() {
    // The base builds its part first; the managers and the engine below are then added to it.
    // Possui returns the plain pointer that each field keeps.
    TfrCalculoIndividualFolhaCompAntigo::FormCreate();
    DbContext& db = Db();
    FFolhaNormalDAO = Possui(TKPXF_EMP_TFOLHAINTMGR::CreateMgr(db, this, false));
    FDAOContratoIntermitente = Possui(TKPX_EMP_TINTERMITENTEMGR::CreateMgr(db, this, false));
    FDAORescisao = Possui(TRescisaoMGR::CreateMgr(db, this, false));
    auto motor = TCalculo_FolhaComplementarIntermitente::Create(db, this, "dmRHEmpresaConsulta", "tbColCon_RH",
                                                                "KPX_EMP_TCOLCON", 0, 0);
    motor->SetInconsistencia(inconsistenciasMotor_);
    motor->pGravaCalculo(false);
    motor->FCalcFolCompFN = false;
    motor->FIndividual = true;
    // The plain pointer must be taken before the move, because the move leaves `motor` empty.
    // FCalculo then owns the engine, and FCalculoIntermitente is a typed view of it that is valid
    // only while FCalculo holds that same object.
    FCalculoIntermitente = motor.get();
    FCalculo = std::move(motor);
}

// Two tables get two managers each because a manager holds one selection at a time. FFolhaCompDAO
// stays on the stored header while FConsContabilizacaoMGR looks for other complements, and
// FVerbaFCDAO stays on this complement's verbas while FBaseFCAntesDAO holds the earlier ones.
// Sharing one manager would move the rows that CarregaFolha and ExcluiFolha still need.
void TfrCalculoIndFolhaCompInterm::CriaGerenciadoresDoComplemento(DbContext& db) {
    FFolhaCompDAO = Possui(TKPXF_EMP_TFOLHACOMPINTMGR::CreateMgr(db, this, true));
    FConsContabilizacaoMGR = Possui(TKPXF_EMP_TFOLHACOMPINTMGR::CreateMgr(db, this, false));
    FVerbaFCDAO = Possui(TKPXF_EMP_TVERBAFCINTMGR::CreateMgr(db, this, true));
    FBaseFCAntesDAO = Possui(TKPXF_EMP_TVERBAFCINTMGR::CreateMgr(db, this, false));
    FVerbaFNDAO = Possui(TKPXF_EMP_TVERBAINTMGR::CreateMgr(db, this, false));
    FVerbasFNFC_AnterioresDAO = Possui(TKPXF_EMP_TVERBAINTMGR::CreateMgr(db, this, false));
}

// The typed call wins; with a blank box the one kept in FCodContTi is used. If the box is blank
// and BeforeGridVerbasEnter found call 15 for the termination, this gives 15. A blank FCodContTi
// gives 0, since atoi reads no digits.
int TfrCalculoIndFolhaCompInterm::Contrato() const {
    const std::string texto(Trim(edCODCONTTI->Text()));
    return texto.empty() ? std::atoi(FCodContTi->GetValor().c_str()) : static_cast<int>(edCODCONTTI->ValorInteger());
}

std::string TfrCalculoIndFolhaCompInterm::ChaveCalculo() const {
    // each call of the competence is a complement of its own
    return TfrCalculoIndividualFolhaCompAntigo::ChaveCalculo() + "|" + std::string(Trim(edCODCONTTI->Text()));
}

// The eSocial summary report hands five raw values (company, employee, competence YYYYMM, call,
// payment date as text); the payroll mirror the competence and the call boxed, the date boxed.
void TfrCalculoIndFolhaCompInterm::SetListaObj(const TListaObj& lista) {
    // The base takes the list first. What follows fills the fields of this screen, and the meaning
    // of each position depends on who opened it.
    TfrCalculoIndividualFolhaCompAntigo::SetListaObj(lista);
    const std::string dono = Owner() != nullptr ? ToUpper(Owner()->Name()) : std::string();
    const auto foca = [](TWinControl* c) {
        if (c->CanFocus()) c->SetFocus();
    };
    if (lista.Count() == 5 && dono.starts_with(kRelatorioResumoESocial)) {
        const auto* empresa = lista.As<TInteger_VEK>(0);
        const auto* colaborador = lista.As<TInteger_VEK>(1);
        const auto* referencia = lista.As<TInteger_VEK>(2);
        const auto* contrato = lista.As<TInteger_VEK>(3);
        const auto* data = lista.As<TString_Padrao_VEK>(4);
        // The five values are taken together or not at all: one of another type leaves the fields
        // as they were, so a half-filled key never reaches the grid.
        if (!empresa || !colaborador || !referencia || !contrato || !data) return;
        // Focus walks through the fields in key order, company and employee first, so that leaving
        // a field runs its exit check with the earlier ones already filled. edREFFNExit, for one,
        // needs the employee and the competence before it can decide whether the call may stay
        // blank.
        for (const auto& [edit, valor] : {std::pair(edCODEMP, empresa->GetValor()), std::pair(edCODCOL, colaborador->GetValor())}) {
            foca(edit);
            edit->Vale(valor);
            edit->AtualizaDescricao();
        }
        foca(edREFFN);
        edREFFN->SetText(Mes(static_cast<int>(referencia->GetValor())));
        foca(edCODCONTTI);
        edCODCONTTI->Vale(contrato->GetValor());
        edCODCONTTI->AtualizaDescricao();
        foca(edDataPagFolhaComp);
        edDataPagFolhaComp->SetText(data->GetValor());
        // The grid gets the focus last, because its entry checks need the whole key in place.
        foca(sgVerbas);
        return;
    }
    // For the other callers each position is optional and stands on its own: a short list or a
    // value of another type skips that field and the rest are still tried. Here the value is set
    // before the focus moves, the reverse of the branch above.
    if (lista.Count() > 2)
        if (const auto* referencia = lista.As<TInteger_VEK>(2)) {
            edREFFN->SetText(Mes(static_cast<int>(referencia->GetValor())));
            foca(edREFFN);
        }
    if (lista.Count() > 3)
        if (const auto* contrato = lista.As<TInteger_VEK>(3)) {
            edCODCONTTI->Vale(contrato->GetValor());
            edCODCONTTI->AtualizaDescricao();
            foca(edCODCONTTI);
        }
    // The payment date as a text or as a date.
    if (lista.Count() > 4) {
        // A text is put in the edit as it comes. An empty date is passed over, so it does not wipe
        // what the edit already shows.
        if (const auto* data = lista.As<TString_Padrao_VEK>(4)) {
            edDataPagFolhaComp->SetText(data->GetValor());
            foca(edDataPagFolhaComp);
        } else if (const auto* dia = lista.As<TDateTime_Padrao_VEK>(4); dia != nullptr && !dia->GetValor().IsEmpty()) {
            edDataPagFolhaComp->SetData(dia->GetValor());
            foca(edDataPagFolhaComp);
        }
    }
}

void TfrCalculoIndFolhaCompInterm::edCODCOLExit(TObject*) {
    // Without an employee there is nothing to check, so a blank field can be left freely.
    if (edCODCOL->GetExitAcima() || !edCODCOL->ValorInformado()) return;
    if (FDAOContratoIntermitente->IsIntermitente(Empresa(), Colaborador())) return;
    DlgWarOk(this,
             "O contrato deste colaborador não é do tipo ^Intermitente!\r\r^Verifique os campos categoria e categoria ^eSocial, na aba ^Folha/^FGTS ^GPS do cadastro de colaboradores");
    // The focus goes back before Abort, since Abort raises a silent exception and no line after it
    // would run. The exception also stops whatever would have followed the exit.
    edCODCOL->SetFocus();
    Abort();
}

// A worker terminated in the competence may leave the call empty: the termination's is paid.
void TfrCalculoIndFolhaCompInterm::edREFFNExit(TObject*) {
    if (edREFFN->GetExitAcima()) return;
    // The permission is withdrawn first and granted again only when a termination is found.
    // Otherwise the one given to an earlier employee or competence would carry over to this one.
    edCODCONTTI->SetAceitaVazio(false);
    if (Referencia() == 0 || !edCODCOL->ValorInformado()) return;
    if (FDAORescisao->Select_Rescisao_Calc_Ind(Empresa(), Colaborador(), Referencia())) edCODCONTTI->SetAceitaVazio(true);
}


bool TfrCalculoIndFolhaCompInterm::PossuiCalculo(int codEmp, int codCol, int competencia, int pagamento) {
    // A manager of its own, released on return, keeps this question from moving the header
    // selected in FFolhaCompDAO. The call is not a parameter: it comes from the screen through
    // Contrato(), so the answer is about the current call whatever the other arguments are.
    auto mgr = TKPXF_EMP_TFOLHACOMPINTMGR::CreateMgr(Db(), nullptr, false);
    return mgr->TemFolha_CalculoIndividual(codEmp, codCol, Contrato(), competencia, pagamento);
}

// A call's complement is never paid inside a normal payroll.
void TfrCalculoIndFolhaCompInterm::ConfirmaInfAdicionais(int tipo, int acordo, const TDateTime_VEK& dataGRRF, int,
                                                         const TDateTime_VEK& pagamento) {
    // Drops the tax month that CarregaFolha may have taken from an earlier complement, which
    // PreparaMotor would otherwise hand to the engine. The unnamed argument, the link to a normal
    // payroll, is replaced by 0 in the call to the base.
    FRefApurImpostoADC = 0;
    TfrCalculoIndividualFolhaCompAntigo::ConfirmaInfAdicionais(tipo, acordo, dataGRRF, 0, pagamento);
}

// The call typed, or a terminated worker's left empty: the termination's.
void TfrCalculoIndFolhaCompInterm::BeforeGridVerbasEnter(bool& pode) {
    // The base decides first, and a refusal there leaves FCodContTi as it was.
    TfrCalculoIndividualFolhaCompAntigo::BeforeGridVerbasEnter(pode);
    if (!pode) return;
    // The typed text replaces the call kept from the previous key before any lookup, so an old
    // termination's call cannot survive. A blank box leaves it blank until the lookup below fills
    // it.
    FCodContTi->SetValor(std::string(Trim(edCODCONTTI->Text())));
    // The lookup runs only when edREFFNExit has allowed a blank and the box is indeed blank, so a
    // typed call is never overridden. If no row is found FCodContTi stays blank and Contrato()
    // gives 0.
    if (edCODCONTTI->AceitaVazio() && !edCODCONTTI->ValorInformado() &&
        FDAOContratoIntermitente->Select_Calc_Ind_Rescisao(Empresa(), Colaborador(), Referencia()))
        FCodContTi->SetValor(std::to_string(FDAOContratoIntermitente->GetCODCONTTI()));
    // A blank that was not allowed stops the entry here and sends the person back to the call.
    if (!edCODCONTTI->AceitaVazio() && !edCODCONTTI->ValorInformado()) {
        pode = false;
        if (edCODCONTTI->CanFocus()) edCODCONTTI->SetFocus();
        return;
    }
    // A termination in the competence lifts the date rule below, so it is looked up first.
    const bool rescisao = FDAORescisao->Select_Rescisao_Calc_Ind(Empresa(), Colaborador(), Referencia());
    // Select_Edit must come first in the condition, because the end date is read from the row it
    // selects; when it finds none the rule is skipped. The comparison is strict: a call ending on
    // 20 March may be paid on 20 March, but payment on 15 March is refused.
    if (FDAOContratoIntermitente->Select_Edit(Empresa(), Colaborador(), Contrato(), Referencia()) && !rescisao &&
        FDAOContratoIntermitente->GetDATAFIMSERVTI() > Pagamento()) {
        pode = RecusaEntrada("A data de pagamento não pode ser anterior a data final do contrato!", edDataPagFolhaComp);
        return;
    }
    // SomenteLeitura may have disabled the button for an earlier key, so an accepted one enables
    // it again.
    spPlanilhaLancamento->SetEnabled(true);
}

bool TfrCalculoIndFolhaCompInterm::PodeEntrarGrid() {
    if (!TfrCalculoIndividualFolhaCompAntigo::PodeEntrarGrid()) return false;
    // The grid receives the call only after the base has accepted the key, and it must be the
    // settled one from Contrato(), which also covers a blank box.
    sgVerbas->FCodCont = Contrato();
    return true;
}

// The call's intermittent payroll of the competence, or a termination whose notice falls in it.
bool TfrCalculoIndFolhaCompInterm::ConfereFolhaNormal() {
    // A stored payroll of the call is enough. Failing that, a termination whose projected notice
    // reaches the competence is accepted with a message, and with neither the entry is refused at
    // the competence. For example, with no payroll in May, a dismissal in April whose notice is
    // projected into May lets the person go on.
    const int empresa = Empresa(), colaborador = Colaborador(), competencia = Referencia();
    if (FFolhaNormalDAO->TemFolhaNoMes(empresa, colaborador, Contrato(), competencia)) return true;
    auto rescisao = TRescisaoMGR::CreateMgr(Db(), nullptr);
    if (!rescisao->Search_Calc_ProjecaoAviso(empresa, colaborador, competencia))
        return RecusaEntrada("Não existe folha normal calculada em " + Mes(competencia), edREFFN);
    DlgInfOk(this, "Existe rescisão com projeção de aviso dentro da competência da folha normal informada:\r^Data da rescisão: " +
                       rescisao->GetDataRescisao_String() + "\r" + "^Projeção do aviso: " +
                       rescisao->FN("BDPROJECAOAVISO").AsDate().GetParseToStr(FmtDate));
    return true;
}

bool TfrCalculoIndFolhaCompInterm::ConfereAntesDosDadosAdicionais() {
    // The one refusal covers two causes, no call in the competence or an acceptance not recorded,
    // which is why the message names both and the focus goes to the call.
    if (FDAOContratoIntermitente->GetVerificaCalculoIntermitente(Empresa(), Colaborador(), Referencia(), Contrato())) return true;
    return RecusaEntrada(
        "Esse colaborador está cadastrado como contrato de trabalho intermitente, e não possui contratos nessa competência; ou o aceite não foi informado!",
        edCODCONTTI);
}

std::string TfrCalculoIndFolhaCompInterm::OutrasComplementares(bool todosOsContratos) {
    // A call of 0 asks about all the calls of the worker. It cannot be confused with a real one,
    // since the edit refuses zero.
    return FConsContabilizacaoMGR->TemFolhaComplementar_Comp(Empresa(), Colaborador(), Referencia(), Pagamento(),
                                                             todosOsContratos ? 0 : Contrato());
}

bool TfrCalculoIndFolhaCompInterm::SelecionaComplemento(int pagamento, TVerbasCalc& verbas) {
    // The header decides: when none is stored the function returns false, with `verbas` untouched
    // and the other managers still on their former selection. When there is one, the verbas, the
    // calculation detail and the earlier complements are selected with the same key.
    const int empresa = Empresa(), colaborador = Colaborador(), contrato = Contrato(), competencia = Referencia();
    if (!FFolhaCompDAO->TemFolha_CalculoIndividual(empresa, colaborador, contrato, competencia, pagamento)) return false;
    FVerbaFCDAO->Select_CalculoIndividual(empresa, colaborador, contrato, competencia, pagamento);
    verbas = FVerbaFCDAO->Verbas();
    FDAOHist_Detalhe->Select_ProcessoCalculoFCInt(empresa, colaborador, contrato, competencia, pagamento);
    // This query takes the payment date before the competence, the opposite of the calls above.
    // Both are plain integers, so the compiler would not notice a swap.
    FBaseFCAntesDAO->Select_CalculoIndividual_Comp(empresa, colaborador, contrato, pagamento, competencia);
    return true;
}

// This and the next two accessors lend out the managers as they stand, with the rows of their last
// selection. They may be called only after CriaGerenciadoresDoComplemento has made them.
const TDAOFactory& TfrCalculoIndFolhaCompInterm::CabecalhoArmazenado() const { return *FFolhaCompDAO; }

const TDAOFactory& TfrCalculoIndFolhaCompInterm::VerbasArmazenadas() const { return *FVerbaFCDAO; }

// SomaBasesDosOutrosCalculos walks these rows without selecting them, so the selection must have
// been made beforehand.
TDAOFactory& TfrCalculoIndFolhaCompInterm::ComplementosAnteriores() { return *FBaseFCAntesDAO; }

namespace {


// Rows that repeat their calculation's bases on each of its verbas: `soma` once per calculation
// (key BDORDEM.BDREFFC.BDREFFN.BDCODCONTTI), the keys counted kept in `contados`; with
// `semVerbaSempre` a row of no verba (code 0) counts each time and leaves no key behind.
template <class F>
void PorCalculo(TDAOFactory& linhas, bool semVerbaSempre, std::set<std::string>& contados, F soma) {
    // A payroll of three verbas that repeats a base of 1,000.00 on each must add 1,000.00 and not
    // 3,000.00, so the first row of a key is summed and the others are skipped.
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        // A null part of the key counts as "0", so rows lacking the same column still fall under
        // one key.
        const auto parte = [&](const char* c) { return linhas.FN(c).IsNull() ? std::string("0") : linhas.FN(c).AsString(); };
        const std::string chave = parte("BDORDEM") + "." + parte("BDREFFC") + "." + parte("BDREFFN") + "." + parte("BDCODCONTTI");
        const bool semVerba = semVerbaSempre && (linhas.FN("BDCODVER").IsNull() || linhas.FN("BDCODVER").AsInteger() == 0);
        // The order of the test matters: for a row of no verba the insert is not even tried, so a
        // later row with the same key is still counted. For the other rows `insert` returns false
        // in `second` when the key was already there.
        if (!semVerba && !contados.insert(chave).second) continue;
        soma(linhas);
    }
}

}  // namespace

void TfrCalculoIndFolhaCompInterm::SomaBasesDosOutrosCalculos(TBasesFolha& b, bool decimo13) {
    const auto n = [](const TDAOFactory& l, const char* c) { return l.FN(c).AsCurrency(); };
    const int pagamento = PagamentoYmd();
    // The INSS comes from the payroll together with the complements paid before this one, in a
    // single selection, so it is not added again from ComplementosAnteriores() below.
    FVerbasFNFC_AnterioresDAO->Select_Calc_Folha_Norma_Comp(Empresa(), Colaborador(), Contrato(), Referencia(), pagamento, true);
    std::set<std::string> contados;
    PorCalculo(*FVerbasFNFC_AnterioresDAO, true, contados, [&](const TDAOFactory& l) {
        b.FBaseINSSN += n(l, "BDBINSS");
        b.FBaseINSSFeFol += n(l, "BDBINSSFEFOL");
        // The 13th's bases enter only when the caller asks for them; the rule is the same in the
        // three passes.
        if (decimo13) b.FBaseINSS13 += n(l, "BDBINSS13");
    });
    // The next pass meets the payroll's keys again to add other bases. Without this clearing those
    // rows would be taken as counted, and the payroll's RAIS and FGTS would be lost.
    contados.clear();
    // a complement of an agreement (type 3) declares its FGTS apart
    const bool fgts = FTipoFolhaComplementar != 3;
    FVerbaFNDAO->Select_Calc_Folha_Norma_Comp(Empresa(), Colaborador(), Contrato(), Referencia(), pagamento, false);
    PorCalculo(*FVerbaFNDAO, true, contados, [&](const TDAOFactory& l) {
        b.FBaseRais += n(l, "BDBRAIS");
        if (!fgts) return;
        if (decimo13) b.FBaseFGTS13 += n(l, "BDBFGTS13");
        b.FBaseFGTSN += n(l, "BDBFGTS");
        b.FBaseFGTSFeFol += n(l, "BDBFGTSFEFOL");
    });
    // The set is not cleared before this pass: a calculation already counted from FVerbaFNDAO is
    // not added a second time. The type 3 exception does not reach here, so the earlier
    // complements' FGTS is added whatever the type.
    PorCalculo(ComplementosAnteriores(), false, contados, [&](const TDAOFactory& l) {
        b.FBaseSalFam += n(l, "BDBSALFAM");
        b.FBaseRais += n(l, "BDBRAIS");
        b.FBaseFGTSN += n(l, "BDBFGTS");
        b.FBaseFGTSFeFol += n(l, "BDBFGTSFEFOL");
        if (decimo13) b.FBaseFGTS13 += n(l, "BDBFGTS13");
    });
}

// The shared query is aimed at the intermittent payroll's table and narrowed to the current call.
DbRows TfrCalculoIndFolhaCompInterm::VerbasDaFolhaNormal() { return VerbasComIncidencias("KPXF_EMP_TVERBAINT", "BDVALVFN", Contrato()); }

void TfrCalculoIndFolhaCompInterm::CarregaFolha() {
    // The base load must run first, since the lines below add to the bases it leaves in
    // FBasesFolha or replace them.
    TfrCalculoIndividualFolhaCompAntigo::CarregaFolha();
    // the call's header keeps its vacation-in-payroll INSS and its vacation IR
    const TDAOFactory& f = CabecalhoArmazenado();
    TBasesFolha& b = FBasesFolha;
    // This base is added to what was loaded, while the next three values replace it. Turning the
    // sum into a plain assignment would lose the base's part.
    b.FBaseINSSFeFol += f.FN("BDBINSSFEFOLFC").AsCurrency();
    b.FValorINSSFeFol = f.FN("BDINSSFEFOLFC").AsCurrency();
    b.FBaseIRFer = f.FN("BDBIRRFFEFC").AsCurrency();
    b.FValorIRFer = f.FN("BDIRRFFEFC").AsCurrency();
    // Only the first row is used, and the lines below add it to the loaded bases. A worker without
    // rows for the competence keeps them unchanged.
    FMultVincDAO->Select_Calc(Empresa(), Colaborador(), Referencia());
    FMultVincDAO->First();
    // the other links' bases, as a run takes them
    if (!FMultVincDAO->Eof()) {
        b.FBaseIRN += FMultVincDAO->GetBASEIRRFNCOL();
        b.FBaseINSSN += FMultVincDAO->GetBASEINSSNCOL();
        b.FBaseINSS13 += FMultVincDAO->GetBASEINSS13COL();
    }
    // how the IR was reached, repeated on each verba of the complement
    FVerbaFCDAO->First();
    // Since the values repeat on each verba, reading the first row is enough; summing the rows
    // would multiply them. With no verbas stored, the fields keep what the load had left.
    if (!FVerbaFCDAO->Eof()) {
        const auto detalhe = [this](const char* coluna) { return FVerbaFCDAO->FN(coluna).AsCurrency(); };
        b.FBaseIRBruta = detalhe("BDBASEIRBRUTARED");
        b.FValorIRBruto = detalhe("BDVALORIRBRUTARED");
        b.FReducaoIR = detalhe("BDVALORRED");
        b.FBaseIR13Bruta = detalhe("BDBASEIR13BRUTARED");
        b.FValorIR13Bruto = detalhe("BDVALORIR13BRUTARED");
        b.FReducaoIR13 = detalhe("BDVALOR13RED");
    }
    const TDAOField& assinatura = FFolhaCompDAO->FN("BDDTACCONV");
    // Turns the stored date into the YYYYMM that the engine takes, so 15 March 2024 gives 202403.
    // A null date gives 0, the same value ConfirmaInfAdicionais sets. Recalculating a reloaded
    // complement depends on it.
    FRefApurImpostoADC = assinatura.IsNull() ? 0 : assinatura.AsDate().GetAnoMes();
}

// The stored complement of the call as the accounting view keeps it.
std::vector<TLancamentoContabil> TfrCalculoIndFolhaCompInterm::LancamentosArmazenados() {
    return TFolhaComplementarMGR::Contabilizacao(Db(), Empresa(), Colaborador(), Referencia(), Referencia(),
                                                 Pagamento().ToInt(), Contrato());
}

void TfrCalculoIndFolhaCompInterm::PreparaMotor(TParCalculo& par, bool) {
    // The flag received is not used. The common parameters are filled first, so that the setting
    // on the next line is not overwritten by them. The engine lives as long as the screen, so its
    // call, payment date and tax month have to be set again for each run, or those of the previous
    // key would remain.
    ParametrosDoCalculo(par, false);
    par.wIntermitentes = 2;
    FCalculoIntermitente->FRefApurImpostoADC = FRefApurImpostoADC;
    FCalculoIntermitente->FFiltroContrato = Contrato();
    FCalculoIntermitente->FDataPgtoContrato = Pagamento();
}

std::string TfrCalculoIndFolhaCompInterm::ColaboradorNaoEncontrado(int competencia) const {
    return "Colaborador " + std::to_string(Colaborador()) + " com contrato intermitente não encontrado na empresa " +
           std::to_string(Empresa()) + " em " + Mes(competencia) + ".";
}

void TfrCalculoIndFolhaCompInterm::SomenteLeitura() {
    TfrCalculoIndividualFolhaCompAntigo::SomenteLeitura();
    // The button comes back in BeforeGridVerbasEnter, once another key is accepted.
    spPlanilhaLancamento->SetEnabled(false);
    sgVerbas->setPodeCalcular(false);
}

void TfrCalculoIndFolhaCompInterm::LinhasDaChave(std::vector<std::string>& linhas) {
    TfrCalculoIndividualFolhaCompAntigo::LinhasDaChave(linhas);
    // Takes the call from FCodContTi and not from the edit, so a termination's call is written
    // even when the box was left blank.
    linhas.push_back(lbCODCONTTI->Caption() + " " + FCodContTi->GetValor());
}

// After the frame's objects: the other links' rows, the termination's FGTS, the IR lines of the
// payment month but the complement's own, the INSS, FGTS (not for a complement declared in the
// competence) and RAIS sheets of the calls' payrolls and earlier complements of the competence, how
// the worker is paid in the payment month, and the competence.
void TfrCalculoIndFolhaCompInterm::SetListaObjBases(TListaObj& lista) {
    // Goes straight to the frame and skips the parent's version, so the parent's own objects are
    // not put in the list as well. The order of the additions below is part of the contract with
    // the form that receives the list.
    TfrPadraoCalculo_Individual::SetListaObjBases(lista);
    const int empresa = Empresa(), colaborador = Colaborador(), competencia = Referencia(), contrato = Contrato();
    const TDateTime_VEK pagamento = Pagamento();
    FMultVincDAO->Select_Calc(empresa, colaborador, competencia);
    lista.Add(std::make_shared<TObjetoNaLista<TRHF_COLCON_MVINCMGR>>(*FMultVincDAO));
    lista.Add(std::make_shared<TObjetoNaLista<TBasesResc>>(FBasesResc));
    // The IR is selected by the month of payment and the other sheets by the competence. A
    // complement of March 2024 paid on 5 April 2024 uses 202404 here and 202403 for INSS, FGTS and
    // RAIS.
    FDAOFichaIR->Select_Calculo_ComplementarInt(empresa, colaborador, pagamento.GetAnoMes(), contrato, pagamento, competencia);
    lista.Add(std::make_shared<TObjetoNaLista<TFichaIRRFMGR>>(*FDAOFichaIR));
    FDAOFichaINSS->SelectCalculosFolhaComplementarInt(empresa, colaborador, contrato, competencia, PagamentoYmd());
    lista.Add(std::make_shared<TObjetoNaLista<TFichaINSSMGR>>(*FDAOFichaINSS));
    constexpr int kDeclaradoNaCompetencia = 3;
    // When the FGTS sheet is left out nothing takes its place, so the RAIS sheet and the objects
    // after it move up one position in the list.
    if (FTipoFolhaComplementar != kDeclaradoNaCompetencia) {
        FDAOFichaFGTS->SelectCalculosFolhaComplementarInt(empresa, colaborador, contrato, competencia, PagamentoYmd());
        lista.Add(std::make_shared<TObjetoNaLista<TFichaFGTSMGR>>(*FDAOFichaFGTS));
    }
    FDAOFichaRais->Select_CalculoFolhaComplementarInt(empresa, colaborador, contrato, competencia, PagamentoYmd());
    lista.Add(std::make_shared<TObjetoNaLista<TFichaRaisMGR>>(*FDAOFichaRais));
    FDAOColConCalc->Select_CalculoIndividual(empresa, colaborador, pagamento.GetAnoMes());
    lista.Add(std::make_shared<TObjetoNaLista<TColConCalcMGR>>(*FDAOColConCalc));
    lista.Add(edREFFN);
}

bool TfrCalculoIndFolhaCompInterm::AbreCalculoGeral(TComponent* owner) {
    // Also goes past the parent to the frame. Whatever the frame answers is dropped, and the
    // caller gets false.
    TfrPadraoCalculo_Individual::AbreCalculoGeral(owner);
    return false;
}

void TfrCalculoIndFolhaCompInterm::CarregaPlanilhaLancamentos() {
    // With the button hidden nothing is loaded. The helper receives the shared FCodContTi, so the
    // worksheet is that of the settled call, typed or taken from the termination.
    if (spPlanilhaLancamento->Visible()) CarregaPlanilhaDoContrato(GetFormPlanilha(), sgVerbas, edCODEMP, edCODCOL, FCodContTi);
}

void TfrCalculoIndFolhaCompInterm::spImpressoraClick(TObject*) {
    // The termination's receipt is chosen only with an employee and a competence filled in, its
    // form available and a termination found. The search comes last, so the database is not asked
    // when a cheaper test already fails.
    const bool rescisao = edCODCOL->ValorInformado() && Referencia() != 0 &&
                          TPackages_Padrao_VEK::Disponivel(kRelatorioReciboRescisao, *this) &&
                          FDAORescisao->Search_Calc(Empresa(), Colaborador());
    // The two forms take different lists. The termination's gets four items: company, employee,
    // competence and type. The call's gets six, with the call before the type and the payment date
    // after it, so an item added here shifts the ones that follow.
    TListaObj lista;
    lista.Add(edCODEMP);
    lista.Add(edCODCOL);
    lista.Add(edREFFN);
    if (!rescisao) lista.Add(edCODCONTTI);
    lista.Add(std::make_shared<TInteger_VEK>(kTipoReciboComplementar));
    if (!rescisao) lista.Add(edDataPagFolhaComp);
    TPackages_Padrao_VEK::CarregaFormParamsObj(rescisao ? kRelatorioReciboRescisao : kRelatorioReciboIntermitente, this, lista);
}


// The rows go first; the exclusion of the statement they declared is asked in the same
// transaction and decided when it commits, once they are gone.
void TfrCalculoIndFolhaCompInterm::ExcluiFolha() {
    InconsistenciasCalc->Clear();
    // The statement's id must be read before the rows are deleted, from the header that
    // SelecionaComplemento left selected; it is needed by the last line.
    const std::string demonstrativo = FFolhaCompDAO->GetIDDEMONSTRATIVO();
    TKPXF_EMP_TFOLHACOMPINTMGR::ExcluiCalc(Transacao(), Empresa(), Colaborador(), Pagamento().ToInt(), Contrato(), Referencia());
    ExcluiDemonstrativo(demonstrativo, TRemuneracaoESocial::kTipoCalculoFolhaComplementar, Referencia());
}

bool TfrCalculoIndFolhaCompInterm::sgVerbasCongelaVerbaZerada(const TVerbaCalc& verba) {
    return ConfirmaVerbaZeradaDaPlanilha(*this, Db(), Empresa(), Colaborador(), Contrato(), verba);
}

}  // namespace pm
