#pragma once
#include <memory>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// The apportionment entries (KPXF_EMP_TRATEIO_VERBAS): the share, in per cent, of one verba of
// one competence of an employee that one record of his allocation history (BDORDEM of
// KPXF_EMP_TPREPFN) receives.
class TRateioVerbasTomMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TRATEIO_VERBAS";

    TRateioVerbasTomMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TRateioVerbasTomMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TRateioVerbasTomMGR>(db, owner, cad);
    }

    // The sum of the percentages stored for the verba in the competence (100 % is 100,0000),
    // leaving out the entry `exceto` (0: none).
    Currency GetPercentualAgrupado(int empresa, int colaborador, int competencia, int verba, int exceto = 0) const;
    // The employee's entries of the competence (every employee of the company for 0, every
    // company for 0) with the employee's name, the verba's description and earning/deduction code
    // and the history record's centre or taker (BDCODTPCC, BDNOMCTA).
    void Select_Consulta(int empresa, int colaborador, int competencia);
};

}  // namespace pm
