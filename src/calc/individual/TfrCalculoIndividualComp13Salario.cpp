#include "calc/individual/TfrCalculoIndividualComp13Salario.h"

#include "calc/individual/TConsulta13SalarioIndividual.h"
#include "platform/paycontrols/forms/TObjetoNaLista.h"
#include "platform/paycontrols/verbas/T13SalarioMGR.h"
#include "platform/paycontrols/verbas/TDepPensaoA13MGR.h"
#include "platform/paycontrols/verbas/TVerba13SalMGR.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"

#include "calc/individual/RecusaColaborador13.h"
#include "platform/core/Texts.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_Complemento13Salario.h"
#include "platform/paycontrols/calculo/VerbasPorClasse.h"
#include "platform/paycontrols/forms/TStringGrid_Calculo.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols2/TevtPadraoVEK.h"

namespace pm {
TfrCalculoIndividualComp13Salario::TfrCalculoIndividualComp13Salario(TComponent* owner)
    : TfrPadraoCalculo_Individual(owner) {
    SetCaption("Cálculo de complemento de 13º salário individual");
    lbREFFN->SetCaption("Ano:");
    edREFFN->SetTipo(TTipoData::tdAno);
    edCODEMP->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) {
        if (key == VK_RETURN || key == VK_TAB) ListaEmpresasInativas("complemento de 13º salário");
    };
    edCODEMP->OnExit = Method(this, &TfrCalculoIndividualComp13Salario::edCODEMPExit);
    edCODCOL->OnExit = Method(this, &TfrCalculoIndividualComp13Salario::edCODCOLExit);
}

TfrCalculoIndividualComp13Salario::~TfrCalculoIndividualComp13Salario() = default;

void TfrCalculoIndividualComp13Salario::FormCreate() {
    TfrPadraoCalculo_Individual::FormCreate();
    LigaConsultaBases(*pnBaseINSS13);
    FCalculo = TCalculo_Complemento13Salario::Create(Db(), this, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON",
                                                     0, 0);
    FCalculo->pGravaCalculo(false);
    FCalculo->SetInconsistencia(inconsistenciasMotor_);
    FCarregou = false;
}

void TfrCalculoIndividualComp13Salario::edCODEMPExit(TObject*) {
    const int referencia = Host().WP_REFERENCIA();
    if (edCODEMP->GetExitAcima() || !edCODEMP->ValorInformado() || referencia == 0) return;
    if (TCalculo_Complemento13Salario::PagoNaFolhaDeDezembro(Db(), Empresa(), referencia / 100))
        DlgInfOk(this, "Esta empresa está configurada para o pagamento do complemento do 13º salário na folha normal de "
                       "dezembro.");
}

void TfrCalculoIndividualComp13Salario::edCODCOLExit(TObject*) {
    if (edCODCOL->GetExitAcima() || !edCODEMP->ValorInformado() || !edCODCOL->ValorInformado()) return;
    RecusaColaborador13(*this, Db(), Empresa(), Colaborador(), false);
}

bool TfrCalculoIndividualComp13Salario::AbreCalculoGeral(TComponent* owner) {
    TPackages_Padrao_VEK::CarregaForm("TfrCalculoGeralComp13Salario", owner);
    return true;
}

void TfrCalculoIndividualComp13Salario::BeforeGridVerbasEnter(bool& pode) {
    TfrPadraoCalculo_Individual::BeforeGridVerbasEnter(pode);
    if (!pode) return;
    ChaveNaGrade();
}

bool TfrCalculoIndividualComp13Salario::PodeEntrarGrid() {
    sgVerbas->setPodeCalcular(true);
    if (!TfrPadraoCalculo_Individual::PodeEntrarGrid()) return false;
    folhaDeDezembro_ = TCalculo_Complemento13Salario::PagoNaFolhaDeDezembro(Db(), Empresa(), Ano());
    const TConsulta13SalarioIndividual consulta(Db(), Empresa(), Colaborador());
    if (!consulta.Gravado(Referencia()))
        return RecusaEntrada("Não existe 13º salário calculado para esse colaborador/contribuinte, no ano de " +
                                 std::to_string(Ano()),
                             edREFFN);
    if (consulta.ComplementoPagoNaFolha(Referencia()))
        DlgInfOk(this, "O complemento de 13º salário para esse colaborador/contribuinte foi pago na folha de 12/" +
                           std::to_string(Ano()));
    return true;
}

void TfrCalculoIndividualComp13Salario::SaiDoCalculo() {
    if (FCalculo) FCalculo->FreeCalc();
}

void TfrCalculoIndividualComp13Salario::RollbackCalculo() { FCalculo->RollbackCalculo(); }

