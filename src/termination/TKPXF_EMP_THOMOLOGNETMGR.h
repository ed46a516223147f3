#pragma once
#include "platform/dao/TDAOFactory.h"

namespace pm {

// The termination answers exported to HomologNet (KPXF_EMP_THOMOLOGNET) and the queries of their
// consult tree. The conditions name "hn.bdcodemp" and "hn.bdcodcol" with their values bound
// (empty: all); a competence of 0 takes every one.
class TKPXF_EMP_THOMOLOGNETMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_THOMOLOGNET";
    explicit TKPXF_EMP_THOMOLOGNETMGR(DbContext& db, TComponent* owner = nullptr) : TDAOFactory(db, owner, false, kTable) {}

    static SqlCommand GetSqlCarregaEmpresas(const SqlCommand& empresas, int competencia, const SqlCommand& colaboradores);
    static SqlCommand GetSQlCarregaReferencia(int empresa, int competencia, const SqlCommand& colaboradores, int);
    static SqlCommand GetSqlCarregaColaboradores(int empresa, int competencia, const SqlCommand& colaboradores, int);
    static SqlCommand GetSqlDadosColaborador(int empresa, int colaborador);
};

}  // namespace pm
