#include "calc/individual/TfrCalculoIndividualAd13Salario.h"

#include "calc/individual/RecusaColaborador13.h"
#include "calc/individual/TConsulta13SalarioIndividual.h"
#include "platform/core/Texts.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_Ad13Salario.h"
#include "platform/paycontrols/decimo/TextoDuasParcelas.h"
#include "platform/paycontrols/calculo/VerbasPorClasse.h"
#include "platform/paycontrols/forms/TStringGrid_Calculo.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/staff/events/TRescisaoMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols2/TevtPadraoVEK.h"
#include "platform/ui/TToolBar.h"

namespace pm {
namespace {

constexpr int kJaneiro = 1, kNovembro = 11, kDezembro = 12;
constexpr const char* kPagoFerias = "Pago nas férias";
// The rule the proportionality combo starts on: "Até dezembro. Para admitidos após 17/01 até mês atual".
constexpr int kProporcionalidadeInicial = static_cast<int>(TProporcAd13::pa13_Apos1701);
const char* const kSoPelasFerias = "^Esse cálculo só pode ser alterado pelo cálculo de férias.";

std::string MesAnoTexto(int referencia) { return TReferencia_VEK(referencia).GetParseToStr(FmtMonthYear); }

}  // namespace

TfrCalculoIndividualAd13Salario::TfrCalculoIndividualAd13Salario(TComponent* owner)
    : TfrPadraoCalculo_Individual(owner) {
    SetCaption("Cálculo de adiantamento de 13º salário individual");
    spPlanilhaLancamento->SetVisible(false);
    spImpressora = Add<TSpeedButton>("spImpressora", tbPadrao);
    spImpressora->SetCaption("Impressão do recibo");
    spImpressora->SetHint("Impressão do recibo");
    spImpressora->SetEnabled(false);
    spImpressora->OnClick = Method(this, &TfrCalculoIndividualAd13Salario::spImpressoraClick);

    lbProporc = Add<TLabel>("lbProporc");
    lbProporc->SetCaption("Proporcionalidade:");
    cbProporc = Add<TComboBox>("cbProporc");
    cbProporc->SetStyle(TComboBoxStyle::csDropDownList);
    for (const char* item : {"Até o mês atual", "Até dezembro", "Até dezembro. Para admitidos após 17/01 até mês atual"})
        cbProporc->Items().Add(item);
    cbProporc->SetItemIndex(kProporcionalidadeInicial);
    lbPerc = Add<TLabel>("lbPerc");
    lbPerc->SetCaption("Percentual (%):");
    edPerc = Add<TEdit_Numerico_Padrao_VEK>("edPerc");
    edPerc->SetDigitos(3);
    edPerc->SetDecimais(2);
    edPerc->SetAceitaNegativo(false);
    edPerc->SetValor(Currency::FromInteger(50));
    lbPagoFerias = Add<TLabel>("lbPagoFerias");
    // A new rule or percentage on a calculation not yet saved: it is calculated again with them.
    auto refaz = [this](TObject*) {
        if (CalculoAberto() && !FCarregou && sgVerbas->OnRecalcula) sgVerbas->OnRecalcula(true);
    };
    cbProporc->OnChange = refaz;
    edPerc->OnExit = refaz;

    edCODEMP->OnEnter = [this](TObject*) {
        spImpressora->SetEnabled(false);
        lbPagoFerias->SetCaption("");
    };
    edCODEMP->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) {
        if (key == VK_RETURN || key == VK_TAB) ListaEmpresasInativas("adiantamento de 13º salário");
    };
    edCODCOL->OnEnter = [this](TObject*) {
        spImpressora->SetEnabled(true);
        if (!FCarregou) lbPagoFerias->SetCaption("");
    };
    edCODCOL->OnExit = Method(this, &TfrCalculoIndividualAd13Salario::edCODCOLExit);
    edREFFN->OnExit = Method(this, &TfrCalculoIndividualAd13Salario::edREFFNExit);
}

TfrCalculoIndividualAd13Salario::~TfrCalculoIndividualAd13Salario() = default;

