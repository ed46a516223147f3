/*
 * Turns the values of a calculated month into rows for the IR sheet, the month's own row first and
 * always present, even when its amounts are zero.
 */
#include "platform/paycontrols/calculo/LinhasFichaIRMes.h"

#include "platform/paycontrols/calculo/TValoresMesCalc.h"

namespace pm {

std::vector<TLinhaFichaIRRF> LinhasFichaIRMes(const TValoresMesCalc& m, int referencia, const TDateTime_VEK& pagamento,
                                              int tipoMes, int tipo13) {
    std::vector<TLinhaFichaIRRF> linhas;
    TLinhaFichaIRRF mes;
    mes.tipo = tipoMes;
    mes.referencia = referencia;
    mes.data = pagamento;
    mes.rendimento = m.rendimentoIr;
    mes.inss = m.inss;
    mes.dependentes = m.deducaoDependentes;
    mes.pensao = m.pensaoAlimenticia;
    mes.ir = m.ir;
    mes.descontoSimplificado = m.valorDescontoSimplificado;
    mes.indenizacoes = m.indenizacoesRescisao;
    linhas.push_back(mes);
    // Either amount is enough for the row: tax withheld on the 13th is kept even if its income is
    // zero. Fields not set here, such as dependants and alimony, keep their defaults, so those
    // deductions appear in the month's row alone.
    if (tipo13 != 0 && (!m.rendimentoIr13.IsZero() || !m.ir13.IsZero())) {
        TLinhaFichaIRRF decimo;
        decimo.tipo = tipo13;
        decimo.referencia = referencia;
        decimo.data = pagamento;
        decimo.rendimento = m.rendimentoIr13;
        decimo.inss = m.inss13;
        decimo.ir = m.ir13;
        linhas.push_back(decimo);
    }
    return linhas;
}

}  // namespace pm
