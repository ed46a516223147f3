/*
 * Turns a record's amount into at most one checked accounting entry, held in memory until the
 * record itself is saved. OnLine must run first: it makes its checks in short read transactions of
 * its own and leaves either one entry, none because nothing is to be posted, or a refusal with its
 * message. Grava then writes what is held in the caller's transaction and checks nothing again, so
 * the record and its entry are committed or undone together.
 */
#include "platform/dao/TContabilizacaoOnLine.h"

#include <optional>
#include <tuple>

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/dao/TCONF_CONTAS_ONLINEMGR.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/Transaction.h"

namespace pm {

TContabilizacaoOnLine::TContabilizacaoOnLine(DbContext& db, int transacao, int sistema, std::string formula,
                                             std::string descricao)
    : db_(db), transacao_(transacao), sistema_(sistema), formula_(std::move(formula)), descricao_(std::move(descricao)) {}

// No row and a null date both mean that the system is not posted for this company, which OnLine
// reads as leave to save without an entry.
TDateTime_VEK TContabilizacaoOnLine::InicioContabilizacao(DbContext& db, int empresa, int sistema) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows linhas =
        leitura.Query("select BDDATA from TINICIO_CONTABILIZACAO where BDCODEMP = ? and BDCODSIS = ?", {empresa, sistema});
    leitura.Commit();
    if (linhas.rows.empty() || linhas.rows.front()[0].IsNull()) return {};
    return linhas.rows.front()[0].AsDate();
}

// Every refusal ends here, so a false result goes with a message and an empty list, and Grava has
// nothing to write after it.
bool TContabilizacaoOnLine::Recusa(std::string motivo) {
    erro_ = "Contabilização on-line: " + std::move(motivo);
    lancamentos_.clear();
    return false;
}

// Starts by forgetting the last call's message and entry, so the object can be used for one record
// after another. True does not tell whether an entry is held; Lancamentos does.
bool TContabilizacaoOnLine::OnLine(const TDados& dados) {
    erro_.clear();
    lancamentos_.clear();
    // A zero amount passes before anything is read, even without a date or configured accounts.
    if (dados.valor.IsZero()) return true;
    const TDateTime_VEK inicio = InicioContabilizacao(db_, dados.empresa, sistema_);
    if (inicio.IsEmpty()) return true;  // the company does not post this system
    // The date is asked for after the start is known, so that a company that does not post this
    // system can save a record without one.
    if (dados.data.IsEmpty())
        return Recusa("informe a data de emissão, dia em que a " + descricao_ + " é lançada na contabilidade!");
    // The start day itself is posted: with a start on the 1st, a record of the day before passes
    // with no entry and one of the 1st goes on to the checks.
    if (dados.data < inicio) return true;

    const std::string empresa = std::to_string(dados.empresa);
    const std::string competencia = TReferencia_VEK(dados.competencia).GetParseToStr(FmtMonthYear);
    std::string ctalon;
    // An unknown centre or a null code leaves the text empty, and then just the configuration
    // lines without a code can match.
    if (dados.centro > 0) {
        Transaction leitura(db_.Connection(), DbContext::ReadOptions());
        const DbRows centro = leitura.Query("select BDCTALON from CENTROS_TPCC where BDCODCENTRO = ? and BDCODTPCC = ?",
                                            {dados.plano, dados.centro});
        leitura.Commit();
        if (!centro.rows.empty() && !centro.rows.front()[0].IsNull()) ctalon = Trim(centro.rows.front()[0].AsString());
    }
    TCONF_CONTAS_ONLINEMGR configuracao(db_, nullptr);
    configuracao.SelectPlanoConfigEmp(dados.empresa, sistema_, dados.competencia, false, 0, 0, false);
    // The record's cost-centre plan is what is matched against the line's centre; the cost centre
    // itself counts through its accounting code alone.
    const TCONF_CONTAS_ONLINEMGR::TContas contas =
        configuracao.getConfiguracao(formula_, dados.data, 0, "", dados.plano, ctalon, false);
    const std::string configurada = " configurada para a " + descricao_ + " (" + formula_ + ") da empresa " + empresa +
                                    " em " + competencia + "!";
    // Both sides are tested together first, or a formula with no accounts at all would be reported
    // as lacking its debit account only. Code 0 stands both for a null column and for no matching
    // line.
    if (contas.debito <= 0 && contas.credito <= 0) return Recusa("não há conta de débito nem de crédito" + configurada);
    if (contas.debito <= 0) return Recusa("não há conta de débito" + configurada);
    if (contas.credito <= 0) return Recusa("não há conta de crédito" + configurada);
    if (contas.debito == contas.credito)
        return Recusa("a conta de débito e a de crédito da " + descricao_ + " são a mesma (" + std::to_string(contas.debito) +
                      ")!");
    const auto debito = TCONF_CONTAS_ONLINEMGR::ContaDoPlano(db_, dados.empresa, contas.debito, dados.competencia);
    const auto credito = TCONF_CONTAS_ONLINEMGR::ContaDoPlano(db_, dados.empresa, contas.credito, dados.competencia);
    // The tuples hold pointers to the two results, so nothing is copied. The debit side comes
    // first, and when both accounts are missing the message names that one.
    for (const auto& [conta, lado, codigo] : {std::tuple(&debito, "débito", contas.debito), std::tuple(&credito, "crédito", contas.credito)})
        if (!conta->has_value())
            return Recusa("a conta de " + std::string(lado) + " " + std::to_string(codigo) + " da " + descricao_ +
                          " não existe no plano de contas da empresa " + empresa + "!");
    // A chart or history plan the company lacks stays 0 here and is written as null by Grava.
    const TCONF_CONTAS_ONLINEMGR::TPlanosEmpresa planos = TCONF_CONTAS_ONLINEMGR::PlanosDaEmpresa(db_, dados.empresa, dados.competencia);
    lancamentos_.push_back({dados.empresa, dados.data, planos.contas, planos.historicos, debito->classificacao,
                            credito->classificacao, contas.historico, dados.valor, dados.complemento});
    return true;
}

