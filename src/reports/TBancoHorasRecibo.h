#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Currency.h"

namespace pm {

class DbContext;

// The employees' bank-of-hours balances of a competence as the pay slip prints them: what the
// bank held before the month, the month's credit and debit, and what it holds after, in hours and
// minutes. The entries are read as the company keeps its hours at the competence: 8,30 is 8h30 in
// hours and minutes, 8,50 is 8h30 in decimal hours.
class TBancoHorasRecibo {
public:
    struct Saldo {
        Currency inicial, credito, debito, final;
    };

    // The balances of the companies' employees (every company when empty) in the competence,
    // of those who have an entry in the bank up to it.
    void Carrega(DbContext& db, const std::vector<int>& empresas, int competencia);
    std::optional<Saldo> Busca(int empresa, int colaborador) const;

    // "08:30", "-01:15": hours and minutes as the slip shows them.
    static std::string Hora(Currency horas);
    // "00:00 + 02:30 - 00:00 = 02:30"; an employee without a balance shows zeros.
    static std::string Linha(const std::optional<Saldo>& saldo);
    // Hours and minutes to minutes and back.
    static int64_t Minutos(Currency horas);
    static Currency Horas(int64_t minutos);

private:
    std::map<std::pair<int, int>, Saldo> saldos_;
};

}  // namespace pm
