#pragma once
#include <memory>
#include <string>

#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/verbas/TMembroTabelaMGR.h"

namespace pm {

// Manager of the mirror verbas of one entity's verbas sim (a table KPXF_..._ESP: per calculation
// type and item, the pay item that mirrors a verba sim of a start date); the mirror screen runs
// its statements through it.
class TVEspMGR : public TDAOFactory {
protected:
    TVEspMGR(DbContext& db, TComponent* owner, bool cad, std::string tabela) : TDAOFactory(db, owner, cad, std::move(tabela)) {}
};

inline constexpr char kTabelaVEspSind[] = "KPXF_BASE_TVSSIND_ESP";
inline constexpr char kTabelaVEspEmp[] = "KPXF_EMP_TVSEMP_ESP";
inline constexpr char kTabelaVEspCol[] = "KPXF_EMP_TVSCOL_ESP";
inline constexpr char kTabelaVEspCusto[] = "KPXF_CUSTOS_TVSCUSTO_ESP";
inline constexpr char kTabelaVEspFuc[] = "KPXF_FUNCOES_TVSFUC_ESP";
inline constexpr char kTabelaVEspPRes[] = "KPXF_BASE_TVSPRES_ESP";

using TVEspSindMGR = TMembroTabelaMGR<TVEspMGR, kTabelaVEspSind>;
using TVEspEmpMGR = TMembroTabelaMGR<TVEspMGR, kTabelaVEspEmp>;
using TVEspColMGR = TMembroTabelaMGR<TVEspMGR, kTabelaVEspCol>;
using TVEspCustoMGR = TMembroTabelaMGR<TVEspMGR, kTabelaVEspCusto>;
using TVEspFucMGR = TMembroTabelaMGR<TVEspMGR, kTabelaVEspFuc>;
using TVEspPResMGR = TMembroTabelaMGR<TVEspMGR, kTabelaVEspPRes>;

}  // namespace pm
