/*
 * Computes the averages of an employee's variable pay for vacations, 13th salary, prior notice and
 * leaves. LeLancamentos reads the marked items and the months with payroll, and PreencheContrato
 * adds the salary data; both fill the TEntradaMedias that the calculation works from. Calcula, run
 * after the entry and the dates are set, turns the requested kinds into month ranges, and Periodo
 * turns each range into a TPeriodo with months, item averages and totals. The getters only look up
 * what the last Calcula left in CalcPeriodos, so they give zero before it. MediaAvisoPrevio runs
 * the whole sequence on a builder of its own.
 */
#include "platform/paycontrols/medias/TMedias.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/model/ConsultaDaEmpresa.h"
#include "platform/paycontrols/calculo/CalculaFolhaMes.h"
#include "platform/paycontrols/verbas/TVerbasMGR.h"
#include "platform/staff/contract/TRHCOLAB_CONTR.h"

namespace pm {
namespace {

// One rule for hourly rates, overtime totals and averages, so that a figure recomputed from the
// printed ones rounds the same way.
constexpr RoundingRule kArredondamentoMedias = RoundingRule::HalfUp;
constexpr const char* kHorasExtrasNoturnas = "0.006.0.1";

// Counts months from zero so that the year carries in both directions: 202401 with -1 gives 24287
// months, which is 202312. Adding to YYYYMM directly would produce months such as 202400.
int MaisMeses(int anoMes, int meses) {
    const int total = (anoMes / 100) * 12 + (anoMes % 100 - 1) + meses;
    return (total / 12) * 100 + total % 12 + 1;
}

// A month counts among the months of an average with 15 days or more of the period in it: for the
// vacation a fraction above 14 days is a month (CLT art. 146 sole paragraph, art. 130 by its
// twelfths); for the 13th 15 days of work count a month (Lei 4.090/62 art. 1 § 2; Decreto 57.155/65
// art. 1 sole paragraph), and its average is over the months worked (art. 2).
constexpr int kDiasQueContamMes = 15;

// Days of the month that fall inside the period. An empty bound leaves that side at the month's
// own edge, and a month wholly outside gives 0 instead of a negative count.
int DiasDoMesEntre(int anoMes, const TDateTime_VEK& de, const TDateTime_VEK& ate) {
    const TDateTime_VEK primeiro = TDateTime_VEK::FromInt(int64_t{anoMes} * 100 + 1);
    const TDateTime_VEK ini = de.IsEmpty() ? primeiro : std::max(primeiro, de);
    const TDateTime_VEK fim = ate.IsEmpty() ? primeiro.LastDayOfMonth() : std::min(primeiro.LastDayOfMonth(), ate);
    return fim < ini ? 0 : TDateTime_VEK::DaysBetween_VEK(ini, fim, true);
}

}  // namespace

// Brings the builder back to empty, including the situations list and the two years or months set
// from outside. Whatever the next employee needs must therefore be set after this call, or the
// averages would be computed without it.
void TMedias::Clear() {
    CalcPeriodos.Clear();
    CalcPeriodos.ListaSit.clear();
    entrada_ = {};
    referencia_ = rescisao_ = {};
    periodos_.clear();
    periodosResc_.clear();
    RefRescisao = AnoComp13 = 0;
}

// The pointer leads into entrada_, so it must not be kept across Clear or a change of entry. Null
// means the item is not among those read for the employee.
const TVerbaMedia* TMedias::GetVerba(int codigo) const {
    const auto v = entrada_.verbas.find(codigo);
    return v == entrada_.verbas.end() ? nullptr : &v->second;
}

// A zero base stands for the salary in force. Hours of zero or less fall back to 220, which also
// keeps the division defined: 2200.00 over 220 gives 10.0000.
Currency TMedias::GetSalHoraHEMedias(Currency base) const {
    const Currency salario = base.IsZero() ? entrada_.salarioMensal : base;
    const Currency horas = entrada_.horasMensais.Sign() > 0 ? entrada_.horasMensais : Currency::FromInteger(220);
    return salario.DividedBy(horas, 4, kArredondamentoMedias);
}

Currency TMedias::SalHoraHE(const TVerbaMedia& verba) const {
    const Currency cem = Currency::FromInteger(100);
    // A prefix test: every item classified below this branch counts as night overtime.
    const bool noturna = verba.classificacao.rfind(kHorasExtrasNoturnas, 0) == 0;
    // Overtime and night percentages multiply rather than add. With 50 % overtime and 20 % night,
    // 150 x 120 / 10000 gives 1.8, so an hour of 10.00 is worth 18.00; by day the factor is 1.5.
    const Currency fator =
        (cem + verba.percentualHE).Prorated(noturna ? cem + entrada_.adicionalNoturno : cem, Currency::FromInteger(10000), 4,
                                            kArredondamentoMedias);
    Currency base = GetSalHoraHEMedias(Currency());
    // Only special hourly employees can have a salary of their own per item; a missing or zero one
    // leaves the contract's hourly base.
    if (entrada_.tipoColaborador == 4)
        if (const auto e = entrada_.salarioHoraEspecial.find(verba.codigo);
            e != entrada_.salarioHoraEspecial.end() && !e->second.IsZero())
            base = e->second;
    return base.MultipliedBy(fator, 4, kArredondamentoMedias);
}

// Builds one period in two passes. The first lists the months with their items and decides which
// months count; the second sums the items over those months and divides. The months are kept even
// when no average comes out, so the caller can still show them.
TPeriodo TMedias::Periodo(const Pedido& p) const {
    TPeriodo r;
    r.TipoCalculoPeriodo = p.tipo;
    r.inicio_ = p.inicio;
    r.fim_ = p.fim;
    r.mesesLegais_ = p.mesesLegais;
    r.BaseMediasHE = entrada_.salarioMensal;
    // Vacation and 13th have separate marks, so an item may enter one average and not the other.
    // An item absent from the register is left out, which lets the code below dereference
    // GetVerba.
    const auto marcada = [&](int codigo) {
        const TVerbaMedia* v = GetVerba(codigo);
        return v && (p.ferias ? v->mediaFerias : v->media13);
    };
    // a divisor of the statute takes every month; one of the months that count, those of 15 days
    // of the period (from the admission) and, of the months worked, with a stored payroll
    const TDateTime_VEK desde = entrada_.admissao.IsEmpty() ? p.inicio : std::max(p.inicio, entrada_.admissao);
    // The day up to which months are counted may come before the period's end, as in a vacation
    // period still running.
    const TDateTime_VEK ate = p.contaAte.IsEmpty() ? p.fim : p.contaAte;
    int contados = 0;
    for (int mes = p.primeiroMes; mes && mes <= p.ultimoMes; mes = MaisMeses(mes, 1)) {
        TVerbasPeriodo m;
        m.AnoMes = mes;
        m.TemCalculo = entrada_.mesesComFolha.count(mes) > 0;
        // With a fixed divisor even a month without payroll is included and simply adds nothing.
        // Otherwise the month needs its 15 days, and a stored payroll too when only months worked
        // count. An employee admitted on January 20 does not have January counted.
        m.IncluiMes = p.divisor > 0 || ((m.TemCalculo || !p.trabalhados) &&
                                        DiasDoMesEntre(mes, desde, ate) >= kDiasQueContamMes);
        m.IncluiMesSoma = m.IncluiMes;
        contados += m.IncluiMes;
        for (const TLancamentoMedia& l : entrada_.lancamentos) {
            if (l.anoMes != mes || !marcada(l.codigo)) continue;
            // Several rows of one item in the same month are merged into a single line.
            auto v = std::find_if(m.VerbasPer.begin(), m.VerbasPer.end(), [&](const TVerbaCalc& x) { return x.codigo == l.codigo; });
            if (v == m.VerbasPer.end()) {
                const TVerbaMedia& cad = *GetVerba(l.codigo);
                TVerbaCalc nova;
                nova.codigo = cad.codigo;
                nova.descricao = cad.descricao;
                nova.classificacao = cad.classificacao;
                nova.ordem = cad.ordem;
                m.VerbasPer.push_back(nova);
                v = m.VerbasPer.end() - 1;
            }
            v->referencia += l.referencia;
            v->referenciaAuxiliar += l.referenciaAuxiliar;
            v->valor += l.valor;
        }
        r.Meses.push_back(std::move(m));
    }
    // A fixed divisor wins over the months counted. When neither is positive the return below
    // avoids dividing by zero and leaves the averages empty.
    r.divisao_ = p.divisor ? p.divisor : contados;
    if (r.divisao_ <= 0) return r;

    // each item's sums over the months that enter the sum
    struct Somas {
        Currency horas, referencia, auxiliar, valorSemHoras, valor;
    };
    std::map<int, Somas> somas;
    for (const TVerbasPeriodo& m : r.Meses) {
        if (!m.IncluiMesSoma) continue;
        for (const TVerbaCalc& v : m.VerbasPer) {
            Somas& s = somas[v.codigo];
            s.referencia += v.referencia;
            s.auxiliar += v.referenciaAuxiliar;
            s.valor += v.valor;
            // Hours are kept apart from amounts stored without hours, because overtime is revalued
            // from its hours while an amount without them can only enter as it was paid.
            if (v.referencia.Sign() > 0) s.horas += v.referencia;
            else s.valorSemHoras += v.valor;
        }
    }
    std::vector<int> ordem;
    for (const auto& [codigo, s] : somas) ordem.push_back(codigo);
    // Print order comes from the register, with the code settling ties.
    std::sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        return std::pair(GetVerba(a)->ordem, a) < std::pair(GetVerba(b)->ordem, b);
    });
    for (int codigo : ordem) {
        const Somas& s = somas[codigo];
        const TVerbaMedia& cad = *GetVerba(codigo);
        Currency total = s.valor;
        // Overtime is averaged by its hours at the present hourly rate, not by what was paid at
        // the time. At 18.00 an hour, 24 hours give 432.00; with 48.00 stored without hours the
        // total is 480.00, and over 12 months the average is 40.00.
        if (cad.percentualHE.Sign() > 0 && s.horas.Sign() > 0) {
            const Currency taxa = SalHoraHE(cad);
            r.salHoraHE_[codigo] = taxa;
            total = taxa.MultipliedBy(s.horas, 4, kArredondamentoMedias) + s.valorSemHoras;
        }
        // An item whose rows cancel out in both amount and reference gets no line.
        if (total.IsZero() && s.referencia.IsZero()) continue;
        TVerbaCalc media;
        media.codigo = codigo;
        media.descricao = cad.descricao;
        media.classificacao = cad.classificacao;
        media.ordem = cad.ordem;
        media.referencia = s.referencia.DividedBy(r.divisao_, 4, kArredondamentoMedias);
        media.referenciaAuxiliar = s.auxiliar.DividedBy(r.divisao_, 4, kArredondamentoMedias);
        // each average its own total over the months, rounded once: what the report prints is what
        // is paid, the period's average the sum of them
        media.valor = total.DividedBy(r.divisao_, 2, kArredondamentoMedias);
        // The total stays unrounded by month while the sum adds the rounded averages. Two items of
        // 100.00 over 12 months give 8.33 each and a sum of 16.66, where dividing 200.00 at once
        // would give 16.67.
        r.total_ += total;
        r.soma_ += media.valor;
        r.VerbasMedias.push_back(std::move(media));
    }
    return r;
}

