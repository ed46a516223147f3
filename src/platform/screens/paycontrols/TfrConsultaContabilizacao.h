#pragma once
#include <string>
#include <vector>

#include "platform/db/DbValue.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TButton;
class TLabel;
class TPanel;
class TStringGrid;
struct DbRows;

// "Consulta de contabilização": the accounting entries of one calculation, stored or pending, one
// row each (verba, description, debit, credit), with the totals of both sides; or the entries the
// accounting module posted for a record of another kind (an invoice), as its query lists them.
class TfrConsultaContabilizacao : public TfrSimples_VEK {
public:
    TfrConsultaContabilizacao(TComponent* owner, std::string titulo, std::vector<TLancamentoContabil> lancamentos);
    // The entries a query of the accounting table gives, one column per column of the query, titled
    // by its alias; no totals (the debit and credit columns are accounts there).
    TfrConsultaContabilizacao(TComponent* owner, const DbRows& lancamentos);

    // Shows the entries, modal, over `owner`; `titulo` tells whose they are.
    static void pAbreConsultaContabilizacao(TComponent& owner, const std::string& titulo,
                                            const std::vector<TLancamentoContabil>& lancamentos);
    // Shows, modal, the rows of `sql` (its values bound from `params`) over the accounting entries
    // of the suite (KQMB_EMPRESAS_TLAN), read when it opens.
    static void pAbreConsultaContabilizacaoSQLComp(TComponent& owner, std::string_view sql, const DbParams& params);

    TLabel* lbTitulo;
    TStringGrid* sgLancamentos;
    TLabel* lbTotalDebito;
    TPanel* pnTotalDebito;
    TLabel* lbTotalCredito;
    TPanel* pnTotalCredito;
    TButton* btFechar;
};

}  // namespace pm
