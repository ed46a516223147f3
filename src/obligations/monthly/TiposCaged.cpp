#include "obligations/monthly/TiposCaged.h"

namespace pm {

const std::vector<std::string>& TextosTipoExportacaoCaged() {
    static const std::vector<std::string> textos{"Movimentação", "Acerto"};
    return textos;
}

const std::vector<std::string>& TextosFrequenciaExpCAGED() {
    static const std::vector<std::string> textos{"Mensal", "Diária"};
    return textos;
}

std::string GetDescTipoExportacaoCaged(int tipo) {
    const auto& textos = TextosTipoExportacaoCaged();
    return tipo >= 0 && tipo < static_cast<int>(textos.size()) ? textos[static_cast<size_t>(tipo)] : std::to_string(tipo);
}

}  // namespace pm