// Classifies each acquisition period as proportional, due or double and computes those whose kind
// was asked for. The three kinds passed in also tell which calculation is running: the
// proportional one selects the termination date or the provision's range of months.
void TMedias::PeriodosFerias(const std::vector<TPerAqui>& lista, TTipoCalculoPeriodo proporcional,
                             TTipoCalculoPeriodo vencido, TTipoCalculoPeriodo dobro,
                             const std::set<TTipoCalculoPeriodo>& tipos) {
    // Termination periods are seen from the termination day when there is one, all others from the
    // reference date. This day decides both the double payment and where the months stop.
    const TDateTime_VEK visto = !rescisao_.IsEmpty() && proporcional == TTipoCalculoPeriodo::tcpFeriasProp_Resc ? rescisao_
                                                                                                                : referencia_;
    for (const TPerAqui& a : lista) {
        const bool incompleto = a.FProporcional || !a.FCompleto;
        // Being incomplete is tested first, so a period still running is never taken as due or
        // double.
        const TTipoCalculoPeriodo tipo = incompleto ? proporcional : a.EmDobro(visto) ? dobro : vencido;
        if (!tipos.count(tipo)) continue;
        // Starts as the complete case, with the divisor of 12; the branches below set the last
        // month and, where needed, the first month and the divisor.
        Pedido p{.tipo = tipo, .primeiroMes = a.FPerAquiIni.GetAnoMes(), .ultimoMes = 0, .divisor = 12,
                 .inicio = a.FPerAquiIni, .fim = a.FPerAquiFim, .ferias = true};
        const bool provisao = proporcional == TTipoCalculoPeriodo::tcpProvisaoFerias;
        if ((provisao || entrada_.tipoColaborador == 3) && !visto.IsEmpty()) {
            // an accrual and commissions: the 12 months before the day seen from (the concession)
            p.ultimoMes = MaisMeses(visto.GetAnoMes(), -1);
            // Seen from 2024-03-10, the range is 202303 to 202402.
            p.primeiroMes = MaisMeses(p.ultimoMes, -11);
        } else if (incompleto) {
            // over the months of the period up to the day seen from, those of 15 days
            p.contaAte = visto.IsEmpty() ? a.FPerAquiFim : std::min(a.FPerAquiFim, visto);
            // A period that starts in mid-month touches 13 calendar months, so the range is held
            // to 12. One from 2024-03-10 seen from 2024-08-20 reads 202403 to 202408, and all six
            // months have 15 days or more, giving a divisor of 6.
            p.ultimoMes = std::min(p.contaAte.GetAnoMes(), MaisMeses(p.primeiroMes, 11));
            p.divisor = 0;
        } else {
            // A period begun on 2023-03-10 reads 202303 to 202402; the days in March 2024 are left
            // out.
            p.ultimoMes = MaisMeses(p.primeiroMes, 11);
        }
        CalcPeriodos.Add(Periodo(p));
    }
}

