#pragma once
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrCadastro_Padrao_VEK.h"

namespace pm {

class TImpostoMGR;

// "Cadastro de impostos": the tax codes the guides are issued under, each with its payment or
// revenue code, the document it goes on and the day of the following month it falls due. The
// GPS, DARF and SEFIP codes come with the module; the union contributions are registered here.
class TfrCadImpostos : public TfrCadastro_Padrao_VEK {
public:
    explicit TfrCadImpostos(TComponent* owner);

    TLabel* lbCODIMP;
    TEdit_Codigo_Padrao* edCODIMP;
    TLabel* lbDESCIMP;
    TEdit* edDESCIMP;
    TLabel* lbCODREC;
    TEdit_Codigo_Padrao* edCODREC;
    TLabel* lbDOCARRECADACAO;
    TComboBox* cbDOCARRECADACAO;
    TLabel* lbDIAVENCTO;
    TEdit_Codigo_Padrao* edDIAVENCTO;
    TLabel* lbSEFIP;
    TCheckBox* ckSEFIP;
    TFieldsContainerFolha* fcImposto;

protected:
    void FormCreate() override;

private:
    void ValidaRegistro(TObject* sender, bool& inconsistente);

    TImpostoMGR* impostos_ = nullptr;
};

}  // namespace pm
