#pragma once
#include <string>
#include <vector>

#include "platform/paycontrols/calculo/TContabilizacaoMGR.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TButton;
class TLabel;
class TPanel;
class TStringGrid;

// "Consulta de contabilização": the accounting entries of one calculation, stored or pending, one
// row each (verba, description, debit, credit), with the totals of both sides.
class TfrConsultaContabilizacao : public TfrSimples_VEK {
public:
    TfrConsultaContabilizacao(TComponent* owner, std::string titulo, std::vector<TLancamentoContabil> lancamentos);

    // Shows the entries, modal, over `owner`; `titulo` tells whose they are.
    static void pAbreConsultaContabilizacao(TComponent& owner, const std::string& titulo,
                                            const std::vector<TLancamentoContabil>& lancamentos);

    TLabel* lbTitulo;
    TStringGrid* sgLancamentos;
    TLabel* lbTotalDebito;
    TPanel* pnTotalDebito;
    TLabel* lbTotalCredito;
    TPanel* pnTotalCredito;
    TButton* btFechar;
};

}  // namespace pm
