#pragma once
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/db/DbValue.h"

namespace pm {

class DbContext;
class Transaction;

// The contributor's FGTS/GPS data in force in a competence (KPXF_BASE_TTERC_FGTSGPS).
struct TTerc_FgtsGps {
    int categoria = 0;
    Currency GetPERTRANSPINSSTER;  // share of a freight that is the INSS remuneration
    Currency GetPERTRANSPIRTER;    // share of a freight that is taxable
};

class TTerc_FgtsGpsMGR {
public:
    explicit TTerc_FgtsGpsMGR(DbContext& db) : db_(db) {}
    // The row of the latest competence up to `competencia`; zeros when none.
    TTerc_FgtsGps Select_Calc(int terceiro, int competencia) const;
    // Every row of the contributors of the codes `onde` selects (a select of BDCODTER), in
    // `leitura`: by contributor, by competence.
    using Historico = std::vector<std::pair<int, TTerc_FgtsGps>>;
    static std::map<int, Historico> Select_Historicos(Transaction& leitura, std::string_view onde, const DbParams& params);
    // The row of a contributor's history in force in `competencia`: as Select_Calc reads it.
    static TTerc_FgtsGps Vigente(const Historico& historico, int competencia);

private:
    DbContext& db_;
};

}  // namespace pm
