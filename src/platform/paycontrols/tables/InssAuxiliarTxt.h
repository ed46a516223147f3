#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paycontrols/tables/EAuxiliarInss.h"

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

// The largest file the import reads: the table of a few competences takes a few kilobytes.
constexpr size_t kTamanhoMaximoAuxiliarInss = 10 * 1024 * 1024;

// The text of the file at `caminho`; Error with the message for the person when it cannot be read
// or is larger than kTamanhoMaximoAuxiliarInss (read only that far, never whole).
std::string LeArquivoAuxiliarInss(const std::string& caminho);

// The bands of the "41" lines of the file's text, in the order of the file; lines end with CR LF,
// LF or CR alone, and lines of the other record types are skipped. Columns (from 1): competence 20-25, limit 47-59 with its cents 60-61,
// rate 62-64 with its decimals 65-66. Throws EAuxiliarInss at the first "41" line that is too
// short or whose numeric columns are not digits (or not a month, for the competence).
std::vector<TFaixaAuxiliarInss> LerAuxiliarInss(std::string_view texto);

// What an import wrote for one competence.
struct TCompetenciaImportadaInss {
    int competencia = 0;   // YYYYMM
    int faixas = 0;        // the file's bands, written
    int substituidas = 0;  // the bands stored before, removed
    bool operator==(const TCompetenciaImportadaInss&) const = default;
};

// Writes the bands into table `codigo` through the two managers, the bands manager aggregated
// to the data manager, without committing: the caller commits (or rolls back) the whole import.
// Each competence of the file replaces the bands stored for it, so an import made again leaves
// the same bands; its data row stays (with its GPS minimum), and one not stored yet is written
// with GPS minimum 0. Its bands take the orders 1, 2 ... in the order of the file, also when its
// lines come back after another competence's. The competences in the order the file first names
// them.
std::vector<TCompetenciaImportadaInss> GravaAuxiliarInss(TInssDadosMGR& dados, TInssFaixasMGR& faixas, int codigo,
                                                         const std::vector<TFaixaAuxiliarInss>& lidas);

}  // namespace pm
