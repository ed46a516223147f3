#include "calc/individual/TfrCalculoIndividualFolhaNormal.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal.h"
#include "platform/paycontrols/forms/TStringGrid_Calculo.h"
#include "platform/paycontrols/verbas/TFolhaNormalMGR.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/staff/events/TFeriadosMGR.h"
#include "platform/staff/events/TKPX_EMP_TINTERMITENTEMGR.h"
#include "platform/staff/managers/DataPagamentoFolha.h"
#include "platform/staff/managers/TKPXF_EmpCalcMGR.h"
#include "platform/staff/managers/TRH_COLCON_VINCMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm {
namespace {

// The engine's values on the panels: four decimals, once.
Currency Quatro(Currency valor) { return valor.RoundTo(4, RoundingRule::HalfUp); }

}  // namespace

TfrCalculoIndividualFolhaNormal::TfrCalculoIndividualFolhaNormal(TComponent* owner) : TfrPadraoCalculo_Individual(owner) {
    SetCaption("Cálculo de folha normal individual");
}

TfrCalculoIndividualFolhaNormal::~TfrCalculoIndividualFolhaNormal() = default;

void TfrCalculoIndividualFolhaNormal::FormCreate() {
    TfrPadraoCalculo_Individual::FormCreate();
    CreateObjetosTela();
    FCarregou = false;
}

void TfrCalculoIndividualFolhaNormal::FormDestroy() {
    TfrPadraoCalculo_Individual::FormDestroy();
    DestroyObjetosTela();
}