void TfrCalculoIndividualAd13Salario::FormCreate() {
    TfrPadraoCalculo_Individual::FormCreate();
    LigaConsultaBases(*pnBaseIRN);
    OfereceSeDisponivel(*spImpressora, "TfrRelatorioReciboFolha");
    FCalculo = TCalculo_Ad13Salario::Create(Db(), this, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
    FCalculo->pGravaCalculo(false);
    FCalculo->FIndividual = true;
    FCalculo->SetInconsistencia(inconsistenciasMotor_);
    FCarregou = false;
    // December pays the 13th itself: the screen opens on the last month of the advance.
    const int referencia = Host().WP_REFERENCIA();
    if (referencia % 100 == kDezembro) edREFFN->SetData_AnoMesBD(referencia / 100 * 100 + kNovembro);
}

void TfrCalculoIndividualAd13Salario::edCODCOLExit(TObject*) {
    if (edCODCOL->GetExitAcima() || !edCODEMP->ValorInformado() || !edCODCOL->ValorInformado()) return;
    RecusaColaborador13(*this, Db(), Empresa(), Colaborador(), true);
}

bool TfrCalculoIndividualAd13Salario::ForaDoPrazo() const {
    const int mes = Referencia() % 100;
    return mes == kDezembro || mes == kJaneiro;
}

void TfrCalculoIndividualAd13Salario::edREFFNExit(TObject*) {
    if (edREFFN->GetExitAcima() || Referencia() == 0) return;
    spRecalcularFolha->SetEnabled(!ForaDoPrazo() && CalculoAberto());
    if (!ForaDoPrazo()) return;
    DlgInfOk(this, kTextoDuasParcelas);
}

void TfrCalculoIndividualAd13Salario::spImpressoraClick(TObject*) {
    AbreComChave("TfrRelatorioReciboFolha", true);
}

bool TfrCalculoIndividualAd13Salario::AbreCalculoGeral(TComponent* owner) {
    return AbreComEmpresa("TfrCalculoGeralAd13Salario", owner);
}

void TfrCalculoIndividualAd13Salario::BeforeGridVerbasEnter(bool& pode) {
    TfrPadraoCalculo_Individual::BeforeGridVerbasEnter(pode);
    substituido_ = TGravado();
    if (!pode) return;
    ChaveNaGrade();
}

std::vector<TfrCalculoIndividualAd13Salario::TGravado> TfrCalculoIndividualAd13Salario::AdiantamentosDoAno() {
    std::vector<TGravado> doAno;
    for (const auto& a : TConsulta13SalarioIndividual(Db(), Empresa(), Colaborador()).AdiantamentosDoAno(Referencia() / 100))
        doAno.push_back({a.referencia, a.calculadoNasFerias, a.idDemonstrativo});
    return doAno;
}

bool TfrCalculoIndividualAd13Salario::PodeEntrarGrid() {
    if (!TfrPadraoCalculo_Individual::PodeEntrarGrid()) return false;
    const int ano = Referencia() / 100;

    const TOrigemAd13 origem = TCalculo_Ad13Salario::AdiantamentoNaOrigem(Db(), Empresa(), Colaborador(), ano);
    if (origem.Ciclo())
        DlgWarOk(this, "As transferências do colaborador voltam à empresa " + std::to_string(origem.empresaCiclo) +
                           ", colaborador " + std::to_string(origem.colaboradorCiclo) +
                           ", já percorrida: verifique o cadastro de transferências.");
    if (origem.Encontrado())
        return RecusaEntrada("Esse colaborador possui cálculo de adiantamento de 13º na empresa origem (" +
                                 std::to_string(origem.empresa) + ") na competência " + MesAnoTexto(origem.referencia),
                             edCODCOL);

    auto rescisao = TRescisaoMGR::CreateMgr(Db(), this);
    if (rescisao->Select_Rescisao_Calc_Ind(Empresa(), Colaborador(), Referencia()) &&
        rescisao->FN("BDDATARESCISAO").AsDate().GetAnoMes() == Referencia())
        DlgInfOk(this, "O colaborador possui rescisão no mês.\n^Data da rescisão: " + rescisao->GetDataRescisao_String());

    const TConsulta13SalarioIndividual consulta(Db(), Empresa(), Colaborador());
    if (const auto decimo = consulta.Gravado(ano * 100 + kDezembro); decimo && decimo->mesPagamento < Referencia())
        return RecusaEntrada("Esse colaborador/contribuinte já possui 13º salário calculado em " + MesAnoTexto(decimo->mesPagamento) + ".",
                             edREFFN);

    const std::vector<TGravado> doAno = AdiantamentosDoAno();
    if (doAno.empty()) {
        if (const auto rais = consulta.AdiantamentoNaRais(ano))
            DlgInfOk(this, "Esse colaborador/contribuinte já possui adiantamento de 13º salário importado, e consta na "
                           "ficha de ^Rais.\n^Competência: " +
                               MesAnoTexto(rais->first) + "\n^Valor: " + std::string(Trim(rais->second.ToString(2))));
        return true;
    }
    if (doAno.front().referencia == Referencia()) {
        if (doAno.front().pagoFerias)
            DlgInfOk(this, "Esse colaborador/contribuinte já possui adiantamento de 13º salário calculado nas férias em " +
                               ReferenciaTexto() + ".\n" + kSoPelasFerias);
        return true;
    }
    return DecideOutrosAdiantamentos(doAno);
}

// Advances of other months in the year: the person decides what becomes of the last one.
bool TfrCalculoIndividualAd13Salario::DecideOutrosAdiantamentos(const std::vector<TGravado>& doAno) {
    std::string lista;
    int n = 0;
    const TGravado* ultimo = nullptr;
    bool feriasNaReferencia = false, bloqueado = false;
    for (const TGravado& a : doAno) {
        if (a.referencia == Referencia() && !a.pagoFerias) continue;
        const bool bloqueio = VerificaBloqueioReferencia(a.referencia);
        if (n > 0) lista += "\n";
        lista += " - " + MesAnoTexto(a.referencia) + (a.pagoFerias ? " (Pago nas férias)" : "") +
                 (bloqueio ? " (Cálculo bloqueado)" : "");
        ++n;
        ultimo = &a;
        feriasNaReferencia = feriasNaReferencia || (a.pagoFerias && a.referencia == Referencia());
        bloqueado = bloqueado || bloqueio;
    }
    if (ultimo == nullptr) return true;
    const bool plural = n >= 2;
    if (ultimo->pagoFerias && feriasNaReferencia && !bloqueado)
        return RecusaEntrada(
            (plural ? "Esse colaborador/contribuinte já possui adiantamentos de 13º salário calculados, e o último foi nas "
                      "férias: \n" + lista
                    : "Esse colaborador/contribuinte já possui adiantamento de 13º salário calculado nas férias em: " + lista) +
                ".\n\n" + kSoPelasFerias,
            edREFFN);
    const std::string texto =
        plural ? "Esse colaborador/contribuinte já possui adiantamentos de 13º salário calculados em: \n" + lista +
                     "\n\nO que fazer?"
               : "Esse colaborador/contribuinte já possui adiantamento de 13º salário calculado em: \n" + lista +
                     ".\n\nO que fazer?";
    const std::string novo = "Novo cálculo em " + ReferenciaTexto();
    if (ultimo->pagoFerias || bloqueado)
        return MessageDlgVEK(this, texto, TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbCancel},
                             {novo, "Cancelar"}) == mrYes;
    const std::string l = MesAnoTexto(ultimo->referencia);
    const int escolha = MessageDlgVEK(this, texto, TMsgDlgType::mtConfirmation,
                                      {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbAll, TMsgDlgBtn::mbCancel},
                                      {"Excluir " + l + " e calcular " + ReferenciaTexto(), "Recalcular " + l, novo,
                                       "Cancelar"});
    if (escolha == mrYes) {
        // deleted only when the new one is saved, in its transaction
        substituido_ = *ultimo;
        return true;
    }
    if (escolha == mrNo) {
        edREFFN->SetData_AnoMesBD(ultimo->referencia);
        return true;
    }
    return escolha == mrAll;
}

