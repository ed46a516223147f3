/*
 * Builds the list of units for the minimum wage and the salário-família tables. Each entry screen
 * is followed by its consults, which are wrapped in UnderRightOf with that screen's class and so
 * go by its right.
 */
#include "frame/tables/TfrCadTabSalFamilia.h"
#include "frame/tables/TfrCadTabSalMin.h"
#include "frame/tables/TfrConsultaTabSalFam.h"
#include "frame/tables/TfrConsultaTabSalFamFaixas.h"
#include "frame/tables/TfrConsultaTabSalMin.h"
#include "frame/tables/TableUnits.h"

namespace pm {

std::vector<TPackageUnit> SalarioTableUnits() {
    // Both family consults, of the tables and of their bands, go by the right of
    // TfrCadTabSalFamilia, as there is a single entry screen for that table.
    return {
        ClassUnit<TfrCadTabSalMin>("uCadTabSalMin", TClassKind::Screen, "Tabela de salário mínimo"),
        UnderRightOf<TfrCadTabSalMin>(
            ClassUnit<TfrConsultaTabSalMin>("uConsultaTabSalMin", TClassKind::Consult, "Consulta de salários mínimos")),
        ClassUnit<TfrCadTabSalFamilia>("uCadTabSalFamilia", TClassKind::Screen, "Tabela de cálculo do salário família"),
        // The family table opens it as "TfrConsultatabSalFam": the loader finds names without regard to case.
        UnderRightOf<TfrCadTabSalFamilia>(
            ClassUnit<TfrConsultaTabSalFam>("uConsultaTabSalFam", TClassKind::Consult, "Consulta de salários família")),
        UnderRightOf<TfrCadTabSalFamilia>(ClassUnit<TfrConsultaTabSalFamFaixas>(
            "uConsultaTabSalFamFaixas", TClassKind::Consult, "Consulta de faixas de salário família")),
    };
}

}  // namespace pm
