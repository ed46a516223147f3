#pragma once
#include <memory>
#include <string>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the stored complementary payrolls (KPXF_EMP_TFOLHACOMP): per employee and normal
// payroll competence BDREFFN, one per payment date BDREFFC (YYYYMMDD).
class TFolhaComplementarMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TFOLHACOMP";

    TFolhaComplementarMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TFolhaComplementarMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TFolhaComplementarMGR>(db, owner, cad);
    }

    // The complementary payrolls stored over the competence's normal payroll for the companies and
    // employees the filters select, one line each ("Empresa 1, colaborador 5: pagamento em
    // 10/04/2026"); empty when there is none, and the normal payroll may then change.
    std::string TemFolhaComplementar(const Filter& empresas, const Filter& colaboradores, int refFN);
};

}  // namespace pm
