#pragma once
#include "platform/core/TDateTime_VEK.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// The emergency-programme agreements started in a period, one row per agreement ordered by
// company and employee: the reduction agreements (adhesion 1) and the programme's suspensions
// (adhesion 0), with the worker's data the employer portal asks for. Workers outside the
// programme (category 111, class group 4, retired, FPAS 868, admitted after 28/04/2021) are left out.
// A worker without FGTS/GPS data or without a link class is kept, with BDCATEGORIAESOCIAL or
// BDCODCLA/BDGRUPOCLA null, for the export to name what is missing.
class TExportacaoEmpregadorWebMgr : public TDAOFactory {
public:
    explicit TExportacaoEmpregadorWebMgr(DbContext& db, TComponent* owner = nullptr);

    void SetDataInicial(const TDateTime_VEK& data) { dataInicial_ = data; }
    void SetDataFinal(const TDateTime_VEK& data) { dataFinal_ = data; }
    // The companies and employees chosen, as conditions over "A.BDCODEMP" and "A.BDCODCOL" (the
    // agreement rows) with their values bound; empty for all.
    void SetCondicoes(SqlCommand empresas, SqlCommand colaboradores);

    // Opens the agreements at the competence of the start date.
    void Execute();
    SqlCommand GetSql() const;

private:
    TDateTime_VEK dataInicial_, dataFinal_;
    SqlCommand empresas_, colaboradores_;
};

}  // namespace pm
