#pragma once
#include <optional>
#include <string>

namespace pm {

// The address of a postal code, as the postal service's lookup answers it.
struct TEnderecoCepOnline {
    std::string cep;  // 8 digits
    std::string tipoLogradouro;
    std::string logradouro;
    std::string complemento;
    std::string bairro;
    int municipioIbge = 0;
    std::string municipio;
    std::string uf;
};

// The lookup of a postal code. Nothing when the code has no address; any other failure throws
// EConsultaOnline (or EHttpsError when the service was not reached).
class IConsultaCep {
public:
    virtual ~IConsultaCep() = default;
    virtual std::optional<TEnderecoCepOnline> Consulta(const std::string& cepDigitos) = 0;
};

}  // namespace pm
