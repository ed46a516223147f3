#pragma once
#include <exception>
#include <string>

#include "platform/db/EDatabaseError.h"

namespace pm {

// A statement of a script failed and the script left nothing. what() is "comando N: <first line
// of the statement>: <message>"; the engine's codes and the statement are those of the failure.
class EScriptError : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

// What the database said, without the statement a script failure names first: the user reads
// the reason, not the SQL. Any other failure gives its own text.
inline std::string MotivoDaFalha(const std::exception& erro) {
    const std::string texto = erro.what();
    if (dynamic_cast<const EScriptError*>(&erro) == nullptr) return texto;
    const size_t comando = texto.find(": ");
    const size_t motivo = comando == std::string::npos ? comando : texto.find(": ", comando + 2);
    return motivo == std::string::npos ? texto : texto.substr(motivo + 2);
}

}  // namespace pm
