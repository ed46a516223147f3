/*
 * Lets a person calculate, store, reopen and delete an employee's 13th salary, by overriding the
 * steps of a shared calculation frame. On entering the grid, PodeEntrarGrid looks for a 13th
 * already stored in the year and refuses, moves to its month or notes it in substituido_ to be
 * replaced. AntesDeGravarCalculo deletes the one noted inside the transaction of the save, and
 * AposGravarCalculo then apportions the new one and clears the note. BeforeGridVerbasEnter clears
 * it too and must run before PodeEntrarGrid, or the person's choice would be lost. Loading and
 * calculating both leave the net amount in FLiquido, which the save log writes.
 */
#include "calc/individual/TfrCalculoIndividual13Salario.h"

#include "calc/individual/TConsulta13SalarioIndividual.h"
#include "platform/screens/paycontrols/TDadosInconsOrgMV.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"

#include "calc/individual/RecusaColaborador13.h"
#include "calc/individual/abas/TAbaMultiplosVinculos.h"
#include "calc/individual/abas/TAvisosMultiplosVinculos.h"
#include "calc/individual/abas/TGradeAba.h"
#include "calc/individual/abas/TSqlHistorico.h"
#include "platform/core/Texts.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Filter.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_13Salario.h"
#include "platform/paycontrols/calculo/TDescritorCalculo.h"
#include "platform/paycontrols/calculo/TRateioCalculo13.h"
#include "platform/paycontrols/calculo/VerbasPorClasse.h"
#include "platform/screens/paycontrols/TStringGrid_Calculo.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/staff/events/TRescisaoMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TStringGrid.h"
#include "platform/ui/TTabSheet.h"
#include "platform/ui/TToolBar.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols2/TevtPadraoVEK.h"
#include "platform/ui/TToolBar.h"

namespace pm {
namespace {

// Compared with a competence's last two digits: 202412 % 100 gives 12.
constexpr int kMesDezembro = 12;

// Takes YYYYMM and gives the month and year text used in the messages and on the dialog's buttons.
std::string MesAno(int referencia) { return TReferencia_VEK(referencia).GetParseToStr(FmtMonthYear); }

}  // namespace

TfrCalculoIndividual13Salario::TfrCalculoIndividual13Salario(TComponent* owner)
    : TfrPadraoCalculo_Individual(owner, &DescritorCalculoIndividual("TfrCalculoIndividual13Salario")) {
    spPlanilhaLancamento->SetVisible(false);
    spImpressora = Add<TSpeedButton>("spImpressora", tbPadrao);
    spImpressora->SetCaption("Impressão do recibo");
    spImpressora->SetHint("Impressão do recibo");
    // Starts disabled, because the receipt needs an employee. edCODCOLEnter enables it, and going
    // back to the company disables it again.
    spImpressora->SetEnabled(false);
    spImpressora->OnClick = Method(this, &TfrCalculoIndividual13Salario::spImpressoraClick);
    // Replaces the frame's handler, so that the December check of spRecalcular13Click comes before
    // the common recalculation.
    spRecalcularFolha->OnClick = Method(this, &TfrCalculoIndividual13Salario::spRecalcular13Click);

    edCODEMP->OnEnter = [this](TObject*) { spImpressora->SetEnabled(false); };
    edCODEMP->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) {
        // Tied to the keys that move forward from the field; leaving it by mouse does not bring up
        // this list.
        if (key == VK_RETURN || key == VK_TAB) ListaEmpresasInativas("13º salário");
    };
    edCODCOL->OnEnter = Method(this, &TfrCalculoIndividual13Salario::edCODCOLEnter);
    edCODCOL->OnExit = Method(this, &TfrCalculoIndividual13Salario::edCODCOLExit);
    edREFFN->OnExit = Method(this, &TfrCalculoIndividual13Salario::edREFFNExit);

