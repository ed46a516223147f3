#pragma once
#include "platform/vekcontrols2/TevtPadraoVEK.h"

namespace pm {

// Generator of the reopening of the employer's periodic events of a period (S-1298): the period of
// FReferencia (else of the event date), annual when FApuracaoAnual. A period that is not closed is
// reopened only when the inclusion is forced.
class TevtReabreEvPerZorel : public TevtPadraoVEK {
public:
    using TevtPadraoVEK::TevtPadraoVEK;

    bool FApuracaoAnual = false;
    // The checking centre's schedule that asked for the reopening (-1 or 0: none), kept with the request.
    int FcodAgenTolve = 0;
    void SetForcarInclusao(bool forcar) { forcarInclusao_ = forcar; }

    // Returns the log row's code; 0 when the period was open and nothing was forced.
    int Execute();

private:
    bool forcarInclusao_ = false;
};

}  // namespace pm
