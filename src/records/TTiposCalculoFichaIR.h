#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pm {

// The procedure that supplies the income-tax rows of one payroll kind (SP_KPXF_DADOS_IR_*).
enum class TProcedimentoIR { FN, FN_INT, INT, FC, FC_RRA, AD, FE, P13, P13_INT13, INT13, C13, FA };

// The name of a procedure, called as name(company, employee, first reference, last reference).
const char* NomeProcedimentoIR(TProcedimentoIR procedimento);

// One calculation kind of the income-tax record tree, told by its whole label. Its codes are the
// BDTIPO of the rows it gathers (BDTIPOCALCFIR of the sheet); `rra` is the accumulated-income
// flag the rows must have (-1: not read). Codes from 9000 up are the rows typed by hand ("(FF)").
struct TTipoCalculoFichaIR {
    std::vector<int> codigos;
    int rra = -1;
    const char* rotulo;
    TProcedimentoIR procedimento;

    int Codigo() const { return codigos.front(); }
    bool FichaFinanceira() const { return Codigo() >= 9000; }
    // Complementary payrolls of accumulated income.
    bool RRA() const { return rra == 1; }
    bool FolhaAvulsa() const { return procedimento == TProcedimentoIR::FA; }
    // The 13th salary and its advance, complement and terminations' 13th: the 13th-salary totals.
    bool DecimoTerceiro() const;
    // Kinds whose dependants add up over a payment reference (else the greatest counts).
    bool SomaDependentes() const;
    // Kinds whose cost allowance takes the study grant with it.
    bool BolsaEstudos() const;
};

// Every kind, in ascending code order, as the tree lists them.
const std::vector<TTipoCalculoFichaIR>& TiposCalculoFichaIR();
// The kind of a row's code and RRA flag; a code not listed is "Folha normal".
const TTipoCalculoFichaIR& TipoCalculoFichaIR(int codigo, int rra);
// The kind of a label; a label not listed is "Folha normal", or "Folha normal (FF)" when it holds "(FF)".
const TTipoCalculoFichaIR& TipoCalculoFichaIRPorRotulo(std::string_view rotulo);
// The kind's position in TiposCalculoFichaIR.
int IndiceTipoCalculoFichaIR(const TTipoCalculoFichaIR& tipo);

// The twelve kinds a row of the sheet is typed with by hand, in the order of the kind list of the
// entry (the stored code of each position) and their texts.
const std::vector<int>& CodigosFichaManual();
const std::vector<std::string>& TextosFichaManual();
// The position of a stored code in that list; -1 for a code that is none of them.
int PosicaoFichaManual(int codigo);
// The text a consult shows for a stored code: the kind's text, or the code itself when it is
// none of the twelve (the same on every screen).
std::string TextoTipoFichaManual(int codigo);
// The codes whose text contains `texto` (without regard to case and accents), for a filter.
std::vector<int64_t> CodigosFichaManualPorTexto(std::string_view texto);

}  // namespace pm