    tsMV = AddTab("tsMV", "Múltiplos vínculos");
    sgMV = Add<TStringGrid>("sgMV", tsMV);
    sgMV->SetFixedCols(0);
    // Gives the new tab its empty grid from the start. The method is virtual, but a call made in a
    // constructor runs this class's version and not that of a class derived from it.
    LimpaOutrasInformacoes();
}

TfrCalculoIndividual13Salario::~TfrCalculoIndividual13Salario() = default;

void TfrCalculoIndividual13Salario::FormCreate() {
    TfrPadraoCalculo_Individual::FormCreate();
    LigaConsultaBases(*pnBaseINSS13);
    OfereceSeDisponivel(*spImpressora, "TfrRelatorioReciboFolha");
    FCarregou = false;
}

// The eSocial totals report hands company, employee and competence: the month is opened at once.
void TfrCalculoIndividual13Salario::SetListaObj(const TListaObj& lista) {
    TfrPadraoCalculo_Individual::SetListaObj(lista);
    // Any other list size or owner is left to the frame. The owner's name is compared in upper
    // case and only by its beginning, so a name with a suffix is also recognised.
    if (lista.Count() != 3 || Owner() == nullptr || !ToUpper(Owner()->Name()).starts_with("FRRELATORIORESUMOESOCIAL")) return;
    const auto* empresa = lista.As<TInteger_VEK>(0);
    const auto* colaborador = lista.As<TInteger_VEK>(1);
    const auto* referencia = lista.As<TInteger_VEK>(2);
    // One value of the wrong type cancels the whole filling, so the month is not opened with part
    // of a key.
    if (!empresa || !colaborador || !referencia) return;
    // The fields are filled in key order, each one focused before it is set, and the grid comes
    // last because entering it needs the complete key.
    if (edCODEMP->CanFocus()) edCODEMP->SetFocus();
    edCODEMP->Vale(empresa->GetValor());
    edCODEMP->AtualizaDescricao();
    if (edCODCOL->CanFocus()) edCODCOL->SetFocus();
    edCODCOL->Vale(colaborador->GetValor());
    edCODCOL->AtualizaDescricao();
    if (edREFFN->CanFocus()) edREFFN->SetFocus();
    // The competence arrives as YYYYMM, such as 202412, and the edit takes it in that form.
    edREFFN->SetData_AnoMesBD(static_cast<int>(referencia->GetValor()));
    if (sgVerbas->CanFocus()) sgVerbas->SetFocus();
}

void TfrCalculoIndividual13Salario::edCODCOLEnter(TObject*) { spImpressora->SetEnabled(true); }

void TfrCalculoIndividual13Salario::edCODCOLExit(TObject*) {
    // The check needs both halves of the key; with the company or the employee missing it waits.
    if (edCODCOL->GetExitAcima() || !edCODEMP->ValorInformado() || !edCODCOL->ValorInformado()) return;
    RecusaColaborador13(*this, Db(), Empresa(), Colaborador(), true);
}

// One text for two uses: edREFFNExit shows it and lets the person go on, while spRecalcular13Click
// shows it and stops.
std::string TfrCalculoIndividual13Salario::NotaDezembro() const {
    return "O cálculo de 13º salário integral deverá ser realizado na competência de dezembro e pago até dia 20, "
           "conforme os artigos 1º da Lei 4.090 de 1962 e 1º da Lei 4.749 de 1965 vigentes na legislação.";
}

// Only told: the 13th of another month may still be calculated (a termination's, an early one).
void TfrCalculoIndividual13Salario::edREFFNExit(TObject*) {
    // A blank competence, which reads as 0, and December pass in silence; 202411 gives 11 and
    // shows the note.
    if (edREFFN->GetExitAcima() || Referencia() == 0 || Referencia() % 100 == kMesDezembro) return;
    DlgInfOk(this, NotaDezembro());
}

