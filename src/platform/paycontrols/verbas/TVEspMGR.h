#pragma once
#include <memory>
#include <string>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the mirror verbas of one entity's verbas sim (a table KPXF_..._ESP: per calculation
// type and item, the pay item that mirrors a verba sim of a start date); the mirror screen runs
// its statements through it.
class TVEspMGR : public TDAOFactory {
protected:
    TVEspMGR(DbContext& db, TComponent* owner, bool cad, std::string tabela) : TDAOFactory(db, owner, cad, std::move(tabela)) {}
};

// The manager of the mirror table `Tabela`.
template <const char* Tabela>
class TVEspTabelaMGR final : public TVEspMGR {
public:
    static constexpr const char* kTable = Tabela;

    TVEspTabelaMGR(DbContext& db, TComponent* owner, bool cad) : TVEspMGR(db, owner, cad, Tabela) {}
    static std::unique_ptr<TVEspTabelaMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TVEspTabelaMGR>(db, owner, cad);
    }
};

inline constexpr char kTabelaVEspSind[] = "KPXF_BASE_TVSSIND_ESP";
inline constexpr char kTabelaVEspEmp[] = "KPXF_EMP_TVSEMP_ESP";
inline constexpr char kTabelaVEspCol[] = "KPXF_EMP_TVSCOL_ESP";
inline constexpr char kTabelaVEspCusto[] = "KPXF_CUSTOS_TVSCUSTO_ESP";
inline constexpr char kTabelaVEspFuc[] = "KPXF_FUNCOES_TVSFUC_ESP";
inline constexpr char kTabelaVEspPRes[] = "KPXF_BASE_TVSPRES_ESP";

using TVEspSindMGR = TVEspTabelaMGR<kTabelaVEspSind>;
using TVEspEmpMGR = TVEspTabelaMGR<kTabelaVEspEmp>;
using TVEspColMGR = TVEspTabelaMGR<kTabelaVEspCol>;
using TVEspCustoMGR = TVEspTabelaMGR<kTabelaVEspCusto>;
using TVEspFucMGR = TVEspTabelaMGR<kTabelaVEspFuc>;
using TVEspPResMGR = TVEspTabelaMGR<kTabelaVEspPRes>;

}  // namespace pm
