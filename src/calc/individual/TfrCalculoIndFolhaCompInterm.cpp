#include "calc/individual/TfrCalculoIndFolhaCompInterm.h"

#include <algorithm>
#include <cstdlib>

#include "calc/individual/TEventosRescisaoCalculo.h"
#include "calc/individual/abas/TSqlHistorico.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaComplementarIntermitente.h"
#include "platform/paycontrols/forms/TStringGrid_Calculo.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHACOMPINTMGR.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHAINTMGR.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TVERBAFCINTMGR.h"
#include "platform/paycontrols/verbas/TRH_EMP_TFOLHACOMPMGR.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"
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
#include "platform/ui/TTabSheet.h"
#include "platform/ui/TToolBar.h"
#include "platform/vekcontrols/TBoolean_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"
#include "platform/vekcontrols2/TRemuneracaoESocial.h"
#include "platform/vekcontrols2/TevtPadraoVEK.h"

namespace pm {
namespace {

constexpr std::string_view kResumoESocial = "FRRELATORIORESUMOESOCIAL";
constexpr const char* kDadosFolhaComplementar = "TfrDadosFolhaComplementarIntermitente";
constexpr const char* kReciboRescisao = "TfrRelatorioReciboRescisao";
constexpr const char* kReciboIntermitente = "TfrRelatorioReciboIntermitente";
constexpr const char* kDiasSemana[] = {"Domingo", "Segunda-feira", "Terça-feira", "Quarta-feira",
                                       "Quinta-feira", "Sexta-feira", "Sábado"};
// The kind of complement declared in its own competence, whatever its agreement.
constexpr int kTipoDeclaradoNaCompetencia = 5;
constexpr int kReciboComplementar = 7;

std::string Mes(int yyyymm) { return TReferencia_VEK(yyyymm).GetParseToStr(FmtMonthYear); }

}  // namespace

TfrCalculoIndFolhaCompInterm::TfrCalculoIndFolhaCompInterm(TComponent* owner)
    : TfrPadraoCalculo_Individual(owner), FCodContTi(std::make_shared<TString_Padrao_VEK>("0")) {
    SetCaption("Cálculo de folha intermitente complementar individual");
    lbReferencia = lbREFFN;
    lbREFFN->SetCaption("Comp. folha normal:");
    edREFFN->SetAceitaVazio(true);
    edREFFN->OnExit = Method(this, &TfrCalculoIndFolhaCompInterm::edREFFNExit);

    lbDataPagamento = Add<TLabel>("lbDataPagamento");
    lbDataPagamento->SetCaption("Data de pagamento:");
    edDataPagFolhaComp = Add<TEdit_Date_Padrao_VEK>("edDataPagFolhaComp");
    edDataPagFolhaComp->SetAceitaVazio(true);
    edDataPagFolhaComp->SetHint("Data de pagamento da folha complementar | F9 - Consulta");
    lbDiaSemana = Add<TLabel>("lbDiaSemana");
    edDataPagFolhaComp->OnChange = [this](TObject* sender) {
        const TDateTime_VEK d = Pagamento();
        lbDiaSemana->SetCaption(d.IsEmpty() ? std::string() : kDiasSemana[((d.SysDays() + 4) % 7 + 7) % 7]);
        ChaveAlterada(sender);
    };
    edDataPagFolhaComp->OnEnter = [this](TObject*) { spPlanilhaLancamento->SetEnabled(false); };
    edDataPagFolhaComp->OnExit = [this](TObject*) {
        if (edDataPagFolhaComp->GetExitAcima() || edDataPagFolhaComp->Inconsistente()) return;
        if (!ValidaPagamento()) Abort();
    };
    edDataPagFolhaComp->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) {
        if (key == VK_F9 && shift == TShiftState{}) {
            key = 0;
            ClickConsulta();
        }
    };
    edREFFN->OnKeyDown = edDataPagFolhaComp->OnKeyDown;

    lbCODCONTTI = Add<TLabel>("lbCODCONTTI");
    lbCODCONTTI->SetCaption("Contrato:");
    edCODCONTTI = Add<TEdit_Codigo_Search_VEK>("edCODCONTTI");
    edCODCONTTI->SetPesquisa(TKPX_EMP_TINTERMITENTEMGR::kTable, "BDCODCONTTI", "BDCODCONTESOCIAL");
    edCODCONTTI->SetMaxLength(6);
    edCODCONTTI->AddMasterEdit(edCODEMP);
    edCODCONTTI->AddMasterEdit(edCODCOL);
    edCODCONTTI->SetAceitaVazio(false);
    edCODCONTTI->SetAceitaZero(false);
    edCODCONTTI->OnChange = [this](TObject* sender) { ChaveAlterada(sender); };
    edCODCONTTI->OnExit = [this](TObject*) { pnCODCONTTI_DESC->SetCaption(edCODCONTTI->Descricao()); };
    pnCODCONTTI_DESC = Add<TPanel>("pnCODCONTTI_DESC");
    spCODCONTTI = Add<TSpeedButton>("spCODCONTTI");
    spCODCONTTI->SetCaption("...");
    spCODCONTTI->SetHint("Consulta de contratos intermitentes (F9)");
    spCODCONTTI->OnClick = [this](TObject*) { edCODCONTTI->AbreConsulta(); };
    // A screen is laid out in the order its controls were made: the payment date's and the call's
    // rows go under the competence, the grid and the tabs after them.
    std::vector<TControl*> depois;
    for (int i = 0, apos = 0; i < ControlCount() && Controls(i) != lbDataPagamento; ++i) {
        if (apos) depois.push_back(Controls(i));
        if (Controls(i) == edREFFN) apos = 1;
    }
    for (TControl* c : depois) {
        c->SetParent(nullptr);
        c->SetParent(this);
    }
    // competence, payment date, call; leaving the call enters the grid
    std::vector<TWinControl*> ordem;
    for (TWinControl* c : TabChildren()) {
        if (c == edDataPagFolhaComp || c == edCODCONTTI) continue;
        ordem.push_back(c);
        if (c == edREFFN) {
            ordem.push_back(edDataPagFolhaComp);
            ordem.push_back(edCODCONTTI);
        }
    }
    for (size_t i = 0; i < ordem.size(); ++i) ordem[i]->SetTabOrder(static_cast<int>(i));

