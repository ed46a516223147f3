/*
 * Builds the list of units for the patronal unions, their contribution tables and the bands of
 * those tables. The entries come in pairs, a screen and then its consult, and UnderRightOf names
 * the screen of the same pair as the one whose right the consult goes by.
 */
#include "frame/tables/TableUnits.h"
#include "frame/tables/TfrCadSindPatronal.h"
#include "frame/tables/TfrCadTabContrSind.h"
#include "frame/tables/TfrCadTabContrSindFaixas.h"
#include "frame/tables/TfrConsultaSindPatronal.h"
#include "frame/tables/TfrConsultaTabContrSind.h"
#include "frame/tables/TfrConsultaTabContrSindFaixas.h"

namespace pm {

std::vector<TPackageUnit> SindicatoTableUnits() {
    // Unlike the INSS list, the bands here have an entry screen of their own, so their consult
    // goes by TfrCadTabContrSindFaixas and not by the table's screen.
    return {
        ClassUnit<TfrCadSindPatronal>("uCadSindPatronal", TClassKind::Screen, "Cadastro de sindicatos patronais"),
        UnderRightOf<TfrCadSindPatronal>(ClassUnit<TfrConsultaSindPatronal>("uConsultaSindPatronal", TClassKind::Consult,
                                                                            "Consulta de sindicatos patronais")),
        ClassUnit<TfrCadTabContrSind>("uCadTabContrSind", TClassKind::Screen, "Tabela de contribuições sindicais patronais"),
        UnderRightOf<TfrCadTabContrSind>(ClassUnit<TfrConsultaTabContrSind>(
            "uConsultaTabContrSind", TClassKind::Consult, "Consulta de contribuições sindicais patronais")),
        ClassUnit<TfrCadTabContrSindFaixas>("uCadTabContrSindFaixas", TClassKind::Screen,
                                            "Tabela de contribuições sindicais patronais (faixas)"),
        UnderRightOf<TfrCadTabContrSindFaixas>(ClassUnit<TfrConsultaTabContrSindFaixas>(
            "uConsultaTabContrSindFaixas", TClassKind::Consult, "Consulta de faixas das contribuições sindicais")),
    };
}

}  // namespace pm
