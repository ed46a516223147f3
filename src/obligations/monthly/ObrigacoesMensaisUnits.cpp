#include "obligations/monthly/ObrigacoesMensaisUnits.h"

#include "obligations/monthly/TAutoThreadDCTFWeb.h"
#include "obligations/monthly/TfrConsultaFGTSDigComparativo.h"
#include "obligations/monthly/TfrExportacaoFGTSDigital.h"
#include "obligations/monthly/TfrImportacaoFGTSDigitalTreeView.h"
#include "obligations/monthly/TfrProcessoImportacaoFGTSDigital.h"
#include "obligations/monthly/TfrConsultaArquivosExportadadosSefip.h"
#include "obligations/monthly/TfrConsultaSefipSemMovimento.h"
#include "obligations/monthly/TfrDadosProcessoSefip.h"
#include "obligations/monthly/TfrExportacaoSefip.h"
#include "obligations/monthly/TfrMensagemSefip.h"
#include "obligations/monthly/TfrProcessoIndividualizacaoSEFIP.h"
#include "obligations/monthly/TfrProcessoSalvaArquivoExportadoSefip.h"
#include "obligations/monthly/TfrProcessoSefipSemMovimento.h"

namespace pm {

std::vector<TPackageUnit> ObrigacoesMensaisUnits() {
    // The comparison's own screens answer to the filter screen's rights.
    const std::string comparativo = "TfrProcessoImportacaoFGTSDigital";
    std::vector<TPackageUnit> units = InGroup("Obrigações mensais/FGTS Digital", std::vector<TPackageUnit>{ClassUnit<TfrExportacaoFGTSDigital>("uExportacaoFGTSDigital", TClassKind::Process,
                                                "Remuneração para fins rescisórios - ^FGTS ^Digital"),
            ClassUnit<TfrProcessoImportacaoFGTSDigital>("uFiltroImportacaoFGTSDigital", TClassKind::Process,
                                                        "Comparativo FGTS ^Digital"),
            UnderRight(comparativo, ClassUnit<TfrImportacaoFGTSDigitalTreeView>("uImportacaoFGTSDigitalTreeView",
                                                                                 TClassKind::Screen, "Comparativo FGTS ^Digital por estabelecimento")),
            UnderRight(comparativo, ClassUnit<TfrConsultaFGTSDigComparativo>("uConsultaFGTSDigComparativo", TClassKind::Consult,
                                                                              "Consulta - ^Comparativo FGTS ^Digital")),
            InGroup("Obrigações mensais/DCTFWeb", ClassUnit<TAutoThreadDCTFWeb>("uAutoThreadDCTFWeb", TClassKind::Task,
                                                                                  "Status de transmissão da DCTFWeb"))});
    std::vector<TPackageUnit> sefip{ClassUnit<TfrExportacaoSefip>("uExportacaoSefip", TClassKind::Screen, "Exportação para Sefip"),
            UnderRightOf<TfrExportacaoSefip>(
                ClassUnit<TfrDadosProcessoSefip>("uDadosProcessoSefip", TClassKind::Screen, "Dados do processo para exportação")),
            UnderRightOf<TfrExportacaoSefip>(ClassUnit<TfrMensagemSefip>("uMensagemSefip", TClassKind::Screen, "Atenção")),
            UnderRightOf<TfrExportacaoSefip>(ClassUnit<TfrProcessoSalvaArquivoExportadoSefip>(
                "uProcessoSalvaArquivoExportadoSefip", TClassKind::Process, "Salvar arquivos já exportados da sefip")),
            ClassUnit<TfrProcessoIndividualizacaoSEFIP>("uProcessoIndividualizacaoSEFIP", TClassKind::Process,
                                                        "Individualização Sefip"),
            UnderRightOf<TfrExportacaoSefip>(ClassUnit<TfrProcessoSefipSemMovimento>(
                "uProcessoSefipSemMovimento", TClassKind::Process,
                "Exportação para ^Sefip - ausência de fato gerador (sem movimento)")),
            UnderRightOf<TfrExportacaoSefip>(ClassUnit<TfrConsultaArquivosExportadadosSefip>(
                "uConsultaArquivosExportadadosSefip", TClassKind::Consult, "Consulta de arquivos exportados")),
            UnderRightOf<TfrProcessoSefipSemMovimento>(ClassUnit<TfrConsultaSefipSemMovimento>(
                "uConsultaSefipSemMovimento", TClassKind::Consult, "Consulta ^Sefip - ausência de fato gerador (sem movimento)"))};
    for (TPackageUnit& unit : InGroup("Obrigações mensais", std::move(sefip))) units.push_back(std::move(unit));
    return units;
}

}  // namespace pm
