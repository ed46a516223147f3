/*
 * Supplies the fixed texts, class names and resource names that tell the transport voucher's
 * screens from the meal voucher's. Each accessor builds its set once, on the first call, and hands
 * out the same object by reference afterwards. The sets are aggregates filled by position, so the
 * values must follow the order of the fields in TTextosVale. Many neighbours are const char*, so
 * two swapped texts would still compile.
 */
#include "entries/TTextosVale.h"

#include "platform/paycontrols/vales/TDescritorVale.h"

namespace pm {

const TTextosVale& TTextosVale::Transporte() {
    // The first field is a reference: the descriptor it binds to has to live as long as this
    // static set, that is, to the end of the program.
    static const TTextosVale t{TDescritorVale::Transporte(),
                               "TfrProcessoLancValeTransporte",
                               "TfrConsultaProcessoLancValeTransporte",
                               "TfrRelatorioValeTransporte",
                               "frProcessoLancValeTransporte",
                               "Apuração de vale transporte",
                               "Consulta de lançamentos de vale transporte",
                               "Relatório vale transporte",
                               "Relatório de vale transporte...",
                               "Relatório de vale transporte",
                               "Processo de apuração de vale transporte",
                               "ContainerApValeTrans",
                               "Itinerário",
                               {"Autorização - Entrega de vale transporte", "Recibo de vale transporte"},
                               "Recibo de vale transporte",
                               "_RelatorioValeTransporte",
                               37};
    return t;
}

const TTextosVale& TTextosVale::Refeicao() {
    // Same positions as in Transporte; the final 0 leaves this run without a usage feature to
    // count.
    static const TTextosVale t{TDescritorVale::Refeicao(),
                               "TfrProcessoLancValeRefeicao",
                               "TfrConsultaProcessoLancValeRefeicao",
                               "TfrRelatorioValeRefeicao",
                               "frProcessoLancValeRefeicao",
                               "Apuração de vale refeição",
                               "Consulta de lançamentos de vale refeição",
                               "Relatório vale refeição",
                               "Relatório de vale refeição...",
                               "Relatório de vale refeição",
                               "Processo de apuração de vale refeição",
                               "ContainerApValeRefeicao",
                               "Convênio vale refeição",
                               {"Autorização - Entrega de vale refeição", "Recibo de vale refeição"},
                               "Recibo de vale refeição",
                               "_RelatorioValeRefeicao",
                               0};
    return t;
}

}  // namespace pm