void TfrCalculoIndividualAd13Salario::SaiDoCalculo() {
    if (FCalculo) FCalculo->FreeCalc();
}

void TfrCalculoIndividualAd13Salario::RollbackCalculo() { FCalculo->RollbackCalculo(); }

bool TfrCalculoIndividualAd13Salario::ExisteFolha() {
    armazenadas_.Clear();
    pagoFerias_ = false;
    lbPagoFerias->SetCaption("");
    sgVerbas->FRefCalculo = Referencia();
    const DbParams chave{Empresa(), Colaborador(), Referencia()};
    Transaction leitura(Db().Connection(), DbContext::ReadOptions());
    const DbRows cabecalho = leitura.Query(
        "select BDPROPORC13, BDPERCENTUAL, BDCALCFERA13, BDLIQUIDO, BDSALBASEA13, BDBFGTSA13, BDFGTSA13, BDBRAISA13 from "
        "KPXF_EMP_TA13SAL where BDCODEMP = ? and BDCODCOL = ? and BDREFA13 = ?",
        chave);
    const DbRows verbas = leitura.Query(
        "select V.BDCODVER, B.BDDESCVER, B.BDCLAVER, B.BDTIPOCODVER, B.BDORDEMVER, V.BDREFVA13, V.BDREFAUXVA13, "
        "V.BDVALVA13 from KPXF_EMP_TVERBAA13 V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER where V.BDCODEMP = ? "
        "and V.BDCODCOL = ? and V.BDREFA13 = ? order by B.BDTIPOCODVER, B.BDORDEMVER, V.BDCODVER",
        chave);
    leitura.Commit();
    FCarregou = !cabecalho.rows.empty();
    if (!FCarregou) return false;
    const DbRow& c = cabecalho.rows.front();
    auto valor = [](const DbRow& linha, size_t i) { return linha[i].IsNull() ? Currency() : linha[i].AsCurrency(); };
    if (!c[0].IsNull()) cbProporc->SetItemIndex(c[0].AsInt32());
    if (!c[1].IsNull()) edPerc->SetValor(c[1].AsCurrency());
    pagoFerias_ = !c[2].IsNull() && c[2].AsString() == "TRUE";
    if (pagoFerias_) lbPagoFerias->SetCaption(kPagoFerias);
    FLiquido = valor(c, 3);
    FBasesFolha.ZeraBasesFolha();
    FBasesFolha.FSalarioBase = valor(c, 4);
    MostraFgts(valor(c, 5), valor(c, 6));
    FBasesFolha.FBaseRais = valor(c, 7);
    armazenadas_ = TVerbasCalc(VerbasGravadas(verbas));
    return true;
}

