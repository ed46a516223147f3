#include "platform/paycontrols/guias/TGuiaEmitidaGRCSColaboradoresMGR.h"

#include <map>
#include <string>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/guias/CondicaoCodigos.h"

namespace pm {

std::vector<TGuiaEmitida> TGuiaEmitidaGRCSColaboradoresMGR::CalculaGuias(Transaction& t, const TFiltroGuia& filtro) {
    // Only the normal payroll holds the month's salary the day's pay is taken from.
    if (filtro.tipoCalculo != 0 && filtro.tipoCalculo != 1) {
        Inconsistencia("A contribuição sindical dos colaboradores é calculada sobre a folha normal da competência.");
        return {};
    }
    std::string sql =
        "select H.BDCODEMP, V.BDCODSINTRAB, coalesce(H.BDSALBASEFN, 0), V.BDAUTCONTRSIND from KPXF_EMP_TFOLHANORMAL H "
        "join KPX_EMP_TCOL_VINC V on V.BDCODEMP = H.BDCODEMP and V.BDCODCOL = H.BDCODCOL and V.BDREFCOL = (select max(X.BDREFCOL) "
        "from KPX_EMP_TCOL_VINC X where X.BDCODEMP = H.BDCODEMP and X.BDCODCOL = H.BDCODCOL and X.BDREFCOL <= H.BDREFFN) "
        "where H.BDREFFN = ? and coalesce(V.BDCODSINTRAB, 0) > 0";
    DbParams p{filtro.referencia};
    sql += CondicaoCodigos("H.BDCODEMP", filtro.empresas, p);
    sql += CondicaoCodigos("H.BDCODCOL", filtro.colaboradores, p);
    if (filtro.sindicato > 0) {
        sql += " and V.BDCODSINTRAB = ?";
        p.emplace_back(filtro.sindicato);
    }
    struct Soma {
        Currency salarios, contribuicao;
        int autorizados = 0;
    };
    std::map<std::pair<int, int>, Soma> somas;
    for (const DbRow& r : t.Query(sql, p).rows) {
        Soma& s = somas[{r[0].AsInt32(), r[1].AsInt32()}];
        if (!r[3].AsFlag()) continue;  // no written authorisation, no deduction
        s.salarios += r[2].AsCurrency();
        s.contribuicao += ContribuicaoSindicalEmpregado(r[2].AsCurrency());
        ++s.autorizados;
    }
    std::vector<TGuiaEmitida> guias;
    for (const auto& [chave, s] : somas) {
        if (s.autorizados == 0) {
            Inconsistencia("Empresa " + std::to_string(chave.first) + ", sindicato " + std::to_string(chave.second) +
                           ": nenhum colaborador autorizou o desconto da contribuição sindical.");
            continue;
        }
        TGuiaEmitida g;
        g.empresa = chave.first;
        g.tipo = TTipoGuiaEmitida::GRCSColaboradores;
        g.referencia = filtro.referencia;
        g.codigoReceita = "GRCSU";
        g.chave = std::to_string(chave.second);
        g.periodo = TReferencia_VEK(filtro.referencia).GetPriDiaToDate();
        g.vencimento = VencimentoLegalGuia(g.tipo, g.referencia);
        g.identificador = CNPJEmpresa(t, g.empresa);
        g.base = s.salarios;
        g.valor = s.contribuicao;
        g.observacao = std::to_string(s.autorizados) + " colaborador(es) contribuinte(s)";
        guias.push_back(std::move(g));
    }
    return guias;
}

}  // namespace pm