void TfrCalculoIndividual13Salario::spRecalcular13Click(TObject* sender) {
    // Tested here as well, so that a call that does not come from a click is ignored while the
    // button is disabled.
    if (!spRecalcularFolha->Enabled()) return;
    // Stricter than edREFFNExit: outside December the recalculation does not start, and the person
    // is returned to the competence.
    if (Referencia() % 100 != kMesDezembro) {
        if (edREFFN->CanFocus()) edREFFN->SetFocus();
        DlgInfOk(this, NotaDezembro());
        return;
    }
    TfrPadraoCalculo_Individual::spRecalcularFolhaClick(sender);
}

void TfrCalculoIndividual13Salario::spImpressoraClick(TObject*) {
    AbreComChave("TfrRelatorioReciboFolha", true);
}

void TfrCalculoIndividual13Salario::BeforeGridVerbasEnter(bool& pode) {
    TfrPadraoCalculo_Individual::BeforeGridVerbasEnter(pode);
    // Cleared before `pode` is tested, so even a refused entry drops the replacement chosen for
    // the previous key. Left in place, it could make a later save delete a 13th the person did not
    // choose to replace there.
    substituido_ = TGravado();
    if (!pode) return;
    ChaveNaGrade();
}

// Searches by the 13th's key derived from the competence and not by the month itself, so one paid
// in November is found while December is on the screen. When there is none, the result keeps a
// referencia of 0, which is what PodeEntrarGrid tests.
TfrCalculoIndividual13Salario::TGravado TfrCalculoIndividual13Salario::Gravado13DoAno() {
    TGravado gravado;
    const auto decimo =
        TConsulta13SalarioIndividual(Db(), Empresa(), Colaborador()).Gravado(TReferencia_VEK(Referencia()).GetChave13Salario());
    if (!decimo) return gravado;
    gravado.referencia = decimo->mesPagamento;
    gravado.idDemonstrativo = decimo->idDemonstrativo;
    return gravado;
}

// The same search in the company the employee came from, with the last day of the competence as
// the reference date. It answers the month of payment, or 0 when nothing was found.
int TfrCalculoIndividual13Salario::Gravado13DaOrigem() {
    const TReferencia_VEK ref(Referencia());
    return TConsulta13SalarioIndividual(Db(), Empresa(), Colaborador()).MesPagamentoNaOrigem(ref.GetChave13Salario(), ref.GetUltDiaToDate());
}