    spImpressora = Add<TSpeedButton>("spImpressora", tbPadrao);
    spImpressora->SetCaption("Impressão do recibo");
    spImpressora->SetHint("Impressão do recibo");
    spImpressora->OnClick = Method(this, &TfrCalculoIndFolhaCompInterm::spImpressoraClick);
    spOutDados = Add<TSpeedButton>("spOutDados", tbPadrao);
    spOutDados->SetCaption("Informações adicionais");
    spOutDados->SetHint("Informações adicionais");
    spOutDados->SetEnabled(false);
    spOutDados->OnClick = Method(this, &TfrCalculoIndFolhaCompInterm::spOutDadosClick);
    spRecalcularFolha->SetEnabled(true);
    spPlanilhaLancamento->SetEnabled(true);
    edCODEMP->OnEnter = [this](TObject*) { spImpressora->SetEnabled(false); };
    edCODCOL->OnEnter = [this](TObject*) {
        spImpressora->SetEnabled(true);
        spOutDados->SetEnabled(false);
    };
    edCODCOL->OnExit = Method(this, &TfrCalculoIndFolhaCompInterm::edCODCOLExit);
    edCODEMP->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) {
        if (key == VK_RETURN || key == VK_TAB) ListaEmpresasInativas("folha complementar");
    };
    edCODEMP->OnKeyUp = edCODEMP->OnKeyDown;
    sgVerbas->OnExit = [this](TObject*) { FJaExecutouExisteFolha = 0; };

    pnBaseGRRF = Valor(tsBases, "pnBaseGRRF", "GRRF (base e valor):");
    pnBaseGRRF->SetHint("Base de GRRF");
    pnValorGRRF = Valor(tsBases, "pnValorGRRF", "");
    pnValorGRRF->SetHint("Valor de GRRF");
    pnDescGRRF = Valor(tsBases, "pnDescGRRF", "Valores de GRRF detalhados:", "GRRF");
    pnDescGRRF->SetHint("Valores de GRRF detalhados | Clique para ver os valores detalhados");
}

TfrCalculoIndFolhaCompInterm::~TfrCalculoIndFolhaCompInterm() = default;

void TfrCalculoIndFolhaCompInterm::FormCreate() {
    TfrPadraoCalculo_Individual::FormCreate();
    LigaConsultaBases(*pnDescGRRF);
    DbContext& db = Db();
    FTipoFolhaComplementar = 3;
    FDataGRRF = TDateTime_VEK();
    FJaExecutouExisteFolha = 0;
    FFolhaCompDAO = Possui(TKPXF_EMP_TFOLHACOMPINTMGR::CreateMgr(db, this, true));
    FConsContabilizacaoMGR = Possui(TKPXF_EMP_TFOLHACOMPINTMGR::CreateMgr(db, this, false));
    FVerbaFCDAO = Possui(TKPXF_EMP_TVERBAFCINTMGR::CreateMgr(db, this, true));
    FBaseFCAntesDAO = Possui(TKPXF_EMP_TVERBAFCINTMGR::CreateMgr(db, this, false));
    FFolhaNormalDAO = Possui(TKPXF_EMP_TFOLHAINTMGR::CreateMgr(db, this, false));
    FFolCompFN = Possui(TRH_EMP_TFOLHACOMPMGR::CreateMgr(db, this, false));
    FDAOContratoIntermitente = Possui(TKPX_EMP_TINTERMITENTEMGR::CreateMgr(db, this, false));
    FDAORescisao = Possui(TRescisaoMGR::CreateMgr(db, this, false));
    FCalculo = TCalculo_FolhaComplementarIntermitente::Create(db, this, "dmRHEmpresaConsulta", "tbColCon_RH",
                                                              "KPX_EMP_TCOLCON", 0, 0);
    FCalculo->SetInconsistencia(inconsistenciasMotor_);
    FCalculo->pGravaCalculo(false);
    FCalculo->FCalcFolCompFN = false;
    FCalculo->FIndividual = true;
    edDataPagFolhaComp->SetData(Host().DataAtual());
}

void TfrCalculoIndFolhaCompInterm::FormDestroy() {
    TfrPadraoCalculo_Individual::FormDestroy();
    FCalculo.reset();
}