bool TfrCalculoIndividualComp13Salario::ExisteFolha() {
    armazenadas_.Clear();
    pagoNaFolha_ = false;
    idDemonstrativo_.clear();
    sgVerbas->FRefCalculo = Referencia();
    const DbParams chave{Empresa(), Colaborador(), Referencia(), Referencia()};
    Transaction leitura(Db().Connection(), DbContext::ReadOptions());
    const DbRows cabecalho = leitura.Query(
        "select BDPAGOFNC13, BDIDDEMONSTRATIVO, BDLIQUIDO, BDSALBASEC13, BDBASEINSSC13, BDINSSC13, BDBFGTSC13, BDFGTSC13, "
        "BDBIRRFC13, BDIRRFC13, BDDEPC13, BDBRAISC13 from KPXF_EMP_TC13SAL where BDCODEMP = ? and BDCODCOL = ? and "
        "BDREF13 = ? and BDREFC13 = ?",
        chave);
    const DbRows verbas = leitura.Query(
        "select V.BDCODVER, B.BDDESCVER, B.BDCLAVER, B.BDTIPOCODVER, B.BDORDEMVER, V.BDREFVC13, V.BDREFAUXVC13, "
        "V.BDVALVC13 from KPXF_EMP_TVERBAC13 V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER where V.BDCODEMP = ? "
        "and V.BDCODCOL = ? and V.BDREF13 = ? and V.BDREFC13 = ? order by B.BDTIPOCODVER, B.BDORDEMVER, V.BDCODVER",
        chave);
    leitura.Commit();
    FCarregou = !cabecalho.rows.empty();
    if (!FCarregou) return false;
    const DbRow& c = cabecalho.rows.front();
    auto valor = [](const DbRow& linha, size_t i) { return linha[i].IsNull() ? Currency() : linha[i].AsCurrency(); };
    pagoNaFolha_ = !c[0].IsNull() && c[0].AsString() == "TRUE";
    idDemonstrativo_ = c[1].IsNull() ? std::string() : c[1].AsString();
    FLiquido = valor(c, 2);
    TBasesFolha& b = FBasesFolha;
    b.ZeraBasesFolha();
    b.FSalarioBase = valor(c, 3);
    // the INSS base of the whole 13th, as the calculation shows it
    b.FBaseINSS13 = valor(c, 4);
    b.FValorINSS13 = valor(c, 5);
    b.FBaseFGTS13 = valor(c, 6);
    b.FValorFGTS13 = valor(c, 7);
    b.FBaseIR13 = valor(c, 8);
    b.FValorIR13 = valor(c, 9);
    b.FValorDep13 = valor(c, 10);
    b.FBaseRais = valor(c, 11);
    armazenadas_ = TVerbasCalc(VerbasGravadas(verbas));
    return true;
}

TVerbasCalc TfrCalculoIndividualComp13Salario::VerbasDoCalculo() {
    return FCarregou ? armazenadas_ : FCalculo->GetVerbasCalc();
}

bool TfrCalculoIndividualComp13Salario::TemCalculoPendente() const { return FCalculo && FCalculo->Pendentes() > 0; }

void TfrCalculoIndividualComp13Salario::CalculaFolha(TListaVerbasGrid& lista) {
    FCarregou = false;
    InconsistenciasCalc->Clear();
    if (folhaDeDezembro_) return;
    FCalculo->InicializaProcessoConciliado();
    Executa(nullptr);
    lista.Assign(FCalculo->GetVerbasCalc());
}

void TfrCalculoIndividualComp13Salario::RecalculaFolha(TListaVerbasGrid& lista) {
    FCarregou = false;
    if (!folhaDeDezembro_) Executa(&lista);
}

TDateTime_VEK TfrCalculoIndividualComp13Salario::GetDataDePagamento() {
    return TCalculo_Complemento13Salario::DataDePagamento(Db(), Empresa(), Colaborador(), Ano());
}

void TfrCalculoIndividualComp13Salario::Executa(TListaVerbasGrid* editadas) {
    TTabelasCalculo tabelas;
    TParCalculo par;
    par.wRecalcula = true;
    par.wIntermitentes = 1;
    inconsistenciasMotor_.Clear();
    const std::string ano = std::to_string(Ano());
    FCalculo->Select_Calc(TSelecaoCalculo::DoColaborador(Referencia(), Empresa(), Colaborador())
                              .NoPeriodo(TDateTime_VEK::FromYmd(Ano(), 12, 1), TDateTime_VEK::FromYmd(Ano(), 12, 31)),
                          tabelas, par);
    if (FCalculo->Eof()) {
        CopiaInconsistencias(inconsistenciasMotor_);
        InconsistenciasCalc->Add_Erro("O colaborador " + std::to_string(Colaborador()) +
                                      " não faz parte do cálculo do ano " + ano + ".");
        return;
    }
    FCalculo->SetDataPagamento(GetDataDePagamento());
    if (editadas) {
        FCalculo->RollbackCalculo();
        FCalculo->ExecuteCalc(*editadas);
    } else {
        FCalculo->Execute();
    }
    CopiaInconsistencias(inconsistenciasMotor_);
    const TResultadoComplemento13& r = FCalculo->GetResultado();
    FLiquido = r.liquido;
    TBasesFolha& b = FBasesFolha;
    b.ZeraBasesFolha();
    if (FCalculo->Pendentes() == 0) return;
    b.FBaseINSS13 = r.baseInssTotal;
    b.FValorINSS13 = r.inss;
    b.FBaseFGTS13 = r.baseFgts;
    b.FValorFGTS13 = r.fgts;
    b.FBaseIR13 = r.baseIrTotal;
    b.FValorIR13 = r.ir;
    b.FValorDep13 = r.deducaoDependentes;
    b.FBaseRais = r.diferenca;
}

