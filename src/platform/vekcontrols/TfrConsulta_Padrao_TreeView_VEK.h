#pragma once
#include <string>
#include <vector>

#include "platform/ui/TTreeView.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

// One level of a tree consult: the rows grouped by a key column, each node titled by the key and
// a description column.
struct TGrupoConsulta {
    std::string chave;
    std::string descricao;
};

// The consult whose rows are also grouped in the tree tvConsulta (SetGroups); selecting a node
// shows its rows in the grid.
class TfrConsulta_Padrao_TreeView_VEK : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsulta_Padrao_TreeView_VEK(TComponent* owner);

    void SetGroups(std::vector<TGrupoConsulta> grupos) { grupos_ = std::move(grupos); }

    TTreeView* tvConsulta;

protected:
    void GridCarregada() override;

private:
    std::vector<TGrupoConsulta> grupos_;
};

}  // namespace pm
