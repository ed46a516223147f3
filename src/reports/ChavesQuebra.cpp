#include "reports/ChavesQuebra.h"

#include <string_view>

#include "platform/core/Texts.h"

namespace pm {

std::pair<int, int> ChavesQuebra(const std::string& quebra) {
    auto numero = [](std::string_view texto) {
        const std::string digitos = OnlyDigits(texto);
        return digitos.empty() || digitos.size() > 9 ? 0 : std::stoi(digitos);
    };
    const size_t primeiro = quebra.find('_');
    const size_t segundo = primeiro == std::string::npos ? std::string::npos : quebra.find('_', primeiro + 1);
    const size_t terceiro = segundo == std::string::npos ? std::string::npos : quebra.find('_', segundo + 1);
    const int empresa = numero(std::string_view(quebra).substr(0, primeiro));
    const int colaborador =
        segundo == std::string::npos ? 0 : numero(std::string_view(quebra).substr(segundo + 1, terceiro - segundo - 1));
    return {empresa, colaborador};
}

}  // namespace pm
