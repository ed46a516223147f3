#include "entries/PlanilhaRelatorio.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/vekcontrols/TfrRelatorio_Padrao_VEK.h"

namespace pm {

std::string NomeArquivoPlanilhaLancamentos(int empresa, int competencia) {
    return TfrRelatorio_Padrao_VEK::NomeExportacao(empresa, "PLANILHALANCAMENTOS",
                                                   TReferencia_VEK(competencia).GetParseToStr(FmtMonthYearDigits));
}

int TipoReferenciaVerba(std::optional<int> tipoReferencia, std::optional<bool> referenciaEmHoras) {
    const int tipo = tipoReferencia.value_or(0);
    if (tipo == 1 && !referenciaEmHoras.value_or(false)) return 9999;
    return tipo;
}

}  // namespace pm
