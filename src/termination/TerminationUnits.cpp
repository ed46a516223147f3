#include "termination/TerminationUnits.h"

#include "platform/paycontrols/calculo/TDescritorCalculo.h"

#include "termination/TfrCadConfiguracaoRescisaoMTE.h"
#include "termination/TfrCadVerbasConfigRescisaoMTE.h"
#include "termination/TfrCalcGeralPrevRescisao.h"
#include "termination/TfrCalculoIndPrevResc.h"
#include "termination/TfrCalculoMultaFGTS.h"
#include "termination/TfrConsultaExportacaoHomologNet.h"
#include "termination/TfrConsultaGrupoRescisaoMTE.h"
#include "termination/TfrLancaRescisaoCalculo.h"
#include "termination/TfrRelatorioGRRF.h"
#include "termination/TfrRelatorioGRRFPrevia.h"
#include "termination/TfrRelatorioReciboPreviaRescisao.h"
#include "termination/TfrProcessoExportacaoHomologNet.h"
#include "termination/TfrRelatorioReciboRescisao.h"

namespace pm {

std::vector<TPackageUnit> TerminationUnits() {
    // The set-up of the termination receipt answers to the receipt's own rights.
    const std::string recibo = TfrCadConfiguracaoRescisaoMTE::kDireito;
    const TDescritorCalculo& geral = DescritorCalculoClasse(ClassNameOf<TfrCalcGeralPrevRescisao>());
    return {UnderRight(TfrLancaRescisaoCalculo::kDireito,
                       ClassUnit<TfrLancaRescisaoCalculo>("uLancaRescisaoCalculo", TClassKind::Screen, "Rescisão")),
            ClassUnit<TfrCalculoIndPrevResc>("uCalculoIndPrevResc", TClassKind::Screen,
                                             "Prévia de cálculo de rescisão individual"),
            // with the other general runs, under its row's unit name and caption
            InGroup("Cálculos", ClassUnit<TfrCalcGeralPrevRescisao>(geral.unidade, TClassKind::Process, geral.titulo)),
            ClassUnit<TfrRelatorioReciboPreviaRescisao>("uRelatorioReciboPreviaRescisao", TClassKind::Report,
                                                        "Recibo de prévia de rescisão"),
            ClassUnit<TfrRelatorioGRRFPrevia>("uRelatorioGRRFPrevia", TClassKind::Report,
                                              "Relatório de valores para ^GRRF prévia"),
            ClassUnit<TfrRelatorioGRRF>("uRelatorioGRRF", TClassKind::Report, "Relatório de valores para ^GRRF / ^GFD"),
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
