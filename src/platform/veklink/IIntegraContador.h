#pragma once
#include <string>

#include "platform/core/TJsonOrdenado.h"

namespace pm {

// One request of the federal revenue's web service (Integra Contador) for a company, as the
// suite's server takes it: the server runs it later and stores the answer in KQX_EMP_TRETORNO_IC.
struct TPedidoIntegraContador {
    TJsonOrdenado pedido = TJsonOrdenado::Objeto();
    std::string idServico;  // as the request names it, in quotes ("\"GERARGUIA31\"")
    bool enviarAgora = true;
    int codigoServico = 0;  // 7 DARF, 8 receipt, 9 declaration, 10 transmission, 11 declaration XML
    int empresa = 0;
    int referencia = 0;     // YYYYMM
    std::string documento;  // the company's document
    int sistemaIdVek = 52;
    std::string versaoSistema;
    std::string nomeContribuinte;
};

// The suite's server as the DCTFWeb download reaches it.
class IIntegraContador {
public:
    virtual ~IIntegraContador() = default;
    // The error text of a request the server refused; empty when it took it.
    virtual std::string fEnviaWEBVEK(const TPedidoIntegraContador& pedido) = 0;
};

}  // namespace pm
