#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TEdit_Codigo_Padrao;
class TEmpresasMGR;
class TFieldsContainerFolha;
class TKPX_EMP_TINTERMITENTEMGR;
class TRH_COLCONMGR;
class TSitColMGR;

// "Consulta de situações (afastamentos)": the employees' situations started by the end of the
// working reference, latest first. Opened from the situation entry with the calculation's employee
// edit, it lists that employee's situations and brings the chosen one back to the entry; a
// situation deleted here takes its eSocial exclusions (S-3000), the intermittent calls it generated
// and the vacation interruption it caused with it, in the deletion's transaction.
class TfrConsultaSituacoesFolha : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaSituacoesFolha(TComponent* owner);
    ~TfrConsultaSituacoesFolha() override;

    void SetListaObj(const TListaObj& lista) override;
    // The list narrowed to the company and employee of the calculation's employee edit.
    void PassouEditColaborador(TEdit_Codigo_Padrao& edit);
    void spExcluirSituacaoClick(TObject* sender);

    TFieldsContainerFolha* fcSituacoes;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;
    bool ExecuteRetornoConsulta(int registro) override;

private:
    // Why the situation of the record may not be deleted, told to the person; false when it may.
    bool getPermissaoExcluir(int registro);
    void AbreLista();

    TSitColMGR* FSituacoes = nullptr;
    std::unique_ptr<TEmpresasMGR> FDAOEmp;
    std::unique_ptr<TRH_COLCONMGR> FDAOCol;
    std::unique_ptr<TKPX_EMP_TINTERMITENTEMGR> FDAOIntermitente;
    std::vector<int> empresas_;
    std::vector<int> colaboradores_;
};

}  // namespace pm
