#pragma once
#include <cstddef>
#include <string>

#include "platform/core/TReferencia_VEK.h"

namespace pm {

// A code with zeros on the left up to digitos digits, as the company-wide screens print it.
inline std::string Preenche(int codigo, size_t digitos) {
    std::string texto = std::to_string(codigo);
    return texto.size() >= digitos ? texto : std::string(digitos - texto.size(), '0') + texto;
}

// A competence as "MM/YYYY".
inline std::string MesAno(int referencia) { return TReferencia_VEK(referencia).GetParseToStr(FmtMonthYear); }

}  // namespace pm
