#pragma once
#include <memory>
#include <string>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// The installation's folder of the per-employee mirror PDFs (KPXF_BASE_DIR_REL): one row, code 1.
class TKPXF_BASE_DIR_RELMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_BASE_DIR_REL";
    static constexpr int kCodigo = 1;

    TKPXF_BASE_DIR_RELMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPXF_BASE_DIR_RELMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPXF_BASE_DIR_RELMGR>(db, owner, cad);
    }

    // The row of the installation, or none.
    void pSelectDiretorioEspelhoResumo();
    // The folder stored, trimmed; empty without a row.
    std::string GetDIRETORIO() const;
};

}  // namespace pm
