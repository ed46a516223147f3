/*
 * Works out one month of the 13th-salary accrual as a list of lines, from the input alone. It
 * starts from the balance and the amount due left by the month before or by the company of origin,
 * values the 13th due now, and books the difference as adjustment and new twelfths. Payments then
 * come off the balance, a paid termination brings it to zero, and the balance line closes the
 * list. A transfer out ends early, with the balance reversed.
 */
#include "platform/paycontrols/provisao/ApuraProvisao13.h"

namespace pm {
namespace {

// For example, 1,000.00 at 2 twelfths is 166.67.
Currency Avos(Currency base, int avos) { return base.Prorated(avos, 12, 2, RoundingRule::HalfUp); }

// Charges count by themselves: a change of rates alone moves them while the amount stays the same,
// and still needs its line.
bool TemValor(Currency valor, const TEncargos& encargos) { return !valor.IsZero() || !encargos.IsZero(); }

}  // namespace

std::vector<TLinhaProvisao13> ApuraProvisao13(const TEntradaProvisao13& e) {
    std::vector<TLinhaProvisao13> linhas;
    const TProvisao13Anterior& ant = e.anterior;
    // Returns the line's index, not a reference, because a later push_back may move the lines.
    const auto linha = [&](int tipo, int avos, Currency valor, const TEncargos& encargos) {
        TLinhaProvisao13 l;
        l.linha = tipo;
        l.avos = avos;
        l.valor = valor;
        l.encargos = encargos;
        linhas.push_back(l);
        return linhas.size() - 1;
    };

    Currency saldo;
    TEncargos encargosSaldo;
    Currency devidoAntes;
    TEncargos encargosAntes;
    if (e.transferidoEntrada) {
        // the balance comes at this company's rates; the twelfths accrued there are its starting point
        const TEncargos trazidos = CalculaEncargos(ant.saldo, e.taxas);
        if (TemValor(ant.saldo, trazidos)) linha(lp13AcertoTransf, 0, ant.saldo, trazidos);
        saldo = ant.saldo;
        encargosSaldo = trazidos;
        devidoAntes = ant.devido;
        // Taken at this company's rates as well, so that a difference of rates between the
        // companies does not turn up in the adjustment line.
        encargosAntes = CalculaEncargos(ant.devido, e.taxas);
    } else if (ant.existe) {
        saldo = ant.saldo;
        encargosSaldo = ant.encargosSaldo;
        devidoAntes = ant.devido;
        encargosAntes = ant.encargosDevido;
    }

    // Someone who came and left in the same month gets two transfer lines that cancel out.
    if (e.transferidoSaida) {
        // what was accrued here leaves with the employee; the company of destination goes on
        const size_t d = linha(lp13Decimo, 0, {}, {});
        linhas[d].salarioBase = e.salario;
        linhas[d].medias = e.medias;
        if (TemValor(saldo, encargosSaldo)) linha(lp13AcertoTransf, 0, -saldo, -encargosSaldo);
        linha(lp13Saldo, 0, {}, {});
        return linhas;
    }

    const Currency base = e.salario + e.medias;
    const Currency devido = Avos(base, e.avos);
    const TEncargos encargosDevido = CalculaEncargos(devido, e.taxas);
    const size_t d = linha(lp13Decimo, e.avos, devido, encargosDevido);
    // The reference holds only until the next call of `linha`, so the bases are filled in before
    // it.
    TLinhaProvisao13& decimo = linhas[d];
    decimo.salarioBase = e.salario;
    decimo.medias = e.medias;
    decimo.baseFgts = decimo.baseInss = devido;
    if (!e.taxas.pis.IsZero()) decimo.basePis = devido;

    // With nothing accrued before, this is 0 and the whole amount due falls to the new twelfths.
    const int avosAntes = (ant.existe || e.transferidoEntrada) ? ant.avos : 0;
    // the twelfths accrued before, valued at the month's base
    const Currency antesNaBase = Avos(base, avosAntes);
    const TEncargos encargosAntesNaBase = CalculaEncargos(antesNaBase, e.taxas);
    // Say 2 twelfths at 1,000.00 were accrued as 166.67 and the month has 3 at 1,200.00: the old
    // ones are now worth 200.00, an adjustment of 33.33, and the new one adds 100.00, which makes
    // the 300.00 due.
    const Currency acerto = antesNaBase - devidoAntes;
    const TEncargos encargosAcerto = encargosAntesNaBase - encargosAntes;
    if (TemValor(acerto, encargosAcerto)) linha(lp13Acerto, avosAntes, acerto, encargosAcerto);
    const Currency novos = devido - antesNaBase;
    const TEncargos encargosNovos = encargosDevido - encargosAntesNaBase;
    if (TemValor(novos, encargosNovos)) linha(lp13Avos, e.avos - avosAntes, novos, encargosNovos);
    // The intermediate value cancels out, so the balance moves by exactly the amount due now less
    // the amount due before, with no rounding left over.
    saldo += acerto + novos;
    encargosSaldo = encargosSaldo + encargosAcerto + encargosNovos;

    // payments are told as paid and written off the balance in one line
    Currency baixa;
    TEncargos encargosBaixa;
    if (!e.pagoNoMes.IsZero()) {
        const TEncargos encargosPago = CalculaEncargos(e.pagoNoMes, e.taxas);
        linha(lp13Pago, 0, e.pagoNoMes, encargosPago);
        baixa += e.pagoNoMes;
        encargosBaixa = encargosBaixa + encargosPago;
    }
    if (!e.pagoRescisao.IsZero()) {
        const TEncargos encargosPago = CalculaEncargos(e.pagoRescisao, e.taxas);
        linhas[linha(lp13PagoRescisao, 0, e.pagoRescisao, encargosPago)].rescisao = true;
        baixa += e.pagoRescisao;
        encargosBaixa = encargosBaixa + encargosPago;
    }
    if (!baixa.IsZero()) {
        // One line covers both payments, and is marked as termination as soon as part of it is.
        linhas[linha(lp13BaixaPagto, 0, -baixa, -encargosBaixa)].rescisao = !e.pagoRescisao.IsZero();
        saldo -= baixa;
        encargosSaldo = encargosSaldo - encargosBaixa;
    }
    // the termination settles the 13th: what it paid beyond or short of the balance ends it
    if (e.rescindido && !e.pagoRescisao.IsZero() && TemValor(saldo, encargosSaldo)) {
        // With a balance of 300.00 and 320.00 paid, the write-off leaves -20.00 and this line adds
        // 20.00 to reach zero.
        linhas[linha(lp13AcertoPagto, 0, -saldo, -encargosSaldo)].rescisao = true;
        saldo = {};
        encargosSaldo = {};
    }
    // Written even at zero, so the list ends with a balance line on either route.
    linha(lp13Saldo, e.avos, saldo, encargosSaldo);
    return linhas;
}

}  // namespace pm
