#pragma once
#include "platform/screens/paycontrols/TfrConsulta_Padrao_Fichas_Treeview.h"

namespace pm {

class TFieldsContainerFolha;
class TTreeNode;

// "Consulta Ficha de INSS": the INSS sheet of the employees (KPXF_SP_FICHAINSS: what the payrolls
// took and the rows kept by hand), in a tree of company, employee and year. A company and an
// employee show their totals, a year one line per competence and origin, the rows kept by hand in
// red. The edit button opens the INSS register.
class TfrConsultaFichaINSSTreeview : public TfrConsulta_Padrao_Fichas_Treeview {
public:
    explicit TfrConsultaFichaINSSTreeview(TComponent* owner);

    TFieldsContainerFolha* ContainerFolha;

    void pSetGroupsInTreeview() override;
    void pLimpaGrid() override;
    void spEditarClick(TObject* sender) override;

protected:
    TConsultaGrupoDAO* setDaoFactory() override;
    void setGroupSQL(TGroups& grupos) override;
    void FormCreate() override;
    void FormActivate() override;

private:
    // The sums of the company (employee 0) or of one employee.
    void Totais(int empresa, int colaborador);

    TConsultaGrupoDAO* FFichaINSSDAO = nullptr;
};

}  // namespace pm
