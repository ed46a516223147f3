#include "platform/dao/TSQLMGR.h"

#include "platform/dao/TSQLMGRPool.h"
#include "platform/db/DbContext.h"

namespace pm {

TSQLMGRHandle TSQLMGR::getSQLMgr_do_Pool(DbContext& db) { return db.UseService<TSQLMGRPool>().Take(); }

void TSQLMGR::devolveSQLMgr_Pool(TSQLMGRHandle& handle) { handle.Release(); }

}  // namespace pm