TCalculo_FolhaComplementar& TfrCalculoIndFolhaCompInterm::MotorFC() { return *FCalculo; }

TDateTime_VEK TfrCalculoIndFolhaCompInterm::Pagamento() const {
    return edDataPagFolhaComp->ValidaData() ? edDataPagFolhaComp->GetData() : TDateTime_VEK();
}

int TfrCalculoIndFolhaCompInterm::Contrato() const {
    const std::string texto(Trim(edCODCONTTI->Text()));
    return texto.empty() ? std::atoi(FCodContTi->GetValor().c_str()) : static_cast<int>(edCODCONTTI->ValorInteger());
}

void TfrCalculoIndFolhaCompInterm::GetDataDePagamento(TDateTime_VEK& data) { data = Pagamento(); }

std::string TfrCalculoIndFolhaCompInterm::ChaveCalculo() const {
    // each call and payment date of the competence is a complement of its own
    return TfrPadraoCalculo_Individual::ChaveCalculo() + "|" + std::string(Trim(edCODCONTTI->Text())) + "|" +
           std::to_string(Pagamento().ToInt());
}

// The eSocial summary report hands five raw values (company, employee, competence YYYYMM, call,
// payment date as text); the payroll mirror the competence and the call boxed, the date boxed.
void TfrCalculoIndFolhaCompInterm::SetListaObj(const TListaObj& lista) {
    TfrPadraoCalculo_Individual::SetListaObj(lista);
    const std::string dono = Owner() != nullptr ? ToUpper(Owner()->Name()) : std::string();
    const auto foca = [](TWinControl* c) {
        if (c->CanFocus()) c->SetFocus();
    };
    if (lista.Count() == 5 && dono.starts_with(kResumoESocial)) {
        const auto* empresa = lista.As<TInteger_VEK>(0);
        const auto* colaborador = lista.As<TInteger_VEK>(1);
        const auto* referencia = lista.As<TInteger_VEK>(2);
        const auto* contrato = lista.As<TInteger_VEK>(3);
        const auto* data = lista.As<TString_Padrao_VEK>(4);
        if (!empresa || !colaborador || !referencia || !contrato || !data) return;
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
        foca(sgVerbas);
        return;
    }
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
    if (lista.Count() > 4)
        if (const auto* data = lista.As<TString_Padrao_VEK>(4)) {
            edDataPagFolhaComp->SetText(data->GetValor());
            foca(edDataPagFolhaComp);
        }
}

void TfrCalculoIndFolhaCompInterm::edCODCOLExit(TObject*) {
    if (edCODCOL->GetExitAcima() || !edCODCOL->ValorInformado()) return;
    if (FDAOContratoIntermitente->IsIntermitente(Empresa(), Colaborador())) return;
    DlgWarOk(this,
             "O contrato deste colaborador não é do tipo ^Intermitente!\r\r^Verifique os campos categoria e categoria ^eSocial, na aba ^Folha/^FGTS ^GPS do cadastro de colaboradores");
    edCODCOL->SetFocus();
    Abort();
}

// A worker terminated in the competence may leave the call empty: the termination's is paid.
void TfrCalculoIndFolhaCompInterm::edREFFNExit(TObject*) {
    if (edREFFN->GetExitAcima()) return;
    edCODCONTTI->SetAceitaVazio(false);
    if (Referencia() == 0 || !edCODCOL->ValorInformado()) return;
    if (FDAORescisao->Select_Rescisao_Calc_Ind(Empresa(), Colaborador(), Referencia())) edCODCONTTI->SetAceitaVazio(true);
}

// Paid before the month after the competence only where the company pays in the competence, or
// after a termination paid earlier.
bool TfrCalculoIndFolhaCompInterm::ValidaPagamento() {
    const TDateTime_VEK pagamento = Pagamento();
    if (pagamento.IsEmpty() || Referencia() == 0 || pagamento.GetAnoMes() > Referencia()) return true;
    Transaction leitura(Db().Connection(), DbContext::ReadOptions());
    const DbRows regra = leitura.Query("select first 1 BDPAGEMP from KPXF_BASE_TEMPCALC where BDCODEMP = ? and BDREFEMP <= ? "
                                       "order by BDREFEMP desc",
                                       {Empresa(), Referencia()});
    const DbRows rescisao = leitura.Query("select first 1 BDDATAPAGRESCISAO from KPX_EMP_TRESCISAO where BDCODEMP = ? and "
                                          "BDCODCOL = ? and BDREFRESCISAO = ?",
                                          {Empresa(), Colaborador(), Referencia()});
    leitura.Commit();
    const bool pagaNaCompetencia = !regra.rows.empty() && !regra.rows.front()[0].IsNull() && regra.rows.front()[0].AsInt32() == 1;
    const bool rescisaoPagaAntes =
        !rescisao.rows.empty() && !rescisao.rows.front()[0].IsNull() && rescisao.rows.front()[0].AsDate() < pagamento;
    if (pagaNaCompetencia || rescisaoPagaAntes) return true;
    DlgInfOk(this, "Data de pagamento da folha complementar incompatível com a competência da folha normal!");
    edDataPagFolhaComp->SetInconsistente(true);
    return false;
}

