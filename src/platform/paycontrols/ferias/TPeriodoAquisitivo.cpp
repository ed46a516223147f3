/*
 * Builds an employee's acquisition periods and answers questions about them. Monta needs the date
 * of view set; it walks from the registered start to that date or the termination, closing each
 * period by its natural end, a loss, the termination or a first-year collective vacation, and then
 * books the stored vacations on the periods. The other queries read the resulting list and the
 * sorted vacations, so they depend on an earlier Monta; GetPeriodosAquisitivosAntecipados runs it
 * itself. The pointers returned point into those lists and do not outlive the next Monta.
 */
#include "platform/paycontrols/ferias/TPeriodoAquisitivo.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/core/Error.h"
#include "platform/paycontrols/ferias/DiasDireitoFerias.h"

namespace pm {
namespace {

using Dados = TDadosPeriodoAquisitivo;
using Tipo = Dados::TipoAfastamento;

// Leave that, added up inside one period, loses it beyond these days (art. 133).
struct LimitePerda {
    Tipo tipo;
    int dias;
};
// The six months of the benefit are counted as 180 days. A kind that is not in this table cannot
// make a period lost.
constexpr std::array<LimitePerda, 3> kLimitesPerda{{
    {Tipo::BeneficioPrevidenciario, 180},
    {Tipo::LicencaRemunerada, 30},
    {Tipo::ParalisacaoRemunerada, 30},
}};

struct Perda {
    TDateTime_VEK fimAfastamento;  // empty: still away
    int dias = 0;                  // days of that kind from the period's start to the leave's end
};

// The leave of the period in which a kind passes its limit, the earliest of all kinds.
std::optional<Perda> PerdaNoPeriodo(const Dados& dados, const TDateTime_VEK& ini, const TDateTime_VEK& fim) {
    // Sorted on a copy, since the running sum must reach the limit at the earliest leave that
    // passes it, whatever order the input has.
    std::vector<Dados::Afastamento> afast = dados.afastamentos;
    std::sort(afast.begin(), afast.end(), [](const auto& a, const auto& b) { return a.inicio < b.inicio; });
    std::optional<Perda> primeira;
    for (const LimitePerda& limite : kLimitesPerda) {
        int dias = 0;
        for (const Dados::Afastamento& a : afast) {
            // A leave without an end is taken as reaching into the period whenever it began by the
            // period's last day.
            if (a.tipo != limite.tipo || a.inicio > fim || (!a.fim.IsEmpty() && a.fim < ini)) continue;
            const TDateTime_VEK de = std::max(a.inicio, ini);
            const TDateTime_VEK ateNoPeriodo = a.fim.IsEmpty() ? fim : std::min(a.fim, fim);
            const int noPeriodo = TDateTime_VEK::DaysBetween_VEK(de, ateNoPeriodo, true);
            if (dias + noPeriodo <= limite.dias) {
                dias += noPeriodo;
                continue;
            }
            // The limit is tested on the days inside the period, but the total runs to the real
            // end of the leave. With 20 days already counted and a leave of 25 days, 15 of them
            // inside, 20 + 15 = 35 passes 30 and the total reported is 45.
            const int total = a.fim.IsEmpty() ? dias + noPeriodo : dias + TDateTime_VEK::DaysBetween_VEK(de, a.fim, true);
            // Among the kinds, the leave that ends first wins; one still open gives way to any
            // that has ended.
            const bool antes = !primeira || (!a.fim.IsEmpty() && (primeira->fimAfastamento.IsEmpty() ||
                                                                  a.fim < primeira->fimAfastamento));
            if (antes) primeira = Perda{a.fim, total};
            break;
        }
    }
    return primeira;
}

// Counts entries, both end dates included, so a date listed twice weighs twice.
int FaltasEntre(const Dados& dados, const TDateTime_VEK& ini, const TDateTime_VEK& fim) {
    return static_cast<int>(std::count_if(dados.faltasNaoJustificadas.begin(), dados.faltasNaoJustificadas.end(),
                                          [&](const TDateTime_VEK& d) { return d >= ini && d <= fim; }));
}

}  // namespace

// Whole months are measured from the start date itself, so a short month does not shift the later
// ones, and a remainder of more than 14 days counts as one more. From 1 January to 20 March gives
// 3 twelfths, to 10 March gives 2; the result stays within 0 and 12.
int TPeriodoAquisitivo::AvosEntre(const TDateTime_VEK& inicio, const TDateTime_VEK& fim) {
    if (fim < inicio) return 0;
    int meses = 0;
    while (meses < 12 && inicio.AddMonths(meses + 1).AddDays(-1) <= fim) ++meses;
    if (meses < 12 && TDateTime_VEK::DaysBetween_VEK(inicio.AddMonths(meses), fim, true) > 14) ++meses;
    return meses;
}

void TPeriodoAquisitivo::Monta(const TDadosPeriodoAquisitivo& dados) {
    if (FDataPagFer.IsEmpty()) throw Error("TPeriodoAquisitivo: data de visão vazia");
    if (dados.admissao.IsEmpty()) throw Error("TPeriodoAquisitivo: colaborador sem admissão");
    FListaPerAquis.clear();
    FFerias = dados.ferias;
    // The order by period and then code matters further down: the last vacation booked on a period
    // is the one with the highest code.
    std::sort(FFerias.begin(), FFerias.end(), [](const auto& a, const auto& b) {
        return a.iniPerAquis != b.iniPerAquis ? a.iniPerAquis < b.iniPerAquis : a.codigo < b.codigo;
    });
    const TDateTime_VEK cadastro = dados.iniPerAquisCadastro.IsEmpty() ? dados.admissao : dados.iniPerAquisCadastro;
    admissao_ = dados.admissao;
    rescisao_ = dados.rescisao;
    TDateTime_VEK limite = FDataPagFer;
    // No period may begin after the contract has ended, even when the date of view is later.
    if (!dados.rescisao.IsEmpty()) limite = std::min(limite, dados.rescisao);

    for (TDateTime_VEK ini = cadastro; ini <= limite;) {
        TPerAqui p;
        p.FPerAquiIni = ini;
        p.FPerAquiIniCad = cadastro;
        // A period begun on 10 January 2020 ends on 9 January 2021, and its vacation can be
        // granted without double pay until 9 January 2022.
        const TDateTime_VEK fimNatural = ini.AddYears(1).AddDays(-1);
        p.FPerAquiFim = fimNatural;
        p.FPerConcessivoFim = fimNatural.AddYears(1);

        // Loss is tested first, over the natural period, and skips the steps on right and
        // absences: a lost period keeps its default right and so has no balance. Its end moves to
        // the end of the leave, before or after the natural one.
        if (const std::optional<Perda> perda = PerdaNoPeriodo(dados, ini, fimNatural)) {
            p.FSituacaoFerias = TSituacaoFerias::tsfPerdaPeriodo;
            p.FTotDiasSitPerda = perda->dias;
            if (!perda->fimAfastamento.IsEmpty()) p.FPerAquiFim = perda->fimAfastamento;
            p.FDataPerdeSitIniAquis = p.FPerAquiIni.ToString();
            p.FDataPerdeSitFimAquis = p.FPerAquiFim.ToString();
            FListaPerAquis.push_back(p);
            if (perda->fimAfastamento.IsEmpty()) break;  // no new period until the return
            ini = perda->fimAfastamento.AddDays(1);      // art. 133, § 2
            continue;
        }

        // A collective vacation of an employee of less than 12 months closes his period by twelfths
        // and a new one starts with it (art. 140).
        const auto coletivas = std::find_if(FFerias.begin(), FFerias.end(), [&](const Dados::FeriasDada& f) {
            return f.coletivas && f.iniPerAquis == ini && !f.iniGozo.IsEmpty() && f.iniGozo <= fimNatural &&
                   ini == dados.admissao;
        });
        TDateTime_VEK proximo = fimNatural.AddDays(1);
        // A termination on the natural last day leaves the period whole; only an earlier one cuts
        // it to twelfths.
        if (!dados.rescisao.IsEmpty() && dados.rescisao < fimNatural) {
            p.FPerAquiFim = dados.rescisao;
            p.FProporcional = true;
            p.FAvos = AvosEntre(ini, dados.rescisao);
        }
        // Comes after the termination so that the earlier of the two cuts prevails. Admitted on 1
        // March with a collective vacation from 1 September, the employee has a first period
        // ending on 31 August with 6 twelfths, and the next starts on 1 September.
        if (coletivas != FFerias.end() && coletivas->iniGozo.AddDays(-1) < p.FPerAquiFim) {
            p.FPerAquiFim = coletivas->iniGozo.AddDays(-1);
            p.FProporcional = true;
            p.FAvos = AvosEntre(ini, p.FPerAquiFim);
            proximo = coletivas->iniGozo;
        }
        // A period still running is not complete, yet it keeps 12 twelfths and shows the full
        // right; whoever needs the right acquired so far uses the cut date of
        // GetPeriodosAquisitivosAntecipados.
        p.FCompleto = !p.FProporcional && FDataPagFer >= fimNatural;
        // Must follow the cuts above, because only absences up to the period's final end reduce
        // its right.
        const int faltas = FaltasEntre(dados, ini, p.FPerAquiFim);
        p.FFaltasPeriodo = Currency::FromInteger(faltas);
        const int direito = DiasDireitoPorFaltas(faltas);
        p.FPerdeuPeriodoPorFaltas = direito == 0;
        // A right of 30 days with 6 twelfths becomes 15 days; with 12 it is unchanged.
        p.FDiasDireitoFerPeriodo = Currency::FromInteger(direito).Prorated(p.FAvos, 12, 4, RoundingRule::HalfUp);
        p.FDiasDireitoFerPeriodo_Int = static_cast<int>(p.FDiasDireitoFerPeriodo.IntegerPart());
        FListaPerAquis.push_back(p);
        ini = proximo;
    }

    // Booked in a second pass, once all the periods exist. A vacation whose acquisition start
    // matches no period is passed over here but stays in FFerias, where the queries on stored
    // vacations still find it.
    for (const Dados::FeriasDada& f : FFerias) {
        auto it = std::find_if(FListaPerAquis.begin(), FListaPerAquis.end(),
                               [&](const TPerAqui& p) { return p.FPerAquiIni == f.iniPerAquis; });
        if (it == FListaPerAquis.end()) continue;
        it->FDiasFerias_Dado += f.diasGozo;
        it->FDiasAbono_Dado += f.diasAbono;
        // One above the highest code in use, so a gap left by a deleted vacation is not filled.
        it->FCodFerias = std::max(it->FCodFerias, f.codigo + 1);
        // A vacation of abono only adds its days but leaves the enjoyment dates of the one before
        // it.
        if (!f.iniGozo.IsEmpty()) {
            it->FDataIniGozo = f.iniGozo;
            it->FDataFimGozo = f.fimGozo;
        }
        it->FTemColetivas = it->FTemColetivas || f.coletivas;
    }
}

// Rebuilds the member list and fills the right acquired by the cut only in the returned copy. A
// period not yet begun or lost gets zero, and one already ended gets its full computed right.
std::vector<TPerAqui> TPeriodoAquisitivo::GetPeriodosAquisitivosAntecipados(const TDadosPeriodoAquisitivo& dados,
                                                                          const TDateTime_VEK& corte) {
    Monta(dados);
    std::vector<TPerAqui> periodos = FListaPerAquis;
    for (TPerAqui& p : periodos) {
        if (corte < p.FPerAquiIni || p.Perdido()) {
            p.FDiasDireitoFerPeriodoSP = Currency();
        } else if (corte >= p.FPerAquiFim) {
            p.FDiasDireitoFerPeriodoSP = p.FDiasDireitoFerPeriodo;
        } else {
            // Inside a period both absences and twelfths are reckoned up to the cut: from 1
            // January to a cut on 30 June, a right of 30 days gives 15.
            const int direito = DiasDireitoPorFaltas(FaltasEntre(dados, p.FPerAquiIni, corte));
            p.FDiasDireitoFerPeriodoSP =
                Currency::FromInteger(direito).Prorated(AvosEntre(p.FPerAquiIni, corte), 12, 4, RoundingRule::HalfUp);
        }
    }
    return periodos;
}

// The list runs from the oldest period on, so the first match is the oldest with days left. A
// period still incomplete qualifies too; null means there is none.
const TPerAqui* TPeriodoAquisitivo::GetNovoPeriodoAquisitivo(const TDateTime_VEK& data) const {
    for (const TPerAqui& p : FListaPerAquis)
        if (p.FPerAquiIni <= data && !p.Perdido() && p.Saldo().Sign() > 0) return &p;
    return nullptr;
}

// Unlike GetNovoPeriodoAquisitivo it checks neither loss nor balance, so the caller has to look at
// them.
const TPerAqui* TPeriodoAquisitivo::GetPeriodoAquisitivo(const TDateTime_VEK& iniPerAquis,
                                                         const TDateTime_VEK& data) const {
    for (const TPerAqui& p : FListaPerAquis)
        if (p.FPerAquiIni == iniPerAquis && p.FPerAquiIni <= data) return &p;
    return nullptr;
}

// Gives the enjoyment parts of a period without the vacation of the excepted code; vacations of
// abono only are left out.
std::vector<Currency> TPeriodoAquisitivo::GetListaPerGozo(const TDateTime_VEK& iniPerAquis, int excetoCodigo) const {
    std::vector<Currency> dias;
    for (const auto& f : FFerias)
        if (f.iniPerAquis == iniPerAquis && f.codigo != excetoCodigo && f.diasGozo.Sign() > 0) dias.push_back(f.diasGozo);
    return dias;
}

bool TPeriodoAquisitivo::TemColetivasPeriodoAquisitivo(const TDateTime_VEK& iniPerAquis) const {
    return std::any_of(FFerias.begin(), FFerias.end(),
                       [&](const auto& f) { return f.iniPerAquis == iniPerAquis && f.coletivas; });
}

// Enjoyment and abono days both count, as both consume the period's right.
Currency TPeriodoAquisitivo::GetDiasDadosOutras(const TDateTime_VEK& iniPerAquis, int codigo) const {
    Currency dias;
    for (const auto& f : FFerias)
        if (f.iniPerAquis == iniPerAquis && f.codigo != codigo) dias += f.diasGozo + f.diasAbono;
    return dias;
}

const TDadosPeriodoAquisitivo::FeriasDada* TPeriodoAquisitivo::JaEstaDeFerias(const TDateTime_VEK& iniPerAquis,
                                                                             int codigo, const TDateTime_VEK& inicio,
                                                                             const TDateTime_VEK& fim) const {
    // Without an end only the first day is tested.
    const TDateTime_VEK ate = fim.IsEmpty() ? inicio : fim;
    for (const auto& f : FFerias) {
        // A vacation is identified by period and code together, so the one being changed does not
        // clash with itself while one with the same code in another period still can.
        if (f.iniGozo.IsEmpty() || (f.iniPerAquis == iniPerAquis && f.codigo == codigo)) continue;
        if (f.iniGozo <= ate && f.fimGozo >= inicio) return &f;
    }
    return nullptr;
}

// An empty text means the employee can take part. The contract dates are tested before the
// balance, so the message names the more basic obstacle; admission or termination on the very
// start day already refuses.
std::string TPeriodoAquisitivo::PodeCalcularFeraisColetivas(const TDateTime_VEK& inicio) const {
    if (inicio.IsEmpty()) return "Início das férias coletivas não informado.";
    if (!admissao_.IsEmpty() && admissao_ >= inicio) return "Colaborador admitido a partir do início das férias coletivas.";
    if (!rescisao_.IsEmpty() && rescisao_ <= inicio) return "Colaborador desligado antes do início das férias coletivas.";
    // Asking for a single day is enough to learn whether some period has a balance to give.
    if (GetListaPerAquisFerColetivas(inicio, 1).empty())
        return "Colaborador não possui saldo de férias nos períodos aquisitivos para as férias coletivas.";
    return {};
}

// Spreads the days over the periods from the oldest on. When the balances run out the parts add up
// to less than the days asked for, and the caller must deal with the difference.
std::vector<TPerAqui> TPeriodoAquisitivo::GetListaPerAquisFerColetivas(const TDateTime_VEK& inicio, int dias) const {
    std::vector<TPerAqui> lista;
    if (inicio.IsEmpty() || dias <= 0) return lista;
    const TDateTime_VEK fimColetivas = inicio.AddDays(dias - 1);
    Currency resto = Currency::FromInteger(dias);
    TDateTime_VEK dia = inicio;
    for (const TPerAqui& original : FListaPerAquis) {
        if (resto.Sign() <= 0) break;
        if (original.FPerAquiIni >= inicio || original.Perdido()) continue;
        // Worked on as a copy, so trying out a collective vacation does not change the periods
        // built by Monta.
        TPerAqui p = original;
        // The first period of an employee of less than 12 months ends the day before (art. 140).
        if (p.FPerAquiIni == admissao_ && p.FPerAquiFim >= inicio && p.FDiasFerias_Dado.IsZero()) {
            // Applies only while no enjoyment was given from the first period, which is still open
            // at the start; the twelfths then run to the eve of the vacation.
            p.FPerAquiFim = inicio.AddDays(-1);
            p.FProporcional = true;
            p.FAvos = AvosEntre(p.FPerAquiIni, p.FPerAquiFim);
            const Currency inteiro = p.FAvos == 0 ? Currency() : original.FDiasDireitoFerPeriodo;
            p.FDiasDireitoFerPeriodo = inteiro.Prorated(p.FAvos, 12, 4, RoundingRule::HalfUp);
            p.FDiasDireitoFerPeriodo_Int = static_cast<int>(p.FDiasDireitoFerPeriodo.IntegerPart());
            // a period cut to nothing gives nothing, and nothing comes after it
            if (p.FAvos == 0) break;
        }
        const Currency saldo = p.Saldo();
        if (saldo.Sign() <= 0) continue;
        // For 30 days from 1 July, with 10 left in the oldest period and 30 in the next, the first
        // gives 10 from 1 July and the second 20 from 11 July.
        const Currency daqui = std::min(saldo, resto);
        p.FColetivas = true;
        p.FInicioFerColetivas = inicio;
        p.FDiasFerColetivas = dias;
        p.FFimFerColetivas = fimColetivas;
        p.FIniGozoColetivas = dia;
        p.FDiasGozoColetivas = daqui;
        lista.push_back(p);
        // A fraction takes up its whole day: 12.5 days are 125000 raw, plus 9999 makes 134999,
        // whose integer part is 13.
        resto -= daqui;
        // the next period's days follow on the next whole day
        dia = dia.AddDays(static_cast<int>((daqui + Currency::FromRaw(Currency::kScale - 1)).IntegerPart()));
    }
    return lista;
}

// Moves the end in place and returns the number of holidays, so the end passed must be the plain
// one: an end already moved would be extended again.
int TPeriodoAquisitivo::AjustePeriodoFeriSind(const TDateTime_VEK& inicio, TDateTime_VEK& fim,
                                              const std::vector<TDateTime_VEK>& feriadosSindicato) {
    const TDateTime_VEK fimOriginal = fim;
    int contados = -1;
    int feriados = 0;
    // Each extension may reach further holidays, so the count repeats until it settles. For 1 to
    // 20 July with holidays on the 15th and 21st, the passes find 1, 2 and 2, and the end becomes
    // 22 July. The count cannot fall as the range grows and is bounded by the list, so the loop
    // ends.
    while (feriados != contados) {
        contados = feriados;
        const TDateTime_VEK ate = fimOriginal.AddDays(contados);
        feriados = static_cast<int>(std::count_if(feriadosSindicato.begin(), feriadosSindicato.end(),
                                                  [&](const TDateTime_VEK& d) { return d >= inicio && d <= ate; }));
    }
    fim = fimOriginal.AddDays(feriados);
    return feriados;
}

}  // namespace pm
