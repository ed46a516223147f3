#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrCadastro_Padrao_VEK.h"

namespace pm {

class TCheckBox;
class TConfigRubricaeSocialDomesticaMGR;
class TEdit;
class TEdit_Codigo_Padrao;
class TGroupBox;
class TLabel;
class TMemo;

// "Configuração de naturezas de rubricas ^eSocial - ^Domésticos": the rubricas of domestic
// employers (eSocial code, name, description, group, the payrolls they appear in and the bases
// they take part in). A standard rubrica is kept as shipped: it cannot be changed or deleted, but
// its pay items can (spConfigVerbas) and it can be restored to the standard configuration
// (spRestauraVerbaPadrao), which replaces the rubrica and its pay items in one transaction with
// its audit entry.
class TfrCadRubricaseSocialDomestica : public TfrCadastro_Padrao_VEK {
public:
    static constexpr const char* kPadraoNaoAltera = "Rubricas padrões não podem ser alteradas!";
    static constexpr const char* kPadraoNaoExclui = "Verbas padrões não podem ser excluidas!";

    explicit TfrCadRubricaseSocialDomestica(TComponent* owner);

    TFieldsContainerFolha* fcRubricas;
    TLabel* lbCODIGO;
    TEdit_Codigo_Padrao* edCODIGO;
    TLabel* lbNOME;
    TEdit* edNOME;
    TLabel* lbDESCRICAO;
    TMemo* mmDESCRICAO;
    TLabel* lbGRUPO;
    TEdit* edGRUPO;
    TGroupBox* gbTipo;
    TLabel* lbMENSAL;
    TCheckBox* ckMENSAL;
    TLabel* lbRESC;
    TCheckBox* ckRESC;
    TLabel* lb13;
    TCheckBox* ck13;
    TGroupBox* gbIncidencia;
    TLabel* lbINSS;
    TCheckBox* ckINSS;
    TLabel* lbFGTS;
    TCheckBox* ckFGTS;
    TLabel* lbIR;
    TCheckBox* ckIR;
    TSpeedButton* spConfigVerbas;
    TSpeedButton* spRestauraVerbaPadrao;

    void fcRubricasAfterLoadFields(TObject* sender);
    void spConfigVerbasClick(TObject* sender);
    void spRestauraVerbaPadraoClick(TObject* sender);

protected:
    void FormCreate() override;

private:
    TConfigRubricaeSocialDomesticaMGR* rubricas_ = nullptr;
    bool restaurando_ = false;
};

}  // namespace pm
