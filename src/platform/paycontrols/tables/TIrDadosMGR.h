#pragma once
#include <memory>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the IR data (KPXF_TABELAS_TIRDADOS): per IR table, one row per competence code
// (BDCODDIR, from the database's sequence) with the competence, the calculation kind it serves
// (the payroll-kind combo's code, 0 = all kinds), the loose-payroll type of the loose-payroll
// kind and the values per dependant, minimum discount and simplified discount.
class TIrDadosMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_TABELAS_TIRDADOS";
    static constexpr const char* kSequence = "GEN_KPXF_TABELAS_TIRDADOS";

    TIrDadosMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TIrDadosMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TIrDadosMGR>(db, owner, cad);
    }

    // The rows of a table (0: of every table) by table, competence and kind, with the
    // description of their loose-payroll type (BDDESCTCA).
    void GetConsultaIrDados(int codIR);
    // The row of a competence code; false when there is none.
    bool Select_CadFaixas(int codIR, int codDIR);
    // The row an individual calculation of `tipoCalculo` at competence `referencia` (YYYYMM) uses:
    // among the rows of the table up to that competence serving that kind or all kinds, the
    // latest competence, the kind's own row before the all-kinds one. For the loose-payroll kind
    // a row of another loose-payroll type does not serve (codTCA 0: rows without a type).
    bool Select_Calculo_Individual(int codIR, int codTCA, int referencia, int tipoCalculo);

    int GetCODIR() const { return FN("BDCODIR").AsInteger(); }
    int GetCODDIR() const { return FN("BDCODDIR").AsInteger(); }
    int GetREFIR() const { return FN("BDREFIR").AsInteger(); }
    int GetTIPOCALCFIR() const { return FN("BDTIPOCALCFIR").AsInteger(); }
    int GetCODTCA() const { return FN("BDCODTCA").AsInteger(); }
    Currency GetVALDEPIR() const { return FN("BDVALDEPIR").AsCurrency(); }
    Currency GetDESCMINIR() const { return FN("BDDESCMINIR").AsCurrency(); }
    Currency GetDESCONTOSIMPLIFICADO() const { return FN("BDDESCONTOSIMPLIFICADO").AsCurrency(); }
};

}  // namespace pm
