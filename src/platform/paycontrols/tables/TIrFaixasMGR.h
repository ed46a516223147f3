#pragma once
#include <memory>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

class Filter;

// Manager of the IR bands (KPXF_TABELAS_TIRFAIXAS): the progressive bands of a competence code,
// each from its lower limit, with its rate and the amount to deduct. A band takes the
// competence and kind of its competence row from the database.
class TIrFaixasMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_TABELAS_TIRFAIXAS";

    TIrFaixasMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TIrFaixasMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TIrFaixasMGR>(db, owner, cad);
    }

    // The bands of a competence code, by order.
    void SelectFaixasIR(int codIR, int codDIR);
    // The same for a consult.
    void GetConsultaFaixasIR(int codIR, int codDIR);
    // The bands that pass a consult's filter (its opener's master edits), by table, code, order.
    void GetConsultaFaixasIR(const Filter& filtro);

    int GetORDEMIR() const { return FN("BDORDEMIR").AsInteger(); }
    Currency GetFAIXAIR() const { return FN("BDFAIXAIR").AsCurrency(); }
    Currency GetALIQIR() const { return FN("BDALIQIR").AsCurrency(); }
    Currency GetPARCDEDIR() const { return FN("BDPARCDEDIR").AsCurrency(); }
};

}  // namespace pm
