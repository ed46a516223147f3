#pragma once
#include <string>

#include "platform/vekcontrols2/TevtTabelaSemLeiauteZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

// The jobs table (S-1030), asked for by the job-function screens: recorded without a layout.
class TevtTabCargoZorel : public TevtTabelaSemLeiauteZorel {
public:
    using TevtTabelaSemLeiauteZorel::TevtTabelaSemLeiauteZorel;

    int FCodPlanoFuncao = 0;
    int FCodFuncao = 0;

protected:
    int TipoEvento() const override { return kEvtS1030; }
    std::string NomeTabela() const override { return "S-1030"; }
    std::string ChaveItem() const override { return std::to_string(FCodPlanoFuncao) + ":" + std::to_string(FCodFuncao); }
};

}  // namespace pm
