/*
 * Turns a termination's classified pay items into the base and FGTS of the indemnified notice, and
 * splits a receipt's items into pages. The base comes from matching each item against a fixed
 * table of chart prefixes, and its result is what the FGTS function takes. All functions are free
 * of shared state.
 */
#include "termination/ValoresGRRF.h"

#include <string_view>

namespace pm {
namespace {

// The prefix stands for itself and what lies under it.
bool Sob(std::string_view classificacao, std::string_view prefixo) {
    return classificacao.starts_with(prefixo) &&
           (classificacao.size() == prefixo.size() || classificacao[prefixo.size()] == '.');
}

// The items of the base, by the chart's classification, and when the real report counts them.
enum class TCondicao { Sempre, BaseMes, Base13 };
struct TClasseGRRF {
    const char* prefixo;
    TCondicao real;
};
// No prefix lies under another, so an item matches one row at most and the order of rows is free.
constexpr TClasseGRRF kClasses[] = {
    {"0.900.0.0", TCondicao::Sempre},   // indemnified notice
    {"0.900.1", TCondicao::Base13},     // 13th salary of the termination
    {"0.900.2.4", TCondicao::BaseMes},  // proportional vacation
    {"0.900.2.5", TCondicao::BaseMes},  // its third
};

}  // namespace

Currency BaseAvisoIndenizadoGRRF(const std::vector<TVerbaGRRF>& verbas, TRelatorioGRRF relatorio, Currency baseFGTSMes,
                                 Currency baseFGTS13) {
    Currency base;
    for (const TVerbaGRRF& v : verbas)
        for (const TClasseGRRF& c : kClasses) {
            if (!Sob(v.classificacao, c.prefixo)) continue;
            const bool conta = relatorio == TRelatorioGRRF::Previa || c.real == TCondicao::Sempre ||
                               (c.real == TCondicao::BaseMes && baseFGTSMes.Sign() > 0) ||
                               (c.real == TCondicao::Base13 && baseFGTS13.Sign() > 0);
            if (conta) base += v.valor;
            break;
        }
    return base;
}

Currency FGTSAvisoIndenizadoGRRF(Currency base, Currency percentual) {
    // For example, 1234.56 at 8% gives 98.7648, kept as 98.76.
    return base.Percent(percentual, 2, RoundingRule::Truncate);
}

bool NoFGTSDigital(const TDateTime_VEK& inicio, int competencia) {
    return !inicio.IsEmpty() && inicio.GetAnoMes() <= competencia;
}

std::vector<TPaginaRecibo> PaginasRecibo(const std::vector<long long>& donos) {
    std::vector<TPaginaRecibo> paginas(donos.size());
    int contador = 0, flag = 0;
    for (size_t i = 0; i < donos.size(); ++i) {
        // Only neighbours are compared, so an employee's items must be contiguous. With 35 items,
        // the first 34 get flag 1 and the last gets 2.
        if (i == 0 || donos[i] != donos[i - 1]) contador = flag = 0;
        if (contador % kItensPorPaginaRecibo == 0) ++flag;
        ++contador;
        paginas[i] = {flag, i + 1 == donos.size() || donos[i + 1] != donos[i]};
    }
    return paginas;
}

}  // namespace pm
