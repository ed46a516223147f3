#pragma once
#include <vector>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

class DbContext;

// One worker's FGTS of a competence by kind of calculation, as the stored payrolls hold it.
struct TFGTSIndividual {
    int empresa = 0;
    int colaborador = 0;
    int tipo = 0;  // BDTIPOFN of VW_KPXF_FGTS_INDIVIDUALIZACAO
    Currency base;
    Currency fgts;
};

// The selection of the FGTS individualisation: every worker's FGTS of the competence, by company.
class TIndividualizaFGTSMGR {
public:
    explicit TIndividualizaFGTSMGR(DbContext& db) : db_(db) {}
    // `empresas` a condition over BDCODEMP (empty: every company); sets FCount.
    void SelectProcessoWithCount(const SqlCommand& empresas, int competencia);
    const std::vector<TFGTSIndividual>& Linhas() const { return linhas_; }
    int FCount = 0;
    int Competencia() const { return competencia_; }
    DbContext& Db() const { return db_; }

private:
    DbContext& db_;
    std::vector<TFGTSIndividual> linhas_;
    int competencia_ = 0;
};

}  // namespace pm
