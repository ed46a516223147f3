#include "reports/TGravaValorRelatorioEmpresas.h"

#include "platform/db/UnitOfWork.h"

namespace pm {

void TGravaValorRelatorioEmpresas::Grava(DbContext& db, const std::vector<int>& empresas, const std::string& tela,
                                         const std::string& componente, const std::string& valor) {
    UnitOfWork gravacao(db);
    for (int empresa : empresas)
        gravacao.Execute("update or insert into TEMPRESA_ITENSREL_CONFIG (BDCODEMP, BDTELA, BDCOMPNAME, BDCOMPVALUE) "
                         "values (?, ?, ?, ?) matching (BDCODEMP, BDTELA, BDCOMPNAME)",
                         {empresa, tela, componente, valor});
    gravacao.Commit();
}

}  // namespace pm
