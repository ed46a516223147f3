#include "platform/paycontrols/guias/TGuiaEmitidaGRCSPatronalMGR.h"

#include <string>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/guias/CondicaoCodigos.h"

namespace pm {

std::vector<TGuiaEmitida> TGuiaEmitidaGRCSPatronalMGR::CalculaGuias(Transaction& t, const TFiltroGuia& filtro) {
    std::string sql =
        "select G.BDCODEMP, G.BDCODSINPAT, G.BDCAPITALSOCIAL, S.BDCODCONTRSIND from KPXF_BASE_TEMPGRCS G "
        "join KPXF_BASE_TSINDPAT S on S.BDCODSINPAT = G.BDCODSINPAT where G.BDREFEMP = (select max(X.BDREFEMP) from "
        "KPXF_BASE_TEMPGRCS X where X.BDCODEMP = G.BDCODEMP and X.BDREFEMP <= ?)";
    DbParams p{filtro.referencia};
    sql += CondicaoCodigos("G.BDCODEMP", filtro.empresas, p);
    if (filtro.sindicato > 0) {
        sql += " and G.BDCODSINPAT = ?";
        p.emplace_back(filtro.sindicato);
    }
    std::vector<TGuiaEmitida> guias;
    for (const DbRow& r : t.Query(sql + " order by G.BDCODEMP", p).rows) {
        const int empresa = r[0].AsInt32();
        if (r[2].IsNull()) {
            Inconsistencia("Empresa " + std::to_string(empresa) + ": o capital social não foi informado; a GRCS patronal não foi calculada.");
            continue;
        }
        std::vector<TFaixaContribuicaoSindical> faixas;
        if (!r[3].IsNull())
            for (const DbRow& f : t.Query("select BDCLAINISIND, coalesce(BDCLAFIMSIND, 0), coalesce(BDALIQSIND, 0), "
                                          "coalesce(BDPARCADICSIND, 0) from KPXF_TABELAS_TCONTRSINDFAIX where BDCODCONTRSIND = ? "
                                          "and BDREFCONTRSIND = (select max(X.BDREFCONTRSIND) from KPXF_TABELAS_TCONTRSINDFAIX X "
                                          "where X.BDCODCONTRSIND = ? and X.BDREFCONTRSIND <= ?) order by BDCLAINISIND",
                                          {r[3].AsInt32(), r[3].AsInt32(), filtro.referencia})
                     .rows)
                faixas.push_back({f[0].AsCurrency(), f[1].AsCurrency(), f[2].AsCurrency(), f[3].AsCurrency()});
        if (faixas.empty()) {
            Inconsistencia("Empresa " + std::to_string(empresa) + ": o sindicato patronal " + std::to_string(r[1].AsInt32()) +
                           " não tem tabela de contribuição em vigor; a GRCS patronal não foi calculada.");
            continue;
        }
        TGuiaEmitida g;
        g.empresa = empresa;
        g.tipo = TTipoGuiaEmitida::GRCSPatronal;
        g.referencia = filtro.referencia;
        g.codigoReceita = "GRCSU";
        g.chave = std::to_string(r[1].AsInt32());
        g.periodo = TReferencia_VEK(filtro.referencia).GetPriDiaToDate();
        g.vencimento = VencimentoLegalGuia(g.tipo, g.referencia);
        g.identificador = CNPJEmpresa(t, empresa);
        g.base = r[2].AsCurrency();
        g.valor = ContribuicaoSindicalPatronal(g.base, faixas);
        guias.push_back(std::move(g));
    }
    return guias;
}

}  // namespace pm
