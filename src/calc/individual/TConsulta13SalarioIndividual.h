#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

class DbContext;

// What the 13th salary's screens (the advance, the 13th, its complement) read of one employee's
// 13th before they let a person into the grid: the year's stored 13th and the month it was paid,
// the one the company he was transferred from paid, the year's advances, the advance the RAIS
// sheet holds and whether the complement was paid in December's payroll. Each read runs in its
// own read transaction.
class TConsulta13SalarioIndividual {
public:
    // A stored 13th: the month of its payment date, or its competence when it has none.
    struct TDecimoTerceiro {
        int mesPagamento = 0;
        std::string idDemonstrativo;
    };
    // A stored advance of the year.
    struct TAdiantamento {
        int referencia = 0;
        bool calculadoNasFerias = false;
        std::string idDemonstrativo;
    };

    TConsulta13SalarioIndividual(DbContext& db, int empresa, int colaborador) : db_(db), empresa_(empresa), colaborador_(colaborador) {}

    // The 13th stored under the year's key (YYYY12).
    std::optional<TDecimoTerceiro> Gravado(int chave13) const;
    // The month the company the employee was transferred from by `ultimoDia` paid the 13th of the
    // key: the latest transfer's (0: none).
    int MesPagamentoNaOrigem(int chave13, const TDateTime_VEK& ultimoDia) const;
    std::vector<TAdiantamento> AdiantamentosDoAno(int ano) const;
    // The first month of the year whose RAIS sheet holds a 13th advance, with its value.
    std::optional<std::pair<int, Currency>> AdiantamentoNaRais(int ano) const;
    // The complement of the key was paid in December's normal payroll.
    bool ComplementoPagoNaFolha(int chave13) const;

private:
    DbContext& db_;
    int empresa_;
    int colaborador_;
};

}  // namespace pm
