#pragma once
#include <string>

#include "platform/screens/paycontrols/TfrConsulta_Padrao_Fichas_Treeview.h"
#include "records/TDescricaoArvoreFichaVerba.h"

namespace pm {

class TFieldsContainerFolha;
class TTreeNode;
struct TCellStyle;

// A verba sheet as a tree of company (active, not ended before the workstation's month), employee, competence ("MM/YYYY", newest first), origin of
// the rows ("Folha normal", "Folha complementar", "Folha avulsa", "Ficha financeira", one node
// per kind code) and, under the complementary and loose payrolls, their payment dates of that
// competence. The grid shows the node's verbas; rows kept by hand in red.
class TfrConsultaFichaVerbaTreeview : public TfrConsulta_Padrao_Fichas_Treeview {
public:
    TfrConsultaFichaVerbaTreeview(TComponent* owner, const TDescricaoArvoreFichaVerba& descricao);

    TFieldsContainerFolha* ContainerFolha;

    void pSetGroupsInTreeview() override;
    void pLimpaGrid() override;
    void spEditarClick(TObject* sender) override;
    // The label of an origin's node.
    static const char* RotuloOrigem(int tipo);

protected:
    TConsultaGrupoDAO* setDaoFactory() override;
    void setGroupSQL(TGroups& grupos) override;
    void FormCreate() override;
    void FormShow() override;

private:
    void setaTamanhoTelaCheia();
    void Filhos(TTreeNode* node);
    void Dados(TTreeNode* node);
    void grGridMostraDado(TObject* sender, int col, int row, TCellStyle& style);

    const TDescricaoArvoreFichaVerba& FDescricao;
    TConsultaGrupoDAO* FFichaDAO = nullptr;
};

}  // namespace pm
