#pragma once

namespace pm {

// How far back the DCTFWeb transmission-status search goes, by its ordinal: 0 none, 1..6 that
// many months, 7 nine months, 8..12 one to five years.
enum class TPeriodoDCTFWeb : int {
    pdNenhum = 0, pd1Mes, pd2Meses, pd3Meses, pd4Meses, pd5Meses, pd6Meses, pd9Meses,
    pd1Ano, pd2Anos, pd3Anos, pd4Anos, pd5Anos
};

// The months of the span; Error for an ordinal that is none of the options.
int MesesPeriodoDCTFWeb(int ordinal);
// The first reference YYYYMM of the search ending at `referencia`.
int InicioPeriodoDCTFWeb(int referencia, int ordinal);

}  // namespace pm