// Recomputes from scratch the kinds in `tipos`. Only the periods are cleared here: ListaSit is
// input, filled by the caller, and must survive until the situations are handled at the end. A
// kind whose date or year is not set yields no period.
void TMedias::Calcula(const std::set<TTipoCalculoPeriodo>& tipos) {
    using T = TTipoCalculoPeriodo;
    CalcPeriodos.Clear();
    const int mesReferencia = referencia_.IsEmpty() ? 0 : referencia_.GetAnoMes();
    PeriodosFerias(periodos_, T::tcpFeriasProp, T::tcpFeriasVenc_Resc, T::tcpFeriasDobro, tipos);
    PeriodosFerias(periodos_, T::tcpProvisaoFerias, T::tcpProvisaoFerias_Venc, T::tcpProvisaoFerias_Dobro, tipos);
    PeriodosFerias(periodosResc_, T::tcpFeriasProp_Resc, T::tcpFeriasVenc_Resc, T::tcpFeriasDobro_Resc, tipos);
    // the months worked in the year up to the month before `mes`
    const auto doAno = [&](T tipo, int ano, int ultimo) {
        if (!tipos.count(tipo) || !ano) return;
        const int janeiro = ano * 100 + 1;
        // In January the month before belongs to the previous year, so there is no month to
        // average and no period is added.
        if (ultimo < janeiro) return;
        CalcPeriodos.Add(Periodo({.tipo = tipo, .primeiroMes = janeiro, .ultimoMes = ultimo, .divisor = 0,
                                  .trabalhados = true, .inicio = TDateTime_VEK::FromYmd(ano, 1, 1),
                                  .fim = TDateTime_VEK::FromInt(int64_t{ultimo} * 100 + 1).LastDayOfMonth(),
                                  .ferias = false}));
    };
    if (mesReferencia) {
        doAno(T::tcpDecimoTerc, mesReferencia / 100, MaisMeses(mesReferencia, -1));
        doAno(T::tcpProvisao13, mesReferencia / 100, MaisMeses(mesReferencia, -1));
    }
    // The complement looks at the whole year, December included, unlike the other 13th averages,
    // which stop before their month.
    if (AnoComp13) doAno(T::tcpCompDecimoTerc, AnoComp13, AnoComp13 * 100 + 12);
    // A termination month given explicitly takes precedence over the one of the termination date.
    const int mesRescisao = RefRescisao ? RefRescisao : rescisao_.IsEmpty() ? 0 : rescisao_.GetAnoMes();
    if (mesRescisao) {
        doAno(T::tcpDecimoTerc_Resc, mesRescisao / 100, MaisMeses(mesRescisao, -1));
        if (tipos.count(T::tcpAvisoPrevio)) {
            // The 12 months before the termination month: 202403 gives 202303 to 202402.
            // MesesMediaAvisoPrevio must keep to the same range, since it decides which rows are
            // read for this average.
            const int ultimo = MaisMeses(mesRescisao, -1), primeiro = MaisMeses(mesRescisao, -12);
            // the remuneration's variable pay, as the vacation marks it
            CalcPeriodos.Add(Periodo({.tipo = T::tcpAvisoPrevio, .primeiroMes = primeiro, .ultimoMes = ultimo,
                                      .divisor = 0, .trabalhados = true,
                                      .inicio = TDateTime_VEK::FromInt(int64_t{primeiro} * 100 + 1),
                                      .fim = TDateTime_VEK::FromInt(int64_t{ultimo} * 100 + 1).LastDayOfMonth(),
                                      .ferias = true}));
        }
    }
    if (tipos.count(T::tcpSituacao)) {
        for (const TSituacaoMedias& s : CalcPeriodos.ListaSit) {
            // A leave that starts in 202405 averages 202305 to 202404; the month it starts in is
            // left out.
            const int ultimo = MaisMeses(s.inicio.GetAnoMes(), -1), primeiro = MaisMeses(ultimo, -11);
            TPeriodo p = Periodo({.tipo = T::tcpSituacao, .primeiroMes = primeiro, .ultimoMes = ultimo, .divisor = 0,
                                  .trabalhados = true, .inicio = TDateTime_VEK::FromInt(int64_t{primeiro} * 100 + 1),
                                  .fim = TDateTime_VEK::FromInt(int64_t{ultimo} * 100 + 1).LastDayOfMonth(),
                                  .ferias = true});
            // Situation periods all share one kind, so these fields are what tells them apart
            // afterwards.
            p.CodSit = s.codigo;
            p.DescSit = s.descricao;
            p.GrupoSituacao = s.grupo;
            CalcPeriodos.Add(std::move(p));
        }
    }
}

