#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

class Transaction;

// The companies exported to the SEFIP program without movement (KPX_BASE_TSEFIPSM): the rows of
// one export are written in one transaction, a company and competence exported again keeping its row.
class TKPX_BASE_TSEFIPSMMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_BASE_TSEFIPSM";

    explicit TKPX_BASE_TSEFIPSMMGR(DbContext& db, TComponent* owner = nullptr, bool cad = false);
    ~TKPX_BASE_TSEFIPSMMGR() override;

    // The companies exported without movement, with their names (every company for 0), the
    // latest competence first.
    void Select_Consulta(int empresa);

    void PrepareGravacao();
    // `competencia` YYYYMM (YYYY12 for the 13th), `tipo` 0 normal, 1 13th salary.
    void Grava_Exportacao(int empresa, int competencia, int tipo);
    void CommitGravacao();

private:
    std::unique_ptr<Transaction> t_;
};

}  // namespace pm
