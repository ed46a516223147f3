#include "platform/paycontrols/provisao/TTaxasEmpresaProvisao.h"

#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/model/TInconsistenciasCalc.h"

namespace pm {

const TTaxasEmpresa& TTaxasEmpresaProvisao::Le(DbContext& db, int empresa, int referencia,
                                               TInconsistenciasCalc& inconsistencias) {
    const auto chave = std::make_pair(empresa, referencia);
    auto taxas = taxas_.find(chave);
    if (taxas != taxas_.end()) return taxas->second;
    Transaction t(db.Connection(), DbContext::ReadOptions());
    taxas = taxas_.emplace(chave, TTaxasEmpresa::Le(t, empresa, referencia)).first;
    t.Commit();
    for (const std::string& falta : taxas->second.Faltas()) inconsistencias.Add_Erro(empresa, 0, falta);
    return taxas->second;
}

}  // namespace pm
