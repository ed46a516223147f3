/*
 * Builds the list that presents two kinds of special contract to the program under
 * "Lançamentos/Contratos especiais": the Verde e Amarelo contracts and the non-port casual
 * workers. Each kind contributes an entry screen followed by its consult, and each entry binds a
 * form class to a unit name, a class kind and a caption.
 */
#include "entries/VerdeAmareloUnits.h"

#include "entries/TfrConsLancamentoTrabalhoVerdeAmarelo.h"
#include "entries/TfrLancamentoTrabalhoVerdeAmarelo.h"
#include "entries/TfrConsultaLancaTrabAvulsoNaoPortuario.h"
#include "entries/TfrLancaTrabAvulsoNaoPortuario.h"

namespace pm {

std::vector<TPackageUnit> VerdeAmareloUnits() {
    // UnderRightOf ties each consult to the entry screen named as its argument, so a consult added
    // here has to name the screen it belongs to.
    return InGroup("Lançamentos/Contratos especiais",
                   std::vector<TPackageUnit>{
                       ClassUnit<TfrLancamentoTrabalhoVerdeAmarelo>("uLancamentoTrabalhoVerdeAmarelo", TClassKind::Screen,
                                                                    "Cadastro de contrato de trabalho ^Verde e ^Amarelo"),
                       UnderRightOf<TfrLancamentoTrabalhoVerdeAmarelo>(ClassUnit<TfrConsLancamentoTrabalhoVerdeAmarelo>(
                           "uConsLancamentoTrabalhoVerdeAmarelo", TClassKind::Consult,
                           "Consulta lançamentos de contratos de trabalho ^Verde e ^Amarelo")),
                       ClassUnit<TfrLancaTrabAvulsoNaoPortuario>("uLancaTrabAvulsoNaoPortuario", TClassKind::Screen,
                                                                 "Lançamento de trabalhadores avulsos não portuários"),
                       UnderRightOf<TfrLancaTrabAvulsoNaoPortuario>(ClassUnit<TfrConsultaLancaTrabAvulsoNaoPortuario>(
                           "uConsultaLancaTrabAvulsoNaoPortuario", TClassKind::Consult,
                           "Consulta de lançamentos de trabalhadores avulsos não portuários")),
                   });
}

}  // namespace pm
