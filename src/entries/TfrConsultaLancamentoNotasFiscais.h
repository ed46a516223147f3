#pragma once
#include "entries/TfrConsultaNotasFiscaisPadrao.h"

namespace pm {

// "Consulta de lancamento de notas fiscais": the invoices of products and services of the company typed in the entry screen.
class TfrConsultaLancamentoNotasFiscais : public TfrConsultaNotasFiscaisPadrao {
public:
    explicit TfrConsultaLancamentoNotasFiscais(TComponent* owner);
};

}  // namespace pm
