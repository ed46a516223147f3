#include "obligations/monthly/LeituraRetornoRobo.h"

#include "platform/core/EConvertError.h"
#include "platform/core/TJsonOrdenado.h"
#include "platform/core/Texts.h"
#include "platform/core/WholeFile.h"
#include "platform/vekbase/FileAmount.h"

namespace pm::LeituraRetornoRobo {

int Inteiro(const TJsonOrdenado* valor, int seNaoNumero) {
    if (valor == nullptr) return seNaoNumero;
    const std::string texto(Trim(valor->AsText()));
    size_t i = texto.size() > 1 && texto[0] == '-' ? 1 : 0;
    if (i == texto.size() || texto.size() - i > 9) return seNaoNumero;
    for (size_t j = i; j < texto.size(); ++j) {
        if (texto[j] < '0' || texto[j] > '9') return seNaoNumero;
    }
    return std::stoi(texto);
}

Currency Dinheiro(const TJsonOrdenado* valor, const char* membro) {
    const std::string texto = valor != nullptr ? valor->AsText() : std::string();
    try {
        return ReadFileAmount(texto);
    } catch (const EConvertError&) {
        throw EConvertError("O valor \"" + texto + "\" de \"" + membro + "\" na resposta do robô não é um valor em reais.");
    }
}

void GravaExcecao(const std::filesystem::path& pasta, const std::string& texto) {
    std::filesystem::create_directories(pasta);
    WriteWholeFile(pasta / "EXCPT.VEK", texto + "\n");
}

}  // namespace pm::LeituraRetornoRobo
