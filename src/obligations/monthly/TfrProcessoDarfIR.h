#pragma once
#include <string>

#include "platform/screens/paycontrols/TfrProcesso_Darf_Padrao_Folha.h"

namespace pm {

class TComboBox;
class TEdit_Codigo_Search_VEK;

// "Emissão de Darf IR": the DARF of the income tax withheld on the payrolls paid in the month typed
// as competence, one per company and revenue code (0561 work income, 0588 self-employed), of every
// payroll type or of one; the loose payroll's type narrows "Folha avulsa".
class TfrProcessoDarfIR : public TfrProcesso_Darf_Padrao_Folha {
public:
    explicit TfrProcessoDarfIR(TComponent* owner);

    TLabel* lbTIPOFOLHA;
    TComboBox* cbTIPOFOLHA;
    TLabel* lbCODCOL;
    TEdit_Codigo_Search_VEK* edCODCOL;
    TLabel* lbCODTCA;
    TEdit_Numerico_Padrao_VEK* edCODTCA;

    void cbTIPOFOLHAChange(TObject* sender);
    std::string ComplementoProtocolo() const;
    std::string ComplementoTarefa() const { return ComplementoProtocolo(); }
    // The calculation-type code of the chosen payroll type.
    int TipoCalculo() const;

protected:
    void FormCreate() override;
    void FormShow() override;
    void SetCriaDaoFactory() override;
    void SetFiltroImposto() override;
    int ImpostoProposto(int empresa, int competencia) override;
    TDateTime_VEK VencimentoProposto(int empresa, int competencia) override;
};

}  // namespace pm
