#pragma once
#include <string>

#include "platform/screens/paycontrols/TfrConsulta_Padrao_Fichas_Treeview.h"

namespace pm {

class TFieldsContainerFolha;
class TTreeNode;

// "Consulta Ficha de RAIS": per RAIS base year (the workstation's year, the previous one until
// March) the monthly RAIS amounts of each employee active in it: the bases of the normal payroll,
// 13th advance, 13th salary and complement, the overtime hours and the annual items, the rows kept
// by hand in red. An employee paid commissions (RAIS verbas of the payrolls, or variable-income
// rows of months without a payroll) gets the child "Comissões - Salário contratual", which shows
// the same lines. The edit button opens the RAIS register.
class TfrConsultaFichaRAISTreeview : public TfrConsulta_Padrao_Fichas_Treeview {
public:
    static constexpr const char* kComissoes = "Comissões - Salário contratual";

    explicit TfrConsultaFichaRAISTreeview(TComponent* owner);

    TFieldsContainerFolha* ContainerFolha;

    void pSetGroupsInTreeview() override;
    void pLimpaGrid() override;
    void spEditarClick(TObject* sender) override;

    // The base year (four digits).
    int GetAno() const;
    // The codes of the selected node's company and employee ("0": nothing selected).
    std::string GetCodEmpAtu() const;
    std::string getCodColAtu() const;

protected:
    TConsultaGrupoDAO* setDaoFactory() override;
    void setGroupSQL(TGroups& grupos) override;
    void AfterAtribuiReferencias(int& inicial, int& final) override;
    void FormCreate() override;
    void FormActivate() override;

private:
    static TTreeNode* GetNodeAux(TTreeNode* node, int nivel);
    std::string CodigoDoNivel(int nivel) const;
    bool TemComissoes(int empresa, int colaborador) const;
    void LinhasDoAno(int empresa, int colaborador);

    TConsultaGrupoDAO* FFichaRAISDAO = nullptr;
};

}  // namespace pm
