#pragma once
#include <memory>
#include <string>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the patronal union contribution tables (KPXF_TABELAS_TCONTRSIND): a code and its
// description; the bands of each competence are TContrSindFaixasMGR's.
class TContrSindMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_TABELAS_TCONTRSIND";

    TContrSindMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TContrSindMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TContrSindMGR>(db, owner, cad);
    }

    // Every table, by code.
    void getConsultaTabContrSind();
    // The pairs of table and competence that have bands, with the table's description and how
    // many bands the pair has (BDCODCONTRSIND, BDDESCCONTRSIND, BDREFCONTRSIND, BDCOUNT): those of
    // one table, or of every table for code 0; by table, the latest competence first.
    void getConsultaTabContrSindFaixas(int codigo);

    int GetCODCONTRSIND() const { return FN("BDCODCONTRSIND").AsInteger(); }
    std::string GetDESCCONTRSIND() const { return FN("BDDESCCONTRSIND").AsString(); }
};

}  // namespace pm
