/*
 * Answers questions over the whole list: whether it holds an error, and its texts in the order the
 * items were added.
 */
#include "platform/paycontrols/model/TInconsistenciasCalc.h"

#include <algorithm>

namespace pm {

bool TInconsistenciasCalc::TemErros() const {
    return std::any_of(itens_.begin(), itens_.end(), [](const Item& i) { return i.tipo == Tipo::Erro; });
}

std::vector<std::string> TInconsistenciasCalc::Textos() const {
    std::vector<std::string> textos;
    for (const Item& item : itens_) textos.push_back(item.texto);
    return textos;
}

}  // namespace pm
