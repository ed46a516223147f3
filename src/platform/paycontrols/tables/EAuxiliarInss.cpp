#include "platform/paycontrols/tables/EAuxiliarInss.h"

namespace pm {

EAuxiliarInss::EAuxiliarInss(int linha, const std::string& mensagem) : Error(mensagem), linha_(linha) {}

}  // namespace pm
