#pragma once
#include "platform/screens/paycontrols/TfrProcesso_GPS_Padrao_Folha.h"

namespace pm {

class TEdit_Codigo_Search_VEK;

// The contractors' GPS base: the GPS 2631 of what the company withheld from its service providers'
// invoices of the competence, of every invoice or of the one typed, of every participant or of the
// one typed.
class TfrProcessoGPSContratanteFolhaEF : public TfrProcesso_GPS_Padrao_Folha {
public:
    explicit TfrProcessoGPSContratanteFolhaEF(TComponent* owner);

    TLabel* lbNotaFiscal;
    TEdit* edNotaFiscal;
    TLabel* lbCODTER;
    TEdit_Codigo_Search_VEK* edCODTER;

protected:
    void FormCreate() override;
    void SetCriaDaoFactory() override;
    // The invoice number (empty: all) and the participant typed.
    void SetFiltroImposto() override;
};

}  // namespace pm
