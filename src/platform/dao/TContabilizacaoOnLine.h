#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

class DbContext;
class Transaction;

// The suite's online accounting of a record a register screen saves. Before the save, OnLine
// checks that the posting can be made: the company posts the system from a date on
// (TINICIO_CONTABILIZACAO), the formula has a debit and a credit account for the record's cost
// centre in the company's configuration at the competence (TCONF_CONTAS_ONLINE), both are
// accounts of the company's chart (PLANOS_TPLA) and the posting has its date. The posting checked
// is held; Grava writes it into the accounting entries (KQMB_EMPRESAS_TLAN) in the save's
// transaction. Every entry carries the transaction code the posting was created with
// (BDTRANSACAO), by which the record tells its own entries from those the accounting module made.
class TContabilizacaoOnLine {
public:
    // `formula` names the posting in the configuration; `descricao` tells it in the messages.
    TContabilizacaoOnLine(DbContext& db, int transacao, int sistema, std::string formula, std::string descricao);

    struct TDados {
        int empresa = 0;
        int plano = 0;        // the cost-centre plan of the record
        int competencia = 0;  // YYYYMM
        int64_t centro = 0;   // the cost centre (0: none)
        Currency valor;
        TDateTime_VEK data;   // the day of the posting
        std::string complemento;
    };
    struct TLancamento {
        int empresa = 0;
        TDateTime_VEK data;
        int planoContas = 0;
        int planoHistoricos = 0;
        std::string debito;   // the accounts' classifications
        std::string credito;
        int historico = 0;    // 0: none
        Currency valor;
        std::string complemento;
    };

    // True when the record may be saved: its posting is then held (none when the company does
    // not post the system on that day or there is no amount); false with the reason in Erro().
    bool OnLine(const TDados& dados);
    const std::string& Erro() const { return erro_; }
    const std::vector<TLancamento>& Lancamentos() const { return lancamentos_; }
    int Transacao() const { return transacao_; }

    // The day the company's accounting of the system starts; empty when it has none (nothing of
    // that system is posted then).
    static TDateTime_VEK InicioContabilizacao(DbContext& db, int empresa, int sistema);

    // Writes the postings held, each under the company's next entry key, and returns the keys.
    // A key another workstation took meanwhile fails the write (Error), which the save then undoes.
    std::vector<int> Grava(Transaction& t) const;

private:
    bool Recusa(std::string motivo);

    DbContext& db_;
    int transacao_;
    int sistema_;
    std::string formula_;
    std::string descricao_;
    std::string erro_;
    std::vector<TLancamento> lancamentos_;
};

}  // namespace pm
