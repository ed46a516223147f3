#pragma once
#include <memory>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the competences of the INSS tables (KPXF_TABELAS_TINSSDADOS): one row per table and
// competence, with the minimum contribution of the GPS guide (BDMINIMOGPS). Its bands are in
// KPXF_TABELAS_TINSSFAIXAS, written by a bands manager aggregated to this one.
class TInssDadosMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_TABELAS_TINSSDADOS";

    TInssDadosMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TInssDadosMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TInssDadosMGR>(db, owner, cad);
    }

    // The competences of a table (of every table for 0), by table and competence.
    void getConsultaINSS(int codigo);
    // Whether the competence (YYYYMM) of the table is stored (committed).
    bool ExisteDado(int codigo, int competencia) const;
    // A new competence of the table, written in this manager's transaction: it lands on the commit.
    void InsertDado(int codigo, int competencia, Currency minimoGps);
    // Every competence of the table and every band of them, together with `junto` (its audit
    // entry), in one transaction; Error with the database's text when it did not land.
    void DeleteAll(int codigo, const std::vector<SqlCommand>& junto = {});
};

}  // namespace pm