// The union of the items averaged in any period, each code once, for a table with one line or
// column per item. They follow the register's order and then the code.
std::vector<int> TMedias::GetTodasAsVerbas() const {
    std::vector<int> todas;
    for (const TPeriodo& p : CalcPeriodos)
        for (const TVerbaCalc& v : p.VerbasMedias)
            if (std::find(todas.begin(), todas.end(), v.codigo) == todas.end()) todas.push_back(v.codigo);
    std::sort(todas.begin(), todas.end(), [&](int a, int b) {
        const TVerbaMedia *va = GetVerba(a), *vb = GetVerba(b);
        return std::pair(va ? va->ordem : 0, a) < std::pair(vb ? vb->ordem : 0, b);
    });
    return todas;
}

// Reads the first period of the kind in the order Calcula added them, and zero when there is none.
// The sum is that of the rounded item averages.
Currency TMedias::SomaDoTipo(TTipoCalculoPeriodo tipo) const {
    const TPeriodo* p = CalcPeriodos.DoTipo(tipo);
    return p ? p->GetSomaVerbas() : Currency();
}

// No union keeps averages rules: every averages type is the legal one.
Currency TMedias::GetMediaFeriasProporcionais_Resc(int, bool) const { return SomaDoTipo(TTipoCalculoPeriodo::tcpFeriasProp_Resc); }
// The arguments of this getter and its neighbours are not used: the result depends only on the
// last Calcula.
Currency TMedias::GetMediaFeriasVencidas_Resc(int) const { return SomaDoTipo(TTipoCalculoPeriodo::tcpFeriasVenc_Resc); }
Currency TMedias::GetMediaFeriasDobro_Resc(int) const { return SomaDoTipo(TTipoCalculoPeriodo::tcpFeriasDobro_Resc); }
Currency TMedias::GetMedia13Salario_Resc(int, bool) const { return SomaDoTipo(TTipoCalculoPeriodo::tcpDecimoTerc_Resc); }
Currency TMedias::GetMediaAvisoPrevio_Resc(int) const { return SomaDoTipo(TTipoCalculoPeriodo::tcpAvisoPrevio); }

