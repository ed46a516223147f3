#pragma once
#include <optional>
#include <string>

namespace pm {

// The export name of the worksheet report: "E" + the company in five digits, or "EMPRESAS" when
// no single company was typed, then "_PLANILHALANCAMENTOS_" and the competence as MMYYYY.
std::string NomeArquivoPlanilhaLancamentos(int empresa, int competencia);

// What the report's template is told of a row's verba (TipoReferenciaVerba): its reference kind
// (`tipoReferencia`, none when the verba is not among the competence's), but 9999 for an hours
// verba (1) of a company that does not keep references in hours (`referenciaEmHoras`, none when
// the company has no calculation parameters).
int TipoReferenciaVerba(std::optional<int> tipoReferencia, std::optional<bool> referenciaEmHoras);

}  // namespace pm
