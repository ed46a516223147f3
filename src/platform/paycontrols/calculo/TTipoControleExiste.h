#pragma once

namespace pm {

// When an apportionment of stored calculations is done again.
enum class TTipoControleExiste {
    tceExecutarRateio,       // always: the stored apportionment is replaced
    tceExecutarSemCalculo,   // only for the calculations not apportioned yet
    tceExecutarSeMudarProp,  // only when the cost centres or their shares changed since
};

}  // namespace pm
