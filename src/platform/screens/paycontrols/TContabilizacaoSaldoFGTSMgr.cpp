/*
 * Posts one company's payroll of one month to accounting again, inside a single write transaction.
 * Executa opens it, Processo finds the on-line plan, and ExecutaRecontabiliza runs each payroll
 * DAO against one shared contabilizacao_, whose pending postings ExecutaScript writes in blocks.
 * Failures caught along the way go to Inconsistencias, which also steers the run: once it holds an
 * error, no further posting is executed and the transaction is rolled back. ordem_ is above zero
 * only when the run's own record was written.
 */
#include "platform/screens/paycontrols/TContabilizacaoSaldoFGTSMgr.h"

#include <cstdio>
#include <exception>
#include <filesystem>

#include "platform/core/Error.h"
#include "platform/core/IListaProblemas.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TCONF_CONTAS_ONLINEMGR.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/model/TBasesResc.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"
#include "platform/paycontrols/verbas/TFolhaNormalMGR.h"
#include "platform/paycontrols/verbas/TFolhaTomadorMGR.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHAINTMGR.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHATOMINTMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/ProjetoDebug.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {
namespace {

// The payroll routines posted again (kinds of TTipoProcRecontabiliza) and their names, index by index.
constexpr int C_RECURSOS_FOLHA[] = {7, 54};
// InicioProcesso reads this array with the index of C_RECURSOS_FOLHA, so code 7 pairs with "Folha
// normal" and 54 with the other. A code added there without a name here would read past the end.
constexpr const char* kNomesRecursos[] = {"Folha normal", "Folha normal intermitente"};
// SalvaRecontabilizacao records only names starting with "PT" and cuts them after the first dot,
// so "PT.Folha normal" is stored as "Folha normal". The log keeps the prefix.
constexpr const char* kPrefixoRotina = "PT.";

// Hands the problems of the data layer to the run's list, under the run's group.
class TProblemasDaExecucao : public IListaProblemas {
public:
    explicit TProblemasDaExecucao(std::function<void(std::string)> erro) : erro_(std::move(erro)) {}
    void Problema(std::string texto) override { erro_(std::move(texto)); }

private:
    std::function<void(std::string)> erro_;
};

// A missing owner and an owner without a reachable host both give null. Callers then go on with
// user code 0 and without the debug dump, so the run does not depend on a host.
const THostContext* HostDe(const TComponent* owner) {
    if (owner == nullptr) return nullptr;
    try {
        return &HostOf(*owner);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::string DataUsuario(const TDateTime_VEK& d) { return d.IsEmpty() ? std::string("Vazio") : d.GetParseToStr(4); }

}  // namespace

TContabilizacaoSaldoFGTSMgr::TContabilizacaoSaldoFGTSMgr(DbContext& db, TComponent* owner) : TSQLMGR(db, owner) {}

TContabilizacaoSaldoFGTSMgr::~TContabilizacaoSaldoFGTSMgr() = default;

// True means that no block was found: the result of the lookup is negated.
bool TContabilizacaoSaldoFGTSMgr::ValidaBloqEnc(DbContext& db, int empresa, int referencia, TComponent* owner) {
    const THostContext* host = HostDe(owner);
    return !TemBloqueioContabil_E_Lancamentos(db, empresa, referencia, kRecurso, host ? host->Usuario().codigo : 0);
}

SqlCommand TContabilizacaoSaldoFGTSMgr::GetSelectCalcMesResc(int empresa, int colaborador, int referencia) {
    return TBasesResc::SelectCalcMesResc(empresa, colaborador, referencia);
}

int TContabilizacaoSaldoFGTSMgr::Empresa() const {
    if (FEdit == nullptr) throw Error("recontabilização sem o campo da empresa");
    return FEdit->ValorInteger();
}

// Takes the name valid at the reference: the latest row not after it, or else the earliest later
// one. With rows 202401, 202402 and 202405, reference 202403 picks 202402, because the first sort
// key puts earlier rows ahead and the negated second key puts the newest of them first. No row or
// a null name gives an empty string.
std::string TContabilizacaoSaldoFGTSMgr::NomeEmpresa(DbContext& db, int empresa, int referencia) {
    Transaction t(db.Connection(), DbContext::ReadOptions());
    const DbRows r = t.Query("select first 1 BDNOMEMP from TEMPRESAS_REF where BDCODEMP = ? order by iif(BDREFEMP <= ?, 0, 1), "
                             "iif(BDREFEMP <= ?, -BDREFEMP, BDREFEMP)",
                             {empresa, referencia, referencia});
    t.Commit();
    return r.rows.empty() || r.rows.front()[0].IsNull() ? std::string() : r.rows.front()[0].AsString();
}

// The group stays in force for every later Erro until it is replaced, so code that narrows it has
// to put the previous one back.
void TContabilizacaoSaldoFGTSMgr::Categoria(std::string grupo) { categoria_ = std::move(grupo); }

// Adding an error does more than report: ExecutaScript stops executing statements and
// ExecutaRecontabiliza skips the run's record, which leads to a rollback.
void TContabilizacaoSaldoFGTSMgr::Erro(std::string texto) {
    TItemInconsistencia item;
    item.tipo = TTipoInconsistencia::Erro;
    item.texto = std::move(texto);
    item.grupo = categoria_;
    Inconsistencias->Add(std::move(item));
}

// Owns the transaction from start to end. FimProcesso comes after the commit or rollback, so its
// message reflects the real outcome and no dialog waits while the postings are still uncommitted.
void TContabilizacaoSaldoFGTSMgr::Executa() {
    std::optional<Transaction> t;
    t.emplace(Db().Connection(), Db().WriteOptions());
    if (ExecutaNaTransacao(*t)) {
        try {
            t->Commit();
        } catch (const std::exception& e) {
            // A failed commit becomes an error of the run, and ordem_ returns to 0 because the
            // record it numbered was not kept.
            Erro(std::string("Não foi possivel salvar os dados! Erro: ") + e.what());
            ordem_ = 0;
        }
    } else {
        t->Rollback();
    }
    FimProcesso();
}

// Neither commits nor rolls back: the result tells the owner of t whether to keep the work. An
// exception closes the progress window and goes on to the caller, so FimProcesso is not reached
// from Executa in that case.
bool TContabilizacaoSaldoFGTSMgr::ExecutaNaTransacao(Transaction& t) {
    if (Inconsistencias == nullptr) throw Error("recontabilização sem lista de inconsistências");
    ordem_ = 0;
    InicioProcesso();
    try {
        return Processo(t);
    } catch (...) {
        if (FStatus) FStatus->Finaliza();
        throw;
    }
}

// Clears what an earlier run left, since names would otherwise be listed twice. The progress
// window is created once and reused; without an owner it stays null, which is why each use of
// FStatus is tested.
void TContabilizacaoSaldoFGTSMgr::InicioProcesso() {
    FNomesProcRecontabiliza.clear();
    FTiposProcRecontabiliza.clear();
    log_ = std::make_unique<TLogEvent>(Owner(), std::string(), taProcesso);
    log_->SetTipoImpressao(-1);
    if (FStatus == nullptr && Owner() != nullptr) {
        FStatus = Create<TfrStatusProcesso>(Owner(), 2);
        FStatus->SetCaption("Recontabilização");
        FStatus->SetPodeCancelar(true);
    }
    if (FStatus) FStatus->Inicia();
    contabilizacao_ = TContabilizacaoMGR::Criar_Contabilizacao(Db(), kTipoIntegracao);
    for (size_t i = 0; i < std::size(C_RECURSOS_FOLHA); ++i) {
        FTiposProcRecontabiliza.insert(C_RECURSOS_FOLHA[i]);
        FNomesProcRecontabiliza.push_back(std::string(kPrefixoRotina) + kNomesRecursos[i]);
    }
}

// Two different meanings of success meet here. Without an on-line plan (0) the run only warns and
// succeeds if there are no errors, having written nothing; with a plan it succeeds only if ordem_
// was set.
bool TContabilizacaoSaldoFGTSMgr::Processo(Transaction& t) {
    const int empresa = Empresa();
    Categoria("Empresa: " + std::to_string(empresa) + " - " + NomeEmpresa(Db(), empresa, FReferencia));
    const TReferencia_VEK mes(FReferencia);
    const int plano = TCONF_CONTAS_ONLINEMGR::PlanoOnLine(Db(), empresa, FReferencia);
    if (plano == 0) {
        TItemInconsistencia item;
        item.tipo = TTipoInconsistencia::Atencao;
        item.texto = "A empresa não possui plano de contabilização on-line na competência " + mes.GetParseToStr(6) +
                     ": a folha não foi recontabilizada.";
        item.grupo = categoria_;
        Inconsistencias->Add(std::move(item));
        return !Inconsistencias->TemErros();
    }
    ExecutaRecontabiliza(t, plano, empresa, mes.GetPriDiaToDate(), mes.GetUltDiaToDate());
    return ordem_ > 0;
}

// Prepares the configuration and the DAOs, runs them one by one, then writes the run's record and
// log. Cancelling is turned into an error, so postings already executed in t are undone with the
// rest.
void TContabilizacaoSaldoFGTSMgr::ExecutaRecontabiliza(Transaction& t, int plano, int empresa, const TDateTime_VEK& inicio,
                                                      const TDateTime_VEK& fim) {
    if (FStatus) {
        FStatus->SetTexto(0, "Buscando configuração...");
        FStatus->SetMaximo(0, 100);
        FStatus->SetPosicao(0, 20);
    }
    configuracao_ = TCONF_CONTAS_ONLINEMGR::CreateMGR(Db(), Owner(), false, false);
    configuracao_->SelectPlanoConfig(empresa, plano, kSistema, FReferencia);

    FListaDaoRH.clear();
    const auto adiciona = [this](std::string classe, auto dao) {
        // Read before the move below empties dao. It points to the same object, seen through the
        // interface the loop uses, while the map entry keeps the ownership.
        TDAORecontabilizavel* r = dao.get();
        // The key is the map's size before the insertion, so with both routines the four DAOs get
        // "0" to "3".
        FListaDaoRH[std::to_string(FListaDaoRH.size())] = TDaoRH{std::move(classe), std::move(dao), r};
    };
    if (FTiposProcRecontabiliza.count(C_RECURSOS_FOLHA[0])) {
        adiciona("TFolhaNormalMGR", TFolhaNormalMGR::CreateMgr(Db(), Owner(), false));
        adiciona("TFolhaTomadorMGR", TFolhaTomadorMGR::CreateMgr(Db(), Owner(), false));
    }
    if (FTiposProcRecontabiliza.count(C_RECURSOS_FOLHA[1])) {
        adiciona("TKPXF_EMP_TFOLHAINTMGR", TKPXF_EMP_TFOLHAINTMGR::CreateMgr(Db(), Owner(), false));
        adiciona("TKPXF_EMP_TFOLHATOMINTMGR", TKPXF_EMP_TFOLHATOMINTMGR::CreateMgr(Db(), Owner(), false));
    }

    // the accounting's triggers see a re-posting for as long as this transaction lasts
    t.Execute("execute procedure SP_SETA_RECONTABILIZA(?)", {std::string("TRUE")});

    if (!Inconsistencias->TemErros()) {
        for (auto& [posicao, item] : FListaDaoRH) {
            if (FStatus && FStatus->Cancelado()) break;
            contabilizacao_->FTipoFol.clear();
            if (FStatus) FStatus->SetTexto(0, "Recontabilizando...");
            contabilizacao_->SetTipoIntegracaoOnLine(kTipoIntegracao);
            // contabilizacao_ is shared, so the table name is set anew for each DAO and cleared
            // after the loop.
            contabilizacao_->FTipoFol = item.recontabiliza->NomeTabelaFisica();
            item.recontabiliza->SetColaboradorRecontabiliza(FCodCol);
            item.recontabiliza->SetTransacaoRecontabiliza(&t);
            ExecutaProcessoDao(t, item, plano, empresa, inicio, fim);
            if (FStatus) FStatus->Incrementa(0, 5);
        }
        contabilizacao_->FTipoFol.clear();
    }
    const bool cancelado = FStatus && FStatus->Cancelado();
    if (cancelado) Erro("Processo cancelado pelo usuário: nada foi recontabilizado.");
    // The record is written only after every DAO ran without an error or cancellation, so a
    // recorded run is a complete one.
    if (!cancelado && !Inconsistencias->TemErros()) {
        if (FStatus) {
            FStatus->SetTexto(0, "Finalizando...");
            FStatus->SetPosicao(0, 95);
        }
        SalvaRecontabilizacao(t, empresa, inicio, fim);
        if (!Inconsistencias->TemErros()) GravaLog(t, "Finalizado com sucesso", empresa, inicio, fim);
        else ordem_ = 0;
    }
}

// Lends the shared contabilizacao_, the transaction and the callbacks to one DAO for the length of
// its run, then takes the callbacks back. The group is extended with the DAO's description
// meanwhile, so its errors can be told from those of the others.
void TContabilizacaoSaldoFGTSMgr::ExecutaProcessoDao(Transaction& t, TDaoRH& item, int plano, int empresa,
                                                    const TDateTime_VEK& inicio, const TDateTime_VEK& fim) {
    TDAORecontabilizavel& dao = *item.recontabiliza;
    const std::string grupo = categoria_;
    Categoria(grupo + " / " + dao.GetDescricaoClasseRecontabiliza());
    // Lets the DAO offer its pending postings for writing while it is still producing them; the
    // call does nothing until a block is full.
    dao.FonExecuteContabilizacaoManual = [this, &t] { ExecutaScript(t, false, {}); };
    dao.SetContabilizacaoAux(contabilizacao_.get());
    dao.SetStatusRecontabilizacao([this] {
        if (FStatus) FStatus->Update();
    });
    // An empty delete script counts as an error: posting again without removing the earlier
    // entries would duplicate them.
    const std::vector<SqlCommand> exclusao = dao.GetScriptDeleteIntermediarios(plano, empresa, inicio, fim);
    if (exclusao.empty())
        Erro("Classe " + item.classe + " não foi implementado script de exclusão para recontabilização!");
    const int antes = Inconsistencias->Count(TTipoInconsistencia::Erro);
    TProblemasDaExecucao problemas([this](std::string texto) { Erro(std::move(texto)); });
    dao.ReContabiliza(plano, empresa, inicio, fim, *configuracao_, problemas);
    // Errors may only grow during the call. Going from 2 to 0 means the list was cleared, which
    // would let a failed run be committed, so an error is put back.
    if (Inconsistencias->Count(TTipoInconsistencia::Erro) < antes)
        Erro(std::string("Foi eliminado(não pode haver Inconsistencia.Clear no  ExecutaContabilizacao) as inconsistencias durante a recontabilização") +
             " " + dao.GetDescricaoClasseRecontabiliza());
    ExecutaScript(t, true, exclusao);
    // The DAO stays in FListaDaoRH after this method, while the callback holds a reference to t;
    // emptying it prevents a later call on a finished transaction.
    dao.FonExecuteContabilizacaoManual = nullptr;
    contabilizacao_->FDeveExistirContabilizacao = nullptr;
    contabilizacao_->FDeveExistirContabilizacaoLote = nullptr;
    dao.CarregaEstruturaTabela();
    Categoria(grupo);
}

// Writes the pending postings as one block. With fim false it returns until either pending list
// reaches kLimitePendentes, which bounds memory; with fim true it writes whatever is left, the
// given script ahead of the inserts.
void TContabilizacaoSaldoFGTSMgr::ExecutaScript(Transaction& t, bool fim, const std::vector<SqlCommand>& script) {
    if (!fim && contabilizacao_->FLancamentosPendentes.size() < kLimitePendentes &&
        contabilizacao_->FLotesPendentes.size() < kLimitePendentes)
        return;
    std::vector<SqlCommand> comandos = script;
    std::vector<SqlCommand> insercoes = contabilizacao_->GetListaInsertContabilizacao(&t);
    comandos.insert(comandos.end(), std::make_move_iterator(insercoes.begin()), std::make_move_iterator(insercoes.end()));
    // Dumped before the error check, so a block that is refused or fails can be inspected too.
    DumpDepuracao(comandos);
    if (!Inconsistencias->TemErros()) {
        try {
            for (const SqlCommand& c : comandos) t.Execute(c.sql, c.params);
        } catch (const std::exception& e) {
            Erro(std::string("Não foi possivel salvar os dados! Erro: ") + e.what());
        }
    }
    // written or refused, the block leaves memory: the next block starts empty
    contabilizacao_->ClearContabilizacaoLote();
    contabilizacao_->ClearContabilizacao();
}

// Records the run and one row for each routine in the same transaction as the postings, so they
// are kept or dropped together.
void TContabilizacaoSaldoFGTSMgr::SalvaRecontabilizacao(Transaction& t, int empresa, const TDateTime_VEK& inicio,
                                                       const TDateTime_VEK& fim) {
    const THostContext* host = HostDe(Owner());
    try {
        const int ordem = GetChave_KQMB_EMP_TRECONTABILIZACAO(t);
        t.Execute("INSERT INTO KQMB_EMP_TRECONTABILIZACAO (BDCODEMP, BDORDEM, BDDATAINI, BDDATAFIN, BDATAPROC, BDHORAPROC, "
                  "BDCOUSUPROC, BDCODRESPROC) VALUES (?, ?, ?, ?, current_date, current_time, ?, ?)",
                  {empresa, ordem, inicio, fim, host ? host->Usuario().codigo : 0,
                   DbValue()});
        if (!FListaDaoRH.empty())
            for (const std::string& nome : FNomesProcRecontabiliza)
                if (nome.rfind("PT", 0) == 0)
                    t.Execute("INSERT INTO KQMB_EMP_TRECONTABILIZACAO_PROC (BDCODEMP, BDORDEM, BDNOME, BDCODSIS) VALUES (?, ?, ?, ?)",
                              {empresa, ordem, nome.substr(nome.find('.') + 1), kSistema});
        // Set only after all the inserts passed; a failure above leaves it at 0, and Processo then
        // reports failure.
        ordem_ = ordem;
    } catch (const std::exception& e) {
        Erro(std::string("Não foi possivel salvar os dados de recontabilização! Erro: ") + e.what());
    }
}

// A Firebird generator is not undone by a rollback, so failed runs leave gaps in the numbering.
int TContabilizacaoSaldoFGTSMgr::GetChave_KQMB_EMP_TRECONTABILIZACAO(Transaction& t) {
    // the generator takes the application server's place: a number is never given twice
    return t.Query("select gen_id(GEN_KQMB_EMP_TRECONTABILIZACAO, 1) from RDB$DATABASE").rows.front()[0].AsInt32();
}

// The log entry is executed in t instead of being saved apart, so a run that is rolled back leaves
// no "Finalizado com sucesso" behind.
void TContabilizacaoSaldoFGTSMgr::GravaLog(Transaction& t, const std::string& status, int empresa, const TDateTime_VEK& inicio,
                                          const TDateTime_VEK& fim) {
    std::vector<std::string> texto = {"Processo de recontabilização (" + status + ")", "Data inicial: " + DataUsuario(inicio),
                                      "Data final: " + DataUsuario(fim), "Rotinas sendo recontabilizadas: "};
    for (const std::string& nome : FNomesProcRecontabiliza) texto.push_back(nome);
    log_->InicializaVariaveis(false);
    log_->SetTipoAcao(taProcesso);
    log_->SetDadosPrincipais("BDCODEMP", empresa);
    log_->AddAcao(texto);
    const SqlCommand c = log_->ComandoLogger();
    t.Execute(c.sql, c.params);
    log_->ClearAcao();
}

// Errors take precedence over warnings. A run with warnings alone shows the list without the
// success message, as when the company has no plan.
void TContabilizacaoSaldoFGTSMgr::FimProcesso() {
    if (FStatus) {
        FStatus->SetPosicao(0, 100);
        FStatus->Finaliza();
    }
    // any error leaves the run incomplete: nothing it wrote was kept
    if (Inconsistencias->TemErros()) {
        DlgInfOk(Owner(), "Processo executado incompletamente. Verifique as inconsistências.");
        Inconsistencias->Execute();
    } else if (Inconsistencias->Count(TTipoInconsistencia::Atencao) == 0) {
        DlgInfOk(Owner(), "Recontabilização finalizada com sucesso!");
    } else {
        Inconsistencias->Execute();
    }
}

// Writes one numbered file for each block, one statement to a line with its bound values after "
// -- ". Without a host or outside debug mode it does nothing.
void TContabilizacaoSaldoFGTSMgr::DumpDepuracao(const std::vector<SqlCommand>& script) {
    const THostContext* host = HostDe(Owner());
    if (host == nullptr || !IsProjectDebug(*host)) return;
    // the statements carry the payroll's data: a folder only the user reads, and no dump replaces another
    namespace fs = std::filesystem;
    const fs::path pasta = PastaProjetoDebug(*host) / "recontabilizacao";
    fs::create_directories(pasta);
    fs::permissions(pasta, fs::perms::owner_all, fs::perm_options::replace);
    for (int n = 0; n < 100000; ++n) {
        char nome[16];
        std::snprintf(nome, sizeof nome, "%05d.sql", n);
        const fs::path arquivo = pasta / nome;
        // Mode "wx" fails when the file exists, so the loop moves on to the next number: with
        // 00000.sql present, 00001.sql is tried.
        std::FILE* f = std::fopen(arquivo.c_str(), "wx");
        if (f == nullptr) continue;
        // Restricted while the file is still empty, before any payroll value is written to it.
        fs::permissions(arquivo, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
        for (const SqlCommand& c : script) {
            std::string linha = c.sql + ";";
            if (!c.params.empty()) {
                linha += " -- ";
                for (size_t i = 0; i < c.params.size(); ++i) linha += (i ? ", " : "") + (c.params[i].IsNull() ? std::string("null") : c.params[i].AsString());
            }
            linha += "\n";
            std::fwrite(linha.data(), 1, linha.size(), f);
        }
        std::fclose(f);
        return;
    }
    throw Error("não há nome livre para o arquivo de depuração da recontabilização em " + pasta.string());
}

}  // namespace pm
