#include "obligations/monthly/GuiasMensaisUnits.h"

#include "obligations/monthly/TfrCadImpostos.h"
#include "obligations/monthly/TfrConsultaCompensacaoGPSDet.h"
#include "obligations/monthly/TfrConsultaImpostos.h"
#include "obligations/monthly/TfrConsultaLancamentoCompensacaoGPS.h"
#include "obligations/monthly/TfrLancamentoCompensacaoGPS.h"
#include "obligations/monthly/TfrProcessoCarneGPS.h"
#include "obligations/monthly/TfrProcessoDarfIR.h"
#include "obligations/monthly/TfrProcessoDarfPIS.h"
#include "obligations/monthly/TfrProcessoGPS.h"
#include "obligations/monthly/TfrProcessoGPSContratante.h"
#include "obligations/monthly/TfrProcessoGPSFunRural.h"
#include "obligations/monthly/TfrProcessoGRCS.h"
#include "obligations/monthly/TfrProcessoGRCSPatronal.h"
#include "obligations/monthly/TfrRelatorioAnualRais.h"
#include "obligations/monthly/TfrRelatorioGRCS.h"

namespace pm {

std::vector<TPackageUnit> GuiasMensaisUnits() {
    return InGroup("Obrigações mensais/Guias",
                   std::vector<TPackageUnit>{
                       ClassUnit<TfrCadImpostos>("uCadImpostos", TClassKind::Screen, "Cadastro de impostos"),
                       UnderRightOf<TfrCadImpostos>(
                           ClassUnit<TfrConsultaImpostos>("uConsultaImpostos", TClassKind::Consult, "Consulta de impostos")),
                       ClassUnit<TfrProcessoGPS>("uProcessoGPS", TClassKind::Process, "Guia da previdência social - GPS"),
                       ClassUnit<TfrProcessoCarneGPS>("uProcessoCarneGPS", TClassKind::Process,
                                                      "Guia da previdência social - Carnê GPS"),
                       ClassUnit<TfrProcessoGPSFunRural>("uProcessoGPSFunRural", TClassKind::Process,
                                                         "Guia de previdência social - GPS FunRural"),
                       ClassUnit<TfrProcessoGPSContratante>("uProcessoGPSContratante", TClassKind::Process,
                                                            "Guia da previdência social - GPS de participantes/contratantes"),
                       ClassUnit<TfrProcessoDarfIR>("uProcessoDarfIR", TClassKind::Process, "Emissão de Darf IR"),
                       ClassUnit<TfrProcessoDarfPIS>("uProcessoDarfPIS", TClassKind::Process, "Emissão de Darf PIS"),
                       ClassUnit<TfrProcessoGRCS>("uProcessoGRCS", TClassKind::Process, "Emissão de GRCS colaboradores"),
                       ClassUnit<TfrProcessoGRCSPatronal>("uProcessoGRCSPatronal", TClassKind::Process,
                                                          "Emissão de GRCS patronal"),
                       ClassUnit<TfrLancamentoCompensacaoGPS>("uLancamentoCompensacaoGPS", TClassKind::Screen,
                                                              "Lançamento de compensação de GPS"),
                       ClassUnit<TfrConsultaLancamentoCompensacaoGPS>("uConsultaLancamentoCompensacaoGPS", TClassKind::Consult,
                                                                      "Consulta de lançamentos de compensação de GPS"),
                       ClassUnit<TfrConsultaCompensacaoGPSDet>("uConsultaCompensacaoGPSDet", TClassKind::Consult,
                                                               "Consulta de compensações de GPS com o histórico"),
                       ClassUnit<TfrRelatorioGRCS>("uRelatorioGRCS", TClassKind::Report, "GRCS de todas as empresas"),
                       ClassUnit<TfrRelatorioAnualRais>("uRelatorioAnualRais", TClassKind::Report, "Relatório anual da Rais")});
}

}  // namespace pm
