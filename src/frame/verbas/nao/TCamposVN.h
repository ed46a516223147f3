#pragma once
#include <cstdint>
#include <string>

namespace pm {

// The field map of one member of the verbas-não grid editor: its table, the entity's plan and key
// columns and values, and the columns of the verba, its competences, its condition and its flags.
struct TCamposVN {
    std::string Tabela;
    std::string CampoCodigoPlano;  // empty when the entity has no plan
    std::string CampoCodigoChave;
    int64_t CodigoPlano = 0;
    int64_t CodigoChave = 0;
    std::string CodigoVerba = "BDCODVER";
    std::string ReferenciaInicial;
    std::string ReferenciaFinal;
    std::string Formula;
    std::string Ferias;
    std::string DecimoTerceiro;
};

}  // namespace pm