// Both sides go through GrupoDeConsulta, so groups 11 and 12 find each other's periods. With
// several situations in the group, the first in the list answers.
Currency TMedias::GetMediaSituacao(TGrupoSituacao grupo) const {
    for (const TPeriodo& p : CalcPeriodos)
        if (p.TipoCalculoPeriodo == TTipoCalculoPeriodo::tcpSituacao && GrupoDeConsulta(p.GrupoSituacao) == GrupoDeConsulta(grupo))
            return p.GetSomaVerbas();
    return {};
}

// Sets only the contract's part of the entry. Items, rows and months already read stay as they
// are, so this can run after LeLancamentos.
void TMedias::PreencheContrato(TEntradaMedias& e, const TRHCOLAB_CONTR& c) {
    e.empresa = c.GetCodEmp();
    e.colaborador = c.GetCodCol();
    e.tipoColaborador = c.GetTipoColaborador();
    e.admissao = c.GetDataAdmissao();
    // Must come before the monthly salary, which is worked out from these hours.
    e.horasMensais = c.GetHorasMensais().Sign() > 0 ? c.GetHorasMensais() : Currency::FromInteger(220);
    e.salarioMensal = SalarioMensal(c.GetTipoColaborador(), c.GetSalarioBase(), e.horasMensais);
    e.adicionalNoturno = Currency::FromInteger(20);
}

