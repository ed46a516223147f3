#pragma once
#include <string>

namespace pm {

namespace report {
class Report;
}
struct TModeloReciboFolha;

// The pay slip drawn on a model: every sheet with the slip's heading, its lines of verbas and,
// after the last, the totals, the net pay, the bases, the messages and the receipt. The slip rows
// are the dataset "Dados" (copies and sheets are rows: a sheet begins at each new VIA_FOLHA); the
// screen's values come through the report's value provider (BancoLinha1, BANCOHORAS, Logotipo ...)
// and its variables (AliquotaEfetiva, DataImpressao, ImprimeImagem).
class TLayoutReciboFolha {
public:
    // tipoFolha: the payroll kind the slip says it pays, empty for the normal payroll; competencia:
    // what the heading prints as the competence (a template text), empty for the slip's own.
    static void Monta(report::Report& r, const TModeloReciboFolha& modelo, const std::string& tipoFolha,
                      const std::string& competencia = {});
};

}  // namespace pm
