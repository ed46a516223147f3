#pragma once
#include <string>

#include "platform/vekcontrols2/TevtPadraoVEK.h"

namespace pm {

// Base of the table events the screens still ask for whose layout eSocial dropped (jobs,
// work schedules): the request is recorded, with its own status and the reason, and never
// generated.
class TevtTabelaSemLeiauteZorel : public TevtPadraoVEK {
public:
    using TevtPadraoVEK::TevtPadraoVEK;

    bool FDelete = false;
    bool FAltPosteriores = false;
    bool FExportou = false;  // stays false: nothing is generated

    // Records the request; returns the log row's code.
    int ExecuteTabela(bool forcarInclusao = false);

protected:
    // "S-1030"; the item's key in the log.
    virtual std::string NomeTabela() const = 0;
    virtual std::string ChaveItem() const = 0;
};

}  // namespace pm
