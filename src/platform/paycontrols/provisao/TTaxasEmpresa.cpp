#include "platform/paycontrols/provisao/TTaxasEmpresa.h"

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

bool TTaxasEmpresa::EmpregadorDomestico(Transaction& t, int empresa) {
    return !t.Query("select 1 from KPX_ESOCIAL_TFASEAMENTO where BDCODEMP = ? and BDGRUPO = 0", {empresa}).rows.empty();
}

TTaxasEmpresa TTaxasEmpresa::Le(Transaction& t, int empresa, int referencia) {
    TTaxasEmpresa x;
    x.empresa_ = empresa;
    x.referencia_ = referencia;
    x.domestico_ = EmpregadorDomestico(t, empresa);
    const DbRows classe = t.Query(
        "select first 1 BDCODCLATRI from KPXF_BASE_TEMPESOCIAL where BDCODEMP = ? and BDREFEMP <= ? order by BDREFEMP desc",
        {empresa, referencia});
    // No classification read counts as a company in general: it asks for every rate, never fewer.
    if (!classe.rows.empty() && !classe.rows[0][0].IsNull()) x.classificacao_ = classe.rows[0][0].AsInt32();
    // The register in force at the competence; its FPAS row's rate as stored or, for a row typed
    // without one, as its entities add up (VW_KPX_BASE_TFPAS_ALIQUOTA).
    const DbRows gps = t.Query(
        "select first 1 G.BDALIQRAT, G.BDFAP, coalesce(G.BDPISFOLHA, 'FALSE'), F.BDCODFPASTERC, F.BDFPAS, F.BDCODTERC, "
        "A.BDALIQTERC from KPXF_BASE_TEMPGPS G "
        "left join KPX_BASE_TFPAS_TERCEIROS F on F.BDCODFPASTERC = G.BDCODFPASTERC "
        "left join VW_KPX_BASE_TFPAS_ALIQUOTA A on A.BDCODFPASTERC = F.BDCODFPASTERC "
        "where G.BDCODEMP = ? and G.BDREFEMP <= ? order by G.BDREFEMP desc",
        {empresa, referencia});
    if (!gps.rows.empty()) {
        const DbRow& g = gps.rows.front();
        if (!g[0].IsNull()) x.rat_ = g[0].AsCurrency();
        if (!g[1].IsNull()) x.fap_ = g[1].AsCurrency();
        x.pisFolha_ = g[2].AsFlag();
        if (!g[3].IsNull()) {
            x.fpas_ = g[4].AsInt32();
            x.codigoTerceiros_ = g[5].AsString();
            if (!g[6].IsNull()) x.terceiros_ = g[6].AsCurrency();
        }
    }
    if (x.PagaPatronal()) {
        if (!x.rat_) x.Falta("a alíquota RAT não está cadastrada");
        if (!x.fap_) x.Falta("o FAP não está cadastrado");
    }
    if (x.PagaTerceiros()) {
        if (!x.fpas_)
            x.Falta("o FPAS não está cadastrado");
        else if (!x.terceiros_)
            x.Falta("a alíquota de terceiros do FPAS " + std::to_string(*x.fpas_) + " (código " + x.codigoTerceiros_ +
                        ") não está cadastrada",
                    "Tabela de FPAS");
    }
    return x;
}

void TTaxasEmpresa::Falta(std::string oque, const char* onde) {
    faltas_.push_back("Empresa " + std::to_string(empresa_) + ": " + std::move(oque) + " na competência " +
                      TReferencia_VEK(referencia_).GetParseToStr(FmtMonthYear) + " (" + onde + ").");
}

TTaxasEncargos TTaxasEmpresa::Encargos() const {
    if (!Completa()) {
        std::string texto;
        for (const std::string& f : faltas_) texto += (texto.empty() ? "" : "\n") + f;
        throw Error(texto);
    }
    TTaxasEncargos taxas;
    if (PagaPatronal()) {
        taxas.inss = Currency::FromInteger(20);
        taxas.rat = rat_->MultipliedBy(*fap_, 4, RoundingRule::HalfUp);
    }
    if (PagaTerceiros()) taxas.terceiros = *terceiros_;
    if (pisFolha_) taxas.pis = Currency::FromInteger(1);
    return taxas;
}

}  // namespace pm
