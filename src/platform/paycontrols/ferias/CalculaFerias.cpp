#include "platform/paycontrols/ferias/CalculaFerias.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/paycontrols/ferias/TPeriodoAquisitivo.h"
#include "platform/paycontrols/statutory/ArredondamentoFolha.h"
#include "platform/paycontrols/statutory/FgtsDeposit.h"
#include "platform/paycontrols/statutory/InssContribution.h"
#include "platform/paycontrols/statutory/MonthDays.h"
#include "platform/staff/managers/DataPagamentoFolha.h"

namespace pm {
namespace {

const Currency kMesComercial = Currency::FromInteger(kCommercialMonthDays);

Currency PorDias(Currency mensal, Currency dias) { return mensal.Prorated(dias, kMesComercial, 2, kArredondamento); }
Currency Terco(Currency valor) { return valor.Prorated(1, 3, 2, kArredondamento); }

// The competences the enjoyment falls in, with their days less the union holidays among them; a
// fraction of a day goes to the last.
std::vector<TParcelaMesFerias> DiasPorMes(const TDateTime_VEK& inicio, const TDateTime_VEK& fim, Currency dias,
                                          const std::vector<TDateTime_VEK>& feriados) {
    std::vector<TParcelaMesFerias> meses;
    Currency restantes = dias;
    for (TDateTime_VEK d = inicio; d <= fim;) {
        const TDateTime_VEK ate = std::min(d.LastDayOfMonth(), fim);
        TParcelaMesFerias m;
        m.competencia = d.GetAnoMes();
        const auto folgas = std::count_if(feriados.begin(), feriados.end(),
                                          [&](const TDateTime_VEK& f) { return f >= d && f <= ate; });
        m.dias = ate == fim ? restantes
                            : Currency::FromInteger(TDateTime_VEK::DaysBetween_VEK(d, ate, true) - static_cast<int>(folgas));
        restantes -= m.dias;
        meses.push_back(m);
        d = ate.AddDays(1);
    }
    return meses;
}

// Splits `total` by the months' days; the last takes the rest.
template <typename Campo>
void Reparte(std::vector<TParcelaMesFerias>& meses, Currency total, Currency dias, Campo campo) {
    Currency repartido;
    for (size_t i = 0; i < meses.size(); ++i) {
        Currency& alvo = meses[i].*campo;
        alvo = i + 1 == meses.size() ? total - repartido : total.Prorated(meses[i].dias, dias, 2, kArredondamento);
        repartido += alvo;
    }
}

}  // namespace

TDateTime_VEK FimGozoFerias(const TDateTime_VEK& inicio, Currency dias) {
    const Currency inteiros = dias.RoundTo(0, RoundingRule::Truncate);
    const int64_t diasInteiros = inteiros.IntegerPart() + (inteiros == dias ? 0 : 1);
    return inicio.AddDays(static_cast<int>(diasInteiros) - 1);
}

TDateTime_VEK FimGozoFerias(const TDateTime_VEK& inicio, Currency dias, const std::vector<TDateTime_VEK>& feriados,
                            int* contados) {
    TDateTime_VEK fim = FimGozoFerias(inicio, dias);
    const int n = TPeriodoAquisitivo::AjustePeriodoFeriSind(inicio, fim, feriados);
    if (contados != nullptr) *contados = n;
    return fim;
}

Currency DiasEmDobro(const TDateTime_VEK& inicio, const TDateTime_VEK& fim, Currency dias,
                     const TDateTime_VEK& fimConcessivo, const std::vector<TDateTime_VEK>& feriados) {
    if (inicio.IsEmpty() || !FeriasEmDobro(fimConcessivo, fim)) return Currency();
    if (FeriasEmDobro(fimConcessivo, inicio)) return dias;
    const TDateTime_VEK de = fimConcessivo.AddDays(1);
    const auto folgas = std::count_if(feriados.begin(), feriados.end(),
                                      [&](const TDateTime_VEK& f) { return f >= de && f <= fim; });
    const Currency depois =
        Currency::FromInteger(TDateTime_VEK::DaysBetween_VEK(de, fim, true) - static_cast<int>(folgas));
    return std::min(dias, std::max(Currency(), depois));
}

TDateTime_VEK FimGozoFerias(const TEntradaFerias& e) {
    return !e.fimGozo.IsEmpty() ? e.fimGozo : FimGozoFerias(e.iniGozo, e.diasGozo, e.feriadosSindicato);
}

TDateTime_VEK DataPagamentoFerias(const TDateTime_VEK& inicio, const std::vector<TDateTime_VEK>& feriados) {
    return UltimoDiaUtilBancario(inicio.AddDays(-2), feriados);
}

Currency MediaHorasExtras(Currency salarioMensal, Currency horasMes, Currency horasExtrasPeriodo, Currency percAdicional) {
    if (horasMes.Sign() <= 0) throw Error("MediaHorasExtras: horas do mês inválidas");
    // salary x hours x (100 + premium) / (monthly hours x 12 x 100), on raw values of equal scale
    const Currency fator = Currency::FromRaw(horasExtrasPeriodo.Raw() * (Currency::FromInteger(100) + percAdicional).Raw());
    const Currency divisor = Currency::FromRaw(horasMes.Raw() * 12 * 100 * Currency::kScale);
    return salarioMensal.Prorated(fator, divisor, 2, kArredondamento);
}

int AvosAdiantamento13(TProporcAd13 proporc, const TDateTime_VEK& admissao, int ano, int mes) {
    const bool admitidoNoAno = !admissao.IsEmpty() && admissao.Year() == ano;
    if (proporc == TProporcAd13::pa13_Apos1701)
        proporc = admitidoNoAno && admissao > TDateTime_VEK::FromYmd(ano, 1, 17) ? TProporcAd13::pa13_AteMesAtual
                                                                              : TProporcAd13::pa13_AteDezembro;
    const int ate = proporc == TProporcAd13::pa13_AteDezembro ? 12 : mes;
    int primeiro = 1;
    if (admitidoNoAno) {
        const int trabalhados = admissao.GetUltimoDia() - admissao.Day() + 1;
        primeiro = admissao.Month() + (trabalhados >= 15 ? 0 : 1);
    }
    return std::max(0, ate - primeiro + 1);
}

TResultadoFerias CalculaFerias(const TEntradaFerias& e, const TTabelasFerias& tabelas) {
    TResultadoFerias r;
    r.remuneracao = e.salarioMensal + e.mediaVariaveis;
    if (!e.iniGozo.IsEmpty() && e.diasGozo.Sign() > 0) {
        r.fimGozo = FimGozoFerias(e);
        r.dataPagamento = DataPagamentoFerias(e.iniGozo, e.feriados);
        r.ferias = e.fixados.ferias.value_or(PorDias(e.salarioMensal, e.diasGozo));
        r.medias = e.fixados.medias.value_or(PorDias(e.mediaVariaveis, e.diasGozo));
        r.terco = e.fixados.terco.value_or(Terco(r.ferias + r.medias));
        r.meses = DiasPorMes(e.iniGozo, r.fimGozo, e.diasGozo, e.feriadosSindicato);
        Reparte(r.meses, r.ferias, e.diasGozo, &TParcelaMesFerias::ferias);
        Reparte(r.meses, r.medias, e.diasGozo, &TParcelaMesFerias::medias);
        Reparte(r.meses, r.terco, e.diasGozo, &TParcelaMesFerias::terco);
        r.diasDobro = DiasEmDobro(e.iniGozo, r.fimGozo, e.diasGozo, e.fimPeriodoConcessivo, e.feriadosSindicato);
        if (r.diasDobro.Sign() > 0) {
            // the pay of those days once more, as the vacation pay stands (fixed values included)
            r.dobra = e.fixados.dobra.value_or((r.ferias + r.medias).Prorated(r.diasDobro, e.diasGozo, 2, kArredondamento));
            r.tercoDobra = e.fixados.tercoDobra.value_or(Terco(r.dobra));
        }
    }
    r.abono = e.fixados.abono.value_or(PorDias(r.remuneracao, e.diasAbono));
    r.tercoAbono = e.fixados.tercoAbono.value_or(Terco(r.abono));

    for (TParcelaMesFerias& m : r.meses) {
        m.baseInss = m.ferias + m.medias + m.terco;
        const auto tabela = tabelas.inssPorCompetencia.find(m.competencia);
        if (tabela == tabelas.inssPorCompetencia.end() || tabela->second.bands.empty()) {
            r.erros.push_back("Tabela de INSS não cadastrada para a competência " + std::to_string(m.competencia % 100) +
                              "/" + std::to_string(m.competencia / 100) + ".");
            continue;
        }
        // one contribution for the month: over the other vacations' base too, less what they took
        const auto outras = e.inssAnterior.find(m.competencia);
        if (outras == e.inssAnterior.end()) {
            m.inss = CalculateInss(tabela->second, m.baseInss).contribution;
        } else {
            const Currency total = CalculateInss(tabela->second, m.baseInss + outras->second.base).contribution;
            m.inss = std::max(Currency(), total - outras->second.inss);
        }
        r.baseInss += m.baseInss;
        r.inss += m.inss;
    }
    if (!r.erros.empty()) return r;

    const Currency tributavel = r.ferias + r.medias + r.terco + r.dobra + r.tercoDobra;
    if (tributavel.Sign() > 0) {
        if (tabelas.irrf.bands.empty()) {
            r.erros.push_back("Tabela de IRRF não cadastrada para a data de pagamento das férias.");
            return r;
        }
        const TEntradaFerias::TIrAnterior& antes = e.irAnterior;
        r.irrf = CalculateIrrf(tabelas.irrf, tabelas.reducao,
                               {tributavel + antes.tributavel, r.inss + antes.inss, e.dependentesIR, Currency(),
                                tabelas.reducaoSeAplica});
        r.baseIr = r.irrf.base;
        r.ir = std::max(IrrfWithheld(tabelas.irrf, r.irrf.tax) - antes.ir, Currency());
    }

    if (e.calculaAdiantamento13) {
        const int ref = e.refPagamento ? e.refPagamento : (e.iniGozo.IsEmpty() ? 0 : e.iniGozo.GetAnoMes());
        if (ref == 0) throw Error("CalculaFerias: adiantamento do 13º sem competência");
        r.avosAdiantamento13 = AvosAdiantamento13(e.proporcAd13, e.admissao, ref / 100, ref % 100);
        // remuneration x twelfths / 12 x percentage / 100, rounded once
        r.adiantamento13 = e.fixados.adiantamento13.value_or(r.remuneracao.Prorated(
            e.percAd13 * r.avosAdiantamento13, Currency::FromInteger(12 * 100), 2, kArredondamento));
    }
    // FGTS is due on the 13th advance paid with the vacation too (Lei 8.036, art. 15)
    r.baseFgts = r.ferias + r.medias + r.terco + r.adiantamento13;
    r.fgts = FgtsDeposit(r.baseFgts, e.aprendiz);

    r.proventos = r.ferias + r.medias + r.terco + r.dobra + r.tercoDobra + r.abono + r.tercoAbono + r.adiantamento13;
    r.descontos = r.inss + r.ir;
    r.liquido = r.proventos - r.descontos;
    return r;
}

}  // namespace pm
