#include "platform/paycontrols/guias/TCalculoGPS.h"

#include <algorithm>
#include <map>

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TProporc13PBMMGR.h"
#include "platform/paycontrols/provisao/TTaxasEmpresa.h"
#include "platform/paycontrols/guias/FonteGuiaFolha.h"

namespace pm {
namespace {

const Currency kPatronal = Currency::FromInteger(20);

Currency Parte(Currency base, Currency aliquota) { return base.Percent(aliquota, 2, RoundingRule::HalfUp); }

}  // namespace

TGuiaGPS CalculaGPS(const TEntradaGPS& e) {
    TGuiaGPS g;
    g.segurados = e.inssSegurados;
    const Currency remuneracao = e.baseEmpregados + e.baseContribuintes;
    switch (e.regime) {
        case TRegimeGPS::Normal:
            g.empresa = Parte(remuneracao, kPatronal);
            g.rat = Parte(e.baseEmpregados, e.ratAjustado);
            g.terceiros = Parte(e.baseEmpregados, e.terceiros);
            break;
        case TRegimeGPS::SimplesSubstituida:
            g.codigoPagamento = 2003;
            break;
        case TRegimeGPS::SimplesAnexoIV:
            g.codigoPagamento = 2003;
            g.empresa = Parte(remuneracao, kPatronal);
            g.rat = Parte(e.baseEmpregados, e.ratAjustado);
            break;
        case TRegimeGPS::Desonerada:
            // The relief replaces art. 22 I and III on the relieved revenue's share only.
            g.empresa = InssPatronalPBM(remuneracao, e.receitaTotal, e.receitaDesonerada, e.ano);
            g.rat = Parte(e.baseEmpregados, e.ratAjustado);
            g.terceiros = Parte(e.baseEmpregados, e.terceiros);
            break;
    }
    g.deducoes = e.salarioFamilia + e.salarioMaternidade;
    const Currency devido = g.segurados + g.empresa + g.rat + g.terceiros;
    g.total = std::max(devido - g.deducoes, Currency());
    g.compensar = std::max(g.deducoes - devido, Currency());
    g.abaixoMinimo = g.total > Currency() && g.total < e.valorMinimo;
    return g;
}

bool TCalculoGPS::TipoComINSS(int tipoCalculo, bool previa) { return FonteGuiaFolha::Busca(tipoCalculo, previa) != nullptr; }

TEntradaGPS TCalculoGPS::Entrada(Transaction& t, int empresa, const TTaxasEmpresa& taxas) {
    TEntradaGPS e;
    const FonteGuiaFolha* fonte = FonteGuiaFolha::Busca(FTipoCalculo, FPrevia);
    if (fonte == nullptr) return e;
    const TReferencia_VEK ref(FAnoMes > 0 ? FAnoMes : FAnoMesPag);
    e.ano = ref.Year();
    for (const FonteGuiaFolha::Soma& soma : fonte->SomaPorCategoria(t, empresa, FColaboradores, FAnoMes, FAnoMesPag)) {
        e.inssSegurados += soma.inss;
        if (soma.contribuinte) e.inssContribuintes += soma.inss;
        (soma.contribuinte ? e.baseContribuintes : e.baseEmpregados) += soma.base;
        e.salarioFamilia += soma.salarioFamilia;
        e.salarioMaternidade += soma.salarioMaternidade;
    }
    // Maternity pay is in the employee's base but bears no employer share.
    e.baseEmpregados = std::max(e.baseEmpregados - e.salarioMaternidade, Currency());
    const int comp = ref.GetAnoMesDB();
    // The services paid to the self-employed in the month of their INSS: their whole pay bears the
    // employer's 20 % (Lei 8.212/91 art. 22 III) and the INSS withheld from them is paid with the
    // guide. Not in a guide of chosen employees, nor of the previews.
    if (FAutonomos && FTipoCalculo == 1 && !FPrevia && FColaboradores.empty()) {
        const DbRows servicos = t.Query(
            "select coalesce(sum(BDVALORSERV), 0), coalesce(sum(BDVALORINSS), 0) from KPXF_BASE_CALC_TERC where BDCODEMP = ? "
            "and BDREFINSSSERV = ?",
            {empresa, comp});
        e.baseContribuintes += servicos.rows.at(0).at(0).AsCurrency();
        e.inssAutonomos = servicos.rows.at(0).at(1).AsCurrency();
        e.inssSegurados += e.inssAutonomos;
    }
    // A company with a rate missing gets no guide (the caller names what is missing): nothing here
    // stands in for it.
    if (taxas.Completa()) {
        const TTaxasEncargos encargos = taxas.Encargos();
        e.ratAjustado = encargos.rat;
        e.terceiros = encargos.terceiros;
    }
    if (taxas.SimplesSubstituida())
        e.regime = TRegimeGPS::SimplesSubstituida;
    else if (taxas.Simples())
        e.regime = TRegimeGPS::SimplesAnexoIV;
    else {
        const DbRows desoneracao = t.Query(
            "select first 1 coalesce(BDINDDESFOLHA, 0) from KPXF_BASE_TEMPESOCIAL where BDCODEMP = ? and BDREFEMP <= ? "
            "order by BDREFEMP desc",
            {empresa, comp});
        if (!desoneracao.rows.empty() && desoneracao.rows[0][0].AsInt32() == 1) {
            e.regime = TRegimeGPS::Desonerada;
            const DbRows receita = t.Query(
                "select BDRECEITATOTAL, BDRECEITADESONERADA from KPX_EMP_TRECEITA_PBM where BDCODEMP = ? and BDREFRECEITA = ?",
                {empresa, comp});
            if (!receita.rows.empty()) {
                e.receitaTotal = receita.rows[0][0].AsCurrency();
                e.receitaDesonerada = receita.rows[0][1].AsCurrency();
            }
        }
    }
    const DbRows minimo = t.Query(
        "select first 1 BDMINIMOGPS from KPXF_TABELAS_TINSSDADOS where BDREFINSS <= ? order by BDREFINSS desc", {comp});
    if (!minimo.rows.empty() && !minimo.rows[0][0].IsNull()) e.valorMinimo = minimo.rows[0][0].AsCurrency();
    return e;
}

DbRows TCalculoGPS::ExecutaCalcGps(Transaction& t) {
    DbRows r;
    for (const char* c : {"Codigo_Empresa", "BDCODFILIAL", "BDREFPAGTC", "Cod_Tomador", "Codigo_CC", "Codigo_Pagamento",
                          "Base_Empregados", "Base_Contribuintes", "Aliquota_RAT", "Aliquota_Terceiros", "Valor_Segurados",
                          "Valor_Empresa", "Valor_RAT", "Valor_Terceiros", "Salario_Familia", "Salario_Maternidade",
                          "Valor_Deducoes", "Valor_Total", "Valor_Compensar", "Abaixo_Minimo", "Valor_Segurados_Contribuintes",
                          "Valor_Segurados_Autonomos"})
        r.columns.emplace_back().name = c;
    FInconsistencias.clear();
    FFaltasTaxas = {};
    for (const char* c : {"Codigo_Empresa", "Falta"}) FFaltasTaxas.columns.emplace_back().name = c;
    FDadosPBM = {};
    for (const char* c : {"Codigo_Empresa", "Receita_Total", "Receita_Desonerada", "Base_Remuneracao", "Patronal_Integral",
                          "Patronal_Devida"})
        FDadosPBM.columns.emplace_back().name = c;
    const FonteGuiaFolha* fonte = FonteGuiaFolha::Busca(FTipoCalculo, FPrevia);
    if (fonte == nullptr) return r;
    const std::vector<int> empresas = FEmpresas.empty() ? fonte->Empresas(t, FAnoMes, FAnoMesPag) : FEmpresas;
    const int comp = FAnoMes > 0 ? FAnoMes : FAnoMesPag;
    for (int empresa : empresas) {
        const TTaxasEmpresa taxas = TTaxasEmpresa::Le(t, empresa, comp);
        // A domestic employer pays the eSocial's simple domestic guide instead.
        if (taxas.Domestico()) continue;
        const TEntradaGPS e = Entrada(t, empresa, taxas);
        if (e.baseEmpregados.IsZero() && e.baseContribuintes.IsZero() && e.inssSegurados.IsZero() &&
            e.salarioFamilia.IsZero() && e.salarioMaternidade.IsZero())
            continue;
        if (!taxas.Completa()) {
            for (const std::string& falta : taxas.Faltas()) {
                FInconsistencias.push_back(falta);
                FFaltasTaxas.rows.push_back({DbValue(empresa), DbValue(falta)});
            }
            continue;
        }
        if (e.regime == TRegimeGPS::Desonerada && e.receitaTotal <= Currency()) {
            FInconsistencias.push_back("Empresa " + std::to_string(empresa) + ": a receita bruta da competência " +
                                       TReferencia_VEK(comp).GetParseToStr(FmtMonthYear) +
                                       " não foi informada; a GPS da desoneração não foi calculada.");
            continue;
        }
        const TGuiaGPS g = CalculaGPS(e);
        if (e.regime == TRegimeGPS::Desonerada) {
            const Currency remuneracao = e.baseEmpregados + e.baseContribuintes;
            FDadosPBM.rows.push_back({DbValue(empresa), DbValue(e.receitaTotal), DbValue(e.receitaDesonerada), DbValue(remuneracao),
                                      DbValue(Parte(remuneracao, kPatronal)), DbValue(g.empresa)});
        }
        r.rows.push_back({DbValue(empresa), DbValue(empresa), DbValue(comp), DbValue(0), DbValue(0),
                          DbValue(g.codigoPagamento), DbValue(e.baseEmpregados), DbValue(e.baseContribuintes),
                          DbValue(e.ratAjustado), DbValue(e.terceiros), DbValue(g.segurados), DbValue(g.empresa),
                          DbValue(g.rat), DbValue(g.terceiros), DbValue(e.salarioFamilia), DbValue(e.salarioMaternidade),
                          DbValue(g.deducoes), DbValue(g.total), DbValue(g.compensar),
                          DbValue(std::string(g.abaixoMinimo ? "TRUE" : "FALSE")), DbValue(e.inssContribuintes),
                          DbValue(e.inssAutonomos)});
    }
    return r;
}

}  // namespace pm
