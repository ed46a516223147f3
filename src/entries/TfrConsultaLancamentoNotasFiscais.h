#pragma once
#include "entries/TfrConsultaNotasFiscaisPadrao.h"

namespace pm {

class TSpeedButton;

// "Consulta de lancamento de notas fiscais": the invoices of products and services of the company
// typed in the entry screen, each with the accounting entries it posted (spContabilizacao).
class TfrConsultaLancamentoNotasFiscais : public TfrConsultaNotasFiscaisPadrao {
public:
    explicit TfrConsultaLancamentoNotasFiscais(TComponent* owner);

    TSpeedButton* spContabilizacao;

private:
    void spContabilizacaoClick(TObject* sender);
};

}  // namespace pm
