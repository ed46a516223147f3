#pragma once
#include "platform/paycontrols/model/TVerbasCalc.h"

namespace pm {

class TDAOFactory;

// The stored verbas a manager positioned (joined to the register's BDDESCVER, BDCLAVER,
// BDORDEMVER and BDTIPOCODVER), as the grid shows them; each kind names its reference,
// auxiliary reference and value columns.
TVerbasCalc VerbasGravadas(TDAOFactory& cursor, const char* referencia, const char* referenciaAuxiliar, const char* valor);

}  // namespace pm
