#include "platform/paycontrols/guias/RegrasGuiasMensais.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"

namespace pm {
namespace {

TDateTime_VEK DiaDoMesSeguinte(int referencia, int dia) {
    const TReferencia_VEK seguinte = TReferencia_VEK(referencia).AddMonths(1);
    return TDateTime_VEK::FromYmd(seguinte.Year(), seguinte.Month(), dia);
}

struct ProrrogacaoPIS {
    int referencia;
    int ano, mes, dia;
};
constexpr ProrrogacaoPIS kProrrogacoesPIS[] = {
    {202003, 2020, 8, 25},   // Portaria ME 139 de 03/04/2020
    {202004, 2020, 10, 23},  // idem
    {202005, 2020, 11, 25},  // Portaria ME 245 de 15/06/2020
};

}  // namespace

TDateTime_VEK VencimentoPISProrrogado(int referencia) {
    for (const ProrrogacaoPIS& p : kProrrogacoesPIS)
        if (p.referencia == referencia) return TDateTime_VEK::FromYmd(p.ano, p.mes, p.dia);
    return {};
}

TDateTime_VEK VencimentoLegalGuia(TTipoGuiaEmitida tipo, int referencia, bool prorrogacaoPIS) {
    const int ano = referencia / 100;
    switch (tipo) {
        case TTipoGuiaEmitida::GPS13Salario:
            return TDateTime_VEK::FromYmd(ano, 12, 20);
        case TTipoGuiaEmitida::DarfPIS: {
            const TDateTime_VEK prorrogado = prorrogacaoPIS ? VencimentoPISProrrogado(referencia) : TDateTime_VEK();
            return prorrogado.IsEmpty() ? DiaDoMesSeguinte(referencia, 25) : prorrogado;
        }
        case TTipoGuiaEmitida::GRCSColaboradores:
            return DiaDoMesSeguinte(referencia, 1).LastDayOfMonth();
        case TTipoGuiaEmitida::GRCSPatronal:
            return TDateTime_VEK::FromYmd(ano, 1, 31);
        default:
            return DiaDoMesSeguinte(referencia, 20);
    }
}

Currency ValorMinimoGuia() { return Currency::FromInteger(10); }

Currency ContribuicaoSindicalEmpregado(Currency salarioMensal) {
    return std::max(salarioMensal, Currency()).DividedBy(30, 2, RoundingRule::HalfUp);
}

Currency ContribuicaoSindicalPatronal(Currency capital, const std::vector<TFaixaContribuicaoSindical>& faixas) {
    for (const TFaixaContribuicaoSindical& f : faixas)
        if (capital >= f.inicio && (f.fim.IsZero() || capital <= f.fim))
            return (capital.Percent(f.aliquota, 4, RoundingRule::HalfUp) + f.parcelaAdicional).Round2();
    return {};
}

Currency PisFolhaPagamento(Currency baseFolha) {
    return std::max(baseFolha, Currency()).Percent(Currency::FromInteger(1), 2, RoundingRule::HalfUp);
}

Currency RetencaoNotaServico(Currency valorNota) {
    // The waiver looks at the 11 % itself: 9,999 is below the minimum even though it rounds to 10,00.
    const Currency exata = std::max(valorNota, Currency()).Percent(Currency::FromInteger(11), 4, RoundingRule::HalfUp);
    return exata < ValorMinimoGuia() ? Currency() : exata.RoundTo(2, RoundingRule::HalfUp);
}

bool NaturezaSemFinsLucrativos(int naturezaJuridica) { return naturezaJuridica >= 3000 && naturezaJuridica <= 3999; }

TDeducaoGPS DeduzRetencao(Currency valorINSS, Currency retencao) {
    TDeducaoGPS d;
    const Currency devido = std::max(valorINSS, Currency());
    d.retencao = std::min(std::max(retencao, Currency()), devido);
    d.retencaoExcedente = std::max(retencao - d.retencao, Currency());
    d.saldo = devido - d.retencao;
    return d;
}

Currency ParcelaCompensacao(Currency saldoGuia, Currency valorINSSGuia, Currency disponivel, Currency percentual) {
    Currency parcela = std::min(std::max(saldoGuia, Currency()), std::max(disponivel, Currency()));
    if (percentual > Currency())
        parcela = std::min(parcela, std::max(valorINSSGuia, Currency()).Percent(percentual, 2, RoundingRule::Truncate));
    return parcela;
}

}  // namespace pm
