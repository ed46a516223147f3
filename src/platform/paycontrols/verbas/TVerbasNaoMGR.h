#pragma once
#include <memory>
#include <string>

#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/verbas/TMembroTabelaMGR.h"

namespace pm {

// Manager of one entity's verbas não table (KPXF_..._TVN...), for the generic grid editor: one for
// its statements, one for the listing of the grid.
class TVerbasNaoMGR : public TDAOFactory {
protected:
    TVerbasNaoMGR(DbContext& db, TComponent* owner, bool cad, std::string tabela)
        : TDAOFactory(db, owner, cad, std::move(tabela)) {}
};

inline constexpr char kTabelaVerbasNaoSind[] = "KPXF_BASE_TVNSIND";
inline constexpr char kTabelaVerbasNaoEmp[] = "KPXF_EMP_TVNEMP";
inline constexpr char kTabelaVerbasNaoCusto[] = "KPXF_CUSTOS_TVNCUSTO";
inline constexpr char kTabelaVerbasNaoFuc[] = "KPXF_FUNCOES_TVNFUC";

using TVerbasNaoSindMGR = TMembroTabelaMGR<TVerbasNaoMGR, kTabelaVerbasNaoSind>;
using TVerbasNaoEmpMGR = TMembroTabelaMGR<TVerbasNaoMGR, kTabelaVerbasNaoEmp>;
using TVerbasNaoCustoMGR = TMembroTabelaMGR<TVerbasNaoMGR, kTabelaVerbasNaoCusto>;
using TVerbasNaoFucMGR = TMembroTabelaMGR<TVerbasNaoMGR, kTabelaVerbasNaoFuc>;

}  // namespace pm
