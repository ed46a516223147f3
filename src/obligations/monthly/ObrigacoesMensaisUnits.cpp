#include "obligations/monthly/ObrigacoesMensaisUnits.h"

#include "obligations/monthly/TfrDadosProcessoSefip.h"
#include "obligations/monthly/TfrExportacaoSefip.h"

namespace pm {

std::vector<TPackageUnit> ObrigacoesMensaisUnits() {
    return {ClassUnit<TfrExportacaoSefip>("uExportacaoSefip", TClassKind::Screen, "Exportação para Sefip"),
            UnderRightOf<TfrExportacaoSefip>(
                ClassUnit<TfrDadosProcessoSefip>("uDadosProcessoSefip", TClassKind::Screen, "Dados do processo para exportação"))};
}

}  // namespace pm