TVerbasCalc TfrCalculoIndividualAd13Salario::VerbasDoCalculo() {
    return FCarregou ? armazenadas_ : FCalculo->GetVerbasCalc();
}

bool TfrCalculoIndividualAd13Salario::TemCalculoPendente() const { return FCalculo && FCalculo->Pendentes() > 0; }

void TfrCalculoIndividualAd13Salario::CalculaFolha(TListaVerbasGrid& lista) {
    FCarregou = false;
    InconsistenciasCalc->Clear();
    if (Referencia() % 100 == kDezembro) return;
    FCalculo->InicializaProcessoConciliado();
    Executa(nullptr);
    lista.Assign(FCalculo->GetVerbasCalc());
}

void TfrCalculoIndividualAd13Salario::RecalculaFolha(TListaVerbasGrid& lista) {
    FCarregou = false;
    if (Referencia() % 100 == kDezembro) return;
    Executa(&lista);
}

void TfrCalculoIndividualAd13Salario::Executa(TListaVerbasGrid* editadas) {
    TTabelasCalculo tabelas;
    TParCalculo par;
    par.wRecalcula = true;
    par.wIntermitentes = 1;
    const TReferencia_VEK mes(Referencia());
    inconsistenciasMotor_.Clear();
    FCalculo->Select_Calc(TSelecaoCalculo::DoColaborador(mes.GetAnoMesDB(), Empresa(), Colaborador()), tabelas, par);
    if (FCalculo->Eof()) {
        CopiaInconsistencias(inconsistenciasMotor_);
        InconsistenciasCalc->Add_Erro("O colaborador " + std::to_string(Colaborador()) +
                                      " não faz parte do cálculo da competência " + ReferenciaTexto() + ".");
        return;
    }
    FCalculo->SetReferenciaSubstituida(substituido_.referencia);
    if (editadas) {
        FCalculo->RollbackCalculo();
        FCalculo->ExecuteCalc(*editadas);
    } else {
        FCalculo->SetTipoProporcionalidadeAd13(static_cast<TProporcAd13>(std::max(0, cbProporc->ItemIndex())));
        FCalculo->SetPercentual(edPerc->GetValor());
        FCalculo->Execute();
    }
    const TResultadoAd13Salario& r = FCalculo->GetResultado();
    FLiquido = r.liquido;
    CopiaInconsistencias(inconsistenciasMotor_);
    FBasesFolha.ZeraBasesFolha();
    if (FCalculo->Pendentes() == 0) return;
    FBasesFolha.FSalarioBase = FCalculo->GetSalBaseDiaFolha_HoristaEsp(1);
    MostraFgts(r.baseFgts, r.fgts);
    FBasesFolha.FBaseRais = r.adiantamento;
}

