#include "entries/PlanilhaRelatorio.h"

namespace pm {

std::string NomeArquivoPlanilhaLancamentos(int empresa, int competencia) {
    const std::string mes = std::to_string(100 + competencia % 100).substr(1);
    const std::string mesAno = mes + std::to_string(competencia / 100);
    if (empresa <= 0) return "EMPRESAS_PLANILHALANCAMENTOS_" + mesAno;
    std::string codigo = std::to_string(empresa);
    if (codigo.size() < 5) codigo.insert(0, 5 - codigo.size(), '0');
    return "E" + codigo + "_PLANILHALANCAMENTOS_" + mesAno;
}

int TipoReferenciaVerba(std::optional<int> tipoReferencia, std::optional<bool> referenciaEmHoras) {
    const int tipo = tipoReferencia.value_or(0);
    if (tipo == 1 && !referenciaEmHoras.value_or(false)) return 9999;
    return tipo;
}

}  // namespace pm
