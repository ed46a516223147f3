#include "platform/paycontrols/calculo/GravaFolhaNormal.h"

#include "platform/paycontrols/calculo/TGravadorFolhaNormal.h"

namespace pm {

void GravaFolhaNormal(Transaction& transacao, const std::vector<TFolhaNormalCalculada>& calculos) {
    TGravadorFolhaNormal().Grava(transacao, calculos);
}

}  // namespace pm
