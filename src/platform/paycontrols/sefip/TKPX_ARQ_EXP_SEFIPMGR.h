#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// The stored SEFIP exports (KPX_ARQ_EXP_SEFIP), one header per file key.
class TKPX_ARQ_EXP_SEFIPMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_ARQ_EXP_SEFIP";

    TKPX_ARQ_EXP_SEFIPMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}

    // The headers of the files holding lines of the company (every stored file for 0), the latest
    // competence and export first.
    void SelectConsultaArquivos(int empresa);
};

}  // namespace pm
