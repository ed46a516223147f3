#include "termination/TDadosComplementoRescisao.h"

#include <algorithm>
#include <optional>

#include "platform/core/Texts.h"
#include "platform/paycontrols/verbas/HorasMinutos.h"

namespace pm {

namespace {

constexpr std::string_view kPeriodoAquisitivo = "PER. AQUISITIVO:";

// The rounding of the receipt's figures.
Currency Arredonda(Currency valor, int decimais) { return valor.RoundTo(decimais, RoundingRule::HalfUp); }
// Twelfths and day counts kept as whole numbers: halves to the even neighbour.
int Inteiro(Currency valor) { return static_cast<int>(valor.RoundTo(0, RoundingRule::HalfEven).Raw() / Currency::kScale); }

// Clock notation (7,30) to decimal hours (7,5).
Currency HorasToValor(Currency horas) {
    return Currency::FromInteger(MinutosDeHoras(horas)).DividedBy(60, 4, RoundingRule::HalfUp);
}
// Decimal hours (7,3333) to clock notation (7,20).
Currency ValorToHoras(Currency valor) {
    const Currency minutos = valor.MultipliedBy(Currency::FromInteger(60), 0, RoundingRule::HalfUp);
    return HorasDeMinutos(minutos.Raw() / Currency::kScale);
}

bool ParaBooleano(std::string_view texto) { return ToUpper(Trim(texto)) == "TRUE"; }

// The date at the 1-based characters `de` to `de` + 9 of a detail line; empty when there is none.
TDateTime_VEK DataDoDetalhe(const std::string& texto, size_t de) {
    if (texto.size() < de + 9) return {};
    return TDateTime_VEK::TryParse(texto.substr(de - 1, 10)).value_or(TDateTime_VEK{});
}

bool EhPeriodoAquisitivo(const std::string& texto) {
    return ToUpper(texto.substr(0, kPeriodoAquisitivo.size())) == kPeriodoAquisitivo;
}

bool Em(int classe, std::initializer_list<int> classes) {
    return std::find(classes.begin(), classes.end(), classe) != classes.end();
}

}  // namespace

void TDadosComplementoRescisao::Limpa() {
    outros_.clear();
    referencias_.clear();
    periodos_.clear();
}

Currency TDadosComplementoRescisao::DiasSemReducaoPorFaltas(Currency dias, int faltas) {
    // CLT art. 130: 24 days from 6 absences, 18 from 15, 12 from 24, none from 33.
    if (faltas >= 33) return Currency::Zero();
    if (faltas >= 24) return dias.Prorated(100, 40, 2, RoundingRule::HalfUp);
    if (faltas >= 15) return dias.Prorated(100, 60, 2, RoundingRule::HalfUp);
    if (faltas >= 6) return dias.Prorated(100, 80, 2, RoundingRule::HalfUp);
    return dias;
}

Currency TDadosComplementoRescisao::AvosFerias(const TLinhaVerba& linha, const TOpcoes& opcoes) {
    const auto avos = [&](Currency dias) {
        // Two and a half days of vacation are earned per month.
        const Currency w = dias.Prorated(2, 5, 2, RoundingRule::HalfUp);
        return opcoes.arredondarAvosFerias ? Currency::FromInteger(Inteiro(w)) : w;
    };
    if (!opcoes.avosFeriasSemFaltas || linha.detalhes.empty()) return avos(linha.refV);
    Currency total;
    for (const TDetalhe& d : linha.detalhes) {
        if (ToUpper(d.texto).find(kPeriodoAquisitivo) == std::string::npos) continue;
        const TDateTime_VEK inicio = DataDoDetalhe(d.texto, 18), fim = DataDoDetalhe(d.texto, 33);
        const int faltas = static_cast<int>(std::count_if(linha.faltas.begin(), linha.faltas.end(), [&](const TDateTime_VEK& f) {
            return !inicio.IsEmpty() && !fim.IsEmpty() && f >= inicio && f <= fim;
        }));
        total += avos(DiasSemReducaoPorFaltas(d.refV, faltas));
    }
    return total;
}

void TDadosComplementoRescisao::RegistraOutros(const TLinhaVerba& linha, const TOpcoes& opcoes) {
    TOutros& o = outros_[{linha.empresa, linha.colaborador}];
    const Currency refV = linha.refV;
    const bool temRef = refV != Currency::Zero();
    const int n3 = linha.classeNivel3, n4 = linha.classeNivel4;
    const Currency horasDiarias = linha.horasDiariasCol != Currency::Zero() ? linha.horasDiariasCol : Currency::FromRaw(73333);
    const auto horasParaDias = [&](Currency x) {
        const Currency horas = ParaBooleano(linha.refHorEmp) ? HorasToValor(x) : x;
        return horas.DividedBy(horasDiarias, 1, RoundingRule::HalfUp);
    };

    if (o.horasNoturnasRV <= Currency::Zero() && linha.verba == 153) o.horasNoturnasRV = refV;
    if (n4 == 9 && temRef && opcoes.horasNoturnas &&
        (o.horasNoturnas <= Currency::Zero() || o.horasNoturnas2 <= Currency::Zero())) {
        const std::array<Currency, 3> escala = opcoes.horasNoturnas(linha.dataRescisao.GetAnoMes());
        if (o.horasNoturnas <= Currency::Zero()) o.horasNoturnas = ValorToHoras(escala[2]);
        if (o.horasNoturnas2 <= Currency::Zero()) o.horasNoturnas2 = ValorToHoras(escala[0]);
    }
    if (n3 == 254 && temRef) {
        if (linha.tipoRefVer == 1)
            o.diasResc = horasParaDias(refV);
        else if (linha.tipoRefVer == 2)
            o.diasResc = Arredonda(refV, 2);
        else if (linha.tipoCol == 4 && !linha.dataRescisao.IsEmpty())
            o.diasResc = Currency::FromInteger(linha.dataRescisao.Day());
    }
    if (Em(n4, {22, 26}) && temRef) {
        if (linha.tipoRefVer == 2) o.diasDsr = Arredonda(refV, 2);
        if (linha.tipoRefVer == 1) o.diasDsr = horasParaDias(refV);
    }
    if (temRef) {
        if (Em(n3, {259, 261})) o.avosFerProp = AvosFerias(linha, opcoes);
        if (Em(n3, {270, 272})) o.avosFerVenc = AvosFerias(linha, opcoes);
        if (Em(n3, {275, 276, 277})) o.avosFerDoub = AvosFerias(linha, opcoes);
    }
    if (Em(n4, {30, 37}) && temRef) o.diasFaltas += Arredonda(refV, 1);
    if (n4 == 31 && linha.tipoRefVer == 1) o.diasFaltasHoras += horasParaDias(refV);
    if (Em(n4, {34, 36}) && temRef) o.diasDsrFaltas += Arredonda(refV, 1);
    if (n4 == 35 && linha.tipoRefVer == 1) o.diasDsrFaltasHoras += horasParaDias(refV);
    if (Em(n4, {817, 824, 825, 826, 827, 828}) && temRef) o.avos13Sal = Inteiro(refV);
    if (n4 == 848 && temRef) o.avos13SalMatEmp = Inteiro(refV);
    if (linha.percInsalubCol != Currency::Zero()) o.percInsalubCol = linha.percInsalubCol;
    if (linha.percPericulCol != Currency::Zero()) o.percPericulCol = linha.percPericulCol;
    if (linha.percNoturnoCol != Currency::Zero()) o.percNoturnoCol = linha.percNoturnoCol;
    if (Em(n3, {256, 257}) && (linha.provento != Currency::Zero() || linha.desconto != Currency::Zero())) {
        if (temRef)
            o.diasAvInd = Inteiro(refV);
        else if (linha.refAuxV != Currency::Zero())
            o.diasAvInd = Inteiro(linha.refAuxV);
    }
    if (Em(n4, {954, 996}) && temRef) o.diasAtestadoInc = Currency::FromInteger(Inteiro(refV));
}

void TDadosComplementoRescisao::RegistraVerbaDoGrupo(const TLinhaVerba& linha, int chave) {
    if (Referencia(linha.empresa, linha.colaborador, linha.verba) == nullptr) {
        referencias_.emplace_back(linha.empresa, linha.colaborador, linha.verba,
                                  TReferencia{chave, linha.refV != Currency::Zero() ? linha.refV : linha.refAuxV,
                                              ParaBooleano(linha.refHorEmp), linha.tipoRefVer});
    }

    TPeriodo p = periodos_[{linha.empresa, linha.colaborador, chave, linha.verba}];
    if (linha.classeNivel3 == 11 && linha.refV != Currency::Zero()) p.qtdHe = linha.refV;
    if (linha.heVer != Currency::Zero()) p.percHe = Inteiro(linha.heVer);
    bool comPeriodo = false;
    for (const TDetalhe& d : linha.detalhes) {
        if (!EhPeriodoAquisitivo(d.texto)) continue;
        const TDateTime_VEK inicio = DataDoDetalhe(d.texto, 18), fim = DataDoDetalhe(d.texto, 33);
        if (!inicio.IsEmpty() && (p.dataAquiIni.IsEmpty() || inicio < p.dataAquiIni)) p.dataAquiIni = inicio;
        if (!fim.IsEmpty() && (p.dataAquiFim.IsEmpty() || p.dataAquiFim < fim)) p.dataAquiFim = fim;
        comPeriodo = true;
    }
    if (!comPeriodo) {
        periodos_[{linha.empresa, linha.colaborador, chave, linha.verba}] = p;
        return;
    }
    // The periods belong to the group's own line (pay-item code 0): a second pay item of the group
    // widens the periods already there.
    periodos_.erase({linha.empresa, linha.colaborador, chave, linha.verba});
    TPeriodo& doGrupo = periodos_[{linha.empresa, linha.colaborador, chave, 0}];
    if (doGrupo.dataAquiIni.IsEmpty() || (!p.dataAquiIni.IsEmpty() && p.dataAquiIni < doGrupo.dataAquiIni))
        doGrupo.dataAquiIni = p.dataAquiIni;
    if (doGrupo.dataAquiFim.IsEmpty() || (!p.dataAquiFim.IsEmpty() && doGrupo.dataAquiFim < p.dataAquiFim))
        doGrupo.dataAquiFim = p.dataAquiFim;
    if (p.qtdHe != Currency::Zero()) doGrupo.qtdHe = p.qtdHe;
    if (p.percHe != 0) doGrupo.percHe = p.percHe;
}

const TDadosComplementoRescisao::TOutros* TDadosComplementoRescisao::Outros(int empresa, int colaborador) const {
    const auto it = outros_.find({empresa, colaborador});
    return it == outros_.end() ? nullptr : &it->second;
}

const TDadosComplementoRescisao::TReferencia* TDadosComplementoRescisao::Referencia(int empresa, int colaborador,
                                                                                   int verba) const {
    for (const auto& [e, c, v, r] : referencias_)
        if (e == empresa && c == colaborador && v == verba) return &r;
    return nullptr;
}

std::vector<const TDadosComplementoRescisao::TReferencia*> TDadosComplementoRescisao::ReferenciasDoGrupo(int empresa,
                                                                                                       int colaborador,
                                                                                                       int chave) const {
    std::vector<const TReferencia*> doGrupo;
    for (const auto& [e, c, v, r] : referencias_)
        if (e == empresa && c == colaborador && r.chaveConf == chave) doGrupo.push_back(&r);
    return doGrupo;
}

const TDadosComplementoRescisao::TPeriodo* TDadosComplementoRescisao::Periodo(int empresa, int colaborador, int chave,
                                                                             int verba) const {
    const auto it = periodos_.find({empresa, colaborador, chave, verba});
    return it == periodos_.end() ? nullptr : &it->second;
}

}  // namespace pm