// The months to read for the prior notice average: a termination in 202405 gives 202305 and
// 202404.
std::pair<int, int> TMedias::MesesMediaAvisoPrevio(int mes) { return {MaisMeses(mes, -12), MaisMeses(mes, -1)}; }

Currency TMedias::MediaAvisoPrevio(DbContext& db, const TRHCOLAB_CONTR& c, const TDateTime_VEK& rescisao) {
    const auto [de, ate] = MesesMediaAvisoPrevio(rescisao.GetAnoMes());
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    std::map<int, TEntradaMedias> lidas = LeLancamentos(leitura, c.GetCodEmp(), c.GetCodCol(), de, ate);
    leitura.Commit();
    // An employee with no rows in the range gets an empty entry from the map, and his average
    // comes out as zero.
    return MediaAvisoPrevio(c, rescisao, std::move(lidas[c.GetCodCol()]));
}

// For callers that already hold the stored rows. The entry is taken by value because it is
// completed with the contract and then moved into the builder, and the dates must be set before
// Calcula reads them.
Currency TMedias::MediaAvisoPrevio(const TRHCOLAB_CONTR& c, const TDateTime_VEK& rescisao, TEntradaMedias e) {
    TMedias medias;
    PreencheContrato(e, c);
    medias.SetEntrada(std::move(e));
    medias.SetDataRescisao(rescisao);
    medias.Calcula({TTipoCalculoPeriodo::tcpAvisoPrevio});
    return medias.GetMediaAvisoPrevio_Resc(0);
}

