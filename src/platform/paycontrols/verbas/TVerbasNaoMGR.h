#pragma once
#include <memory>
#include <string>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of one entity's verbas não table (KPXF_..._TVN...), for the generic grid editor: one for
// its statements, one for the listing of the grid.
class TVerbasNaoMGR : public TDAOFactory {
protected:
    TVerbasNaoMGR(DbContext& db, TComponent* owner, bool cad, std::string tabela)
        : TDAOFactory(db, owner, cad, std::move(tabela)) {}
};

// The manager of the verbas não table `Tabela`.
template <const char* Tabela>
class TVerbasNaoTabelaMGR final : public TVerbasNaoMGR {
public:
    static constexpr const char* kTable = Tabela;

    TVerbasNaoTabelaMGR(DbContext& db, TComponent* owner, bool cad) : TVerbasNaoMGR(db, owner, cad, Tabela) {}
    static std::unique_ptr<TVerbasNaoTabelaMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TVerbasNaoTabelaMGR>(db, owner, cad);
    }
};

inline constexpr char kTabelaVerbasNaoSind[] = "KPXF_BASE_TVNSIND";
inline constexpr char kTabelaVerbasNaoEmp[] = "KPXF_EMP_TVNEMP";
inline constexpr char kTabelaVerbasNaoCusto[] = "KPXF_CUSTOS_TVNCUSTO";
inline constexpr char kTabelaVerbasNaoFuc[] = "KPXF_FUNCOES_TVNFUC";

using TVerbasNaoSindMGR = TVerbasNaoTabelaMGR<kTabelaVerbasNaoSind>;
using TVerbasNaoEmpMGR = TVerbasNaoTabelaMGR<kTabelaVerbasNaoEmp>;
using TVerbasNaoCustoMGR = TVerbasNaoTabelaMGR<kTabelaVerbasNaoCusto>;
using TVerbasNaoFucMGR = TVerbasNaoTabelaMGR<kTabelaVerbasNaoFuc>;

}  // namespace pm
