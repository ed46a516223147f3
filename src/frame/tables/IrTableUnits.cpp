#include "frame/tables/CadTabIr.h"
#include "frame/tables/CadTabIrFaixas.h"
#include "frame/tables/CadTabIrReducaoFaixas.h"
#include "frame/tables/CadTabIrrfDados.h"
#include "frame/tables/CadTabIrrfReducao.h"
#include "frame/tables/ConsultasTabIr.h"
#include "frame/tables/TableUnits.h"

namespace pm {

std::vector<TPackageUnit> IrTableUnits() {
    return {
        ClassUnit<TfrCadTabIr>("uCadTabIr", "TfrCadTabIr", TClassKind::Screen, "Tabela de cálculo do IR"),
        ClassUnit<TfrCadTabIrrfDados>("uCadTabIrrfDados", "TfrCadTabIrrfDados", TClassKind::Screen, "Cadastro de tabelas de ^IR"),
        ClassUnit<TfrCadTabIrFaixas>("uCadTabIrFaixas", "TfrCadTabIrFaixas", TClassKind::Screen, "Cadastro de faixas de ^IR"),
        ClassUnit<TfrCadTabIrrfReducao>("uCadTabIrrfReducao", "TfrCadTabIrrfReducao", TClassKind::Screen,
                                        "Cadastro de tabelas de ^IR (^Redução)"),
        ClassUnit<TfrCadTabIrReducaoFaixas>("uCadTabIrReducaoFaixas", "TfrCadTabIrReducaoFaixas", TClassKind::Screen,
                                            "Cadastro de faixas de ^IR (^Redução)"),
        ClassUnit<TfrConsultaTabIr>("uConsultaTabIr", "TfrConsultaTabIr", TClassKind::Consult, "Consulta de tabelas de IRRF"),
        ClassUnit<TfrConsultaTabIrDados>("uConsultaTabIrDados", "TfrConsultaTabIrDados", TClassKind::Consult,
                                         "Consulta de faixas do IRRF"),
        ClassUnit<TfrConsultaTabIRFaixas>("uConsultaTabIRFaixas", "TfrConsultaTabIRFaixas", TClassKind::Consult,
                                          "Consulta de faixas do IRRF"),
        ClassUnit<TfrConsultaTabIRReducao>("uConsultaTabIRReducao", "TfrConsultaTabIRReducao", TClassKind::Consult,
                                           "Consulta de dados ^IR (^Redução)"),
        ClassUnit<TfrConsultaTabIrReducaoFaixas>("uConsultaTabIrReducaoFaixas", "TfrConsultaTabIrReducaoFaixas",
                                                 TClassKind::Consult, "Consulta de faixas do IRRF"),
    };
}

}  // namespace pm