bool TfrCalculoIndFolhaCompInterm::PossuiCalculo(int codEmp, int codCol, int competencia, int pagamento) {
    auto mgr = TKPXF_EMP_TFOLHACOMPINTMGR::CreateMgr(Db(), nullptr, false);
    return mgr->TemFolha_CalculoIndividual(codEmp, codCol, Contrato(), competencia, pagamento);
}

void TfrCalculoIndFolhaCompInterm::ConfirmaInfAdicionais(int tipo, int acordo, const TDateTime_VEK& dataGRRF, int,
                                                         const TDateTime_VEK& pagamento) {
    FTipoFolhaComplementar = tipo;
    FCodigoAcConv = acordo;
    FDataGRRF = dataGRRF;
    FRefApurImpostoADC = 0;
    if (!pagamento.IsEmpty() && pagamento != Pagamento()) {
        edDataPagFolhaComp->SetData(pagamento);
        sgVerbas->FRefCalculo = pagamento.GetAnoMes();
        sgVerbas->FDataPagamento = pagamento;
        if (CalculoAberto()) sgVerbas->ExecuteF5();
    }
    FDeveContinuarFC = true;
}

void TfrCalculoIndFolhaCompInterm::BeforeGridVerbasEnter(bool& pode) {
    // the competence and the payment date are told in the complement's own words
    if (edCODEMP->ValorInformado() && edCODCOL->ValorInformado()) {
        if (Referencia() == 0) pode = RecusaEntrada("Referência da folha normal não informada", edREFFN);
        else if (Pagamento().IsEmpty())
            pode = RecusaEntrada("Data de pagamento da folha complementar não informada", edDataPagFolhaComp);
    }
    if (pode) TfrPadraoCalculo_Individual::BeforeGridVerbasEnter(pode);
    if (!pode) return;
    FCodContTi->SetValor(std::string(Trim(edCODCONTTI->Text())));
    if (edCODCONTTI->AceitaVazio() && !edCODCONTTI->ValorInformado() &&
        FDAOContratoIntermitente->Select_Calc_Ind_Rescisao(Empresa(), Colaborador(), Referencia()))
        FCodContTi->SetValor(std::to_string(FDAOContratoIntermitente->GetCODCONTTI()));
    if (!edCODCONTTI->AceitaVazio() && !edCODCONTTI->ValorInformado()) {
        pode = false;
        if (edCODCONTTI->CanFocus()) edCODCONTTI->SetFocus();
        return;
    }
    FCodigoAcConv = 0;
    FTipoFolhaComplementar = 0;
    const bool rescisao = FDAORescisao->Select_Rescisao_Calc_Ind(Empresa(), Colaborador(), Referencia());
    if (FDAOContratoIntermitente->Select_Edit(Empresa(), Colaborador(), Contrato(), Referencia()) && !rescisao &&
        FDAOContratoIntermitente->GetDATAFIMSERVTI() > Pagamento()) {
        pode = RecusaEntrada("A data de pagamento não pode ser anterior a data final do contrato!", edDataPagFolhaComp);
        return;
    }
    spPlanilhaLancamento->SetEnabled(true);
}

bool TfrCalculoIndFolhaCompInterm::PodeEntrarGrid() {
    const int empresa = Empresa(), colaborador = Colaborador(), competencia = Referencia(), contrato = Contrato();
    const TDateTime_VEK pagamento = Pagamento();
    if (!TfrPadraoCalculo_Individual::PodeEntrarGrid()) return false;
    if (!FFolhaNormalDAO->TemFolhaNoMes(empresa, colaborador, contrato, competencia)) {
        auto rescisao = TRescisaoMGR::CreateMgr(Db(), nullptr);
        if (!rescisao->Search_Calc_ProjecaoAviso(empresa, colaborador, competencia))
            return RecusaEntrada("Não existe folha normal calculada em " + Mes(competencia), edREFFN);
        DlgInfOk(this, "Existe rescisão com projeção de aviso dentro da competência da folha normal informada:\r^Data da rescisão: " +
                           rescisao->GetDataRescisao_String() + "\r" + "^Projeção do aviso: " +
                           rescisao->FN("BDPROJECAOAVISO").AsDate().GetParseToStr(FmtDate));
    }
    // paid inside that month's normal payroll, it would be paid twice
    if (FFolCompFN->SearchProcessoCalculo(empresa, colaborador, competencia, competencia, pagamento.GetAnoMes()))
        return RecusaEntrada("Foi encontrada uma indicação de que essa folha complementar será/foi paga na folha normal em " +
                                 Mes(pagamento.GetAnoMes()),
                             edDataPagFolhaComp);
    const std::string outras = FConsContabilizacaoMGR->TemFolhaComplementar_Comp(empresa, colaborador, competencia, pagamento, contrato);
    if (!outras.empty() && !PossuiCalculo(empresa, colaborador, competencia, pagamento.ToInt())) {
        sgVerbas->setPodeCalcular(false);
        return RecusaEntrada("Colaborador com folha complementar calculada na mesma competência:\r" + outras, edDataPagFolhaComp);
    }
    FCalculo->FDataPagFolhaCompIni = FCalculo->FDataPagFolhaComp = pagamento;
    FCalculo->FRefFolhaComp = pagamento.GetAnoMes();
    FCalculo->FSemDiferenca = false;
    if (!FDAOContratoIntermitente->GetVerificaCalculoIntermitente(empresa, colaborador, competencia, contrato))
        return RecusaEntrada(
            "Esse colaborador está cadastrado como contrato de trabalho intermitente, e não possui contratos nessa competência; ou o aceite não foi informado!",
            edCODCONTTI);
    // A new complement is completed in the additional-data dialog first, a modal step; given up,
    // the grid stays shut.
    if (!ExisteFolha()) {
        TListaObj lista;
        lista.Add(std::make_shared<TBoolean_VEK>(false));
        FDeveContinuarFC = false;
        TPackages_Padrao_VEK::CarregaFormModal(kDadosFolhaComplementar, this, lista);
        FJaExecutouExisteFolha = 0;
        if (!FDeveContinuarFC) {
            if (edDataPagFolhaComp->CanFocus()) edDataPagFolhaComp->SetFocus();
            return false;
        }
    }
    ChaveNaGrade();
    sgVerbas->FRefCalculo = Pagamento().GetAnoMes();
    sgVerbas->FDataPagamento = Pagamento();
    sgVerbas->FCodCont = Contrato();
    return true;
}

