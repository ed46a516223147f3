/*
 * Lists and records the companies exported without movement. Writing goes through one transaction
 * held between calls: PrepareGravacao opens it, Grava_Exportacao adds a row each time,
 * CommitGravacao ends it, and either of the last two throws without the first.
 */
#include "platform/paycontrols/sefip/TKPX_BASE_TSEFIPSMMGR.h"

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"

namespace pm {

TKPX_BASE_TSEFIPSMMGR::TKPX_BASE_TSEFIPSMMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
TKPX_BASE_TSEFIPSMMGR::~TKPX_BASE_TSEFIPSMMGR() = default;

void TKPX_BASE_TSEFIPSMMGR::Select_Consulta(int empresa) {
    CommandText("select S.BDCODEMP, E.BDNOMEMP, S.BDCODSEFIP, S.BDREFSEFIP, S.BDTIPOSEFIP from KPX_BASE_TSEFIPSM S "
                "left join VW_TEMPRESAS_REF E on E.BDCODEMP = S.BDCODEMP where (? = 0 or S.BDCODEMP = ?) "
                "order by S.BDREFSEFIP desc, S.BDCODEMP, S.BDTIPOSEFIP",
                CommandMode::Open, {empresa, empresa});
}

// A second call before the commit replaces the open transaction, so the rows written so far are
// not part of the later commit.
void TKPX_BASE_TSEFIPSMMGR::PrepareGravacao() { t_ = std::make_unique<Transaction>(Db().Connection(), Db().WriteOptions()); }

void TKPX_BASE_TSEFIPSMMGR::Grava_Exportacao(int empresa, int competencia, int tipo) {
    if (!t_) throw Error("gravação de empresas sem movimento não preparada");
    // The first three values look up the key of an existing row, which is kept; only a new
    // combination takes one from the generator.
    t_->Execute("update or insert into KPX_BASE_TSEFIPSM (BDCODSEFIP, BDCODEMP, BDREFSEFIP, BDTIPOSEFIP, BDDATAHORA) values "
                "(coalesce((select BDCODSEFIP from KPX_BASE_TSEFIPSM where BDCODEMP = ? and BDREFSEFIP = ? and BDTIPOSEFIP = ?), "
                "next value for GEN_KPX_BASE_TSEFIPSM), ?, ?, ?, CURRENT_TIMESTAMP) matching (BDCODEMP, BDREFSEFIP, BDTIPOSEFIP)",
                {empresa, competencia, tipo, empresa, competencia, tipo});
}

void TKPX_BASE_TSEFIPSMMGR::CommitGravacao() {
    if (!t_) throw Error("gravação de empresas sem movimento não preparada");
    t_->Commit();
    // Further rows then need a new PrepareGravacao.
    t_.reset();
}

}  // namespace pm
