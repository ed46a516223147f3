#pragma once
#include <memory>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the salário-família bands (KPXF_TABELAS_TSALFAMFAIXAS): per competence, the
// allowance per dependant child (BDVALSF) up to each limit of remuneration (BDBASESF), in band
// order. The competence row of KPXF_TABELAS_TSALFAM follows the bands in the transaction that
// writes them: the table's triggers write it with the first band and remove it with the last,
// so every writer (the entry screen, a consult deleting bands, a download) keeps the two in step.
class TSalFamFaixasMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_TABELAS_TSALFAMFAIXAS";

    TSalFamFaixasMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TSalFamFaixasMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TSalFamFaixasMGR>(db, owner, cad);
    }

    // The bands of one competence (YYYYMM), in order.
    void SelectSalFamFaixas(int yyyymm);
    // The competences that have bands, the latest first (one row each, column BDREFSF).
    void GetConsultaSalFamFaixasPrincipal();
    // The bands of one competence for the consults.
    void GetConsultaSalFamFaixas(int yyyymm) { SelectSalFamFaixas(yyyymm); }
    // The bands in force in a competence: those of the latest competence up to it; false when
    // none is stored that early.
    bool SelectSalFamFaixasVigentes(int yyyymm);

    // The latest competence up to `yyyymm` that has bands: those in force in it; 0 when none.
    int CompetenciaEmVigor(int yyyymm) const;

    int GetREFSF() const { return FN("BDREFSF").AsInteger(); }
    int GetORDEM() const { return FN("BDORDEM").AsInteger(); }
    Currency GetBASESF() const { return FN("BDBASESF").AsCurrency(); }
    Currency GetVALSF() const { return FN("BDVALSF").AsCurrency(); }
};

}  // namespace pm
