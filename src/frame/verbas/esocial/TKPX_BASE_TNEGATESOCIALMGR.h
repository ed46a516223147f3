#pragma once
#include <memory>

#include "frame/verbas/esocial/TKPX_BASE_TNEGATESOCIAL.h"

namespace pm {

// Manager of the negative counterparts of the pay items: the links of a pay item
// (SelectConfigVerbas), one link added (InsertConfigVerbas), every link of a pay item removed
// (DeleteConfigVerbas) or every link to a pay item (DeleteConfigVerba).
class TKPX_BASE_TNEGATESOCIALMGR : public TKPX_BASE_TNEGATESOCIAL {
public:
    TKPX_BASE_TNEGATESOCIALMGR(DbContext& db, TComponent* owner, bool cad) : TKPX_BASE_TNEGATESOCIAL(db, owner, cad) {}
    static std::unique_ptr<TKPX_BASE_TNEGATESOCIALMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPX_BASE_TNEGATESOCIALMGR>(db, owner, cad);
    }
    // The manager opened on the table's columns and no row, ready to append.
    static std::unique_ptr<TKPX_BASE_TNEGATESOCIALMGR> CreateMgrFirst0(DbContext& db, TComponent* owner, bool cad);

    void DeleteConfigVerba(Transaction& t, int codigoNegativa) const;
};

}  // namespace pm
