#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

class TBaseConsultaBase;
class TListaBasesConsultaBase;

// The payroll a bases consult shows, by the class of the screen that opened it.
enum class TTipoCalculoRH {
    tcalcTodos = 0,
    tcalcFolhaNormal = 1,
    tcalcAdiantaSalario = 2,
    tcalcAdianta13 = 3,
    tcalc13Salario = 4,
    tcalcComplemento13 = 5,
    tcalcFerias = 6,
    tcalcPLR = 7,
    tcalcFolhaComplementar = 8
};

// Whether the loose payroll shown is a profit-sharing one (asked once per load).
enum class TTipoCalcFolhaAvulsaConsBase { tcfaNaoInformado, tcfaPLR, tcfaOutros };

// One row of the employee's IR sheet: one payment, of the payroll of competence `ref`, taxed in the
// IR month `refIR` (the month it was paid).
struct TFichaIRRF {
    int tipo = 0;  // BDTIPOCALCFIR: 0 normal payroll, 1 complementary, 2 advance, 3 vacation, 10 13th ...
    int ref = 0;
    int refIR = 0;
    TDateTime_VEK data;
    Currency baseIR, valINSS, prevPriv, valIR;
    int codTca = 0;  // type of loose payroll
    bool rra = false;  // income received cumulatively, taxed apart
    int contrato = 0;  // the intermittent call paid; 0: none
};

// The calculation the consult shows, as the IR sheet rules compare it with the rows.
struct TCalculoNaFichaIR {
    TTipoCalculoRH tipoFolha = TTipoCalculoRH::tcalcTodos;
    TDateTime_VEK dataPagamento;
    int competencia = 0;  // YYYYMM
    bool demitidoNoMes = false;
    int refRescisao = 0;  // competence of the termination, 0 without one
    int codTca = 0;  // the loose payroll's type
    int refFN = 0;  // the normal-payroll competence a complementary payroll reopens
    TTipoCalcFolhaAvulsaConsBase calcPLR = TTipoCalcFolhaAvulsaConsBase::tcfaNaoInformado;

    int MesPagamento() const { return dataPagamento.IsEmpty() ? 0 : dataPagamento.GetAnoMes(); }
};

// The row is of the calculation's IR month: the month of its payment, or, for a profit-sharing loose
// payroll (taxed apart, by year), of the year of its payment.
bool isMesmaCompetencia(const TFichaIRRF& linha, const TCalculoNaFichaIR& calculo);

// The row is the calculation shown itself, or must be left out of the other bases for another
// reason (an RRA row, a later advance...).
bool MesmoTipoDeCalculo(const TFichaIRRF& linha, const TCalculoNaFichaIR& calculo);

// Among the rows of the IR month that are not the calculation itself: whether the row is listed under
// "OUTRAS BASES" by its kind (13th salary only with a termination of the month, no advance without
// base, none of the summary kinds of 9000 and above but those named).
bool MantemOutraBase(const TFichaIRRF& linha, bool demitidoNoMes);

// The text of a row's kind: "Folha normal", "Folha complementar: 03/2026" ...; empty for an unknown kind.
std::string GetDescFolha(int tipo, int ref, int codContrato);

// The name of an IR kind of the sheet ("Folha normal", "Férias", "13º salário (FF)" ...); empty for
// a kind outside the table. One table for every consult and tree that names the kinds.
const std::string& NomeTipoIR(int tipo);

// The 13th-salary kinds, taxed apart from the month.
bool Tipo13SalarioIR(int tipo);

// The deductions of the calculation against which the rows' simplified discount is weighed.
struct TDeducoesIR {
    Currency valorDescSimplificado;
    Currency deducaoFolhaAnterior, deducaoFolha;
    Currency deducaoDecimoAnterior, deducaoDecimo;
    bool parametroDSColaborador = false;
    bool estrangeiro = false;  // taxed as a resident abroad: no deductions
};

// Adds to `bases` the line "OUTRAS BASES" (23150) of the rows of the IR month that are other payments
// than the calculation's, in the sheet's order: per row its base, its deductions (or the simplified
// discount, shown once per kind) and the IRRF it withheld. `paraNoPrimeiro`: the sheet belongs to
// the intermittent calculation shown, whose other contracts the consult lists apart: nothing is
// added, and false is returned (no 13th-paid lines follow either); true otherwise.
bool AdicionaOutrasBasesIR(TListaBasesConsultaBase& bases, const std::vector<TFichaIRRF>& ficha,
                           const TCalculoNaFichaIR& calculo, const TDeducoesIR& deducoes, bool paraNoPrimeiro);

}  // namespace pm
