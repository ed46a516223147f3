#pragma once
#include <memory>
#include <string>

#include "platform/veklink/HttpsOptions.h"
#include "platform/veklink/IConsultaCep.h"
#include "platform/veklink/IConsultaCnpj.h"

namespace pm {

// The lookups over HTTPS, at the address the installation sets (the host's "consultas.cnpj_url"
// and "consultas.cep_url"): GET <address>/<digits, percent-encoded>, answered with a JSON object
//   CNPJ: cnpj, razao_social, nome_fantasia, tipo_logradouro, logradouro, numero, complemento,
//         bairro, cep, municipio_ibge, municipio, uf
//   CEP:  cep, tipo_logradouro, logradouro, complemento, bairro, municipio_ibge, municipio, uf
// 404 is "not found"; any other status but 200 is an error, told with the service's "erro"
// text when it gives one. An answer is checked whole before it is returned: it must be an object
// of texts (the city's code a number), about the number asked, each text within the length the
// register keeps.
class TConsultasCadastroHttps {
public:
    static std::unique_ptr<IConsultaCnpj> Cnpj(std::string url, HttpsOptions options);
    static std::unique_ptr<IConsultaCep> Cep(std::string url, HttpsOptions options);
};

}  // namespace pm
