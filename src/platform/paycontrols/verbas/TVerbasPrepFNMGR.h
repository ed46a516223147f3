#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// The verba entries per allocation history record (KPXF_EMP_TVERBAPREPFN): for a competence,
// the reference and value of a verba that one record of the employee's history (BDORDEM of
// KPXF_EMP_TPREPFN: a cost centre or taker) receives. The normal payroll takes them as that
// record's verbas.
class TVerbasPrepFNMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TVERBAPREPFN";
    // BDCODTIPO of the rows typed on the module's entry screen.
    static constexpr int kTipoLancamentoTela = 1;

    TVerbasPrepFNMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TVerbasPrepFNMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TVerbasPrepFNMGR>(db, owner, cad);
    }

    // The employee's rows of the competence with the history record's entry date and hour, its
    // centre or taker (BDCODTPCC, BDNOMCTA) and the verba's description.
    void getConsultaVerbasReferencia(int empresa, int colaborador, int competencia);
};

}  // namespace pm
