/*
 * Holds the selected tree node; SetNode copies its keys into the levels declared by then, or nulls
 * when the node carries no TNoGrupo.
 */
#include "platform/vekcontrols/TGroups.h"

#include "platform/db/SqlIdentifier.h"
#include "platform/ui/TTreeNode.h"
#include "platform/vekcontrols/TNoGrupo.h"

namespace pm {

namespace {
// Chave returns a reference, so its null answer must outlive the call.
const DbValue kNulo;
}

void TGroups::SetNode(TTreeNode* node) {
    node_ = node;
    const TNoGrupo* no = No();
    for (TGroupItem& item : itens_) item.SetValue(no != nullptr ? no->Chave(item.GetFieldName()) : DbValue());
}

int TGroups::Nivel() const { return node_ != nullptr ? node_->Level() : -1; }

const TNoGrupo* TGroups::No() const { return node_ != nullptr ? dynamic_cast<const TNoGrupo*>(node_->Data()) : nullptr; }

const DbValue& TGroups::Chave(std::string_view campo) const {
    const TNoGrupo* no = No();
    return no != nullptr ? no->Chave(campo) : kNulo;
}

}  // namespace pm
