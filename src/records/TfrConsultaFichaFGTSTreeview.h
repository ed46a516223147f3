#pragma once
#include <string>

#include "platform/screens/paycontrols/TfrConsulta_Padrao_Fichas_Treeview.h"

namespace pm {

class TFieldsContainerFolha;
class TTreeNode;

// "Consulta Ficha de FGTS": the FGTS sheet of the employees (KPXF_SP_FICHAFGTS2: what every payroll
// deposited and the rows kept by hand, with the JAM and the balance), in a tree of company,
// employee, year (newest first), month in words and the month's allocations (service takers or
// cost centres). A company shows its totals, an employee one line per origin, a year or month its
// lines. The edit button opens the FGTS register.
class TfrConsultaFichaFGTSTreeview : public TfrConsulta_Padrao_Fichas_Treeview {
public:
    static constexpr const char* kSemIndiceJAM = "Índice JAM de %02d/%04d não informado";

    explicit TfrConsultaFichaFGTSTreeview(TComponent* owner);

    TFieldsContainerFolha* ContainerFolha;

    void pSetGroupsInTreeview() override;
    void pLimpaGrid() override;
    void spEditarClick(TObject* sender) override;

protected:
    TConsultaGrupoDAO* setDaoFactory() override;
    void setGroupSQL(TGroups& grupos) override;
    void FormCreate() override;

private:
    void Empresa(TTreeNode* node);
    void Colaborador(TTreeNode* node);
    void Ano(TTreeNode* node);
    void Mes(TTreeNode* node);
    void Alocacao(TTreeNode* node);
    // Runs a query on the sheet procedure: on failure the grid is emptied and the database's own
    // message goes to the list; false then.
    bool Guarda(const std::function<void()>& consulta);
    // Which columns the grid shows: the allocation's, the reference, the JAM's.
    void Colunas(bool alocacao, bool referencia, bool jam);

    TConsultaGrupoDAO* FFichaFGTSDAO = nullptr;
};

}  // namespace pm
