#include "platform/paycontrols/provisao/ApuraProvisaoFerias.h"

#include <algorithm>

#include "platform/paycontrols/ferias/DiasDireitoFerias.h"

namespace pm {
namespace {

struct Valor {
    Currency ferias, terco;
    TEncargos encargos;
};

Valor Devido(Currency base, Currency dias, const TTaxasEncargos& taxas) {
    Valor v;
    v.ferias = base.Prorated(dias, Currency::FromInteger(30), 2, RoundingRule::HalfUp);
    v.terco = v.ferias.DividedBy(3, 2, RoundingRule::HalfUp);
    v.encargos = CalculaEncargos(v.ferias + v.terco, taxas);
    return v;
}

// The single vacation once more, as the vacation engine pays the double of the days (art. 137):
// the same amounts, no charge on them.
Valor EmDobro(const Valor& simples) {
    return {simples.ferias + simples.ferias, simples.terco + simples.terco, simples.encargos};
}

Valor Menos(const Valor& a, const Valor& b) { return {a.ferias - b.ferias, a.terco - b.terco, a.encargos - b.encargos}; }

bool TemValorFerias(const Valor& v) { return !v.ferias.IsZero() || !v.terco.IsZero() || !v.encargos.IsZero(); }

}  // namespace

Currency DiasDireitoProvisao(int avos, int faltas) {
    return Currency::FromInteger(DiasDireitoPorFaltas(faltas)).Prorated(avos, 12, 4, RoundingRule::HalfUp);
}

std::vector<TLinhaProvisaoFerias> ApuraProvisaoFerias(const TEntradaProvisaoFerias& e) {
    std::vector<TLinhaProvisaoFerias> linhas;
    const TProvisaoFeriasAnterior& ant = e.anterior;
    const auto linha = [&](int tipo, int avos, const Valor& v) {
        TLinhaProvisaoFerias l;
        l.linha = tipo;
        l.avos = avos;
        l.ferias = v.ferias;
        l.terco = v.terco;
        l.encargos = v.encargos;
        linhas.push_back(l);
        return linhas.size() - 1;
    };

    Valor saldo, devidoAntes;
    int avosAntes = 0;
    if (e.transferidoEntrada) {
        const Valor trazido{ant.saldoFerias, ant.saldoTerco, CalculaEncargos(ant.saldoFerias + ant.saldoTerco, e.taxas)};
        if (TemValorFerias(trazido)) linha(lpfAcertoTransf, 0, trazido);
        saldo = trazido;
        devidoAntes = {ant.ferias, ant.terco, CalculaEncargos(ant.ferias + ant.terco, e.taxas)};
        avosAntes = ant.avos;
    } else if (ant.existe) {
        saldo = {ant.saldoFerias, ant.saldoTerco, ant.encargosSaldo};
        devidoAntes = {ant.ferias, ant.terco, ant.encargosDevido};
        avosAntes = ant.avos;
    }

    const Currency base = e.salario + e.medias;
    // `tributado`: the part of the due the charges fall on
    const auto fecha = [&](int avos, Currency dias, const Valor& devido, Currency tributado) {
        const size_t f = linha(lpfFerias, avos, devido);
        TLinhaProvisaoFerias& l = linhas[f];
        l.diasDireito = dias;
        l.diasSaldo = std::max(Currency(), dias - e.diasDados);
        l.faltas = Currency::FromInteger(e.faltas);
        l.salarioBase = e.salario;
        l.medias = e.medias;
        l.baseFgts = l.baseInss = tributado;
        if (!e.taxas.pis.IsZero()) l.basePis = l.baseFgts;
    };

    if (e.transferidoSaida || e.perdido) {
        // the balance leaves with the employee, or the lost right is written off
        fecha(e.perdido ? e.avos : 0, {}, {}, {});
        if (TemValorFerias(saldo)) linha(e.perdido ? lpfAcerto : lpfAcertoTransf, 0, Menos({}, saldo));
        linha(lpfSaldo, 0, {});
        return linhas;
    }

    const Currency dias = DiasDireitoProvisao(e.avos, e.faltas);
    // the days enjoyed or sold were paid at their time's remuneration: only the rest is due, and
    // in double past the concessive period
    const auto simplesDe = [&](Currency direito) {
        return Devido(base, std::max(Currency(), direito - e.diasDados), e.taxas);
    };
    const auto devidoDe = [&](const Valor& simples) { return e.dobro ? EmDobro(simples) : simples; };
    const Valor simples = simplesDe(dias);
    const Valor devido = devidoDe(simples);
    fecha(e.avos, dias, devido, simples.ferias + simples.terco);
    const Valor pago{e.pagoFerias, e.pagoTerco,
                     CalculaEncargos(e.pagoFerias - e.pagoDobra + e.pagoTerco - e.pagoTercoDobra, e.taxas)};
    // what the month before accrued, at the month's base, right, double and days still due: the
    // rest are the new twelfths; what was paid differently from what was accrued for it is adjusted
    const Valor antesNaBase = devidoDe(simplesDe(DiasDireitoProvisao(avosAntes, e.faltas)));
    const Valor acerto = Menos(Menos(antesNaBase, devidoAntes), Menos({}, pago));
    if (TemValorFerias(acerto)) linha(lpfAcerto, avosAntes, acerto);
    const Valor novos = Menos(devido, antesNaBase);
    if (TemValorFerias(novos)) linha(lpfAvos, e.avos - avosAntes, novos);
    saldo = {saldo.ferias + acerto.ferias + novos.ferias, saldo.terco + acerto.terco + novos.terco,
             saldo.encargos + acerto.encargos + novos.encargos};
    // payments are told as paid and written off the balance in one line
    const Valor pagoRescisao{e.pagoRescisaoFerias, e.pagoRescisaoTerco,
                             CalculaEncargos(e.pagoRescisaoFerias + e.pagoRescisaoTerco, e.taxas)};
    if (TemValorFerias(pago)) linha(lpfPago, 0, pago);
    if (TemValorFerias(pagoRescisao)) linhas[linha(lpfPagoRescisao, 0, pagoRescisao)].rescisao = true;
    const Valor baixa{pago.ferias + pagoRescisao.ferias, pago.terco + pagoRescisao.terco,
                      pago.encargos + pagoRescisao.encargos};
    if (TemValorFerias(baixa)) {
        linhas[linha(lpfBaixaPagto, 0, Menos({}, baixa))].rescisao = TemValorFerias(pagoRescisao);
        saldo = Menos(saldo, baixa);
    }
    // the termination settles every period: what it paid beyond or short of the balance ends it
    if (e.rescindido && TemValorFerias(saldo)) {
        linhas[linha(lpfAcertoPagto, 0, Menos({}, saldo))].rescisao = true;
        saldo = {};
    }
    linha(lpfSaldo, e.avos, saldo);
    return linhas;
}

}  // namespace pm
