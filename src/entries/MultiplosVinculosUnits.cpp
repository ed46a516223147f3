#include "entries/MultiplosVinculosUnits.h"

#include "entries/TfrConsultaMultiplosVinculos.h"
#include "entries/TfrConsultaMultiplosVinculosTerc.h"
#include "entries/TfrDadosLancamentoMultVincCol.h"
#include "entries/TfrDadosLancamentoMultVincTer.h"
#include "entries/TfrLancamentoMultiplosVinculos.h"
#include "entries/TfrLancamentoMultiplosVinculosTerc.h"

namespace pm {

std::vector<TPackageUnit> MultiplosVinculosUnits() {
    // The consult and the link dialog serve the entry screen: whoever may use it may use them.
    return InGroup(
        "Lançamentos/Múltiplos vínculos",
        std::vector<TPackageUnit>{
            ClassUnit<TfrLancamentoMultiplosVinculos>("uLancamentoMultiplosVinculos", TClassKind::Screen,
                                                      "Lançamento mensal para múltiplos vínculos (colaborador/contribuinte)"),
            UnderRightOf<TfrLancamentoMultiplosVinculos>(ClassUnit<TfrConsultaMultiplosVinculos>(
                "uConsultaMultiplosVinculos", TClassKind::Consult, "Consulta de múltiplo vínculo automático (INSS)")),
            UnderRightOf<TfrLancamentoMultiplosVinculos>(ClassUnit<TfrDadosLancamentoMultVincCol>(
                "uDadosLancamentoMultVincCol", TClassKind::Screen, "Cadastro vinculado ao lançamento para múltiplos vínculos")),
            ClassUnit<TfrLancamentoMultiplosVinculosTerc>("uLancamentoMultiplosVinculosTerc", TClassKind::Screen,
                                                          "Lançamento mensal para múltiplos vínculos (autônomo)"),
            UnderRightOf<TfrLancamentoMultiplosVinculosTerc>(ClassUnit<TfrConsultaMultiplosVinculosTerc>(
                "uConsultaMultiplosVinculosTerc", TClassKind::Consult, "Múltiplos vínculos")),
            // Both link dialogs bear one caption; the menu tells them apart by whose entry they link.
            UnderRightOf<TfrLancamentoMultiplosVinculosTerc>(
                ClassUnit<TfrDadosLancamentoMultVincTer>("uDadosLancamentoMultVincTer", TClassKind::Screen,
                                                         "Cadastro vinculado ao lançamento para múltiplos vínculos (autônomo)")),
        });
}

}  // namespace pm
