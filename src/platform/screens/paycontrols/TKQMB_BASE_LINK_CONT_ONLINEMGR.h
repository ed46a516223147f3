#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"
#include "platform/db/Filter.h"
#include "platform/ui/TObject.h"

namespace pm {

// Manager of the accounting's online links (KQMB_BASE_LINK_CONT_ONLINE). A screen opened on the
// link's row narrows FWhereAtual to the calculation it shows, so that the accounting screen
// selects again what belongs to it. It travels in the object lists of the screens it opens.
class TKQMB_BASE_LINK_CONT_ONLINEMGR : public TDAOFactory, public TObject {
public:
    static constexpr const char* kTable = "KQMB_BASE_LINK_CONT_ONLINE";

    TKQMB_BASE_LINK_CONT_ONLINEMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKQMB_BASE_LINK_CONT_ONLINEMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TKQMB_BASE_LINK_CONT_ONLINEMGR>(db, owner, cad);
    }

    Filter FWhereAtual;
};

}  // namespace pm