void TfrCalculoIndFolhaCompInterm::MontaInterfaceCalculo() {
    TfrPadraoCalculo_Individual::MontaInterfaceCalculo();
    // a complement pays what is due after a termination too
    FPermiteDemitidos = true;
}

void TfrCalculoIndFolhaCompInterm::SaiDoCalculo() {
    if (FCalculo) FCalculo->FreeCalc();
}

void TfrCalculoIndFolhaCompInterm::RollbackCalculo() { FCalculo->RollbackCalculo(); }

bool TfrCalculoIndFolhaCompInterm::ExisteFolha() {
    FDeveContinuarFC = true;
    if (Empresa() == 0 || Colaborador() == 0) return false;
    if (FJaExecutouExisteFolha != 0 || Pagamento().IsEmpty()) return FJaExecutouExisteFolha == 1;
    const int pagamento = Pagamento().ToInt();
    const bool existe = FFolhaCompDAO->TemFolha_CalculoIndividual(Empresa(), Colaborador(), Contrato(), Referencia(), pagamento);
    spOutDados->SetEnabled(existe);
    armazenadas_.Clear();
    if (existe) {
        FVerbaFCDAO->Select_CalculoIndividual(Empresa(), Colaborador(), Contrato(), Referencia(), pagamento);
        armazenadas_ = FVerbaFCDAO->Verbas();
        FBaseFCAntesDAO->Select_CalculoIndividual_Comp(Empresa(), Colaborador(), Contrato(), pagamento, Referencia());
    }
    FJaExecutouExisteFolha = existe ? 1 : 2;
    FCarregou = existe;
    return existe;
}

void TfrCalculoIndFolhaCompInterm::CarregaFolha() {
    TBasesFolha& b = FBasesFolha;
    b = TBasesFolha();
    const TKPXF_EMP_TFOLHACOMPINTMGR& f = *FFolhaCompDAO;
    b.FSalarioBase = f.Valor("BDSALBASEFC");
    b.FBaseINSSN = f.Valor("BDBINSSFC");
    b.FValorINSSN = f.Valor("BDINSSFC");
    b.FBaseFGTSN = f.Valor("BDBFGTSFC");
    b.FValorFGTSN = f.Valor("BDFGTSFC");
    b.FBaseIRN = f.Valor("BDBIRRFFC");
    b.FValorIRN = f.Valor("BDIRRFFC");
    b.FValorSalFam = f.Valor("BDSALFAMFC");
    b.FBaseRais = f.Valor("BDBRAISFC");
    b.FBaseINSS13 = f.Valor("BDBINSS13FC");
    b.FValorINSS13 = f.Valor("BDINSS13FC");
    b.FBaseFGTS13 = f.Valor("BDBFGTS13FC");
    b.FValorFGTS13 = f.Valor("BDFGTS13FC");
    b.FBaseIR13 = f.Valor("BDBIRRF13FC");
    b.FValorIR13 = f.Valor("BDIRRF13FC");
    b.FValorDepN = b.FValorDepFer = b.FValorDep13 = f.Valor("BDDEPFC");
    FTipoFolhaComplementar = f.GetCODTIPOFC();
    FCodigoAcConv = f.GetCODACCONV();
    FDataGRRF = f.GetDATAGRRFFC();
    FRefApurImpostoADC = f.FN("BDDTACCONV").IsNull() ? 0 : f.FN("BDDTACCONV").AsDate().GetAnoMes();
    FLiquido = f.Valor("BDLIQUIDO");
    // the call's intermittent payroll and the complements paid before: each calculation once
    Transaction leitura(Db().Connection(), DbContext::ReadOptions());
    const DbRows normal = leitura.Query("select BDBINSSFN, BDBFGTSFN, BDBRAISFN, BDBINSS13FN, BDBFGTS13FN from "
                                        "KPXF_EMP_TFOLHAINT where BDCODEMP = ? and BDCODCOL = ? and BDCODCONTTI = ? and "
                                        "BDREFFN = ?",
                                        {Empresa(), Colaborador(), Contrato(), Referencia()});
    leitura.Commit();
    const auto valor = [](const DbValue& v) { return v.IsNull() ? Currency() : v.AsCurrency(); };
    for (const DbRow& n : normal.rows) {
        b.FBaseINSSN += valor(n[0]);
        b.FBaseRais += valor(n[2]);
        b.FBaseINSS13 += valor(n[3]);
        if (FTipoFolhaComplementar != 3) {
            b.FBaseFGTSN += valor(n[1]);
            b.FBaseFGTS13 += valor(n[4]);
        }
    }
    const auto antes = [this](const char* coluna) {
        return FBaseFCAntesDAO->FN(coluna).IsNull() ? Currency() : FBaseFCAntesDAO->FN(coluna).AsCurrency();
    };
    for (FBaseFCAntesDAO->First(); !FBaseFCAntesDAO->Eof(); FBaseFCAntesDAO->Next()) {
        b.FBaseINSSN += antes("BDBINSS");
        b.FBaseINSS13 += antes("BDBINSS13");
        b.FBaseFGTSN += antes("BDBFGTS");
        b.FBaseFGTS13 += antes("BDBFGTS13");
        b.FBaseRais += antes("BDBRAIS");
        b.FBaseSalFam += antes("BDBSALFAM");
    }
    TContabilizacaoMGR contabilizacao;
    contabilizacao.Contabiliza(armazenadas_);
    b.FDebito = contabilizacao.FValor_Debito;
    b.FCredito = contabilizacao.FValor_Credito;
    FBasesResc.pZeraValores();
}