// Reads the variable pay of one employee, or of the whole company when `colaborador` is 0, from
// month `de` to month `ate`. The two queries fill the same map: first the rows of marked items,
// then the months that have a payroll.
std::map<int, TEntradaMedias> TMedias::LeLancamentos(Transaction& t, int empresa, int colaborador, int de, int ate) {
    std::map<int, TEntradaMedias> porColaborador;
    // Creates the employee's entry on first use, so either query may be the first to meet him.
    const auto entrada = [&](int c) -> TEntradaMedias& {
        TEntradaMedias& e = porColaborador[c];
        e.empresa = empresa;
        e.colaborador = c;
        return e;
    };
    const DbRows lancamentos = ConsultaDaEmpresa(
        t,
        // read from the company's payrolls of the months (by their index), not by the items' own key,
        // which would walk the company's whole past
        "select F.BDCODCOL, F.BDREFFN, V.BDCODVER, V.BDREFVFN, V.BDREFAUXVFN, V.BDVALVFN, B.BDDESCVER, B.BDDESCREDVER, "
        "B.BDCLAVER, B.BDORDEMVER, B.BDHEVER, B.BDMEDIAFERVER, B.BDMEDIA13VER from KPXF_EMP_TFOLHANORMAL F join "
        "KPXF_EMP_TVERBAFN V on V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = F.BDCODCOL and V.BDREFFN = F.BDREFFN join "
        "KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER where F.BDCODEMP = ?{} and F.BDREFFN between ? and ? and "
        "(B.BDMEDIAFERVER = ? or B.BDMEDIA13VER = ?) and B.BDTIPOCODVER = ? order by F.BDCODCOL, F.BDREFFN, V.BDCODVER",
        "F.BDCODCOL", empresa, colaborador, {de, ate, true, true, static_cast<int>(TTipoCodVerba::Provento)});
    for (const DbRow& r : lancamentos.rows) {
        TEntradaMedias& e = entrada(r[0].AsInt32());
        const int codigo = r[2].AsInt32();
        // The register's columns repeat on every row; one copy per employee and item is enough.
        if (!e.verbas.count(codigo)) {
            TVerbaMedia v;
            v.codigo = codigo;
            v.descricao = r[6].IsNull() ? std::string() : r[6].AsString();
            v.descricaoReduzida = r[7].IsNull() ? v.descricao : r[7].AsString();
            v.classificacao = r[8].IsNull() ? std::string() : r[8].AsString();
            v.ordem = r[9].IsNull() ? 0 : r[9].AsInt32();
            v.percentualHE = r[10].AsCurrency();
            v.mediaFerias = !r[11].IsNull() && r[11].AsFlag();
            v.media13 = !r[12].IsNull() && r[12].AsFlag();
            e.verbas.emplace(codigo, std::move(v));
        }
        e.lancamentos.push_back({r[1].AsInt32(), codigo, r[3].AsCurrency(), r[4].AsCurrency(), r[5].AsCurrency()});
    }
    // Months are read separately because a payroll without any marked item gives no row above, yet
    // still counts as a month worked. Without them the divisor would be too small and the average
    // too high.
    const DbRows folhas = ConsultaDaEmpresa(
        t, "select BDCODCOL, BDREFFN from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ?{} and BDREFFN between ? and ?",
        "BDCODCOL", empresa, colaborador, {de, ate});
    for (const DbRow& r : folhas.rows) entrada(r[0].AsInt32()).mesesComFolha.insert(r[1].AsInt32());
    return porColaborador;
}

}  // namespace pm
