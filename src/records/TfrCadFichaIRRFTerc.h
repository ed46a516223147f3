#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"

namespace pm {

class TEdit_Codigo_Search_VEK;
class TEdit_Numerico_Padrao_VEK;
class TFichaIRRFTercMGR;
class TLabel;

// "Cadastro de IR autônomos": a contributor's income-tax and INSS amounts of one service kept by
// hand. A service the self-employed calculation stored is the calculation's: it is neither edited
// nor saved here.
class TfrCadFichaIRRFTerc : public TfrDigitacao_Padrao_VEK {
public:
    static constexpr const char* kServicoCalculado =
        "Este serviço já possui folha calculada e não pode ser editado pelo cadastro da ficha financeira!";

    explicit TfrCadFichaIRRFTerc(TComponent* owner);

    TFieldsContainerFolha* fcFichaIRRFTerc;
    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODTER;
    TEdit_Codigo_Search_VEK* edCODTER;
    TLabel* lbCODSERV;
    TEdit_Codigo_Search_VEK* edCODSERV;
    TLabel* lbBASEIR;
    TEdit_Numerico_Padrao_VEK* edBASEIR;
    TLabel* lbVALORIR;
    TEdit_Numerico_Padrao_VEK* edVALORIR;
    TLabel* lbVALORDEP;
    TEdit_Numerico_Padrao_VEK* edVALORDEP;
    TLabel* lbBASEINSS;
    TEdit_Numerico_Padrao_VEK* edBASEINSS;
    TLabel* lbVALORINSS;
    TEdit_Numerico_Padrao_VEK* edVALORINSS;

    // [company, contributor, service] the entry starts on (0: not given).
    void SetListaObj(const TListaObj& lista) override;

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    bool ServicoCalculado() const;
    void edCODSERVExit(TObject* sender);

    TFichaIRRFTercMGR* FFichaIRTercDAO = nullptr;
    bool FComecaNoBruto = false;
};

}  // namespace pm
