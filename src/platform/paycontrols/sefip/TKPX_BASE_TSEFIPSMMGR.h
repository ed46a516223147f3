#pragma once
#include <memory>

namespace pm {

class DbContext;
class Transaction;

// The companies exported to the SEFIP program without movement (KPX_BASE_TSEFIPSM): the rows of
// one export are written in one transaction, a company and competence exported again keeping its row.
class TKPX_BASE_TSEFIPSMMGR {
public:
    explicit TKPX_BASE_TSEFIPSMMGR(DbContext& db);
    ~TKPX_BASE_TSEFIPSMMGR();

    void PrepareGravacao();
    // `competencia` YYYYMM (YYYY12 for the 13th), `tipo` 0 normal, 1 13th salary.
    void Grava_Exportacao(int empresa, int competencia, int tipo);
    void CommitGravacao();

private:
    DbContext& db_;
    std::unique_ptr<Transaction> t_;
};

}  // namespace pm
