/*
 * Lets the user set the base of an employee's termination FGTS fine, and posts the month's
 * accounting again to match. SetListaObj must come first: it takes the key and the shared objects
 * from the caller, looks up the deposits and fills the fields. Typing a base recalculates balance
 * and fine straight into FBases, which may be the caller's own object. Confirma checks the base,
 * and ProcessoConfirma writes base, postings and log entry in one transaction. Closing without
 * confirming puts the earlier balance back.
 */
#include "termination/TfrCalculoMultaFGTS.h"

#include <exception>
#include <optional>

#include "platform/core/Error.h"
#include "platform/dao/GetDataFGTSDigital.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/model/TBasesResc.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"
#include "platform/screens/paycontrols/TContabilizacaoSaldoFGTSMgr.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/screens/paycontrols/TfrConsultaContabilizacao.h"
#include "platform/staff/events/TRescisaoMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "termination/TConsultaMultaFGTS.h"
#include "termination/TManutencaoRescisao.h"

namespace pm {
namespace {

// The positions are 0 company, 1 employee, 2 whether the previous month's FGTS is owed, 3
// competence, 4 company field, 5 inconsistency list, 6 termination entry and 7 bases. The first
// four are required; the others may be empty, but their places must exist.
constexpr int kPosicoes = 8;
constexpr const char* kErroLista = "Erro na lista de objetos";
constexpr int kOrigemDigitada = 0, kOrigemGuiaFGTSDigital = 1;

// Gives no value for a missing entry, and also for empty, non-numeric or too large text, on which
// stoi throws. The caller can then test all its numbers in one condition.
std::optional<int> NumeroDaLista(const TListaObj& lista, int posicao) {
    const auto* texto = lista.As<TString_Padrao_VEK>(posicao);
    if (texto == nullptr) return std::nullopt;
    try {
        return std::stoi(texto->GetValor());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

TfrCalculoMultaFGTS::TfrCalculoMultaFGTS(TComponent* owner) : TfrDadosComplementaresPadrao(owner) {
    SetCaption("Valores para fins rescisórios");
    spOnline = Add<TSpeedButton>("spOnline", tbPadrao);
    spOnline->SetCaption("Contabilização");
    spOnline->SetHint("Contabilização");
    // Builds one label and its amount field. Read-only fields also leave the tab order, so the tab
    // key reaches the base alone among these amounts.
    const auto campo = [this](TLabel** rotulo, const char* nomeRotulo, const char* caption, const char* nome, bool editavel) {
        *rotulo = Add<TLabel>(nomeRotulo);
        (*rotulo)->SetCaption(caption);
        auto* e = Add<TEdit_Numerico_Padrao_VEK>(nome);
        e->SetDigitos(12);
        e->SetDecimais(2);
        e->SetAceitaNegativo(false);
        e->SetReadOnly(!editavel);
        e->SetTabStop(editavel);
        return e;
    };
    edMesAnt = campo(&lbMesAnt, "lbMesAnt", "FGTS Mês anterior", "edMesAnt", false);
    edMesResc = campo(&lbMesResc, "lbMesResc", "FGTS Mês da rescisão", "edMesResc", false);
    edValoresDecimo = campo(&lbValoresDecimo, "lbValoresDecimo", "FGTS 13º (Adto/Integral)", "edValoresDecimo", false);
    edBaseResc = campo(&lbBaseResc, "lbBaseResc", "Valor da base para fins rescisórios", "edBaseResc", true);
    edSaldo = campo(&lbSaldo, "lbSaldo", "Saldo do FGTS", "edSaldo", false);
    edMulta = campo(&lbMulta, "lbMulta", "Multa:", "edMulta", false);
    pnMulta = Add<TPanel>("pnMulta");
    lbMsgOrigBase = Add<TLabel>("lbMsgOrigBase");
    lbMsgOrigBase->SetCaption("Base da multa do FGTS atualizada automaticamente pelo Download da GFD.");
    lbMsgOrigBase->SetVisible(false);

    edBaseResc->OnChange = Method(this, &TfrCalculoMultaFGTS::edBaseRescChange);
    edBaseResc->OnKeyPress = [this](TObject*, char32_t&) { SetaValoresSaldoEMulta(); };
    spOnline->OnClick = Method(this, &TfrCalculoMultaFGTS::spOnlineClick);
}

TfrCalculoMultaFGTS::~TfrCalculoMultaFGTS() = default;

DbContext& TfrCalculoMultaFGTS::Db() const { return Servico<DbContext>(); }

void TfrCalculoMultaFGTS::SetListaObj(const TListaObj& lista) {
    TfrDadosComplementaresPadrao::SetListaObj(lista);
    const std::optional<int> empresa = NumeroDaLista(lista, 0), colaborador = NumeroDaLista(lista, 1),
                             referencia = NumeroDaLista(lista, 3);
    const auto* mesAnterior = lista.As<TBoolean_VEK>(2);
    // Without a complete key there is nothing to look up, so the form reports the error and closes
    // before any member is filled.
    if (lista.Count() < kPosicoes || !empresa || !colaborador || !referencia || mesAnterior == nullptr) {
        MessageDlgVEK(this, kErroLista, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        Close();
        return;
    }
    // Bases received from the caller are changed in place, and he sees each change at once.
    // Without them the form owns a set, and FBasesProprias being filled later tells that case
    // apart.
    if (auto* bases = lista.As<TObjetoNaLista<TBasesResc>>(7)) {
        FBases = &bases->objeto;
    } else {
        FBasesProprias = std::make_unique<TBasesResc>();
        FBases = FBasesProprias.get();
    }
    // Kept before the lookups below overwrite it, because FormClose restores this balance when
    // nothing was confirmed.
    FValSaldoRescAnt = FBases->FSaldoFGTS;
    FCodEmp = *empresa;
    FCodCol = *colaborador;
    FReferencia = *referencia;
    FBases->FTemFGTSMesAnterior = mesAnterior->GetValor();
    FEditEmpresa = lista.As<TEdit_Codigo_Padrao>(4);
    Inconsistencias = lista.As<TInconsistencias_VEK>(5);
    if (Inconsistencias == nullptr) {
        Inconsistencias = Create<TInconsistencias_VEK>(this);
        Inconsistencias->SetCaption(Caption());
    }
    if (auto* controlador = lista.As<TObjetoNaLista<TManutencaoRescisao>>(6)) FDadosRescisao = &controlador->objeto;

    // Has to be known before the 13th salary is read and the month's deposit split, since both
    // depend on it.
    FBases->FDataFGTSDigital = TBasesResc::EmFGTSDigital(Db(), FCodEmp, FReferencia);

    FRescisao = TRescisaoMGR::CreateMgr(Db(), this, false);
    // The base is a column of the stored termination, so without that row both the field and the
    // confirm button are disabled. The search also positions FRescisao on the row that the later
    // reads use.
    FTemRescisaoGravada = FRescisao->Search_Calc(FCodEmp, FCodCol);
    edBaseResc->SetEnabled(FTemRescisaoGravada);
    spConfirmar->SetEnabled(FTemRescisaoGravada);

    pVerificaCalcCol();
    // FTemRescisao was set by pVerificaCalcCol just above. The 13th salary comes first because
    // LancaValoresNoBasesRescisao subtracts it from the month's deposit.
    if (FBases->FTemRescisao) {
        SetValoresDecimoTerceiro();
        LancaValoresNoBasesRescisao();
        // The base as opened: PodeFecharForm compares the typed value with it to notice unsaved
        // changes.
        FValBaseAnt = FBases->FBaseRescisao;
        edMesAnt->SetValor(FBases->FFGTSMesAnterior);
        edMesResc->SetValor(FBases->FFGTSMes);
        edSaldo->SetValor(FBases->FSaldoFGTS);
        edBaseResc->SetValor(FBases->FBaseRescisao);
        edMulta->SetValor(FBases->GetTotalFGTS40());
        lbMsgOrigBase->SetVisible(FTemRescisaoGravada && FRescisao->GetORIGEMVALFGTS() == kOrigemGuiaFGTSDigital);
    } else if (FTemRescisaoGravada) {
        FValBaseAnt = FRescisao->GetBASEMULTAFGTS();
        edSaldo->SetValor(FRescisao->GetSALDOFGTS());
        edBaseResc->SetValor(FRescisao->GetBASEMULTAFGTS());
        pnMulta->SetCaption(FPercQuery.ToString(0) + "%");
    }
    if (edBaseResc->CanFocus()) edBaseResc->SetFocus();

    // The owner is disabled while this form is open; FormClose must enable it again.
    FDono = dynamic_cast<TForm*>(Owner());
    if (FDono) FDono->SetEnabled(false);
}

// Needs FRescisao positioned, since the reason code goes into the query. Without a stored
// termination the query gets no reason.
void TfrCalculoMultaFGTS::pVerificaCalcCol() {
    const TConsultaMultaFGTS::TDepositos d = TConsultaMultaFGTS::Depositos(
        Db(), FCodEmp, FCodCol, FReferencia, FTemRescisaoGravada ? std::optional<int>(FRescisao->GetCODPRES()) : std::nullopt);
    FMesAntQuery = d.mesAnterior;
    FMesQuery = d.mes;
    FSaldoQuery = d.saldo;
    FPercQuery = d.percentual;
    FBases->FTemRescisao = d.temRescisao;
    // a reason that deposits the rescission FGTS carries the fine (1 the dismissal, 2 the agreement)
    const int grrf = d.grrf.value_or(0);
    FBases->FTemMulta = grrf == 1 || grrf == 2;
}

// The field shows the total in either case, but the advance is entered in the bases just when the
// month has one.
void TfrCalculoMultaFGTS::SetValoresDecimoTerceiro() {
    const TBasesResc::TFGTS13DoMes d = TConsultaMultaFGTS::Decimo(Db(), FCodEmp, FCodCol, FReferencia, FBases->FDataFGTSDigital);
    FBases->FFGTS13Integral = d.integral;
    if (d.adiantamento) FBases->FFGTSAd13Mes = d.total;
    edValoresDecimo->SetValor(d.total);
}

void TfrCalculoMultaFGTS::LancaValoresNoBasesRescisao() {
    TBasesResc& b = *FBases;
    b.FFGTSMesAnterior = b.FTemFGTSMesAnterior ? FMesAntQuery : Currency();
    b.FFGTSMes = FMesQuery;
    // in FGTS Digital the 13th salary's deposits are told apart from the month's
    if (b.FDataFGTSDigital) b.FFGTSMes = b.FFGTSMes - b.FFGTSAd13Mes - b.FFGTS13Integral;
    // Null and zero differ here. With null the base is proposed from the deposits: balance
    // 1000.00, previous month 80.00 and month 120.00 give 1200.00. A positive stored base is kept
    // and the balance is worked back from it. A stored zero takes neither branch, so base and
    // balance stay as they came in.
    const bool semBase = !FTemRescisaoGravada || FRescisao->FN("BDBASEMULTAFGTS").IsNull();
    const Currency base = semBase ? Currency() : FRescisao->GetBASEMULTAFGTS();
    if (semBase) {
        b.FSaldoFGTS = FSaldoQuery;
        b.FBaseRescisao = FSaldoQuery + b.FFGTSMesAnterior + FMesQuery;
    } else if (base.Sign() > 0) {
        b.FBaseRescisao = base;
        b.FSaldoFGTS = TBasesResc::SaldoRescisorio(base, FMesQuery, FMesAntQuery, b.FFGTS13Integral);
    }
    if (FPercQuery.Sign() <= 0) {
        pnMulta->SetCaption("0%");
    } else {
        // A whole percentage such as 40 is shown without decimals, any other with two.
        pnMulta->SetCaption(FPercQuery.ToString(FPercQuery.TruncTo(0) == FPercQuery ? 0 : 2) + "%");
        b.FPercMulta40 = FPercQuery;
    }
    // Applies to the form's own bases; a caller's set keeps its advance figures. It runs after the
    // month's deposit was split, so it does not change FFGTSMes.
    if (FBasesProprias && FDadosRescisao && b.FDataFGTSDigital) {
        const TManutencaoRescisao::TFGTSAdiantamento13 adiantamento = FDadosRescisao->FGTSAdiantamento13(FReferencia);
        b.FFGTSAd13Mes = adiantamento.mes;
        b.FFGTSAd13MesAnt = adiantamento.mesAnterior;
    }
}

void TfrCalculoMultaFGTS::edBaseRescChange(TObject*) { SetaValoresSaldoEMulta(); }

// Runs at each change of the base, so text that is not yet a valid number counts as zero. The null
// test covers changes that come before SetListaObj has chosen the bases.
void TfrCalculoMultaFGTS::SetaValoresSaldoEMulta() {
    if (FBases == nullptr) return;
    const auto valor = [](const TEdit_Numerico_Padrao_VEK* e) { return e->ValidaValor() ? e->GetValor() : Currency(); };
    FBases->FSaldoFGTS =
        TBasesResc::SaldoRescisorio(valor(edBaseResc), valor(edMesResc), valor(edMesAnt), valor(edValoresDecimo));
    edSaldo->SetValor(FBases->FSaldoFGTS);
    edMulta->SetValor(FBases->GetTotalFGTS40());
}

bool TfrCalculoMultaFGTS::Confirma() {
    const Currency base = edBaseResc->GetValor();
    if (base < edMesResc->GetValor() + edMesAnt->GetValor()) {
        DlgWarOk(this, "O valor da base não pode ser menor que a soma do mês da rescisão e do mês anterior, verifique o valor informado!");
        edBaseResc->SetFocus();
        return false;
    }
    return ProcessoConfirma();
}

// Sets the group title that the items of ProcessoConfirma carry, so it must run before an item is
// added. Without the company field the name stays blank.
void TfrCalculoMultaFGTS::Categoria() {
    const std::string nome =
        FEditEmpresa != nullptr ? TContabilizacaoSaldoFGTSMgr::NomeEmpresa(Db(), FCodEmp, FReferencia) : std::string();
    categoria_ = "Empresa: " + std::to_string(FCodEmp) + " - " + nome;
}

bool TfrCalculoMultaFGTS::ProcessoConfirma() {
    // the list tells what this confirmation found: what an earlier one found must not stop it
    Inconsistencias->Clear();
    auto recontabiliza = TContabilizacaoSaldoFGTSMgr::CreateMgr(Db(), this);
    const auto item = [this](TTipoInconsistencia tipo, std::string texto) {
        TItemInconsistencia i;
        i.tipo = tipo;
        i.texto = std::move(texto);
        i.grupo = categoria_;
        Inconsistencias->Add(std::move(i));
    };
    // Tested before the transaction opens, so a locked company is refused with nothing written.
    if (!TContabilizacaoSaldoFGTSMgr::ValidaBloqEnc(Db(), FCodEmp, FReferencia, this)) {
        Categoria();
        item(TTipoInconsistencia::Erro, "A empresa possui bloqueio de lançamentos e não foi possível fazer a recontabilização!");
        Inconsistencias->Execute();
        return false;
    }
    const Currency base = edBaseResc->GetValor();
    const Currency saldo = edSaldo->GetValor();
    const bool semBase = FRescisao->FN("BDBASEMULTAFGTS").IsNull();
    const Currency anterior = semBase ? Currency() : FRescisao->GetBASEMULTAFGTS();
    // the same base confirmed again is recorded as an inclusion and keeps where it came from
    const bool alteracao = !anterior.IsZero() && anterior != base;
    // With 1000.00 stored, typing 1200.00 is a change and typing 1000.00 is the same base. With
    // null or zero stored, neither flag is set and the value is recorded as an inclusion with the
    // typed origin.
    const bool mesmaBase = !semBase && anterior == base && !anterior.IsZero();

    Transaction t(Db().Connection(), Db().WriteOptions());
    TConsultaMultaFGTS::GravaBase(t, FCodEmp, FCodCol, base, saldo, mesmaBase ? std::nullopt : std::optional<int>(kOrigemDigitada));

    bool executou = false;
    // A calculated termination is posted unless the branch below finds it already posted; without
    // a calculation there is nothing to post.
    bool reposta = FBases->FTemRescisao;
    // a run undone leaves the bases as they were, so that confirming again posts the month again
    const Currency baseRescisaoAnterior = FBases->FBaseRescisao;
    try {
        if (!FBases->FTemRescisao) {
            Categoria();
            if (!FBases->FTemMulta)
                item(TTipoInconsistencia::Informativo,
                     "O processo de recontabilização não foi efetuado pois não há cálculo de multa para este motivo de rescisão.");
        } else if (TBasesResc::VerificaSeJaHouveContabilizacao(t, FCodEmp, FReferencia, FCodCol)) {
            reposta = false;
            // Already posted and the base unchanged: no posting is touched. With another base the
            // existing lines are updated first, and a full posting follows just when none was
            // updated and the fine is not zero.
            if (base != FBases->FBaseRescisao) {
                FBases->FBaseRescisao = base;
                // postings without the fine's line are posted again whole
                reposta = FBases->AtualizaTabelaKQMB(t, FCodEmp, FReferencia, FCodCol) == 0 && !FBases->GetTotalFGTS40().IsZero();
            }
        }
        if (reposta) {
            recontabiliza->FEdit = FEditEmpresa;
            recontabiliza->FCodCol = FCodCol;
            recontabiliza->FReferencia = FReferencia;
            recontabiliza->Inconsistencias = Inconsistencias;
            executou = true;
            // Runs in the same transaction as the base, so a failure here undoes the stored base
            // too. FimProcesso is still called after the rollback, and returning false leaves the
            // form unconfirmed.
            if (!recontabiliza->ExecutaNaTransacao(t)) {
                t.Rollback();
                FBases->FBaseRescisao = baseRescisaoAnterior;
                recontabiliza->FimProcesso();
                return false;
            }
        }
        // Set here as well for the paths that did not post again. If the log entry or the commit
        // throws, the handler below puts the earlier base back.
        FBases->FBaseRescisao = base;

        SetLogEvent(t, alteracao, base, anterior);
        t.Commit();
    } catch (...) {
        FBases->FBaseRescisao = baseRescisaoAnterior;
        throw;
    }

    // One of the two closes the run: the posting process when it ran, otherwise the list, if it
    // has something to show.
    if (executou) recontabiliza->FimProcesso();
    else if (Inconsistencias->Count() > 0) Inconsistencias->Execute();
    // The caller hears of the new balance after the commit, so he does not act on a value that
    // could still be undone.
    if (FDadosRescisao && FDadosRescisao->FOnSaldoFGTS) FDadosRescisao->FOnSaldoFGTS(saldo);
    FValBaseAnt = base;
    return true;
}

// A change from 1000.00 to 1200.00 records both values; an inclusion records just the new one.
void TfrCalculoMultaFGTS::SetLogEvent(Transaction& t, bool alteracao, Currency novo, Currency anterior) {
    TLogEvent log(this, "KPX_EMP_TRESCISAO", alteracao ? taAlteracao : taInclusao);
    log.SetTipoImpressao(-1);
    log.SetDadosPrincipais("BDCODEMP", FCodEmp);
    log.SetDadosPrincipais("BDCODCOL", FCodCol);
    log.AddAcao("*** Valores para fins rescisórios ***");
    log.AddAcao(std::string("Valor da base para fins rescisórios ") + (alteracao ? "alterado" : "inserido") + " manualmente:");
    log.AddAcao(alteracao ? "DE: R$ " + anterior.ToString(2) + " PARA: R$ " + novo.ToString(2) : "VALOR: " + novo.ToString(2));
    // the entry lands with the change it records
    const SqlCommand c = log.ComandoLogger();
    t.Execute(c.sql, c.params);
}

// Closes without asking when the values were confirmed, no earlier base is known, the typed text
// is not a valid number, or the base is still the one opened.
bool TfrCalculoMultaFGTS::PodeFecharForm() {
    if (Confirmado() || FValBaseAnt.IsZero() || !edBaseResc->ValidaValor() || edBaseResc->GetValor() == FValBaseAnt) return true;
    if (DlgConfSimNao(this, std::string("Foram realizadas alterações nos valores e não foram salvas. ") + "\n\n" +
                                "Deseja realmente sair sem salvar as alterações?") == mrYes)
        return true;
    edBaseResc->SetFocus();
    return false;
}

void TfrCalculoMultaFGTS::FormClose(TCloseAction& action) {
    // the caller's bases keep the balance they had unless the new one was stored
    if (!Confirmado() && FBases) FBases->FSaldoFGTS = FValSaldoRescAnt;
    if (FDono) FDono->SetEnabled(true);
    TfrDadosComplementaresPadrao::FormClose(action);
}

void TfrCalculoMultaFGTS::spOnlineClick(TObject*) {
    Filter filtro;
    filtro.Where("BDCODEMP", FCodEmp).Where("BDCODCOL", FCodCol).Where("BDREF", FReferencia).WhereNull("BDCODCONTTI");
    const SqlCommand c = TContabilizacaoMGR::GetSqlConsultaContabilizacaoSQL(
        Db(), TContabilizacaoSaldoFGTSMgr::kTipoIntegracao, "VW_UNION_CONS_CONTABILIZACAO_FN", "FN", filtro, 0, "BDCODEMPSUC");
    TfrConsultaContabilizacao::pAbreConsultaContabilizacaoSQLComp(*this, c.sql, c.params);
}

}  // namespace pm
