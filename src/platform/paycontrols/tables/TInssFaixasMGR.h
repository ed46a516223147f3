#pragma once
#include <memory>
#include <optional>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the bands of the INSS tables (KPXF_TABELAS_TINSSFAIXAS): per table and competence,
// in order, the upper limit of the band (BDFAIXAINSS), its rate in percent (BDALIQINSS) and,
// from 03/2020 on, the amount to deduct of the progressive table (BDPARCELADEDUZIR).
class TInssFaixasMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_TABELAS_TINSSFAIXAS";

    TInssFaixasMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TInssFaixasMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TInssFaixasMGR>(db, owner, cad);
    }

    // The bands of a table's competence (YYYYMM), in order.
    void SelectFaixasINSS(int codigo, int competencia);
    // The bands the filter lets through, by table, competence and order.
    void getConsultaInssFaixas(const Filter& filtro);
    void getConsultaInssFaixas(int codigo, int competencia);
    // Whether another band of the competence (an order other than `ordem`) already ends at `faixa`.
    bool ExisteFaixa(int codigo, int competencia, int ordem, Currency faixa) const;
    // The latest competence up to `competencia` that has bands of the table: those in force in it; 0 when none.
    int CompetenciaEmVigor(int codigo, int competencia) const;
    // The highest order stored for the competence; 0 when it has no band.
    int MaiorOrdem(int codigo, int competencia) const;
    // Removes the bands of a table's competence in this manager's transaction (its master's, when
    // aggregated): they go on the commit. How many there were.
    int ExcluiFaixas(int codigo, int competencia);
    // A new band, written in this manager's transaction (its master's, when aggregated): it lands on
    // the commit. No amount to deduct leaves the column empty.
    void InsertFaixa(int codigo, int competencia, int ordem, Currency faixa, Currency aliquota,
                     std::optional<Currency> parcelaDeduzir);
};

}  // namespace pm
