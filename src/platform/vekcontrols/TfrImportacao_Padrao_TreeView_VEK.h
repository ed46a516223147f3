#pragma once
#include <string>
#include <vector>

#include "platform/db/DbValue.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TTreeView.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TInconsistencias_VEK;

// The tree import screen: groups in the tree tvGrupos (level 0 from the screen's group items,
// deeper levels the screen adds), the rows of the node selected in the grid grGrid, and the
// toolbar tbBarraRazao whose buttons run the screen's steps. Selecting another node, or closing,
// first asks the screen whether the grid may be left (PodeSairGrid).
class TfrImportacao_Padrao_TreeView_VEK : public TfrSimples_VEK {
public:
    explicit TfrImportacao_Padrao_TreeView_VEK(TComponent* owner);

    TToolBar* tbBarraRazao;
    TSpeedButton* spNovo;
    TSpeedButton* spEditar;
    TSpeedButton* spExcluir;
    TSpeedButton* spFiltrar;
    TSpeedButton* spRetirarFiltro;
    TSpeedButton* spImportacao;
    TSpeedButton* spConsultaAnterior;
    TSpeedButton* spProximaConsulta;
    TSpeedButton* spImprimir;
    TSpeedButton* spSepInconsis;
    TSpeedButton* spAviso;
    TTreeView* tvGrupos;
    TGrid_Padrao_VEK* grGrid;
    TInconsistencias_VEK* Inconsistencias_VEK;

    void SetRetirarFiltroExitGrid(bool retira) { retiraFiltroAoSair_ = retira; }
    // The level-0 nodes again from the group items.
    void CarregaGrupos();
    // The import is over: closing asks nothing more.
    void SetImportacaoConcluida(bool concluida) { concluida_ = concluida; }

protected:
    // A level-0 group: the values of `campo` that `sql` selects, each a node.
    struct TItemGrupo {
        std::string campo;
        std::string sql;
        DbParams parametros{};
    };

    void FormCreate() override;
    bool PodeFecharForm() override;

    virtual void setDaoFactory() {}
    // Fills the group items (AddGroupItem).
    virtual void setGroups() { grupos_.clear(); }
    void AddGroupItem(TItemGrupo item) { grupos_.push_back(std::move(item)); }
    // The node selected: the grid's rows for it.
    virtual void setGroupSQL(TTreeNode* /*node*/) {}
    virtual void InserirNovoRegistro() {}
    virtual void Delete() {}
    virtual void ExecutaImportacao() {}
    // Whether the grid's pending work allows leaving it; true by default.
    virtual bool PodeSairGrid() { return true; }
    bool Concluida() const { return concluida_; }

private:
    std::vector<TItemGrupo> grupos_;
    bool retiraFiltroAoSair_ = true;
    bool concluida_ = false;
};

}  // namespace pm