// The advance's FGTS is FGTS of the 13th: it shows on the 13th's row, not the month's.
void TfrCalculoIndividualAd13Salario::MostraFgts(Currency base, Currency valor) {
    FBasesFolha.FBaseFGTS13 = base;
    FBasesFolha.FValorFGTS13 = valor;
}

void TfrCalculoIndividualAd13Salario::GravaFolha(const TListaVerbasGrid&) {
    // the replaced advance is deleted by the commit; then its statement sent to eSocial is excluded
    FCalculo->CommitCalculo(Transacao());
    if (substituido_.referencia != 0 && !substituido_.idDemonstrativo.empty()) {
        TevtPadraoVEK exclusao(Db(), this);
        exclusao.SetTransacao(Transacao());
        exclusao.SetCodigoEmpresa(Empresa());
        exclusao.SetCodigoColaborador(Colaborador());
        exclusao.ExecuteExclusaoRemun(substituido_.idDemonstrativo, GetTipoCalculo(), substituido_.referencia, 0);
    }
    FCalculo->GetVerbasNao().Clear();
    substituido_ = TGravado();
}

void TfrCalculoIndividualAd13Salario::ExcluiFolha() {
    std::string id;
    for (const TGravado& a : AdiantamentosDoAno())
        if (a.referencia == Referencia()) id = a.idDemonstrativo;
    TCalculo_Ad13Salario::ExcluiCalc(Transacao(), Empresa(), Colaborador(), Referencia());
    if (id.empty()) return;
    TevtPadraoVEK evento(Db(), this);
    evento.SetTransacao(Transacao());
    evento.SetCodigoEmpresa(Empresa());
    evento.SetCodigoColaborador(Colaborador());
    evento.FMostrarMensagemFechamento = true;
    evento.ExecuteExclusaoRemun(id, GetTipoCalculo(), Referencia(), 0);
}

void TfrCalculoIndividualAd13Salario::SetDadosLogGrava(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogGrava(linhas);
    linhas.push_back(lbREFFN->Caption() + " " + ReferenciaTexto());
    linhas.push_back(lbProporc->Caption() + " " + cbProporc->Text());
    linhas.push_back(lbPerc->Caption() + " " + std::string(Trim(edPerc->Text())));
    linhas.push_back("Líquido: " + std::string(Trim(FLiquido.ToString(2))));
}

void TfrCalculoIndividualAd13Salario::SetDadosLogExclui(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogExclui(linhas);
    linhas.push_back(lbREFFN->Caption() + " " + ReferenciaTexto());
}

// Paid with the vacation: shown, changed only there. January: calculated, not recalculated.
void TfrCalculoIndividualAd13Salario::pFimContabilizacao() { pVerificaContabilizacao(*FCalculo, true); }

void TfrCalculoIndividualAd13Salario::AfterOnLoadOrExecuteCalculo() {
    if (FCarregou && pagoFerias_) {
        HabilitaAcoes(false);
        return;
    }
    if (ForaDoPrazo()) spRecalcularFolha->SetEnabled(false);
}

}  // namespace pm