TVerbasCalc TfrCalculoIndFolhaCompInterm::VerbasDoCalculo() { return FCarregou ? armazenadas_ : FCalculo->GetVerbasCalc(); }

bool TfrCalculoIndFolhaCompInterm::TemCalculoPendente() const { return FCalculo && FCalculo->Pendentes() > 0; }

void TfrCalculoIndFolhaCompInterm::pInicioContabilizacao() {
    TfrPadraoCalculo_Individual::pInicioContabilizacao();
    FCalculo->GetContabilizacao().ClearContabilizacao();
    FCalculo->FInicioContabilizacao = true;
}

void TfrCalculoIndFolhaCompInterm::pFimContabilizacao() {
    TfrPadraoCalculo_Individual::pFimContabilizacao();
    pVerificaContabilizacao(*FCalculo, true);
    FPodeConfirmar = FPodeConfirmar && !FCalculo->FSemDiferenca;
}

void TfrCalculoIndFolhaCompInterm::Executa(TListaVerbasGrid* editadas) {
    const int competencia = Referencia();
    const TReferencia_VEK mes(competencia);
    FCalculo->FRefFolhaNormal = competencia;
    FCalculo->FDataPagFolhaComp = Pagamento();
    FCalculo->FTipoFolhaComp = FTipoFolhaComplementar;
    FCalculo->FDataGRRFFC = FDataGRRF;
    FCalculo->FCodigoAcConv = FCodigoAcConv;
    FCalculo->FRefApurImpostoADC = FRefApurImpostoADC;
    FCalculo->FFiltroContrato = Contrato();
    FCalculo->FDataPgtoContrato = Pagamento();
    FCalculo->FInicioContabilizacao = true;
    TTabelasCalculo tabelas;
    TParCalculo par;
    par.wFiltraRescisoes = 99;
    par.wFiltraTransferencias = 0;
    par.wFiltraSituacoes = 99;
    par.wFiltraFerias = 0;
    par.wFiltraFolhaNormal = 0;
    par.wFiltra13Salario = 0;
    par.wIntermitentes = 2;
    par.wRecalcula = true;
    FCalculo->Select_Calc(this, competencia, "BDCODEMP = " + std::to_string(Empresa()),
                          "BDCODCOL = " + std::to_string(Colaborador()), "", "", "", "", tabelas, par,
                          mes.GetPriDiaToStr(FmtDate), mes.GetUltDiaToStr(FmtDate), 0, 0, 0, -1);
    if (FCalculo->Eof()) {
        InconsistenciasCalc->Add_Erro("Colaborador " + std::to_string(Colaborador()) + " com contrato intermitente não "
                                      "encontrado na empresa " + std::to_string(Empresa()) + " em " + Mes(competencia) + ".");
        return;
    }
    FCalculo->FAdicVerbasFN = editadas != nullptr;
    if (editadas != nullptr && sgVerbas->FAlterouCalculo) FCalculo->RollbackCalculo();
    if (editadas == nullptr) FCalculo->Execute();
    else FCalculo->ExecuteCalc(*editadas);
    FLiquido = FCalculo->GetIntCalc().GetLiquido();
    CopiaInconsistencias(inconsistenciasMotor_);
}

void TfrCalculoIndFolhaCompInterm::CalculaFolha(TListaVerbasGrid& lista) {
    spOutDados->SetEnabled(true);
    InconsistenciasCalc->Clear();
    TfrPadraoCalculo_Individual::CalculaFolha(lista);
    FCarregou = false;
    Executa(nullptr);
    lista.Assign(FCalculo->GetVerbasCalc());
    CopiaBases();
}

void TfrCalculoIndFolhaCompInterm::RecalculaFolha(TListaVerbasGrid& lista) {
    InconsistenciasCalc->Clear();
    TfrPadraoCalculo_Individual::RecalculaFolha(lista);
    FCarregou = false;
    Executa(&lista);
    CopiaBases();
}

