#pragma once
#include <cstdint>
#include <string>

namespace pm {

// The field map of one member of the mirror screen: its mirror table, the columns that identify
// the verba sim mirrored (the entity's plan and key, the verba, its start date) and their values.
struct TDadosVerbasEspelho {
    std::string Tabela;
    std::string CampoPlano;  // empty when the entity has no plan
    int64_t CodigoPlano = 0;
    std::string CampoChave;
    int64_t CodigoChave = 0;
    std::string CampoVerbaAss = "BDCODVER";
    int CodigoVerbaAss = 0;
    std::string CampoDiaIni;
    int CodigoDiaIni = 0;
    std::string CampoMesIni;
    int CodigoMesIni = 0;
    std::string CampoAnoIni;
    int CodigoAnoIni = 0;
};

}  // namespace pm
