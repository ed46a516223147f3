/*
 * Groups the loaded rows of a consult into a tree, one level for each entry given to SetGroups.
 * GridCarregada rebuilds the tree after each grid load, and each node carries its record numbers,
 * which the handlers use to narrow the grid or pick a row. Without groups the tree stays empty.
 */
#include "platform/vekcontrols/TfrConsulta_Padrao_TreeView_VEK.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace pm {

namespace {

// The records of a tree node.
class TNoConsulta : public TObject {
public:
    explicit TNoConsulta(std::vector<int> registros) : registros(std::move(registros)) {}
    // Record numbers as the grid loaded them, not lines on display, so they hold while a filter is
    // on.
    std::vector<int> registros;
};

}  // namespace

TfrConsulta_Padrao_TreeView_VEK::TfrConsulta_Padrao_TreeView_VEK(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    tvConsulta = Add<TTreeView>("tvConsulta");
    tvConsulta->OnChange = [this](TObject*, TTreeNode* node) {
        auto* no = node != nullptr ? dynamic_cast<TNoConsulta*>(node->Data()) : nullptr;
        grGrid_Padrao_VEK->FiltraRegistros(no != nullptr ? std::optional(no->registros) : std::nullopt);
    };
    tvConsulta->OnDblClick = [this](TObject*) {
        TTreeNode* node = tvConsulta->Selected();
        auto* no = node != nullptr ? dynamic_cast<TNoConsulta*>(node->Data()) : nullptr;
        // A node with several records does not say which one is meant, so a double click selects
        // only when the node holds exactly one.
        if (no != nullptr && no->registros.size() == 1 && grGrid_Padrao_VEK->SelecionaRegistro(no->registros.front()))
            Seleciona();
    };
}

void TfrConsulta_Padrao_TreeView_VEK::GridCarregada() {
    tvConsulta->Items().Clear();
    std::vector<int> todos;
    for (int r = 0; r < grGrid_Padrao_VEK->RegistroCount(); ++r) todos.push_back(r);
    // Each level groups the records of its parent by the key's text, in the order they come.
    std::function<void(TTreeNode*, size_t, const std::vector<int>&)> nivel = [&](TTreeNode* pai, size_t n,
                                                                                  const std::vector<int>& registros) {
        // Ends the recursion below the last level.
        if (n >= grupos_.size()) return;
        const TGrupoConsulta& grupo = grupos_[n];
        std::vector<std::pair<std::string, std::vector<int>>> grupos;
        // With keys A, B, A in records 0, 1, 2 the groups are A {0, 2} and B {1}; the next level
        // then splits {0, 2} and {1} separately.
        for (int r : registros) {
            const std::string chave = grGrid_Padrao_VEK->Texto(r, grupo.chave);
            auto it = std::find_if(grupos.begin(), grupos.end(), [&](const auto& g) { return g.first == chave; });
            if (it == grupos.end()) {
                grupos.emplace_back(chave, std::vector<int>{r});
            } else {
                it->second.push_back(r);
            }
        }
        for (const auto& [chave, membros] : grupos) {
            // The description comes from the group's first record, so it should be the same for
            // all rows of one key; when empty, the key alone is the title.
            const std::string descricao = grupo.descricao.empty() ? std::string() : grGrid_Padrao_VEK->Texto(membros.front(), grupo.descricao);
            TTreeNode* node = tvConsulta->Items().AddChildObject(pai, descricao.empty() ? chave : chave + " - " + descricao,
                                                                 std::make_shared<TNoConsulta>(membros));
            nivel(node, n + 1, membros);
        }
    };
    nivel(nullptr, 0, todos);
}

}  // namespace pm
