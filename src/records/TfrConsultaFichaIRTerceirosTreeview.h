#pragma once
#include "records/TfrConsultaFichaTerceirosTreeview.h"

namespace pm {

class TToolButton;

// "Consulta ficha de IR autônomos": the income-tax sheet of the self-employed for a calendar year
// of payment (by default the workstation's, the year before in January and February). The edit
// button opens the sheet's entry; a list of three integers (company, contributor, service) opens
// it on that service; the S-5002 button imports the returns of the eSocial.
class TfrConsultaFichaIRTerceirosTreeview : public TfrConsultaFichaTerceirosTreeview {
public:
    explicit TfrConsultaFichaIRTerceirosTreeview(TComponent* owner);

    TToolButton* spImportaFichaIR5002;

    void SetListaObj(const TListaObj& lista) override;
    void spEditarClick(TObject* sender) override;
    void spImportaFichaIR5002Click(TObject* sender);

protected:
    void AfterAtribuiReferencias(int& inicial, int& final) override;
};

}  // namespace pm
