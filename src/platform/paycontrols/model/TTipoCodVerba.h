#pragma once

namespace pm {

// Earning, deduction or informative item (BDTIPOCODVER).
enum class TTipoCodVerba { Provento = 0, Desconto = 1, Informativo = 2 };

}  // namespace pm
