#pragma once
#include <memory>
#include <string>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/verbas/CalculoNaCompetencia.h"
#include "platform/paycontrols/verbas/TGravadorFichaIRRF.h"

namespace pm {

class Transaction;

// Manager of the stored complementary payrolls of intermittent calls (KPXF_EMP_TFOLHACOMPINT): per
// employee, call BDCODCONTTI and competence BDREFFN of its intermittent payroll, one per payment
// date BDREFFC (YYYYMMDD). Its verbas are TKPXF_EMP_TVERBAFCINTMGR's.
class TKPXF_EMP_TFOLHACOMPINTMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TFOLHACOMPINT";

    TKPXF_EMP_TFOLHACOMPINTMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPXF_EMP_TFOLHACOMPINTMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TKPXF_EMP_TFOLHACOMPINTMGR>(db, owner, cad);
    }

    // Positions the complement of the call in competence `refFN` paid on `refFC` (YYYYMMDD); false
    // when none is stored.
    bool TemFolha_CalculoIndividual(int codEmp, int codCol, int codContTi, int refFN, int refFC);
    // A complement of an intermittent call of the competence (of the contract; -1 any), for the FGTS sheet.
    bool Search_FichaFGTS(int codEmp, int codCol, int codContTi, int competencia) {
        return ExisteCalculoNaCompetencia(Db(), TCalculoArmazenado::FolhaComplementarInt, codEmp, codCol, competencia, codContTi);
    }
    // The employee's other complements of the competence (of the call `codContTi`; 0: of any call),
    // those not paid on `pagamento`: one line each ("Contrato 2: pagamento em 10/04/2026"); empty
    // when there is none.
    std::string TemFolhaComplementar_Comp(int codEmp, int codCol, int refFN, const TDateTime_VEK& pagamento, int codContTi);
    // The complement's rows of the IR sheet: its month and its 13th salary.
    static TChaveFichaIRRF ChaveFichaIR(int codEmp, int codCol, int refFC, int codContTi, int refFN);
    // Deletes the complement with its verbas and their detail, and its IR sheet rows, in the
    // caller's transaction; false when there was none.
    static bool ExcluiCalc(Transaction& transacao, int codEmp, int codCol, int refFC, int codContTi, int refFN);

    int GetCODTIPOFC() const { return Inteiro("BDCODTIPOFC"); }
    int GetCODACCONV() const { return Inteiro("BDCODACCONV"); }
    TDateTime_VEK GetDATAGRRFFC() const { return FN("BDDATAGRRFFC").IsNull() ? TDateTime_VEK() : FN("BDDATAGRRFFC").AsDate(); }
    std::string GetIDDEMONSTRATIVO() const {
        return FN("BDIDDEMONSTRATIVO").IsNull() ? std::string() : FN("BDIDDEMONSTRATIVO").AsString();
    }
    Currency Valor(const char* coluna) const { return FN(coluna).IsNull() ? Currency() : FN(coluna).AsCurrency(); }
    int Inteiro(const char* coluna) const { return FN(coluna).IsNull() ? 0 : FN(coluna).AsInteger(); }
};

}  // namespace pm