bool TfrCalculoIndividual13Salario::PodeEntrarGrid() {
    if (!TfrPadraoCalculo_Individual::PodeEntrarGrid()) return false;
    auto rescisao = TRescisaoMGR::CreateMgr(Db(), this);
    // Both conditions are needed: the termination found for the competence may be dated in another
    // month, and the message is only for one dated in this month. It informs and does not stop the
    // entry.
    if (rescisao->Select_Rescisao_Calc_Ind(Empresa(), Colaborador(), Referencia()) &&
        rescisao->FN("BDDATARESCISAO").AsDate().GetAnoMes() == Referencia())
        DlgInfOk(this, "O colaborador possui rescisão no mês.\n^Data da rescisão: " + rescisao->GetDataRescisao_String());

    const TUsuario& usuario = Host().Usuario();
    auto semPermissao = [&](const std::string& r) {
        return "\n\n" + usuario.nome + ", você não tem permissão para excluir ou recalcular 13º salário em " + r + ".";
    };
    const TGravado gravado = Gravado13DoAno();
    if (gravado.referencia == 0) {
        // The company the employee was transferred from may have paid the year's 13th.
        const int origem = Gravado13DaOrigem();
        // Nothing found, or a payment in this same month, goes on without a message.
        if (origem == 0 || origem == Referencia()) return true;
        const std::string r = MesAno(origem);
        const std::string naOrigem = "Esse colaborador/contribuinte já possui 13º salário calculado na sua empresa de origem em " + r + ".";
        // A locked month refuses the entry. Otherwise the person is only told: substituido_ stays
        // empty, so the save does not delete the 13th of the former company.
        if (VerificaBloqueioReferencia(origem))
            return RecusaEntrada(naOrigem + semPermissao(r), edREFFN);
        DlgInfOk(this, naOrigem);
        return true;
    }
    // The stored 13th is the one of the month on the screen, so this is an ordinary reopening with
    // nothing to replace.
    if (gravado.referencia == Referencia()) return true;
    const std::string r = MesAno(gravado.referencia);
    const std::string jaCalculado = "Esse colaborador/contribuinte já possui 13º salário calculado em " + r + ".";
    // The lock is checked before the question, because deleting and recalculating would both touch
    // the locked month.
    if (VerificaBloqueioReferencia(gravado.referencia))
        return RecusaEntrada(jaCalculado + semPermissao(r), edREFFN);
    // With a 13th stored in 202411 and 202412 on the screen, the first button replaces November's
    // with a new one in December, the second goes back to November and recalculates it, and the
    // third gives up. The captions follow the order of the buttons, so the two lists must change
    // together.
    const int escolha = MessageDlgVEK(this, jaCalculado + "\nO que fazer?", TMsgDlgType::mtConfirmation,
                                      {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel},
                                      {"Excluir " + r + " e calcular " + ReferenciaTexto(), "Recalcular " + r, "Cancelar"});
    if (escolha == mrYes) {
        // deleted only when the new one is saved, in its transaction
        substituido_ = gravado;
        return true;
    }
    if (escolha == mrNo) {
        // Changing the edit changes Referencia(), so the steps that follow work on the month
        // already stored. substituido_ stays empty, and the save deletes no other month.
        edREFFN->SetData_AnoMesBD(gravado.referencia);
        return true;
    }
    // Cancel, or any answer other than the two above, keeps the person out of the grid.
    return false;
}

void TfrCalculoIndividual13Salario::ValidaEstouro13() {
    if (!edCODEMP->ValorInformado()) return;
    // Drops the month: 202412 / 100 gives 2024.
    const int ano = Referencia() / 100;
    // The reading ends before the dialog opens, so no transaction stays open while the person
    // thinks.
    Transaction leitura(Db().Connection(), DbContext::ReadOptions());
    const DbRows decidido = leitura.Query("select BDPAGTOESTDEC from TEMPRESAS where BDCODEMP = ?", {Empresa()});
    leitura.Commit();
    // The column holds the last year decided. With 2024 stored, a 13th of 2024 does not ask again;
    // with 2023 or null it does. A company without a row is not asked.
    if (decidido.rows.empty() || (!decidido.rows.front()[0].IsNull() && decidido.rows.front()[0].AsInt32() >= ano))
        return;
    const std::string titulo =
        "** DESCONTO de complemento de 13º salário quando negativo em JANEIRO (Ano base: " + std::to_string(ano) + ") **";
    const std::string pergunta = "   Deseja realmente lançar esse desconto em JANEIRO?";
    // The person is told what each answer does; "Não" records nothing and the 13th is calculated.
    const std::string efeitos = "Sim: o complemento negativo do 13º salário de " + std::to_string(ano) +
                                " será descontado na folha de janeiro de " + std::to_string(ano + 1) +
                                ", e a decisão fica gravada para a empresa.\nNão: nada é gravado; o 13º salário é calculado "
                                "e a pergunta volta no próximo cálculo de 13º salário deste ano.";
    // The dialog shows the question trimmed, while the log further down gets it with its leading
    // spaces. Any answer but Yes leaves before something is written.
    if (DlgConfSimNao(this, titulo + "\n\n" + std::string(Trim(pergunta)) + "\n\n" + efeitos) != mrYes) return;
    // The decision and its log entry share one transaction, so neither is stored without the
    // other.
    Transaction t(Db().Connection(), Db().WriteOptions());
    t.Execute("update TEMPRESAS set BDPAGTOESTDEC = ? where BDCODEMP = ?", {ano, Empresa()});
    TLogEvent log(this, "TEMPRESAS", taProcesso);
    log.SetDadosPrincipais("BDCODEMP", Empresa());
    log.AddAcao({titulo, pergunta, "   SIM"});
    const SqlCommand comando = log.ComandoLogger();
    t.Execute(comando.sql, comando.params);
    t.Commit();
}

