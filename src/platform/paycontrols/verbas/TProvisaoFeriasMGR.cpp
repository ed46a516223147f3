#include "platform/paycontrols/verbas/TProvisaoFeriasMGR.h"

namespace pm {

const TTabelaProvisao& TProvisaoFeriasMGR::Tabela() {
    static const TTabelaProvisao tabela{kTable, "BDREFPFER", "BDLINHAPFER", "BDORDEMCCPFER"};
    return tabela;
}

}  // namespace pm