// The caller's transaction is neither committed nor rolled back here. The keys are in the order of
// the entries held, and the list is empty when none is held.
std::vector<int> TContabilizacaoOnLine::Grava(Transaction& t) const {
    std::vector<int> chaves;
    for (const TLancamento& l : lancamentos_) {
        // Numbering runs per company, from 1 when it has no entries yet. Each key is read after
        // the previous insert in the same transaction, so after 41 two entries would get 42 and
        // 43.
        const int chave =
            t.Query("select coalesce(max(BDCHAVE), 0) + 1 from KQMB_EMPRESAS_TLAN where BDCODEMP = ?", {l.empresa}).rows[0][0].AsInt32();
        try {
            t.Execute("insert into KQMB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDDATA, BDCODPLAPADRAO, BDCODHIST, BDDEBITO, BDCREDITO, "
                      "BDCODTPHI, BDVALOR, BDCOMPL, BDTRANSACAO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {l.empresa, chave, l.data, l.planoContas > 0 ? DbValue(l.planoContas) : DbValue(),
                       l.planoHistoricos > 0 ? DbValue(l.planoHistoricos) : DbValue(), l.debito, l.credito,
                       l.historico > 0 ? DbValue(l.historico) : DbValue(), l.valor, l.complemento, transacao_});
        } catch (const EDatabaseError& erro) {
            // Two stations can read the same highest key before either commits, and the later
            // insert then meets a duplicate. That case gets a message telling the user to save
            // again; other database errors go on unchanged.
            if (!erro.IsDuplicateKey()) throw;
            throw Error("outra estação lançou na contabilidade da empresa " + std::to_string(l.empresa) +
                        " ao mesmo tempo; grave novamente");
        }
        chaves.push_back(chave);
    }
    return chaves;
}

}  // namespace pm
