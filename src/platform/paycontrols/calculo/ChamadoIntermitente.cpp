/*
 * Turns an employee's month, already read into an entry structure, into the month of one
 * intermittent call. It reads the call, clips its period to the competence, works out the days and
 * hours served there, and raises the pay rate to the minimum wage when it is lower. Only then does
 * it drop the month's own entries, vacation, advance and termination, and put the call's entries
 * in their place, adding the salary item if the call doesn't list it. The order matters, because
 * the termination decides whether a call without service is accepted.
 */
#include "platform/paycontrols/calculo/ChamadoIntermitente.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/core/Error.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCatalogoVerbas.h"
#include "platform/paycontrols/calculo/TEntradaFolhaMes.h"
#include "platform/paycontrols/calculo/TTabelasFolhaMes.h"
#include "platform/paycontrols/statutory/ArredondamentoFolha.h"
#include "platform/staff/contract/TRHCOLAB_CONTR.h"

namespace pm {
namespace {

// The minimum wage is owed per hour over the constitutional month of 220 hours, per day over 30.
constexpr int kHorasMesSalarioMinimo = 220;
constexpr int kDiasMesSalarioMinimo = 30;

// The call as the payroll of one competence pays it.
struct TChamado {
    TDateTime_VEK inicio, fim, pagamento;
    int diasServico = 0;  // in the competence
    // Empty when the call has no BDHORASTI; the hours are then worked out from the daily hours.
    std::optional<Currency> horas;  // in the competence
};

}  // namespace

TDateTime_VEK PreparaChamadoIntermitente(Transaction& leitura, const TTabelasFolhaMes& tabelas, const TCatalogoVerbas& catalogo,
                                         const TRHCOLAB_CONTR& contrato, const TReferencia_VEK& competencia, int codContrato,
                                         const TDateTime_VEK& pagamento, TEntradaFolhaMes& e) {
    const int empresa = e.empresa, colaborador = e.colaborador;
    const std::string nome = "O contrato intermitente " + std::to_string(codContrato);
    const DbRows linha = leitura.Query("select BDDATAINISERVTI, BDDATAFIMSERVTI, BDDATAPAGTI, BDHORASTI from "
                                       "KPX_EMP_TINTERMITENTE where BDCODEMP = ? and BDCODCOL = ? and BDCODCONTTI = ?",
                                       {empresa, colaborador, codContrato});
    if (linha.rows.empty()) throw Error(nome + " não está cadastrado.");
    const DbRow& r = linha.rows.front();
    if (r[0].IsNull()) throw Error(nome + " não tem a data inicial do serviço.");
    TChamado chamado;
    chamado.inicio = r[0].AsDate();
    // A call without an end date lasts one day.
    chamado.fim = r[1].IsNull() ? chamado.inicio : r[1].AsDate();
    chamado.pagamento = !pagamento.IsEmpty() ? pagamento : r[2].IsNull() ? TDateTime_VEK() : r[2].AsDate();
    if (chamado.fim < chamado.inicio) throw Error(nome + " termina antes de começar.");
    if (chamado.pagamento.IsEmpty()) throw Error(nome + " não tem a data de pagamento.");
    // Clips the call to the competence. A call from 28 March to 3 April gives 1 to 3 April when
    // April is paid, and 28 to 31 March when March is. When they don't overlap, the last day falls
    // before the first.
    const TDateTime_VEK primeiro = std::max(chamado.inicio, competencia.GetPriDiaToDate());
    const TDateTime_VEK ultimo = std::min(chamado.fim, competencia.GetUltDiaToDate());
    // A worker terminated in the competence without a call of it is paid on the termination's call:
    // its own entries, no day of service.
    const bool semServico = ultimo < primeiro;
    // Reads `rescisaoNoMes` before it is reset below; after the reset, a terminated worker without
    // service would be refused here.
    if (semServico && !e.rescisaoNoMes)
        throw Error(nome + " não tem dias de serviço em " + competencia.GetPriDiaToDate().GetParseToStr(FmtMonthYear) + ".");
    chamado.diasServico = semServico ? 0 : TDateTime_VEK::DaysBetween_VEK(primeiro, ultimo, true);
    const int diasChamado = TDateTime_VEK::DaysBetween_VEK(chamado.inicio, chamado.fim, true);
    // The stored hours cover the whole call, so the competence takes its share by days, to four
    // decimals. In a call of 70 hours from 28 March to 3 April, 3 of the 7 days are in April,
    // which gets 70 * 3 / 7 = 30 hours.
    if (!r[3].IsNull()) chamado.horas = r[3].AsCurrency().Prorated(chamado.diasServico, diasChamado, 4, kArredondamento);

    // the pay of the call, never below the minimum wage's hour or day
    const bool horista = e.Horista();
    // The floor has to be in the unit of the worker's rate. With a minimum wage of 1,320.00 it is
    // 44.00 a day (salary type 1), 6.00 an hour, or the full 1,320.00 for other types.
    const Currency minimo = e.tipoSalario == 1 ? tabelas.salarioMinimo.DividedBy(kDiasMesSalarioMinimo, 4, kArredondamento)
                            : horista ? tabelas.salarioMinimo.DividedBy(kHorasMesSalarioMinimo, 4, kArredondamento)
                                      : tabelas.salarioMinimo;
    e.salario = std::max(e.salario, minimo);
    // Looked up before the entries are cleared; the salary item's code is also needed to recognise
    // it among the call's entries.
    const TVerbaCadastro* salario = catalogo.VerbaSalario(horista);
    if (!salario)
        throw Error(std::string("Nenhuma verba de salário ") + (horista ? "por hora" : "por dia") +
                    " cadastrada na classificação 0.001.1.0.");
    // An hourly worker gets the call's stored hours when there are any, else daily hours times
    // days served, or zero when the month's hours are zero. Other workers get the days: 3 days of
    // service give a reference of 3.
    const Currency referencia =
        horista ? chamado.horas.value_or(e.horasMes.IsZero() ? Currency() : contrato.GetHorasDiarias() * chamado.diasServico)
                : Currency::FromInteger(chamado.diasServico);

    // the call's own entries, besides the standing items; the month's entries, vacation, advance
    // and termination are the worker's, not the call's
    e.lancamentos.clear();
    e.lancamentosMesAnterior.clear();
    e.ferias.clear();
    e.adiantamento = Currency();
    e.rescisaoNoMes.reset();
    bool salarioLancado = false;
    for (const DbRow& l : leitura.Query("select BDCODVER, BDREFLANC, BDVALLANC from KPX_BASE_TPLA_TCONTRATO where "
                                        "BDCODEMP = ? and BDCODCOL = ? and BDCODCONTTI = ? order by BDCODVER",
                                        {empresa, colaborador, codContrato})
                             .rows) {
        // Remembers whether the call itself lists the salary item, so that it isn't added a second
        // time below.
        salarioLancado = salarioLancado || l[0].AsInt32() == salario->codigo;
        // A stored value of zero is treated as no value, while a reference of zero is kept as
        // given; only a null reference is left out.
        e.lancamentos.push_back({l[0].AsInt32(), std::nullopt, l[1].IsNull() ? std::nullopt : std::optional(l[1].AsCurrency()),
                                 l[2].IsNull() || l[2].AsCurrency().IsZero() ? std::nullopt : std::optional(l[2].AsCurrency()),
                                 false, primeiro});
    }
    if (!salarioLancado && !semServico)
        e.lancamentos.push_back({salario->codigo, std::nullopt, referencia, std::nullopt, false, primeiro});
    // Without service the call keeps its contract code but has empty dates and zero days.
    e.intermitente = semServico ? TIntermitenteMes{codContrato, {}, {}, 0}
                                : TIntermitenteMes{codContrato, primeiro, ultimo, chamado.diasServico};
    return chamado.pagamento;
}

}  // namespace pm
