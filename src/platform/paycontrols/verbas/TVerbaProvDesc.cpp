/*
 * Holds the texts in the order of TVerbaProvDesc, so code 2 finds "Outros proventos".
 */
#include "platform/paycontrols/verbas/TVerbaProvDesc.h"

namespace pm {

const std::vector<std::string>& TextosVerbaProvDesc() {
    static const std::vector<std::string> textos{"Provento", "Desconto", "Outros proventos", "Outros descontos"};
    return textos;
}

}  // namespace pm