// The cast is not checked at run time: it holds only while the descriptor given in the constructor
// makes the engine a TCalculo_13Salario.
TCalculo_13Salario& TfrCalculoIndividual13Salario::Calculo() const { return static_cast<TCalculo_13Salario&>(Motor()); }

// A month chosen by the person (the stored 13th's own) is the grid's.
void TfrCalculoIndividual13Salario::AntesDeLerGravado() { sgVerbas->FRefCalculo = Referencia(); }

void TfrCalculoIndividual13Salario::AposLerGravado(const TCalculoGravado& gravado) {
    TfrPadraoCalculo_Individual::AposLerGravado(gravado);
    // Keeps the net amount of the stored 13th, for a save that follows without a new calculation.
    FLiquido = gravado.liquido;
}

// The cost centres may have changed since the 13th was stored: its apportionment follows them.
void TfrCalculoIndividual13Salario::CarregaFolha() {
    // Loading happens outside a save, so the apportionment opens and commits its own write
    // transaction. The filters limit it to this employee and competence. AposGravarCalculo makes
    // the same call with another mode and on the transaction of the save.
    TRateioCalculo13 rateio(Db());
    rateio.FVerificaTempo = TTipoControleExiste::tceExecutarSeMudarProp;
    Transaction t(Db().Connection(), Db().WriteOptions());
    rateio.CalculaRateio(t, Filter().Where("BDCODEMP", Empresa()), Filter().Where("BDCODCOL", Colaborador()), Referencia());
    t.Commit();
}

SqlCommand TfrCalculoIndividual13Salario::GetSqlHistorico() {
    return TSqlHistorico::GetSqlHistorico(Empresa(), Colaborador(), Referencia());
}

void TfrCalculoIndividual13Salario::pFimContabilizacao() {
    // Set before the early return, so a screen without a pending calculation can still be
    // confirmed.
    FPodeConfirmar = true;
    if (!TemCalculoPendente()) return;
    const auto mv = TAvisosMultiplosVinculos::Verifica(Db(), Empresa(), Colaborador(), Referencia(), Calculo().DemitidoNoMes(),
                                                       TAvisosMultiplosVinculos::tc13Salario);
    // The notices join the list before the final check, which also receives whether they allow the
    // confirmation.
    for (const auto& aviso : mv.avisos)
        InconsistenciasCalc->Add(TDadosInconsOrgMV::Item(TTipoInconsistencia::Atencao, aviso.texto, aviso.cpf, aviso.referencia));
    pVerificaContabilizacao(Calculo(), mv.podeConfirmar);
}

// Before the first calculation the company decides how a negative complement is discounted.
void TfrCalculoIndividual13Salario::AntesDoCalculo() { ValidaEstouro13(); }

// Replaces the amount kept by AposLerGravado, so the log shows the result being saved.
void TfrCalculoIndividual13Salario::AposCalculo() { FLiquido = Calculo().GetResultado().liquido; }

