#pragma once
#include <string>

#include "platform/screens/paycontrols/TfrProcesso_GRCS_Padrao.h"

namespace pm {

class TComboBox;
class TEdit_Codigo_Search_VEK;
class TSpeedButton;

// "Emissão de GRCS colaboradores": the employees' union contribution guide (GRCSU) of the
// competence, per company and union, of the employees who authorised the deduction.
class TfrProcessoGRCS : public TfrProcesso_GRCS_Padrao {
public:
    explicit TfrProcessoGRCS(TComponent* owner);

    TLabel* lbTipoGRCS;
    TLabel* lbCODSINTRAB;
    TEdit_Codigo_Search_VEK* edCODSINTRAB;
    TSpeedButton* spConsSindTrab;
    TLabel* lbCODCOL;
    TEdit_Codigo_Search_VEK* edCODCOL;
    TLabel* lbModeloGRCSU;
    TComboBox* cbModeloGRCSU;
    TLabel* lbTIPOFOLHA;
    TComboBox* cbTIPOFOLHA;

    std::string getTipoColWeb() const { return "F"; }
    // The report portal's code of the payroll type, two digits.
    std::string GetTipoCalculoGRCS() const;

    void edCODIMPExit(TObject* sender);

protected:
    void FormCreate() override;
    void FormShow() override;
    void SetCriaDaoFactory() override;
    void SetFiltroImposto() override;
    void pExecuteProcessoNovo() override;
};

}  // namespace pm
