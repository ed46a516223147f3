#pragma once
#include <string>

#include "platform/screens/paycontrols/TfrConsulta_Padrao_Fichas_Treeview.h"

namespace pm {

class TFieldsContainerFolha;
class TTreeNode;

// "Consulta ficha de planos de saúde ": what an employee and his dependants paid the health-plan
// operators in a year (by the reference of payment; by default the workstation's year, the year
// before in January and February), in a tree of company, employee, operator, agreement, payment
// reference and competence. The grid sums the fees and co-participations of the node per
// beneficiary: the employee, each dependant and the rows kept by hand, these in red.
class TfrConsultaFichaPlanoSaudeTreeview : public TfrConsulta_Padrao_Fichas_Treeview {
public:
    static constexpr int kTipoFichaFinanceira = 9000;

    explicit TfrConsultaFichaPlanoSaudeTreeview(TComponent* owner);

    TFieldsContainerFolha* ContainerFolha;
    // The money columns the totals strip sums.
    TFieldsContainerFolha* ContainerTotais;

    void pSetGroupsInTreeview() override;
    void pLimpaGrid() override;
    // The year the consult shows.
    int GetAno() const;
    // The statements of a node's children (empty: it has none) and of its grid.
    SqlCommand GetSqlItems(const TTreeNode& node) const;
    SqlCommand GetSqlDados(const TTreeNode* node) const;

protected:
    TConsultaGrupoDAO* setDaoFactory() override;
    void setGroupSQL(TGroups& grupos) override;
    void AfterAtribuiReferencias(int& inicial, int& final) override;
    void FormCreate() override;

private:
    void pCarregaItems(TTreeNode& node);

    TConsultaGrupoDAO* FFichaPlanoDAO = nullptr;
};

}  // namespace pm