void TfrCalculoIndividualComp13Salario::GravaFolha(const TListaVerbasGrid&) {
    FCalculo->CommitCalculo(Transacao());
    FCalculo->GetVerbasNao().Clear();
}

void TfrCalculoIndividualComp13Salario::ExcluiFolha() {
    TCalculo_Complemento13Salario::ExcluiCalc(Transacao(), Empresa(), Colaborador(), Ano());
    if (idDemonstrativo_.empty()) return;
    TevtPadraoVEK evento(Db(), this);
    evento.SetTransacao(Transacao());
    evento.SetCodigoEmpresa(Empresa());
    evento.SetCodigoColaborador(Colaborador());
    evento.FMostrarMensagemFechamento = true;
    evento.ExecuteExclusaoRemun(idDemonstrativo_, GetTipoCalculo(), Referencia(), 0);
}

void TfrCalculoIndividualComp13Salario::SetDadosLogGrava(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogGrava(linhas);
    linhas.push_back(lbREFFN->Caption() + " " + std::to_string(Ano()));
    linhas.push_back("Líquido: " + std::string(Trim(FLiquido.ToString(2))));
}

void TfrCalculoIndividualComp13Salario::SetDadosLogExclui(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogExclui(linhas);
    linhas.push_back(lbREFFN->Caption() + " " + std::to_string(Ano()));
}

// A stored complement is neither recalculated nor deleted here (the general deletion removes it);
// one paid in the normal payroll, and any of a company that pays it in the December payroll, is
// only shown.
void TfrCalculoIndividualComp13Salario::pFimContabilizacao() { pVerificaContabilizacao(*FCalculo, true); }

void TfrCalculoIndividualComp13Salario::AfterOnLoadOrExecuteCalculo() {
    if (FCarregou) {
        spRecalcularFolha->SetEnabled(false);
        spExcluir->SetEnabled(false);
    }
    if (pagoNaFolha_ && FCarregou) {
        HabilitaAcoes(false);
        return;
    }
    if (folhaDeDezembro_) {
        spRecalcularFolha->SetEnabled(false);
        spExcluir->SetEnabled(false);
        sgVerbas->setPodeCalcular(false);
    }
}


void TfrCalculoIndividualComp13Salario::SetListaObjBases(TListaObj& lista) {
    TfrPadraoCalculo_Individual::SetListaObjBases(lista);
    constexpr int kVinculos13 = 1;
    if (FDAOMultVinc == nullptr) {
        FDAOMultVinc = Possui(TRHF_COLCON_MVINCMGR::CreateMgr(Db(), this, false));
        FDAO13Sal = Possui(T13SalarioMGR::CreateMgr(Db(), this, false));
        FDAOV13Sal = Possui(TVerba13SalMGR::CreateMgr(Db(), this, false));
        FDAODepPensaoA13 = Possui(TDepPensaoA13MGR::CreateMgr(Db(), this, false));
    }
    FDAOMultVinc->Select_Calc(Empresa(), Colaborador(), Referencia(), kVinculos13);
    lista.Add(std::make_shared<TObjetoNaLista<TRHF_COLCON_MVINCMGR>>(*FDAOMultVinc));
    FDAO13Sal->Select_Calculo13DoAno(Empresa(), Colaborador(), Ano());
    lista.Add(std::make_shared<TObjetoNaLista<T13SalarioMGR>>(*FDAO13Sal));
    FDAOV13Sal->Select_Calculo(Empresa(), Colaborador(), Ano());
    lista.Add(std::make_shared<TObjetoNaLista<TVerba13SalMGR>>(*FDAOV13Sal));
    FDAODepPensaoA13->Select_Calculo(Empresa(), Colaborador(), Ano());
    lista.Add(std::make_shared<TObjetoNaLista<TDepPensaoA13MGR>>(*FDAODepPensaoA13));
}

}  // namespace pm
