#pragma once
#include <string>

#include "platform/screens/paycontrols/TfrConsulta_Padrao_Fichas_Treeview.h"

namespace pm {

class TFieldsContainerFolha;
class TTreeNode;

// The sheets of the self-employed (KPXF_SP_CONS_IR_TERCEIROS: the services the self-employed
// calculation stored and the rows kept by hand) as a tree of company, contributor and reference.
// A company shows its totals, a contributor his, a reference its services. The income-tax sheet
// reads the references of payment and totals a contributor per reference; the INSS sheet reads
// the references of the services and totals a contributor over the whole range. Rows kept by hand
// are red.
class TfrConsultaFichaTerceirosTreeview : public TfrConsulta_Padrao_Fichas_Treeview {
public:
    TFieldsContainerFolha* ContainerFolha;
    // The columns the totals strip sums (the grid's money columns).
    TFieldsContainerFolha* ContainerTotais;

    void pSetGroupsInTreeview() override;
    void pLimpaGrid() override;

protected:
    TfrConsultaFichaTerceirosTreeview(TComponent* owner, bool impostoRenda);

    TConsultaGrupoDAO* setDaoFactory() override;
    void setGroupSQL(TGroups& grupos) override;
    void FormCreate() override;
    void FormActivate() override;

private:
    void Seleciona(TTreeNode& node, std::string& sql);
    void CarregaTerceiros(TTreeNode& node, std::string& sql);
    void CarregaReferencias(TTreeNode& node, std::string& sql);
    void pTotIREmpresa(int empresa, std::string& sql);
    void pTotIRColaborador(int empresa, int terceiro, std::string& sql);
    void Servicos(int empresa, int terceiro, int referencia, std::string& sql);
    void Mostra(const char* coluna, bool visivel);

    const bool FImpostoRenda;
    TConsultaGrupoDAO* FFichaIRDAO = nullptr;
};

}  // namespace pm
