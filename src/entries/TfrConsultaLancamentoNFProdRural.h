#pragma once
#include "entries/TfrConsultaNotasFiscaisPadrao.h"

namespace pm {

// "Consulta de lançamentos de notas fiscais de produtores rurais": the invoices of rural producers of the company typed in the entry screen.
class TfrConsultaLancamentoNFProdRural : public TfrConsultaNotasFiscaisPadrao {
public:
    explicit TfrConsultaLancamentoNFProdRural(TComponent* owner);
};

}  // namespace pm
