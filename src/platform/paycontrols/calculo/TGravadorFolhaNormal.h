#pragma once
#include <optional>
#include <vector>

#include "platform/db/Statement.h"
#include "platform/paycontrols/calculo/GravaFolhaNormal.h"

namespace pm {

class Attachment;

// Writes calculated normal payrolls as GravaFolhaNormal does, keeping its statements prepared from
// one transaction to the next of the same attachment: a run that commits in many small batches
// prepares them once.
class TGravadorFolhaNormal {
public:
    void Grava(Transaction& transacao, const std::vector<TFolhaNormalCalculada>& calculos);

private:
    // The statement of `sql` ready in `transacao`, prepared on first use.
    Statement& Comando(std::optional<Statement>& comando, Transaction& transacao, const std::string& sql);
    // What the month's consigned-loan deductions paid of each instalment due in it.
    void GravaDescontoConsignado(Transaction& transacao, const TFolhaNormalCalculada& calculo);

    Attachment* conexao_ = nullptr;
    std::optional<Statement> folha_, atualiza_, verba_, detalhe_, excluiDetalhes_, excluiVerbas_, parcelas_, desconto_;
};

}  // namespace pm