void TfrCalculoIndividualFolhaNormal::CreateObjetosTela() {
    DbContext& db = Db();
    FCalculo = TCalculo_FolhaNormal::Create(db, this, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
    FCalculo->pGravaCalculo(false);
    FCalculo->FIndividual = true;
    FCalculo->SetInconsistencia(inconsistenciasMotor_);
    FFolhaNormalDAO = Possui(TFolhaNormalMGR::CreateMgr(db, this, true));
    FDAOEmp = Possui(TKPXF_EmpCalcMGR::CreateMgr(db, this, false));
    FDAOVincCol = Possui(TRH_COLCON_VINCMGR::CreateMgr(db, this, false));
    FDAOContratoIntermitente = Possui(TKPX_EMP_TINTERMITENTEMGR::CreateMgr(db, this, false));
    FDAOFeriados = Possui(TFeriadosMGR::CreateMgr(db, this, false));
}

void TfrCalculoIndividualFolhaNormal::DestroyObjetosTela() {
    FCalculo.reset();
    FBasesResc.pZeraValores();
}

// Shapes: the three key edits of the opener (company, employee, competence), or the three values.
void TfrCalculoIndividualFolhaNormal::SetListaObj(const TListaObj& lista) {
    TfrPadraoCalculo_Individual::SetListaObj(lista);
    if (lista.Count() != 3) return;
    auto valor = [&](int i) -> std::optional<int64_t> {
        if (const auto* inteiro = lista.As<TInteger_VEK>(i)) return inteiro->GetValor();
        if (const auto* codigo = lista.As<TEdit_Codigo_Padrao>(i)) return codigo->ValorInteger();
        if (const auto* data = lista.As<TEdit_Date_Padrao_VEK>(i)) return data->ValidaData() ? data->GetData_AnoMesBD() : 0;
        return std::nullopt;
    };
    const auto empresa = valor(0), colaborador = valor(1), referencia = valor(2);
    if (!empresa || !colaborador || !referencia) return;
    edCODEMP->Vale(*empresa);
    edCODEMP->AtualizaDescricao();
    if (edCODCOL->CanFocus()) edCODCOL->SetFocus();
    edCODCOL->Vale(*colaborador);
    edCODCOL->AtualizaDescricao();
    if (edREFFN->CanFocus()) edREFFN->SetFocus();
    if (*referencia != 0) edREFFN->SetData_AnoMesBD(static_cast<int>(*referencia));
}

void TfrCalculoIndividualFolhaNormal::pInicioContabilizacao() {
    FCalculo->GetContabilizacao().ClearContabilizacao();
}

void TfrCalculoIndividualFolhaNormal::pFimContabilizacao() { FPodeConfirmar = true; }

bool TfrCalculoIndividualFolhaNormal::AbreCalculoGeral(TComponent* owner) {
    TListaObj lista;
    lista.Add(edCODEMP);
    TPackages_Padrao_VEK::CarregaFormParamsObj("TfrCalculoGeralFolhaNormal", owner, lista);
    return true;
}

void TfrCalculoIndividualFolhaNormal::BeforeGridVerbasEnter(bool& pode) {
    TfrPadraoCalculo_Individual::BeforeGridVerbasEnter(pode);
    if (!pode) return;
    sgVerbas->FEmpresa = Empresa();
    sgVerbas->FColaborador = Colaborador();
    sgVerbas->FRefCalculo = Referencia();
}

bool TfrCalculoIndividualFolhaNormal::PodeEntrarGrid() {
    if (!TfrPadraoCalculo_Individual::PodeEntrarGrid()) return false;
    if (FDAOContratoIntermitente->IsIntermitente(Empresa(), Colaborador(), Referencia()) &&
        !FDAOContratoIntermitente->GetVerificaCalculoIntermitente(Empresa(), Colaborador(), Referencia(), 0))
        return RecusaEntrada("Esse colaborador está cadastrado como contrato de trabalho intermitente, e não possui "
                             "contratos nessa competência; ou o aceite não foi informado!",
                             edREFFN);
    return true;
}

void TfrCalculoIndividualFolhaNormal::SaiDoCalculo() {
    if (FCalculo) FCalculo->FreeCalc();
}

void TfrCalculoIndividualFolhaNormal::RollbackCalculo() { FCalculo->RollbackCalculo(); }

bool TfrCalculoIndividualFolhaNormal::ExisteFolha() {
    armazenadas_.Clear();
    FCarregou = FFolhaNormalDAO->TemFolhaNoMes(Empresa(), Colaborador(), Referencia());
    if (!FCarregou) return false;
    // The stored verbas in the order the calculation wrote them, each with its detail line.
    Transaction leitura(Db().Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select V.BDCODVER, B.BDDESCVER, B.BDCLAVER, V.BDTIPOCODVFN, B.BDORDEMVER, V.BDREFVFN, V.BDREFAUXVFN, "
        "V.BDVALVFN, D.BDDETALHEFND from KPXF_EMP_TVERBAFN V "
        "left join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER "
        "left join KPXF_EMP_TVERBAFN_DET D on D.BDCODEMP = V.BDCODEMP and D.BDCODCOL = V.BDCODCOL "
        "and D.BDREFFN = V.BDREFFN and D.BDCODVER = V.BDCODVER "
        "where V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDREFFN = ? order by D.BDITEMFND, V.BDCODVER",
        {Empresa(), Colaborador(), Referencia()});
    leitura.Commit();
    std::vector<TVerbaCalc> verbas;
    for (const DbRow& l : linhas.rows) {
        TVerbaCalc v;
        v.codigo = l[0].AsInt32();
        v.descricao = l[1].IsNull() ? std::string() : l[1].AsString();
        v.classificacao = l[2].IsNull() ? std::string() : l[2].AsString();
        v.tipo = static_cast<TTipoCodVerba>(l[3].IsNull() ? 0 : l[3].AsInt32());
        v.ordem = l[4].IsNull() ? 0 : l[4].AsInt32();
        v.referencia = l[5].IsNull() ? Currency() : l[5].AsCurrency();
        v.referenciaAuxiliar = l[6].IsNull() ? Currency() : l[6].AsCurrency();
        v.valor = l[7].IsNull() ? Currency() : l[7].AsCurrency();
        v.detalhe = l[8].IsNull() ? std::string() : l[8].AsString();
        verbas.push_back(std::move(v));
    }
    armazenadas_ = TVerbasCalc(std::move(verbas));
    return true;
}

void TfrCalculoIndividualFolhaNormal::CarregaFolha() {
    FBasesResc.pZeraValores();
    TFolhaNormalMGR& f = *FFolhaNormalDAO;
    FBasesFolha.FSalarioBase = f.GetSALBASEFN();
    FBasesFolha.FBaseINSSN = f.GetBINSSFN();
    FBasesFolha.FValorINSSN = f.GetINSSFN();
    FBasesFolha.FBaseFGTSN = f.GetBFGTSFN();
    FBasesFolha.FValorFGTSN = f.GetFGTSFN();
    FBasesFolha.FBaseIRN = f.GetBIRRFFN();
    FBasesFolha.FValorIRN = f.GetIRRFFN();
    FBasesFolha.FValorSalFam = f.GetSALFAMFN();
    FBasesFolha.FBaseRais = f.FN("BDBRAISFN").AsCurrency();
    FBasesFolha.FValorDepN = f.FN("BDDEPFN").AsCurrency();
    FBasesFolha.FBaseINSS13 = f.FN("BDBINSS13FN").AsCurrency();
    FBasesFolha.FValorINSS13 = f.FN("BDINSS13FN").AsCurrency();
    FBasesFolha.FBaseIR13 = f.FN("BDBIRRF13FN").AsCurrency();
    FBasesFolha.FValorIR13 = f.FN("BDIRRF13FN").AsCurrency();
    FLiquido = f.GetLIQUIDO();
    // The accounting of the stored verbas, as the run that stored them had it.
    TContabilizacaoMGR contabilizacao;
    contabilizacao.Contabiliza(armazenadas_);
    FBasesFolha.FDebito = contabilizacao.FValor_Debito;
    FBasesFolha.FCredito = contabilizacao.FValor_Credito;
}

void TfrCalculoIndividualFolhaNormal::AfterOnLoadCalculo() {
    FTemRescisao = false;
    if (Host().EstaImportandoConcorrentes()) sgVerbas->ExecuteF5();
}

TVerbasCalc TfrCalculoIndividualFolhaNormal::VerbasDoCalculo() {
    return FCarregou ? armazenadas_ : FCalculo->GetVerbasCalc();
}

bool TfrCalculoIndividualFolhaNormal::TemCalculoPendente() const { return FCalculo && FCalculo->Pendentes() > 0; }

void TfrCalculoIndividualFolhaNormal::CalculaFolha(TListaVerbasGrid& lista) {
    InconsistenciasCalc->Clear();
    FCarregou = false;
    FCalculo->InicializaProcessoConciliado();
    Executa(nullptr);
    lista.Assign(FCalculo->GetVerbasCalc());
    CopiaBases(false);
}

void TfrCalculoIndividualFolhaNormal::RecalculaFolha(TListaVerbasGrid& lista) {
    FCarregou = false;
    Executa(&lista);
    CopiaBases(true);
}

void TfrCalculoIndividualFolhaNormal::Executa(TListaVerbasGrid* editadas) {
    TTabelasCalculo tabelas;
    TParCalculo par;
    par.wFiltraRescisoes = 1;
    par.wRecalcula = true;
    par.wIntermitentes = 1;
    const TReferencia_VEK mes(Referencia());
    inconsistenciasMotor_.Clear();
    FCalculo->Select_Calc(this, mes.GetAnoMesDB(), "BDCODEMP = " + std::to_string(Empresa()),
                          "BDCODCOL = " + std::to_string(Colaborador()), "", "", "", "", tabelas, par,
                          "01/" + ReferenciaTexto(), mes.GetUltDiaToDate().GetParseToStr(FmtDate), 0, 0, 0, -1);
    if (FCalculo->Eof()) {
        CopiaInconsistencias();
        InconsistenciasCalc->Add_Erro("O colaborador " + std::to_string(Colaborador()) +
                                      " não faz parte do cálculo da competência " + ReferenciaTexto() + ".");
        return;
    }
    demitidoNoMes_ = FCalculo->DemitidoNoMes();
    TDateTime_VEK pagamento;
    GetDataDePagamento(pagamento);
    FCalculo->SetDataPagamento(pagamento);
    if (editadas != nullptr) {
        if (sgVerbas->FAlterouCalculo) FCalculo->RollbackCalculo();
        FCalculo->ExecuteCalc(*editadas);
    } else {
        FCalculo->Execute();
    }
    FLiquido = FCalculo->GetIntCalc().GetLiquido();
    CopiaInconsistencias();
}

void TfrCalculoIndividualFolhaNormal::CopiaInconsistencias() {
    for (const TInconsistenciasCalc::Item& item : inconsistenciasMotor_.Itens()) {
        switch (item.tipo) {
            case TInconsistenciasCalc::Tipo::Erro: InconsistenciasCalc->Add_Erro(item.texto); break;
            case TInconsistenciasCalc::Tipo::Atencao: InconsistenciasCalc->Add_Atencao(item.texto); break;
            case TInconsistenciasCalc::Tipo::Informativo: InconsistenciasCalc->Add_Informativo(item.texto); break;
        }
    }
    inconsistenciasMotor_.Clear();
}

// One rule for the first calculation and a recalculation: the normal payroll carries 13th-salary
// bases only for a termination in the month or a Verde e Amarelo contract (its 13th is paid
// monthly); otherwise they are zero either way, so that recalculating unchanged data shows the
// same bases.
void TfrCalculoIndividualFolhaNormal::CopiaBases(bool recalculo) {
    FBasesFolha.ZeraBasesFolha();
    FBasesResc.pZeraValores();
    if (FCalculo->Eof() || FCalculo->GetVerbasCalc().Count() == 0) return;
    const TValoresMesCalc& v = FCalculo->GetIntCalc();
    TBasesFolha& b = FBasesFolha;
    b.FSalarioBase = Quatro(recalculo ? FCalculo->GetSalBaseDia() : FCalculo->GetSalBaseDiaFolha_HoristaEsp(1));
    if (!v.FBINSSNMVNovo.IsZero()) b.FBaseINSSN = Quatro(v.FBINSSNMVNovo);
    else if (!v.GetBaseMV().IsZero()) b.FBaseINSSN = Quatro(v.GetBaseINSS() + v.GetBaseMV());
    else b.FBaseINSSN = Quatro(v.GetBaseINSS());
    b.FValorINSSN = Quatro(v.GetValorINSS());
    const bool tem13 = demitidoNoMes_ || FCalculo->GetContrato().GetContratoVerdeAmarelo();
    if (tem13) {
        b.FBaseINSS13 = Quatro(v.FBINSS13MVNovo.IsZero() ? v.GetBaseINSS13() : v.FBINSS13MVNovo);
        b.FValorINSS13 = v.GetValorINSS13().Sign() > 0 ? Quatro(v.GetValorINSS13()) : Currency();
        b.FBaseIR13 = Quatro(v.GetBaseIR13());
        b.FValorIR13 = Quatro(v.GetValorIR13());
    }
    b.FBaseFGTS13 = Quatro(v.GetBaseFGTS13());
    b.FValorFGTS13 = Quatro(v.GetValorFGTS13());
    b.FBaseFGTSN = Quatro(v.GetBaseFGTS());
    b.FValorFGTSN = Quatro(v.GetValorFGTS());
    b.FBaseFGTSFer = Quatro(v.GetBaseFGTSFer());
    b.FValorFGTSFer = Quatro(v.GetValorFGTSFer());
    b.FBaseIRN = Quatro(v.GetBaseIR());
    b.FValorIRN = Quatro(v.GetValorIR());
    b.FBaseIRFer = Quatro(v.GetBaseIRFer());
    b.FValorIRFer = Quatro(v.GetValorIRFer());
    b.FBaseSalFam = Quatro(v.GetBaseSalFam());
    b.FValorSalFam = Quatro(v.GetValorSalFam());
    b.FBaseRais = Quatro(v.GetBaseRais());
    b.FValorDepN = Quatro(v.GetDepIrCalcN());
    if (demitidoNoMes_) {
        b.FValorDepFer = Quatro(v.GetDepIrCalcFe());
        b.FValorDep13 = Quatro(v.GetDepIrCalc13());
    }
    b.FBaseIRBruta = Quatro(v.FRDadosIRDetalhado.baseBruta);
    b.FValorIRBruto = Quatro(v.FRDadosIRDetalhado.valorBruto);
    b.FReducaoIR = Quatro(v.FRDadosIRDetalhado.reducao);
    b.FBaseIR13Bruta = Quatro(v.FRDadosIR13Detalhado.baseBruta);
    b.FValorIR13Bruto = Quatro(v.FRDadosIR13Detalhado.valorBruto);
    b.FReducaoIR13 = Quatro(v.FRDadosIR13Detalhado.reducao);
    const TContabilizacaoMGR& contab = FCalculo->GetContabilizacao();
    b.FDebito = contab.FValor_Debito;
    b.FCredito = contab.FValor_Credito;
    if (demitidoNoMes_) {
        FBasesResc.FTemRescisao = true;
        FBasesResc.FCodMotRescESocial = FCalculo->GetContrato().GetCodMotRescESocial();
    }
}

void TfrCalculoIndividualFolhaNormal::GetDataDePagamento(TDateTime_VEK& data) {
    const TReferencia_VEK mes(Referencia());
    data = mes.GetPriDiaToDate();
    const int grupo = FDAOVincCol->Select_CadFichaIR(Empresa(), Colaborador(), mes.GetAnoMesDB()) ? FDAOVincCol->GetGRUPOCLA() : 0;
    const int regra = FDAOEmp->Select_StringGrid_Calculo(Empresa(), mes.GetAnoMesDB()) ? FDAOEmp->GetRegraPagamento(grupo) : 0;
    const THolidayPlace local = FDAOFeriados->GetLocalFeriados(Empresa(), 0, data);
    data = regra == kPagamentoNoMes ? FDAOFeriados->GetUltimoDiaUtilMes(local, mes)
                                    : FDAOFeriados->GetQuintoDiaUtilMes(local, mes.AddMonths(1));
}

void TfrCalculoIndividualFolhaNormal::GravaFolha(const TListaVerbasGrid&) {
    FCalculo->CommitCalculo(Transacao());
    FCalculo->GetVerbasNao().Clear();
}

void TfrCalculoIndividualFolhaNormal::AposGravar() {
    InconsistenciasCalc->Execute();
}

void TfrCalculoIndividualFolhaNormal::ExcluiFolha() {
    TFolhaNormalMGR::ExcluiCalc(Transacao(), Empresa(), Colaborador(), Referencia());
}

void TfrCalculoIndividualFolhaNormal::SetDadosLogGrava(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogGrava(linhas);
    linhas.push_back(lbREFFN->Caption() + " " + ReferenciaTexto());
    linhas.push_back("Líquido: " + std::string(Trim(FLiquido.ToString(2))));
}

void TfrCalculoIndividualFolhaNormal::SetDadosLogExclui(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogExclui(linhas);
    linhas.push_back(lbREFFN->Caption() + " " + ReferenciaTexto());
}

std::string TfrCalculoIndividualFolhaNormal::FolhasComplementares() const {
    Transaction leitura(Db().Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select BDREFFC, BDDATAPAGFC from KPXF_EMP_TFOLHACOMP where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? "
        "order by BDREFFC",
        {Empresa(), Colaborador(), Referencia()});
    leitura.Commit();
    std::string texto;
    for (const DbRow& l : linhas.rows) {
        if (!texto.empty()) texto += "\r";
        texto += "Folha complementar " + TReferencia_VEK(l[0].AsInt32()).GetParseToStr(FmtMonthYear);
        if (!l[1].IsNull()) texto += ", paga em " + l[1].AsDate().GetParseToStr(FmtDate);
    }
    return texto;
}

void TfrCalculoIndividualFolhaNormal::AfterOnLoadOrExecuteCalculo() {
    FTemRescisao = false;
    const std::string complementares = FolhasComplementares();
    if (!complementares.empty()) {
        DlgInfOk(this, "A folha deste colaborador/contribuinte não pode ser alterada, pois existem folhas complementares:\r" +
                           complementares);
        HabilitaAcoes(false);
    } else {
        const TPermissoes permissoes = TControleUsuario::getPermissoes(*this, ClassName(), Empresa());
        spOK->SetEnabled(spOK->Enabled() && (permissoes.Inclui() || permissoes.Altera()));
        spExcluir->SetEnabled(spExcluir->Enabled() && permissoes.Has(TPrivilegio::Exclusao));
    }
    if (Host().EstaImportandoConcorrentes()) sgVerbas->ExecuteF5();
}

}  // namespace pm
