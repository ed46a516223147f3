#pragma once
#include "platform/screens/paycontrols/TfrConsulta_Padrao_Fichas_Treeview.h"
#include "records/TConsultaArvoreFichaIR.h"

namespace pm {

class TFichaIRRFMGR;
class TFieldsContainerFolha;
class TToolButton;
struct TTipoCalculoFichaIR;

// "Consulta Ficha de IR": the income-tax figures of the employees for a range of payment
// references (by default a calendar year), from every stored payroll and the rows typed in the
// IR record sheet, in a tree of company, employee, payment reference, calculation kind, payment
// date (loose payroll: its type) and competence (loose payroll: its payment date). Selecting a
// node lists its rows in the grid and totals them in the ordinary and the 13th-salary strips.
// The edit button opens the record entry (TfrCadFichaIR) on the branch's company and employee; a
// list of three integers (company, employee, sheet code) opens it on that row.
class TfrConsultaFichaIRTreeview : public TfrConsulta_Padrao_Fichas_Treeview {
public:
    explicit TfrConsultaFichaIRTreeview(TComponent* owner);

    TToolButton* spImportaFichaIR5002;
    TFieldsContainerFolha* ContainerFolha;

    void SetListaObj(const TListaObj& lista) override;
    void pSetGroupsInTreeview() override;
    void pLimpaGrid() override;
    void spEditarClick(TObject* sender) override;
    void spImportaFichaIR5002Click(TObject* sender);

protected:
    TConsultaGrupoDAO* setDaoFactory() override;
    void setGroupSQL(TGroups& grupos) override;
    void AfterAtribuiReferencias(int& inicial, int& final) override;
    void FormCreate() override;

private:
    // The children of a node opened the first time.
    void Expande(TTreeNode* node);
    void ExpandeEmpresa(TTreeNode* node);
    void ExpandeColaborador(TTreeNode* node);
    void ExpandeReferencia(TTreeNode* node);
    void ExpandeTipo(TTreeNode* node);
    void ExpandeData(TTreeNode* node);
    // The statements of a node's grid and totals.
    void Detalhe(TTreeNode* node);
    // The grid and the totals strips of a node.
    void Mostra(const TConsultaArvoreFichaIR::Conjunto& consultas);

    TFichaIRRFMGR* FFichaIRTotDAO = nullptr;
    TFichaIRRFMGR* FFichaIRTot13DAO = nullptr;
    TConsultaGrupoDAO* FFichaIRDAO = nullptr;
};

}  // namespace pm
