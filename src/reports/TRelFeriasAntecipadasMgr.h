#pragma once
#include <optional>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/db/DbRows.h"

namespace pm {

class DbContext;

// The vacations paid and enjoyed before their acquisition period was complete whose period ends
// after a cut date, with what of each was paid in advance of the right acquired by then.
class TRelFeriasAntecipadasMgr {
public:
    explicit TRelFeriasAntecipadasMgr(DbContext& db) : db_(db) {}

    // The stored vacations of the companies and employees (conditions over "FER.BDCODEMP" and
    // "FER.BDCODCOL"), with the computed columns at 0; order 0 by codes, else by names.
    DbRows Seleciona(const SqlCommand& empresas, const SqlCommand& colaboradores, const TDateTime_VEK& corte, int ordem);
    // Fills the computed columns of every row and takes out the vacations with no day in advance.
    // Nothing is written to the database.
    void Preenche(DbRows& linhas, const TDateTime_VEK& corte);

    struct Antecipacao {
        Currency diasDireito, diasAntecipados, liquido, umTerco, baseInss, valorInss;
    };
    // What of a vacation of `gozados` days was paid in advance of the right acquired by the cut
    // date (`direito`; none when no period matched): nothing when no day was. A cut on or before
    // the period's start makes every day and value advanced; otherwise each value is prorated by the
    // days, the net and the one-third rounded, the INSS base and value truncated, to the cent.
    static std::optional<Antecipacao> Calcula(Currency gozados, std::optional<Currency> direito, bool corteAntesDoPeriodo,
                                              Currency liquido, Currency umTerco, Currency baseInss, Currency valorInss);

private:
    Currency UmTerco(int empresa, int colaborador, const DbValue& iniPerAquis, int codigo);

    DbContext& db_;
};

}  // namespace pm
