#pragma once
#include "entries/TfrConsultaNotasFiscaisPadrao.h"

namespace pm {

// "Consulta de lançamentos de notas fiscais por participantes/contratantes": the invoices of participants and contracting parties of the company typed in the entry screen.
class TfrConsultaLancamentoNFCont : public TfrConsultaNotasFiscaisPadrao {
public:
    explicit TfrConsultaLancamentoNFCont(TComponent* owner);
};

}  // namespace pm
