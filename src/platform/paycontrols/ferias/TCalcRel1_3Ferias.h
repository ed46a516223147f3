#pragma once
#include <string>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/db/DbRows.h"

namespace pm {

class DbContext;

// The check of the one-third vacation bonus under the emergency measures of Lei 14.437/2022,
// which let the third be paid after the vacation, up to the 13th salary's due date (20 December):
// for each vacation begun in the reference month, the third owed on the vacation pay of the days
// enjoyed (and on the sold days) against what the verbas configured for the check (relation 17)
// paid in the vacation and in the normal payrolls from its month to December. The verbas' roles
// are TTipo_1_3_Ferias'. FCDS holds one row per vacation, FCDSDet one per payment found after it.
class TCalcRel1_3Ferias {
public:
    explicit TCalcRel1_3Ferias(DbContext& db) : db_(db) {}

    int FOrdemImpressao = 0;  // 1: by name
    int FRefAtual = 0;        // YYYYMM

    // The vacations of the reference month of the companies and employees kept by the conditions
    // (with their bound codes over "FER.BDCODEMP", "FER.BDCODCOL", "COLVINC.BDCODSINTRAB",
    // "COLCONVINC.BDCODCLA", "VD.BDCODTFUC" and "CC.BDCODTPCC").
    void Select_Calc(int referencia, const SqlCommand& empresas, const SqlCommand& colaboradores, const SqlCommand& sindicatos,
                     const SqlCommand& classes, const SqlCommand& funcoes, const SqlCommand& centros);
    void Calcula1_3Ferias();

    // The third owed on a base, to the cent.
    static Currency UmTerco(Currency base) { return base.Prorated(1, 3, 2, RoundingRule::HalfUp); }

    DbRows FCDS, FCDSDet;

private:
    DbContext& db_;
    DbRows ferias_;
};

}  // namespace pm