void TfrCalculoIndFolhaCompInterm::CopiaBases() {
    const TCalculo_FolhaComplementar& c = *FCalculo;
    TBasesFolha& b = FBasesFolha;
    b = TBasesFolha();
    FBasesResc.pZeraValores();
    if (!TemCalculoPendente()) return;
    const TValoresMesCalc& v = c.GetIntCalc();
    const std::array<Currency, 4> antes = c.InssMesAnt();
    b.FSalarioBase = c.GetSalBaseDia();
    b.FBaseINSSN = c.SomaVerbasINSSN() + antes[0];
    b.FValorINSSN = v.inss;
    b.FBaseFGTSN = v.baseFgts + (FTipoFolhaComplementar != 3 ? c.FBaseFGTSN : Currency());
    b.FValorFGTSN = v.fgts;
    b.FBaseIRN = std::max(v.baseIr, Currency());
    b.FValorIRN = v.ir;
    b.FBaseRais = c.GetBaseRais() + v.baseRais;
    b.FValorDepN = b.FValorDep13 = v.deducaoDependentes;
    b.FBaseINSS13 = c.SomaVerbasINSS13() + antes[2];
    b.FValorINSS13 = v.inss13;
    b.FBaseFGTS13 = v.baseFgts13 + (FTipoFolhaComplementar != 3 ? c.FBaseFGTS13 : Currency());
    b.FValorFGTS13 = v.fgts13;
    b.FBaseIR13 = std::max(c.SomaVerbasIR13(), Currency());
    b.FValorIR13 = v.ir13;
    TContabilizacaoMGR& contabil = FCalculo->GetContabilizacao();
    b.FDebito = contabil.FValor_Debito;
    b.FCredito = contabil.FValor_Credito;
}

void TfrCalculoIndFolhaCompInterm::CarregaBases() {
    TfrPadraoCalculo_Individual::CarregaBases();
    // the GRRF of the complement: the FGTS it adds and its fine; the additional 10 % only for
    // competences and payments up to December 2019
    const TBasesResc& r = FBasesResc;
    pnBaseGRRF->SetCaption((r.FFGTSMes + r.FFGTSMesAnterior + r.FSaldoFGTS).ToString());
    const bool comDezPorCento = Referencia() <= 201912 && Pagamento().GetAnoMes() <= 201912;
    pnValorGRRF->SetCaption((r.GetTotalFGTS40() + (comDezPorCento ? r.GetTotalFGTS10() : Currency())).ToString());
}

void TfrCalculoIndFolhaCompInterm::ZeraBases() {
    TfrPadraoCalculo_Individual::ZeraBases();
    pnBaseGRRF->SetCaption("0,00");
    pnValorGRRF->SetCaption("0,00");
}

void TfrCalculoIndFolhaCompInterm::ClickConsulta() {
    TListaObj lista;
    lista.Add(edCODEMP);
    lista.Add(edCODCOL);
    lista.Add(edDataPagFolhaComp);
    lista.Add(nullptr);
    lista.Add(edREFFN);
    lista.Add(edREFFN);
    TPackages_Padrao_VEK::CarregaFormParamsObj(GetConsultaCalculosFormName(), this, lista);
}

bool TfrCalculoIndFolhaCompInterm::AbreCalculoGeral(TComponent* owner) {
    TfrPadraoCalculo_Individual::AbreCalculoGeral(owner);
    return false;
}

void TfrCalculoIndFolhaCompInterm::CarregaPlanilhaLancamentos() {
    if (!spPlanilhaLancamento->Visible()) return;
    TListaObj lista;
    lista.Add(edCODEMP);
    lista.Add(edCODCOL);
    lista.Add(FCodContTi);
    TWeakRef<TStringGrid_Calculo> grade(sgVerbas);
    TPackages_Padrao_VEK::CarregaFormParamsObj(GetFormPlanilha(), sgVerbas, lista, nullptr, [grade](TForm&) {
        if (TStringGrid_Calculo* g = grade.Get()) g->ExecuteCtrlF5();
    });
}

void TfrCalculoIndFolhaCompInterm::spImpressoraClick(TObject*) {
    const bool rescisao = edCODCOL->ValorInformado() && Referencia() != 0 &&
                          TPackages_Padrao_VEK::Disponivel(kReciboRescisao, *this) &&
                          FDAORescisao->Search_Calc(Empresa(), Colaborador());
    TListaObj lista;
    lista.Add(edCODEMP);
    lista.Add(edCODCOL);
    lista.Add(edREFFN);
    if (!rescisao) lista.Add(edCODCONTTI);
    lista.Add(std::make_shared<TInteger_VEK>(kReciboComplementar));
    if (!rescisao) lista.Add(edDataPagFolhaComp);
    TPackages_Padrao_VEK::CarregaFormParamsObj(rescisao ? kReciboRescisao : kReciboIntermitente, this, lista);
}

void TfrCalculoIndFolhaCompInterm::spOutDadosClick(TObject*) {
    TListaObj lista;
    lista.Add(std::make_shared<TBoolean_VEK>(ExisteFolha()));
    const bool existia = FCarregou;
    TPackages_Padrao_VEK::CarregaFormModal(kDadosFolhaComplementar, this, lista);
    FCarregou = existia;
}

