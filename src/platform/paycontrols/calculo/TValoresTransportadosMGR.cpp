#include "platform/paycontrols/calculo/TValoresTransportadosMGR.h"

namespace pm {

void TValoresTransportadosMGR::Selec_Consulta(const SqlCommand& empresas, const SqlCommand& colaboradores,
                                              int competencia, int tipoCalculo) {
    if (tipoCalculo != kTipoCalculoFolhaNormal) {
        OpenEmpty();
        return;
    }
    std::string sql = "select BDCODEMP, BDCODCOL, " + colunas_ + " from " + kTable + " where BDREFFN <= ? and " +
                      valor_ + " <> 0";
    DbParams params{competencia};
    for (const SqlCommand* condicao : {&empresas, &colaboradores}) {
        if (condicao->sql.empty()) continue;
        sql += " and " + condicao->sql;
        params.insert(params.end(), condicao->params.begin(), condicao->params.end());
    }
    sql += " order by BDREFFN desc, BDCODEMP, BDCODCOL";
    CommandText(sql, CommandMode::Open, params);
}

}  // namespace pm
