#include "reports/RelatoriosUnits.h"

#include "reports/TfrCadConfigDirRel.h"
#include "reports/TfrRelatorioConfUmTercoFerias.h"
#include "reports/TfrRelatorioDetalhadoFolhaComp.h"
#include "reports/TfrRelatorioEspelhoResumoFolha.h"
#include "reports/TfrRelatorioMedias.h"
#include "reports/TfrRelatorioFeriasAntecipadas.h"
#include "reports/TfrRelatorioFichaFinanceiraAnual.h"
#include "reports/TfrRelAcompanhamentoFolha.h"
#include "reports/TfrRelAvPrevioIntermitente.h"
#include "reports/TAutoThreadRelatorioLiquidoFolha.h"
#include "reports/TfrRelatorioLiquidoFolha.h"
#include "reports/TfrRelatorioNFFunrural.h"
#include "reports/TfrRelatorioPreviaRescisao.h"
#include "reports/TfrRelatorioReciboFerias.h"
#include "reports/TfrRelatorioReciboFolha.h"
#include "reports/TfrRelatorioReciboIntermitente.h"
#include "reports/TfrRelatorioTotalizadorFolha.h"
#include "reports/TfrRelatorioVerbasFolha.h"
#include "reports/TfrRelatorioSalariosContribuicao.h"

namespace pm {

std::vector<TPackageUnit> RelatoriosUnits() {
    std::vector<TPackageUnit> units = InGroup(
        "Relatórios/Folha",
        std::vector<TPackageUnit>{
            ClassUnit<TfrRelatorioReciboFolha>("uRelatorioReciboFolha", TClassKind::Report, "Recibo de salário"),
            ClassUnit<TfrRelatorioReciboIntermitente>("uRelatorioReciboIntermitente", TClassKind::Report,
                                                      "Recibo de Intermitente"),
            ClassUnit<TfrRelatorioNFFunrural>("uRelatorioNFFunrural", TClassKind::Report, "Relatório de notas Funrural"),
            ClassUnit<TfrRelatorioEspelhoResumoFolha>("uRelatorioEspelhoResumoFolha", TClassKind::Report,
                                                      "Espelho e resumo da folha"),
            ClassUnit<TfrRelatorioTotalizadorFolha>("uRelatorioTotalizadorFolha", TClassKind::Report, "Totalizador da folha"),
            ClassUnit<TfrRelatorioPreviaRescisao>("uRelatorioPreviaRescisao", TClassKind::Report,
                                                  "Espelho e resumo da prévia de rescisão"),
            ClassUnit<TfrRelatorioMedias>("uRelatorioMedias", TClassKind::Report, "Relatório de médias"),
            ClassUnit<TfrRelatorioLiquidoFolha>("uRelatorioLiquidoFolha", TClassKind::Report, "Relatório líquido da folha"),
            ClassUnit<TAutoThreadRelatorioLiquidoFolha>("uAutoThreadRelatorioLiquidoFolha", TClassKind::Task,
                                                        "Relatório líquido da folha para conferência"),
            ClassUnit<TfrRelAcompanhamentoFolha>("uRelAcompanhamentoFolha", TClassKind::Report,
                                                 "Relatório de acompanhamento mensal da folha de pagamento"),
            ClassUnit<TfrRelatorioSalariosContribuicao>("uRelatorioSalariosContribuicao", TClassKind::Report,
                                                        "Relação dos salários de contribuição"),
            ClassUnit<TfrRelatorioFichaFinanceiraAnual>("uRelatorioFichaFinanceiraAnual", TClassKind::Report,
                                                        "Relatório de ficha financeira anual"),
            ClassUnit<TfrRelatorioVerbasFolha>("uRelatorioVerbasFolha", TClassKind::Report, "Relatório de verbas na folha"),
            ClassUnit<TfrRelatorioDetalhadoFolhaComp>("uRelatorioDetalhadoFolhaComp", TClassKind::Report,
                                                      "Detalhamento das folhas complementares pagas na folha normal"),
            ClassUnit<TfrRelAvPrevioIntermitente>("uRelAvPrevioIntermitente", TClassKind::Report,
                                                  "Relatório de média de remuneração intermitente")});
    for (TPackageUnit& u : InGroup("Relatórios/Férias", std::vector<TPackageUnit>{
                                         ClassUnit<TfrRelatorioReciboFerias>("uRelatorioReciboFerias", TClassKind::Report,
                                                                             "Recibo de férias"),
                                         ClassUnit<TfrRelatorioFeriasAntecipadas>("uRelatorioFeriasAntecipadas",
                                                                                  TClassKind::Report,
                                                                                  "Férias pagas antecipadamente"),
                                         ClassUnit<TfrRelatorioConfUmTercoFerias>("uRelatorioConfUmTercoFerias",
                                                                                  TClassKind::Report,
                                                                                  "Relatório de conferência de 1/3 de férias")}))
        units.push_back(std::move(u));
    for (TPackageUnit& u : InGroup("Cadastros", std::vector<TPackageUnit>{ClassUnit<TfrCadConfigDirRel>(
                                                     "uCadConfigDirRel", TClassKind::Screen,
                                                     "Configuração do diretório para geração por colaborador")}))
        units.push_back(std::move(u));
    return units;
}

}  // namespace pm
