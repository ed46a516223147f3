#pragma once
#include <memory>
#include <string>

#include "obligations/monthly/TDadoRetornoFGTSDigital.h"
#include "platform/veklink/TNavegacao_RetornoWeb.h"

namespace pm {

// The answer of an FGTS Digital run: the guides under "company;document;employee;CPF".
class TRetornoFGTSDigital : public TNavegacao_RetornoWeb<TDadoRetornoFGTSDigital> {
public:
    void pAddDado(int prEmpresa, const std::string& prDocEmpresa, int prCodColaborador, const std::string& prCPFColaborador,
                  std::unique_ptr<TDadoRetornoFGTSDigital> prDado) {
        Adiciona(std::to_string(prEmpresa) + ";" + prDocEmpresa + ";" + std::to_string(prCodColaborador) + ";" + prCPFColaborador,
                 std::move(prDado));
    }
};

}  // namespace pm
