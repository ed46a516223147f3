#include "termination/TerminationUnits.h"

#include "termination/TfrCadConfiguracaoRescisaoMTE.h"
#include "termination/TfrCadVerbasConfigRescisaoMTE.h"
#include "termination/TfrCalculoIndPrevResc.h"
#include "termination/TfrCalculoMultaFGTS.h"
#include "termination/TfrConsultaExportacaoHomologNet.h"
#include "termination/TfrConsultaGrupoRescisaoMTE.h"
#include "termination/TfrLancaRescisaoCalculo.h"
#include "termination/TfrProcessoExportacaoHomologNet.h"
#include "termination/TfrRelatorioReciboRescisao.h"

namespace pm {

std::vector<TPackageUnit> TerminationUnits() {
    // The set-up of the termination receipt answers to the receipt's own rights.
    const std::string recibo = TfrCadConfiguracaoRescisaoMTE::kDireito;
    return {UnderRight(TfrLancaRescisaoCalculo::kDireito,
                       ClassUnit<TfrLancaRescisaoCalculo>("uLancaRescisaoCalculo", TClassKind::Screen, "Rescisão")),
            ClassUnit<TfrCalculoIndPrevResc>("uCalculoIndPrevResc", TClassKind::Screen,
                                             "Prévia de cálculo de rescisão individual"),
            UnderRight(TfrLancaRescisaoCalculo::kDireito,
                       ClassUnit<TfrCalculoMultaFGTS>("uCalculoMultaFGTS", TClassKind::Screen, "Valores para fins rescisórios")),
            UnderRight(recibo,
                       ClassUnit<TfrCadConfiguracaoRescisaoMTE>("uCadConfiguracaoRescisaoMTE", TClassKind::Screen,
                                                                "Cadastro de grupos de verbas para rescisão - MTE")),
            UnderRight(recibo,
                       ClassUnit<TfrConsultaGrupoRescisaoMTE>("uConsultaGrupoRescisaoMTE", TClassKind::Consult,
                                                              "Consulta de grupos para recibo de rescisão MTE 1621")),
            UnderRight(recibo, ClassUnit<TfrCadVerbasConfigRescisaoMTE>(
                                   "uCadVerbasConfigRescisaoMTE", TClassKind::Screen,
                                   "Configuração de verbas para recibo de rescisão ^TRCT")),
            UnderRight(recibo, ClassUnit<TfrRelatorioReciboRescisao>("uRelatorioReciboRescisao", TClassKind::Report,
                                                                     "Recibo de rescisão")),
            InGroup("Obrigações mensais", ClassUnit<TfrProcessoExportacaoHomologNet>("uProcessoExportacaoHomologNet",
                                                                                    TClassKind::Process, "Exportação para o HomologNet")),
            InGroup("Obrigações mensais",
                    UnderRightOf<TfrProcessoExportacaoHomologNet>(ClassUnit<TfrConsultaExportacaoHomologNet>(
                        "uConsultaExportacaoHomologNet", TClassKind::Consult, "Consulta de dados exportados para o HomologNet")))};
}

}  // namespace pm
