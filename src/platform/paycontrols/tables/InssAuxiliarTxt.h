#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Errors.h"

namespace pm {

class TInssDadosMGR;
class TInssFaixasMGR;

// One band of the fixed-width INSS table file AUXILIAR.TXT (its lines of record type "41").
struct TFaixaAuxiliarInss {
    int linha = 0;          // of the file, from 1
    int competencia = 0;    // YYYYMM
    std::string limite;     // "1518.00": the integer part without leading zeros, "." and the cents
    std::string aliquota;   // "7.50", written the same way
    bool operator==(const TFaixaAuxiliarInss&) const = default;
};

// A line of the file that cannot be read; the message names the line and the field, as the
// person is told ("Linha 7: a competência \"20AB01\" não é um número.").
class EAuxiliarInss : public Error {
public:
    EAuxiliarInss(int linha, const std::string& mensagem);
    int Linha() const { return linha_; }

private:
    int linha_;
};

// The bands of the "41" lines of the file's text, in the order of the file; lines of the other
// record types are skipped. Columns (from 1): competence 20-25, limit 47-59 with its cents 60-61,
// rate 62-64 with its decimals 65-66. Throws EAuxiliarInss at the first "41" line that is too
// short or whose numeric columns are not digits (or not a month, for the competence).
std::vector<TFaixaAuxiliarInss> LerAuxiliarInss(std::string_view texto);

// Writes the bands into table `codigo` through the two managers, the bands manager aggregated
// to the data manager, without committing: the caller commits (or rolls back) the whole import.
// A competence not stored yet gets its data row (GPS minimum 0); each band takes the order after
// the highest one of its competence, stored or written before in this import, so a competence
// whose lines come back after another one goes on counting instead of colliding.
void GravaAuxiliarInss(TInssDadosMGR& dados, TInssFaixasMGR& faixas, int codigo, const std::vector<TFaixaAuxiliarInss>& lidas);

}  // namespace pm
