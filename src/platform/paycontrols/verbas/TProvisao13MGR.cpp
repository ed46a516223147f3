#include "platform/paycontrols/verbas/TProvisao13MGR.h"

namespace pm {

const TTabelaProvisao& TProvisao13MGR::Tabela() {
    static const TTabelaProvisao tabela{kTable, "BDREFP13", "BDLINHAP13", "BDORDEMCCP13"};
    return tabela;
}

}  // namespace pm
