#pragma once
#include <memory>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the bands of the patronal union contribution tables (KPXF_TABELAS_TCONTRSINDFAIX):
// per table and competence, from each lower bound (BDCLAINISIND) up to its upper bound, the rate
// in percent and the additional amount that the union-contribution guide applies.
class TContrSindFaixasMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_TABELAS_TCONTRSINDFAIX";

    TContrSindFaixasMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TContrSindFaixasMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TContrSindFaixasMGR>(db, owner, cad);
    }

    // The bands of a table in a competence (YYYYMM), by lower bound.
    void SelectFaixasContrSind(int codigo, int yyyymm);
    // The same, for the lower grid of the bands consult.
    void getConsultaTabContrSindFaixasGridAux(int codigo, int yyyymm) { SelectFaixasContrSind(codigo, yyyymm); }

    Currency GetCLAINISIND() const { return FN("BDCLAINISIND").AsCurrency(); }
    Currency GetCLAFIMSIND() const { return FN("BDCLAFIMSIND").AsCurrency(); }
};

}  // namespace pm
