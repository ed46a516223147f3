#include "entries/NotasFiscaisUnits.h"

#include "entries/TfrConsultaLancamentoNFCont.h"
#include "entries/TfrConsultaLancamentoNFCoop.h"
#include "entries/TfrConsultaLancamentoNFProdRural.h"
#include "entries/TfrConsultaLancamentoNotasFiscais.h"
#include "entries/TfrLancamentoNFCont.h"
#include "entries/TfrLancamentoNFCoop.h"
#include "entries/TfrLancamentoNFProdRural.h"
#include "entries/TfrLancamentoNotasFiscais.h"

namespace pm {

std::vector<TPackageUnit> NotasFiscaisUnits() {
    return InGroup(
        "Lançamentos/Notas fiscais",
        std::vector<TPackageUnit>{
            ClassUnit<TfrLancamentoPadraoNF>("uLancamentoPadraoNF", TClassKind::Screen, "Lançamento padrão de notas fiscais"),
            ClassUnit<TfrLancamentoNotasFiscais>("uLancamentoNotasFiscais", TClassKind::Screen,
                                                 "Lançamento de notas fiscais de produtos/serviços"),
            UnderRightOf<TfrLancamentoNotasFiscais>(ClassUnit<TfrConsultaLancamentoNotasFiscais>(
                "uConsultaLancamentoNotasFiscais", TClassKind::Consult, "Consulta de lancamento de notas fiscais")),
            ClassUnit<TfrLancamentoNFCont>("uLancamentoNFCont", TClassKind::Screen,
                                           "Lançamento de notas fiscais participantes/contratantes"),
            UnderRightOf<TfrLancamentoNFCont>(ClassUnit<TfrConsultaLancamentoNFCont>(
                "uConsultaLancamentoNFCont", TClassKind::Consult,
                "Consulta de lançamentos de notas fiscais por participantes/contratantes")),
            ClassUnit<TfrLancamentoNFCoop>("uLancamentoNFCoop", TClassKind::Screen,
                                           "Lançamento de notas fiscais de cooperativas para a GPS"),
            UnderRightOf<TfrLancamentoNFCoop>(ClassUnit<TfrConsultaLancamentoNFCoop>(
                "uConsultaLancamentoNFCoop", TClassKind::Consult,
                "Consulta de lançamentos de notas fiscais de cooperativa para a GPS")),
            ClassUnit<TfrLancamentoNFProdRural>("uLancamentoNFProdRural", TClassKind::Screen,
                                                "Lançamento de notas fiscais de produtores rurais"),
            UnderRightOf<TfrLancamentoNFProdRural>(ClassUnit<TfrConsultaLancamentoNFProdRural>(
                "uConsultaLancamentoNFProdRural", TClassKind::Consult,
                "Consulta de lançamentos de notas fiscais de produtores rurais")),
        });
}

}  // namespace pm
