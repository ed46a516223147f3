#pragma once
#include <optional>
#include <string>

namespace pm {

// The federal revenue's public data of a CNPJ, as a lookup answers it.
struct TDadosCnpjOnline {
    std::string cnpj;  // 14 digits
    std::string razaoSocial;
    std::string nomeFantasia;
    std::string tipoLogradouro;
    std::string logradouro;
    std::string numero;
    std::string complemento;
    std::string bairro;
    std::string cep;  // 8 digits, or empty
    int municipioIbge = 0;  // official code of the city, 0 when not given
    std::string municipio;
    std::string uf;
};

// The lookup of a CNPJ's public data. Nothing when the registry has no such CNPJ; any other
// failure throws EConsultaOnline (or EHttpsError when the service was not reached).
class IConsultaCnpj {
public:
    virtual ~IConsultaCnpj() = default;
    virtual std::optional<TDadosCnpjOnline> Consulta(const std::string& cnpjDigitos) = 0;
};

}  // namespace pm
