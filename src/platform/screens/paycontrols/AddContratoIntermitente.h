#pragma once

namespace pm {

class TEdit_Codigo_Search_VEK;
class TForm;
class TLabel;
class TPanel;
class TSpeedButton;

// The intermittent call of the calculation screens: "Contrato:" (lbCODCONTTI), its code edit
// (edCODCONTTI, six digits, searching the calls of the company and employee edits), the panel of
// its description (pnCODCONTTI_DESC) and its consult button (spCODCONTTI), in that order.
struct TControlesContratoIntermitente {
    TLabel* lbCODCONTTI;
    TEdit_Codigo_Search_VEK* edCODCONTTI;
    TPanel* pnCODCONTTI_DESC;
    TSpeedButton* spCODCONTTI;
};
TControlesContratoIntermitente AddContratoIntermitente(TForm& form, TEdit_Codigo_Search_VEK& empresa,
                                                       TEdit_Codigo_Search_VEK& colaborador);

}  // namespace pm