void TfrCalculoIndividual13Salario::AntesDeGravarCalculo() {
    // The 13th of the other month goes with this save, whole: its statement sent to eSocial is
    // excluded, and the new 13th starts a header of its own rather than taking over that one.
    if (substituido_.referencia != 0) {
        // A 13th without a statement id has nothing to exclude in eSocial, so only its rows are
        // deleted. The exclusion and the deletion use the save's transaction, and if the save
        // fails the old 13th remains.
        if (!substituido_.idDemonstrativo.empty()) {
            TevtPadraoVEK exclusao(Db(), this);
            exclusao.SetTransacao(Transacao());
            exclusao.SetCodigoEmpresa(Empresa());
            exclusao.SetCodigoColaborador(Colaborador());
            // The month passed is that of the replaced 13th and not the one on the screen, which
            // already belongs to the new calculation.
            exclusao.ExecuteExclusaoRemun(substituido_.idDemonstrativo, GetTipoCalculo(), substituido_.referencia, 0);
        }
        TCalculo_13Salario::ExcluiCalc(Transacao(), Empresa(), Colaborador(), substituido_.referencia);
    }
}

void TfrCalculoIndividual13Salario::AposGravarCalculo() {
    TRateioCalculo13 rateio(Db());
    rateio.FVerificaTempo = TTipoControleExiste::tceExecutarRateio;
    // Runs on the save's own transaction, where the rows just written can be seen before the
    // commit, and is undone with them if the save fails.
    rateio.CalculaRateio(Transacao(), Filter().Where("BDCODEMP", Empresa()), Filter().Where("BDCODCOL", Colaborador()),
                         Referencia());
    // The replaced 13th is gone by now; keeping the note would make a second save try to exclude
    // and delete it again.
    substituido_ = TGravado();
}

// The statement the stored 13th was sent to eSocial with is excluded with it.
void TfrCalculoIndividual13Salario::AntesDeExcluirCalculo() {
    // Read before the deletion, while the stored 13th still has its statement id. With an empty id
    // no exclusion is made.
    const TGravado gravado = Gravado13DoAno();
    if (!gravado.idDemonstrativo.empty()) {
        TevtPadraoVEK evento(Db(), this);
        evento.SetTransacao(Transacao());
        evento.SetCodigoEmpresa(Empresa());
        evento.SetCodigoColaborador(Colaborador());
        evento.FMostrarMensagemFechamento = true;
        evento.ExecuteExclusaoRemun(gravado.idDemonstrativo, GetTipoCalculo(), Referencia(), 0);
    }
}

void TfrCalculoIndividual13Salario::SetDadosLogGrava(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogGrava(linhas);
    linhas.push_back(lbREFFN->Caption() + " " + ReferenciaTexto());
    // The amount is written with two decimals and trimmed. It comes from the last load or
    // calculation, whichever happened later.
    linhas.push_back("Líquido: " + std::string(Trim(FLiquido.ToString(2))));
}

void TfrCalculoIndividual13Salario::SetDadosLogExclui(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogExclui(linhas);
    linhas.push_back(lbREFFN->Caption() + " " + ReferenciaTexto());
}

void TfrCalculoIndividual13Salario::AfterOnLoadOrExecuteCalculo() {
    TAbaMultiplosVinculos::Carrega(Db(), Empresa(), Colaborador(), Referencia(), true).Mostra(*sgMV);
}

void TfrCalculoIndividual13Salario::LimpaOutrasInformacoes() {
    // Loading with a company, employee and competence of 0 reuses the normal path to show the grid
    // without any link.
    TAbaMultiplosVinculos::Carrega(Db(), 0, 0, 0).Mostra(*sgMV);
}

void TfrCalculoIndividual13Salario::SetListaObjBases(TListaObj& lista) {
    TfrPadraoCalculo_Individual::SetListaObjBases(lista);
    constexpr int kVinculos13 = 1;
    // The manager is made on first use and kept for the next ones, while the selection below is
    // repeated each time because the key may have changed.
    if (FDAOMultVinc == nullptr) FDAOMultVinc = Possui(TRHF_COLCON_MVINCMGR::CreateMgr(Db(), this, false));
    FDAOMultVinc->Select_Calc(Empresa(), Colaborador(), Referencia(), kVinculos13);
    lista.Add(std::make_shared<TObjetoNaLista<TRHF_COLCON_MVINCMGR>>(*FDAOMultVinc));
}

}  // namespace pm
