#include "platform/paycontrols/guias/TDarfEmitidosFolhaPISMGR.h"

#include <map>
#include <string>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/guias/CondicaoCodigos.h"

namespace pm {
namespace {

// The pay items of each payroll kind of the PIS combo and the key they are stored under.
struct FontePIS {
    int tipoCalculo;
    const char* tabela;
    const char* valor;
    const char* competencia;
    bool decimo;  // stored under YYYY12: counted in December only
};
constexpr FontePIS kFontesPIS[] = {
    {1, "KPXF_EMP_TVERBAFN", "BDVALVFN", "BDREFFN", false},
    {3, "KPXF_EMP_TVERBAA13", "BDVALVA13", "BDREFA13", false},
    {4, "KPXF_EMP_TVERBA13", "BDVALV13", "BDREF13", true},
    {5, "KPXF_EMP_TVERBAC13", "BDVALVC13", "BDREFC13", false},
    {7, "KPXF_EMP_TVERBAFC", "BDVALVFC", "BDREFFN", false},
};

int NaturezaJuridica(Transaction& t, int empresa, int competencia) {
    const DbRows r = t.Query(
        "select first 1 coalesce(BDCODNATJUR, 0) from TEMPRESAS_REF where BDCODEMP = ? and BDREFEMP <= ? order by BDREFEMP desc",
        {empresa, competencia});
    return r.rows.empty() ? 0 : r.rows[0][0].AsInt32();
}

}  // namespace

std::vector<TGuiaEmitida> TDarfEmitidosFolhaPISMGR::CalculaGuias(Transaction& t, const TFiltroGuia& filtro) {
    const TReferencia_VEK ref(filtro.referencia);
    std::map<int, Currency> bases;
    for (const FontePIS& f : kFontesPIS) {
        if (filtro.tipoCalculo != 0 && filtro.tipoCalculo != f.tipoCalculo) continue;
        if (f.decimo && ref.Month() != 12) continue;
        // Earnings add, deductions subtract, informative items are in neither.
        std::string sql = std::string("select V.BDCODEMP, sum(case TV.BDTIPOCODVER when 0 then coalesce(V.") + f.valor +
                          ", 0) when 1 then -coalesce(V." + f.valor + ", 0) else 0 end) from " + f.tabela +
                          " V join KPX_BASE_TVERBAS TV on TV.BDCODVER = V.BDCODVER where TV.BDPISVER = 'TRUE' and V." +
                          f.competencia + " = ?";
        DbParams p{filtro.referencia};
        sql += CondicaoCodigos("V.BDCODEMP", filtro.empresas, p);
        sql += CondicaoCodigos("V.BDCODCOL", filtro.colaboradores, p);
        for (const DbRow& r : t.Query(sql + " group by 1", p).rows) bases[r[0].AsInt32()] += r[1].AsCurrency();
    }
    std::vector<TGuiaEmitida> guias;
    for (const auto& [empresa, base] : bases) {
        const int natureza = NaturezaJuridica(t, empresa, filtro.referencia);
        if (!NaturezaSemFinsLucrativos(natureza)) {
            Inconsistencia("Empresa " + std::to_string(empresa) + ": a natureza jurídica " + std::to_string(natureza) +
                           " não é de entidade sem fins lucrativos; o PIS sobre a folha não é devido.");
            continue;
        }
        const Currency pis = PisFolhaPagamento(base);
        if (pis <= Currency()) continue;
        TGuiaEmitida g;
        g.empresa = empresa;
        g.tipo = TTipoGuiaEmitida::DarfPIS;
        g.referencia = filtro.referencia;
        g.codigoReceita = "8301";
        g.periodo = ref.GetUltDiaToDate();
        g.vencimento = VencimentoLegalGuia(g.tipo, g.referencia, FProrrogacao || filtro.prorrogacaoPIS);
        g.identificador = CNPJEmpresa(t, empresa);
        g.base = base;
        g.valor = pis;
        guias.push_back(std::move(g));
    }
    return guias;
}

}  // namespace pm
