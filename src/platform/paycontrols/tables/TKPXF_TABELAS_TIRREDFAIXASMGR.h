#pragma once
#include <memory>

#include "platform/core/Currency.h"
#include "platform/db/DbValue.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the bands of an IR reduction (KPXF_TABELAS_TIRREDFAIXAS): up to each income limit,
// the reduction amount and the index (six decimals) of the income that lowers it.
class TKPXF_TABELAS_TIRREDFAIXASMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_TABELAS_TIRREDFAIXAS";

    TKPXF_TABELAS_TIRREDFAIXASMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPXF_TABELAS_TIRREDFAIXASMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPXF_TABELAS_TIRREDFAIXASMGR>(db, owner, cad);
    }

    // The bands of a reduction, by order.
    void SelectFaixasIr(int codIR, int codIRRED);
    // The bands of the reductions of a table (codIR 0: of every table), of one reduction when
    // codIRRED is above 0, with the reduction's competence (BDREFIR).
    void SelectConsultaFaixasIR(int codIR, int codIRRED);

    int GetCODFAIXA() const { return FN("BDCODFAIXA").AsInteger(); }
    Currency GetVALORATE() const { return FN("BDVALORATE").AsCurrency(); }
    Currency GetLIMITEDED() const { return FN("BDLIMITEDED").AsCurrency(); }
    DbDecimal GetINDICE() const { return FN("BDINDICE").Value().AsDecimal(); }
};

}  // namespace pm
