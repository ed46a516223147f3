#pragma once
#include <string>

#include "platform/vekcontrols2/TevtTabelaSemLeiauteZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

// The work schedules table (S-1050), asked for by the schedule screens: recorded without a layout.
class TevtTabHorarioZorel : public TevtTabelaSemLeiauteZorel {
public:
    using TevtTabelaSemLeiauteZorel::TevtTabelaSemLeiauteZorel;

    int FCodHorario = 0;

protected:
    int TipoEvento() const override { return kEvtS1050; }
    std::string NomeTabela() const override { return "S-1050"; }
    std::string ChaveItem() const override { return std::to_string(FCodHorario); }
};

}  // namespace pm
