#pragma once
#include "entries/TfrConsultaNotasFiscaisPadrao.h"

namespace pm {

// "Consulta de lançamentos de notas fiscais de cooperativa para a GPS": the invoices of work cooperatives of the company typed in the entry screen.
class TfrConsultaLancamentoNFCoop : public TfrConsultaNotasFiscaisPadrao {
public:
    explicit TfrConsultaLancamentoNFCoop(TComponent* owner);
};

}  // namespace pm
