#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"

namespace pm {

struct TChaveFichaIRRF;

class Transaction;

// The stored loose payroll's header as the screens read it.
struct TKPXF_EMP_TFOLHAAVULSA {
    int codEmp = 0;
    int codCol = 0;
    int codTca = 0;
    TDateTime_VEK data;
    std::string idDemonstrativo;
    const std::string& GetIDDEMONSTRATIVO() const { return idDemonstrativo; }
};

// Manager of the stored loose payrolls' headers (KPXF_EMP_TFOLHAAVULSA): one per company,
// employee, type and date, with its bases and statutory values. Its verbas are
// TKPXF_EMP_TVERBAFAMGR's.
class TKPXF_EMP_TFOLHAAVULSAMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TFOLHAAVULSA";

    TKPXF_EMP_TFOLHAAVULSAMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPXF_EMP_TFOLHAAVULSAMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPXF_EMP_TFOLHAAVULSAMGR>(db, owner, cad);
    }

    // Positions the loose payroll of the type on the date; false when none is stored.
    bool TemFolhaNaData(int codEmp, int codCol, int codTca, const TDateTime_VEK& data);
    // The header positioned by TemFolhaNaData.
    TKPXF_EMP_TFOLHAAVULSA Registro() const;
    // Deletes the loose payroll with its verbas and its payment in the IR record sheet in the
    // caller's transaction; false when there was none.
    static bool ExcluiCalc(Transaction& transacao, int codEmp, int codCol, int codTca, const TDateTime_VEK& data);
    // The loose payroll's own row of the IR record sheet.
    static TChaveFichaIRRF ChaveFichaIR(int codEmp, int codCol, int codTca, const TDateTime_VEK& data);
    // The accounting entries of the stored loose payroll (VW_UNION_CONS_CONTABILIZACAO_FA):
    // earnings, deductions, then the net pay.
    std::vector<TLancamentoContabil> ConsultaContabilizacao(int codEmp, int codCol, int codTca, const TDateTime_VEK& data) const;

    Currency GetSALBASEFA() const { return Valor("BDSALBASEFA"); }
    Currency GetLIQUIDO() const { return Valor("BDLIQUIDO"); }
    Currency Valor(const char* coluna) const { return FN(coluna).IsNull() ? Currency() : FN(coluna).AsCurrency(); }
};

}  // namespace pm
