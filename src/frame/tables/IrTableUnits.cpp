/*
 * Builds the list of units for the income tax tables: first the entry screens of the table, its
 * competences, its bands and its reductions, then the consults that look them up. Each entry ties
 * a class to a unit name, a kind and a title. Where a consult is wrapped in UnderRightOf, the
 * template argument names the screen whose right it goes by, so that screen's class must be
 * included here too.
 */
#include "frame/tables/TfrCadTabIr.h"
#include "frame/tables/TfrCadTabIrFaixas.h"
#include "frame/tables/TfrCadTabIrReducaoFaixas.h"
#include "frame/tables/TfrCadTabIrrfDados.h"
#include "frame/tables/TfrCadTabIrrfReducao.h"
#include "frame/tables/TfrConsultaTabIRFaixas.h"
#include "frame/tables/TfrConsultaTabIRReducao.h"
#include "frame/tables/TfrConsultaTabIr.h"
#include "frame/tables/TfrConsultaTabIrDados.h"
#include "frame/tables/TfrConsultaTabIrReducaoFaixas.h"
#include "frame/tables/TableUnits.h"

namespace pm {

std::vector<TPackageUnit> IrTableUnits() {
    // The names mix "Ir", "IR" and "Irrf" just as the classes do, as in uConsultaTabIr beside
    // uConsultaTabIRFaixas. Keep the unit name and the class name spelled alike when adding or
    // renaming an entry.
    return {
        ClassUnit<TfrCadTabIr>("uCadTabIr", TClassKind::Screen, "Tabela de cálculo do IR"),
        ClassUnit<TfrCadTabIrrfDados>("uCadTabIrrfDados", TClassKind::Screen, "Cadastro de tabelas de ^IR"),
        ClassUnit<TfrCadTabIrFaixas>("uCadTabIrFaixas", TClassKind::Screen, "Cadastro de faixas de ^IR"),
        ClassUnit<TfrCadTabIrrfReducao>("uCadTabIrrfReducao", TClassKind::Screen,
                                        "Cadastro de tabelas de ^IR (^Redução)"),
        ClassUnit<TfrCadTabIrReducaoFaixas>("uCadTabIrReducaoFaixas", TClassKind::Screen,
                                            "Cadastro de faixas de ^IR (^Redução)"),
        UnderRightOf<TfrCadTabIr>(
            ClassUnit<TfrConsultaTabIr>("uConsultaTabIr", TClassKind::Consult, "Consulta de tabelas do IRRF")),
        UnderRightOf<TfrCadTabIrrfDados>(ClassUnit<TfrConsultaTabIrDados>(
            "uConsultaTabIrDados", TClassKind::Consult, "Consulta de competências e faixas do IRRF")),
        UnderRightOf<TfrCadTabIrFaixas>(ClassUnit<TfrConsultaTabIRFaixas>(
            "uConsultaTabIRFaixas", TClassKind::Consult, "Consulta de faixas do IRRF de uma competência")),
        ClassUnit<TfrConsultaTabIRReducao>("uConsultaTabIRReducao", TClassKind::Consult,
                                           "Consulta de reduções do IRRF"),
        UnderRightOf<TfrCadTabIrFaixas>(ClassUnit<TfrConsultaTabIrReducaoFaixas>(
            "uConsultaTabIrReducaoFaixas", TClassKind::Consult, "Consulta de faixas de redução do IRRF")),
    };
}

}  // namespace pm
