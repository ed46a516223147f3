/*
 * Builds the list of INSS units, tying each class to its unit name, its kind and the title shown
 * for it. The two screens come first, and each consult is then wrapped in UnderRightOf with the
 * screen whose right it goes by.
 */
#include "frame/tables/TfrCadTabInss.h"
#include "frame/tables/TfrCadTabInssDados.h"
#include "frame/tables/TfrConsultaTabInss.h"
#include "frame/tables/TfrConsultaTabInssDados.h"
#include "frame/tables/TfrConsultaTabInssFaixas.h"
#include "frame/tables/TableUnits.h"

namespace pm {

std::vector<TPackageUnit> InssTableUnits() {
    // The competence consult and the band consult both go by the right of TfrCadTabInssDados.
    return {
        ClassUnit<TfrCadTabInss>("uCadTabInss", TClassKind::Screen, "Tabela de cálculo do INSS"),
        ClassUnit<TfrCadTabInssDados>("uCadTabInssDados", TClassKind::Screen, "Tabela de cálculo do INSS (faixas)"),
        UnderRightOf<TfrCadTabInss>(
            ClassUnit<TfrConsultaTabInss>("uConsultaTabInss", TClassKind::Consult, "Consulta de tabelas do INSS")),
        UnderRightOf<TfrCadTabInssDados>(ClassUnit<TfrConsultaTabInssDados>(
            "uConsultaTabInssDados", TClassKind::Consult, "Consulta de competências e faixas do INSS")),
        UnderRightOf<TfrCadTabInssDados>(ClassUnit<TfrConsultaTabInssFaixas>(
            "uConsultaTabInssFaixas", TClassKind::Consult, "Consulta de faixas do INSS de uma competência")),
    };
}

}  // namespace pm
