#include "platform/paycontrols/guias/TCalculoSimplesDomesticaVEK.h"

#include <algorithm>

#include "platform/db/Transaction.h"
#include "platform/paycontrols/guias/FonteGuiaFolha.h"

namespace pm {
namespace {

Currency ParteAliquota(Currency base, const char* aliquota) {
    return base.Percent(Currency::Parse(aliquota), 2, RoundingRule::HalfUp);
}

}  // namespace

TGuiaDomestica CalculaSimplesDomestica(const TEntradaDomestica& e) {
    TGuiaDomestica g;
    g.inssEmpregado = e.inssEmpregado;
    const Currency patronal = std::max(e.baseInss - e.salarioMaternidade, Currency());
    g.inssPatronal = ParteAliquota(patronal, "8,00");
    g.gilrat = ParteAliquota(patronal, "0,80");
    g.fgts = ParteAliquota(e.baseFgts, "8,00");
    g.fgtsCompensatorio = ParteAliquota(e.baseFgts, "3,20");
    // The benefits the employer paid are deducted from the INSS only, never from the FGTS.
    g.deducoes = e.salarioFamilia + e.salarioMaternidade;
    const Currency inss = g.inssEmpregado + g.inssPatronal + g.gilrat;
    g.compensar = std::max(g.deducoes - inss, Currency());
    g.total = std::max(inss - g.deducoes, Currency()) + g.fgts + g.fgtsCompensatorio;
    return g;
}

DbRows TCalculoSimplesDomesticaVEK::ExecutaCalcSimplesDomestica(Transaction& t) {
    DbRows r;
    for (const char* c : {"Codigo_Empresa", "Cod_Tomador", "Codigo_CC", "Base_INSS", "Base_FGTS", "Valor_INSS_Empregado",
                          "Valor_INSS_Patronal", "Valor_GILRAT", "Valor_FGTS", "Valor_FGTS_Compensatorio", "Valor_Deducoes",
                          "Valor_Total", "Valor_Compensar"})
        r.columns.emplace_back().name = c;
    const FonteGuiaFolha* fonte = FonteGuiaFolha::Busca(FTipoCalculo, FImpRelPrevResc);
    if (fonte == nullptr) return r;
    for (int empresa : FEmpresas.empty() ? fonte->Empresas(t, FAnoMes, FAnoMesPag) : FEmpresas) {
        if (!FonteGuiaFolha::EmpregadorDomestico(t, empresa)) continue;
        TEntradaDomestica e;
        for (const auto& s : fonte->SomaPorCategoria(t, empresa, FColaboradores, FAnoMes, FAnoMesPag)) {
            e.inssEmpregado += s.inss;
            e.baseInss += s.base;
            e.baseFgts += s.baseFgts;
            e.salarioFamilia += s.salarioFamilia;
            e.salarioMaternidade += s.salarioMaternidade;
        }
        if (e.baseInss.IsZero() && e.baseFgts.IsZero()) continue;
        const TGuiaDomestica g = CalculaSimplesDomestica(e);
        r.rows.push_back({DbValue(empresa), DbValue(0), DbValue(0), DbValue(e.baseInss), DbValue(e.baseFgts),
                          DbValue(g.inssEmpregado), DbValue(g.inssPatronal), DbValue(g.gilrat), DbValue(g.fgts),
                          DbValue(g.fgtsCompensatorio), DbValue(g.deducoes), DbValue(g.total), DbValue(g.compensar)});
    }
    return r;
}

}  // namespace pm