TDateTime_VEK TfrCalculoIndFolhaCompInterm::GetDataFechamento() const {
    const TDateTime_VEK competencia = TReferencia_VEK(Referencia()).GetPriDiaToDate();
    if (FCarregou && FVerbaFCDAO->RecordCount() > 0 && FVerbaFCDAO->FN("BDCODTIPOFC").AsInteger() != kTipoDeclaradoNaCompetencia &&
        !FVerbaFCDAO->FN("BDCODACCONV").IsNull() && FVerbaFCDAO->FN("BDCODACCONV").AsInteger() != 0)
        return Pagamento();
    if (FTipoFolhaComplementar == kTipoDeclaradoNaCompetencia || FCodigoAcConv == 0) return competencia;
    return Pagamento();
}

void TfrCalculoIndFolhaCompInterm::AfterOnLoadOrExecuteCalculo() {
    TfrPadraoCalculo_Individual::AfterOnLoadOrExecuteCalculo();
    if (Referencia() == 0 || Pagamento().IsEmpty() || Colaborador() == 0) return;
    const std::string outras = TKPXF_EMP_TFOLHACOMPINTMGR::CreateMgr(Db(), nullptr, false)
                                   ->TemFolhaComplementar_Comp(Empresa(), Colaborador(), Referencia(), Pagamento(), 0);
    if (!outras.empty()) {
        DlgInfOk(this, (FCarregou ? "Essa folha complementar não pode ser alterada, pois existem outras folhas complementares:\r"
                                  : "Essa folha complementar não pode ser calculada, pois existem folhas complementares posteriores:\r") +
                           outras);
        HabilitaAcoes(false);
        spOutDados->SetEnabled(false);
        spPlanilhaLancamento->SetEnabled(false);
        sgVerbas->setPodeCalcular(false);
        return;
    }
    LimitaAcoesPelosDireitos();
}

// The complement and, only for a worker terminated in the competence, his termination events, in
// the save's transaction.
void TfrCalculoIndFolhaCompInterm::GravaFolha(const TListaVerbasGrid&) {
    FCalculo->CommitCalculo(Transacao());
    TEventosRescisaoCalculo::Gera(Transacao(), Db(), this, InconsistenciasCalc, Empresa(), Colaborador(), Referencia(), true);
    FCalculo->GetVerbasNao().Clear();
    perguntaExportacao_ = TEventosRescisaoCalculo::FaltaExportacaoInicial(Transacao(), Empresa(), Colaborador());
}

void TfrCalculoIndFolhaCompInterm::AposGravar() {
    if (InconsistenciasCalc->Count() > 0) InconsistenciasCalc->Execute();
    if (!perguntaExportacao_) return;
    perguntaExportacao_ = false;
    TEventosRescisaoCalculo::OfereceExportacaoInicial(*this, edCODEMP, edCODCOL);
}

// The rows go first; the exclusion of the statement they declared is asked in the same
// transaction and decided when it commits, once they are gone.
void TfrCalculoIndFolhaCompInterm::ExcluiFolha() {
    InconsistenciasCalc->Clear();
    const std::string demonstrativo = FFolhaCompDAO->GetIDDEMONSTRATIVO();
    TKPXF_EMP_TFOLHACOMPINTMGR::ExcluiCalc(Transacao(), Empresa(), Colaborador(), Pagamento().ToInt(), Contrato(), Referencia());
    ExcluiDemonstrativo(demonstrativo, TRemuneracaoESocial::kTipoCalculoFolhaComplementar, Referencia());
}

void TfrCalculoIndFolhaCompInterm::AposExcluir() {
    FJaExecutouExisteFolha = 0;
    if (InconsistenciasCalc->Count() > 0) InconsistenciasCalc->Execute();
}

std::string TfrCalculoIndFolhaCompInterm::TipoFolhaTexto() const {
    Transaction leitura(Db().Connection(), DbContext::ReadOptions());
    const DbRows r = leitura.Query("select BDDESCRICAO from KPX_BASE_TTIPOFOLHACOMP where BDCODTIPOFC = ?", {FCalculo->FTipoFolhaComp});
    leitura.Commit();
    return "Tipo de folha complementar: " + (r.rows.empty() ? std::string("Não informado") : r.rows.front()[0].AsString());
}

void TfrCalculoIndFolhaCompInterm::SetDadosLogGrava(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogGrava(linhas);
    linhas.push_back(lbReferencia->Caption() + " " + edREFFN->Text());
    linhas.push_back(lbDataPagamento->Caption() + " " + edDataPagFolhaComp->Text());
    linhas.push_back(lbCODCONTTI->Caption() + " " + FCodContTi->GetValor());
    linhas.push_back(TipoFolhaTexto());
    linhas.push_back(LinhaLiquido(FLiquido));
}

void TfrCalculoIndFolhaCompInterm::SetDadosLogExclui(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogExclui(linhas);
    linhas.push_back(lbReferencia->Caption() + " " + edREFFN->Text());
    linhas.push_back(lbDataPagamento->Caption() + " " + edDataPagFolhaComp->Text());
    linhas.push_back(lbCODCONTTI->Caption() + " " + FCodContTi->GetValor());
    linhas.push_back(TipoFolhaTexto());
}

}  // namespace pm
