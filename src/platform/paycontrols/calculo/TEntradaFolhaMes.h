#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/paycontrols/calculo/TFeriasNoMes.h"
#include "platform/paycontrols/model/TOrVerba.h"
#include "platform/paycontrols/rescisao/TEntradaRescisao.h"
#include "platform/paycontrols/statutory/IrrfTable.h"

namespace pm {

// A standing pay item (verba sim) in force for the employee: its own formulas, empty where the
// pay item's register gives them, and the conditions of the verbas não that drop it when one holds.
struct TVerbaFixaMes {
    int codigo = 0;
    std::string formulas[3];  // by TTipoFormula
    std::vector<TCondicaoNao> condicoesNao;
    TOrVerba origem = TOrVerba::tovNenhum;  // the entity that gives it
    int diasVigencia = 30;  // days of the commercial month it is in force (a period that starts or ends within it)
};

// An entry of the month (KPXF_EMP_TPLANLANC), or a pay item as edited in the grid: what is given
// replaces what the formula would give; `zerar` takes the pay item out of the month. An entry has
// its date: an absence's is its first day.
struct TLancamentoMes {
    int codigo = 0;
    std::optional<Currency> referenciaAuxiliar;
    std::optional<Currency> referencia;
    std::optional<Currency> valor;
    bool zerar = false;
    TDateTime_VEK data;
    // A row of the grid keeps the origin the calculation gave it; an entry of the month is the
    // worksheet's.
    std::optional<TOrVerba> origem{};
    std::string descCompOrigem{};
};

// What the employee's other payrolls already took: INSS is due on the competence's whole
// remuneration and IRRF on the payment month's, so each payroll withholds only the difference
// between the tax of the total and what the others withheld. The normal payroll counts the loose
// payrolls; a loose payroll counts the normal payroll and the other loose payrolls.
struct TOutrasFolhas {
    Currency baseInss, inss;  // of the same competence
    // paid in the same month: taxable income (before deductions), the INSS and alimony it
    // deducted, the tax withheld
    Currency rendimentoIr, inssIr, pensaoIr, ir;
    void SomaPagoNoMes(Currency rendimento, Currency inssDeduzido, Currency pensao, Currency irrf) {
        rendimentoIr += rendimento;
        inssIr += inssDeduzido;
        pensaoIr += pensao;
        ir += irrf;
    }
    // the 13th salary taxed apart: its INSS of the same competence, its IRRF of the same payment month
    Currency baseInss13, inss13;
    Currency rendimentoIr13, inssIr13, ir13;
};

// A loose payroll (folha avulsa): only its own items (no salary, DSR, vacation share, advance,
// salário-família nor termination items), the items whose incidence is the 13th salary taxed as
// the 13th apart. A profit-sharing one (PLR, Lei 10.101/2000) owes neither INSS nor FGTS and its
// IRRF is withheld exclusively by its own table over the year's profit-sharing payments.
struct TFolhaAvulsaMes {
    bool plr = false;
    IrrfTable tabelaPlr;
    // the year's other profit-sharing payments: income, alimony deducted, tax withheld
    Currency rendimentoPlrAno, pensaoPlrAno, irPlrAno;
};

// A complementary payroll: the differences of a stored competence paid on a later date, its INSS
// and FGTS the competence's, its IRRF the payment month's; no salário-família. Income of a year
// before the payment's is received in arrears (RRA, Lei 7.713/1988 art. 12-A) and taxed
// exclusively: the table of the payment month with its limits and deductions times the months it
// refers to, less the INSS, the alimony and the process expenses.
struct TFolhaComplementarMes {
    int mesesRra = 0;  // 0: not received in arrears
    Currency despesasRra;
    // Received in arrears together with other competences of one payment: their base (after INSS
    // and alimony) and the tax they withheld already, so that the sum is taxed once.
    Currency baseRraAnterior;
    Currency irRraAnterior;
};

// What the company's rule carries of the normal payroll's net pay to the next month, and what the
// month before carried. A month with a termination carries nothing: there is no next month.
struct TTransporteLiquido {
    Currency unidadeArredondamento;    // the net pay rounded up to a multiple of it; zero: as it is
    bool transportaEstouro = false;    // deductions above the earnings carried to the next month
    Currency arredondamentoAnterior;   // the month before's rounding, taken back
    Currency estouroAnterior;          // the month before's overflow, deducted
};

// One call (convocation) of an intermittent worker (CLT art. 452-A): the pay of its hours or days
// (an entry of the salary item), the paid weekly rest on it, the proportional vacation with its
// third and the proportional 13th salary, each one twelfth of the call's remuneration; the 13th is
// taxed apart. No salário-família, advance, vacation nor termination of the month: those belong
// to the worker, not to one call.
struct TIntermitenteMes {
    int contrato = 0;
    TDateTime_VEK inicio, fim;  // the days of service
    int diasServico = 0;
};

// Everything the month of one employee is calculated from: no database behind it.
struct TEntradaFolhaMes {
    int empresa = 0;
    int colaborador = 0;
    std::string nome;
    TReferencia_VEK competencia;
    int contribuinte = 0;  // 0 employee; a contributor or partner pays INSS at 11 % and has no FGTS
    int tipoSalario = 0;   // BDTIPOCOL: 0 monthly, 1 daily, 2 hourly, 3 commission, 4 special hourly
    Currency salario;      // per month, day or hour, as the kind says
    Currency horasMes;
    TDateTime_VEK admissao;
    TDateTime_VEK rescisao;  // empty: none
    // Days of the commercial month on leave without salary (the benefit's, an unpaid leave's).
    int diasAfastado = 0;
    // Days of the commercial month on leave that the employer pays as salary: the first days of a
    // leave for illness or accident (Lei 8.213/1991 art. 60 § 3), paid on their own item.
    int diasAfastadoEmpregador = 0;
    bool aprendiz = false;
    int dependentesIR = 0;
    int filhosSalarioFamilia = 0;
    // Monday to Saturday without holiday, and Sundays and holidays, of the month.
    int diasUteis = 0;
    int diasDescanso = 0;
    // The days off by holiday at the employee's place, in date order, over the weeks the month's
    // absences, and those of the month before, can fall in (from the first day of the month before
    // to two weeks past the month's end).
    std::vector<TDateTime_VEK> feriados;
    // Remuneration of the month already contributed on in the employee's other links.
    Currency baseInssOutrosVinculos;
    // The company keeps references in hours as hours and minutes (7,30 is 7 h 30 min): the entries
    // and the grid give them so, and formulas reckon with decimal hours (7,5).
    bool referenciasEmHorasMinutos = false;
    // The shares of the stored vacations enjoyed in the month.
    std::vector<TFeriasNoMes> ferias;
    // The salary advances stored for the competence, deducted as paid.
    Currency adiantamento;
    // The termination of the month: the month pays its items besides the balance of salary.
    std::optional<TEntradaRescisao> rescisaoNoMes;
    std::vector<TVerbaFixaMes> fixas;
    // The standing verbas a verba não without condition keeps out of the month, and why.
    std::vector<std::pair<int, TOrVerba>> excluidas;
    std::vector<TLancamentoMes> lancamentos;
    // The entries of the month before: a week its absences lost the rest of is not lost again.
    std::vector<TLancamentoMes> lancamentosMesAnterior;
    // A recalculation: the grid's pay items replace the standing ones and the entries; the
    // computed items (DSR, INSS, IRRF, salário-família, FGTS) are calculated again from them.
    std::optional<std::vector<TLancamentoMes>> editadas;
    TOutrasFolhas outrasFolhas;
    // The normal payroll's only: a loose or complementary payroll carries nothing.
    TTransporteLiquido transporte;
    std::optional<TFolhaAvulsaMes> avulsa;
    std::optional<TFolhaComplementarMes> complementar;
    std::optional<TIntermitenteMes> intermitente;

    bool Horista() const { return tipoSalario == 2 || tipoSalario == 4; }
};

}  // namespace pm
