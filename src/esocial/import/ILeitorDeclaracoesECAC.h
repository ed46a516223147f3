#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/veklink/SecretText.h"

namespace pm {

// The DCTFWeb declarations a company transmitted, as the e-CAC portal lists them.
class ILeitorDeclaracoesECAC {
public:
    struct TDeclaracao {
        int referencia = 0;  // YYYYMM
        TDateTime_VEK transmissao;
        std::string tipo;
        Currency valorApurado;
        Currency valorPagar;
    };
    struct TAcesso {
        std::string codigoAcesso;
        SecretText senha;
    };
    virtual ~ILeitorDeclaracoesECAC() = default;
    // The declarations of the references from `de` to `ate`; Error when the portal cannot be read.
    virtual std::vector<TDeclaracao> Le(const std::string& documento, const TAcesso& acesso, int de, int ate) = 0;
};

// Until the e-CAC reader is built: every reading fails saying so.
class TLeitorDeclaracoesECACIndisponivel : public ILeitorDeclaracoesECAC {
public:
    static constexpr const char* kMensagem = "O leitor das declarações da DCTFWeb no e-CAC não está disponível nesta instalação.";
    std::vector<TDeclaracao> Le(const std::string&, const TAcesso&, int, int) override;
};

}  // namespace pm
