/*
 * Collects, row by row, the per-employee figures that complement texts draw on, and answers
 * lookups on them. RegistraOutros picks the field to fill from the row's class codes, reference
 * type and pay-item code, while RegistraVerbaDoGrupo files the row's reference and its overtime
 * and period data under a group. Some fields add up over rows, some keep the first value and
 * others take the last, so the order of the rows matters. Limpa must come before a new run, or old
 * sums and first-come values would carry over. The lookups return pointers into the stores, null
 * when nothing was recorded.
 */
#include "termination/TDadosComplementoRescisao.h"

#include <algorithm>
#include <optional>

#include "platform/core/Texts.h"
#include "platform/paycontrols/verbas/HorasMinutos.h"

namespace pm {

namespace {

// Compared with upper-cased text, so it must stay in capitals.
constexpr std::string_view kPeriodoAquisitivo = "PER. AQUISITIVO:";

// The rounding of the receipt's figures.
Currency Arredonda(Currency valor, int decimais) { return valor.RoundTo(decimais, RoundingRule::HalfUp); }
// Twelfths and day counts kept as whole numbers: halves to the even neighbour.
int Inteiro(Currency valor) {
    // Raw() counts units of 1/kScale, so the division leaves the whole number: 2,5 gives 2 and 3,5
    // gives 4.
    return static_cast<int>(valor.RoundTo(0, RoundingRule::HalfEven).Raw() / Currency::kScale);
}

// Clock notation (7,30) to decimal hours (7,5).
Currency HorasToValor(Currency horas) {
    // Goes through whole minutes: 7,30 is 450 minutes, and 450 / 60 = 7,5.
    return Currency::FromInteger(MinutosDeHoras(horas)).DividedBy(60, 4, RoundingRule::HalfUp);
}

bool ParaBooleano(std::string_view texto) { return ToUpper(Trim(texto)) == "TRUE"; }

// The date at the 1-based characters `de` to `de` + 9 of a detail line; empty when there is none.
TDateTime_VEK DataDoDetalhe(const std::string& texto, size_t de) {
    // The length check also keeps substr from throwing when the text ends before `de`.
    if (texto.size() < de + 9) return {};
    return TDateTime_VEK::TryParse(texto.substr(de - 1, 10)).value_or(TDateTime_VEK{});
}

// The text must begin with the marker; one shorter than it simply compares unequal.
bool EhPeriodoAquisitivo(const std::string& texto) {
    return ToUpper(texto.substr(0, kPeriodoAquisitivo.size())) == kPeriodoAquisitivo;
}

bool Em(int classe, std::initializer_list<int> classes) {
    return std::find(classes.begin(), classes.end(), classe) != classes.end();
}

}  // namespace

// Pointers handed out earlier by the lookups are invalid after this.
void TDadosComplementoRescisao::Limpa() {
    FDataSetOutros.clear();
    FDataSetRefVer.clear();
    FDataSetVerbas.clear();
}

// Scales the days back up by the share that was left: 24 days with 6 absences give 24 * 100 / 80 =
// 30. The bands are tested from the highest down, so the first match is the right one.
Currency TDadosComplementoRescisao::DiasSemReducaoPorFaltas(Currency dias, int faltas) {
    // CLT art. 130: 24 days from 6 absences, 18 from 15, 12 from 24, none from 33.
    if (faltas >= 33) return Currency::Zero();
    if (faltas >= 24) return dias.Prorated(100, 40, 2, RoundingRule::HalfUp);
    if (faltas >= 15) return dias.Prorated(100, 60, 2, RoundingRule::HalfUp);
    if (faltas >= 6) return dias.Prorated(100, 80, 2, RoundingRule::HalfUp);
    return dias;
}

// Without the option, or without detail lines, the row's own reference is converted. Otherwise
// each acquisition period is restored by its own absences, converted and rounded, then summed;
// detail lines without any period give zero.
Currency TDadosComplementoRescisao::AvosFerias(const TLinhaVerba& linha, const TOpcoes& opcoes) {
    const auto avos = [&](Currency dias) {
        // Two and a half days of vacation are earned per month.
        const Currency w = dias.Prorated(2, 5, 2, RoundingRule::HalfUp);
        // 30 days make 12 twelfths. With rounding on, 6,25 days make 2,5 and become 2, the even
        // neighbour.
        return opcoes.arredondarAvosFerias ? Currency::FromInteger(Inteiro(w)) : w;
    };
    if (!opcoes.avosFeriasSemFaltas || linha.detalhes.empty()) return avos(linha.BDREFV);
    Currency total;
    for (const TDetalhe& d : linha.detalhes) {
        if (ToUpper(d.texto).find(kPeriodoAquisitivo) == std::string::npos) continue;
        const TDateTime_VEK inicio = DataDoDetalhe(d.texto, 18), fim = DataDoDetalhe(d.texto, 33);
        const int faltas =
            static_cast<int>(std::count_if(linha.faltas.begin(), linha.faltas.end(), [&](const TDateTime_VEK& f) {
                // Both ends of the period count. If either date is missing no absence is counted,
                // and the days stay as stored.
                return !inicio.IsEmpty() && !fim.IsEmpty() && f >= inicio && f <= fim;
            }));
        total += avos(DiasSemReducaoPorFaltas(d.BDREFV, faltas));
    }
    return total;
}

void TDadosComplementoRescisao::RegistraOutros(const TLinhaVerba& linha, const TOpcoes& opcoes) {
    // Creates the employee's entry on the first row, even if no field below is filled.
    TOutros& o = FDataSetOutros[{linha.empresa, linha.colaborador}];
    const Currency BDREFV = linha.BDREFV;
    const bool temRef = BDREFV != Currency::Zero();
    const int n3 = linha.classeNivel3, n4 = linha.classeNivel4;
    // The fallback for a row without daily hours keeps the divisor below from being zero.
    const Currency horasDiarias =
        linha.BDHORASDIARIASCOL != Currency::Zero() ? linha.BDHORASDIARIASCOL : Currency::FromRaw(73333);
    const auto horasParaDias = [&](Currency x) {
        // Clock notation must become decimal before dividing: 36,30 is 36,5 hours, which at 8 a
        // day gives 4,6 days, not 4,5.
        const Currency horas = ParaBooleano(linha.BDREFHOREMP) ? HorasToValor(x) : x;
        return horas.DividedBy(horasDiarias, 1, RoundingRule::HalfUp);
    };

    if (o.BDHORASNOTURNASRV <= Currency::Zero() && linha.verba == 153) o.BDHORASNOTURNASRV = BDREFV;
    // The callback is asked only while one of the two figures is still missing, and a figure
    // already found is kept. An unset callback skips the step.
    if (n4 == 9 && temRef && opcoes.GetHorasNoturnas &&
        (o.BDHORASNOTURNAS <= Currency::Zero() || o.BDHORASNOTURNAS2 <= Currency::Zero())) {
        const std::array<Currency, 3> escala = opcoes.GetHorasNoturnas(linha.empresa, linha.colaborador, linha.BDDATARESCISAO.GetAnoMes(),
                                                                             ParaBooleano(linha.BDREFHOREMP));
        if (o.BDHORASNOTURNAS <= Currency::Zero()) o.BDHORASNOTURNAS = ValorToHoras(escala[2]);
        if (o.BDHORASNOTURNAS2 <= Currency::Zero()) o.BDHORASNOTURNAS2 = ValorToHoras(escala[0]);
    }
    // Hours are converted to days and days are taken as they are. For another reference type,
    // employee kind 4 gets the day of the month of the termination, so 17 for one on the 17th.
    if (n3 == 254 && temRef) {
        if (linha.BDTIPOREFVER == 1)
            o.BDDIASRESC = horasParaDias(BDREFV);
        else if (linha.BDTIPOREFVER == 2)
            o.BDDIASRESC = Arredonda(BDREFV, 2);
        else if (linha.BDTIPOCOL == 4 && !linha.BDDATARESCISAO.IsEmpty())
            o.BDDIASRESC = Currency::FromInteger(linha.BDDATARESCISAO.Day());
    }
    if (Em(n4, {22, 26}) && temRef) {
        if (linha.BDTIPOREFVER == 2) o.BDDIASDSR = Arredonda(BDREFV, 2);
        if (linha.BDTIPOREFVER == 1) o.BDDIASDSR = horasParaDias(BDREFV);
    }
    if (temRef) {
        // Assigned, not added: a later row of the same classes replaces the value.
        if (Em(n3, {259, 261})) o.BDAVOSFERPROP = AvosFerias(linha, opcoes);
        if (Em(n3, {270, 272})) o.BDAVOSFERVENC = AvosFerias(linha, opcoes);
        if (Em(n3, {275, 276, 277})) o.BDAVOSFERDOUB = AvosFerias(linha, opcoes);
    }
    // Absences add up over the rows, each rounded to one decimal before it is added.
    if (Em(n4, {30, 37}) && temRef) o.BDDIASFALTAS += Arredonda(BDREFV, 1);
    if (n4 == 31 && linha.BDTIPOREFVER == 1) o.BDDIASFALTASHORAS += horasParaDias(BDREFV);
    if (Em(n4, {34, 36}) && temRef) o.BDDIASDSRFALTAS += Arredonda(BDREFV, 1);
    if (n4 == 35 && linha.BDTIPOREFVER == 1) o.BDDIASDSRFALTASHORAS += horasParaDias(BDREFV);
    if (Em(n4, {817, 824, 825, 826, 827, 828}) && temRef) o.BDAVOS13SAL = Inteiro(BDREFV);
    if (n4 == 848 && temRef) o.BDAVOS13SALMATEMP = Inteiro(BDREFV);
    // A zero rate does not wipe out one taken from an earlier row.
    if (linha.BDPERCINSALUBCOL != Currency::Zero()) o.BDPERCINSALUBCOL = linha.BDPERCINSALUBCOL;
    if (linha.BDPERCPERICULCOL != Currency::Zero()) o.BDPERCPERICULCOL = linha.BDPERCPERICULCOL;
    if (linha.BDPERCNOTURNOCOL != Currency::Zero()) o.BDPERCNOTURNOCOL = linha.BDPERCNOTURNOCOL;
    // Rows with neither earning nor deduction are ignored. The auxiliary reference serves only
    // when the main one is zero.
    if (Em(n3, {256, 257}) && (linha.provento != Currency::Zero() || linha.desconto != Currency::Zero())) {
        if (temRef)
            o.BDDIASAVIND = Inteiro(BDREFV);
        else if (linha.BDREFAUXV != Currency::Zero())
            o.BDDIASAVIND = Inteiro(linha.BDREFAUXV);
    }
    if (Em(n4, {954, 996}) && temRef) o.BDDIASATESTADOINC = Currency::FromInteger(Inteiro(BDREFV));
}

void TDadosComplementoRescisao::RegistraVerbaDoGrupo(const TLinhaVerba& linha, int chave) {
    // The first row of a pay item fixes its reference and group; later rows of it add none, even
    // for another group.
    if (Referencia(linha.empresa, linha.colaborador, linha.verba) == nullptr) {
        FDataSetRefVer.emplace_back(
            linha.empresa, linha.colaborador, linha.verba,
            TReferencia{chave, linha.BDREFV != Currency::Zero() ? linha.BDREFV : linha.BDREFAUXV,
                        ParaBooleano(linha.BDREFHOREMP), linha.BDTIPOREFVER});
    }

    // Works on a copy that continues from earlier rows of the same pay item, because its final key
    // is known only after the detail lines are read.
    TPeriodo p = FDataSetVerbas[{linha.empresa, linha.colaborador, chave, linha.verba}];
    if (linha.classeNivel3 == 11 && linha.BDREFV != Currency::Zero()) p.BDQTDHE = linha.BDREFV;
    if (linha.BDHEVER != Currency::Zero()) p.BDPERCHE = Inteiro(linha.BDHEVER);
    bool comPeriodo = false;
    for (const TDetalhe& d : linha.detalhes) {
        if (!EhPeriodoAquisitivo(d.texto)) continue;
        const TDateTime_VEK inicio = DataDoDetalhe(d.texto, 18), fim = DataDoDetalhe(d.texto, 33);
        // Keeps the earliest start and the latest end: 01/03/2020 to 28/02/2021 and 01/03/2021 to
        // 28/02/2022 become 01/03/2020 to 28/02/2022.
        if (!inicio.IsEmpty() && (p.BDDATAAQUIINI.IsEmpty() || inicio < p.BDDATAAQUIINI)) p.BDDATAAQUIINI = inicio;
        if (!fim.IsEmpty() && (p.BDDATAAQUIFIM.IsEmpty() || p.BDDATAAQUIFIM < fim)) p.BDDATAAQUIFIM = fim;
        comPeriodo = true;
    }
    // Without a period line the data stays under the pay item's own code.
    if (!comPeriodo) {
        FDataSetVerbas[{linha.empresa, linha.colaborador, chave, linha.verba}] = p;
        return;
    }
    // The periods belong to the group's own line (pay-item code 0): a second pay item of the group
    // widens the periods already there.
    FDataSetVerbas.erase({linha.empresa, linha.colaborador, chave, linha.verba});
    TPeriodo& doGrupo = FDataSetVerbas[{linha.empresa, linha.colaborador, chave, 0}];
    // An empty date does not replace one the group already has.
    if (doGrupo.BDDATAAQUIINI.IsEmpty() || (!p.BDDATAAQUIINI.IsEmpty() && p.BDDATAAQUIINI < doGrupo.BDDATAAQUIINI))
        doGrupo.BDDATAAQUIINI = p.BDDATAAQUIINI;
    if (doGrupo.BDDATAAQUIFIM.IsEmpty() || (!p.BDDATAAQUIFIM.IsEmpty() && doGrupo.BDDATAAQUIFIM < p.BDDATAAQUIFIM))
        doGrupo.BDDATAAQUIFIM = p.BDDATAAQUIFIM;
    // Overtime figures are not summed: the last non-zero one stands.
    if (p.BDQTDHE != Currency::Zero()) doGrupo.BDQTDHE = p.BDQTDHE;
    if (p.BDPERCHE != 0) doGrupo.BDPERCHE = p.BDPERCHE;
}

// Uses find rather than [], so that asking does not create an entry.
const TDadosComplementoRescisao::TOutros* TDadosComplementoRescisao::Outros(int empresa, int colaborador) const {
    const auto it = FDataSetOutros.find({empresa, colaborador});
    return it == FDataSetOutros.end() ? nullptr : &it->second;
}

// The pointer refers into a vector, so recording another pay item may invalidate it.
const TDadosComplementoRescisao::TReferencia* TDadosComplementoRescisao::Referencia(int empresa, int colaborador,
                                                                                    int verba) const {
    for (const auto& [e, c, v, r] : FDataSetRefVer)
        if (e == empresa && c == colaborador && v == verba) return &r;
    return nullptr;
}

// Empty when the group has no references; these pointers too hold only until the next one is
// recorded.
std::vector<const TDadosComplementoRescisao::TReferencia*> TDadosComplementoRescisao::ReferenciasDoGrupo(
    int empresa, int colaborador, int chave) const {
    std::vector<const TReferencia*> doGrupo;
    for (const auto& [e, c, v, r] : FDataSetRefVer)
        if (e == empresa && c == colaborador && r.BDCHAVECONF == chave) doGrupo.push_back(&r);
    return doGrupo;
}

// Once a row brought a period line, its data is found under `verba` 0, as its own entry is erased.
const TDadosComplementoRescisao::TPeriodo* TDadosComplementoRescisao::Periodo(int empresa, int colaborador, int chave,
                                                                              int verba) const {
    const auto it = FDataSetVerbas.find({empresa, colaborador, chave, verba});
    return it == FDataSetVerbas.end() ? nullptr : &it->second;
}

}  // namespace pm
