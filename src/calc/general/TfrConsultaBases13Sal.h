#pragma once
#include "platform/screens/paycontrols/TfrConsultaBasesPadrao.h"

namespace pm {

class TFichaIRRFMGR;
class TRHF_COLCON_MVINCMGR;

// "TfrConsultaBases13Sal": the bases consult of the 13th salary: beside the base form's lines, what
// the employee's other employers based and withheld on their 13th salary and, up to 02/2020, the
// detail of the 13th's INSS with the links' bases.
class TfrConsultaBases13Sal : public TfrConsultaBasesPadrao {
public:
    explicit TfrConsultaBases13Sal(TComponent* owner);
    int GetTipoCalculo() override { return 6; }

protected:
    virtual TFichaIRRFMGR* GetFichaIR() const;
    TRHF_COLCON_MVINCMGR* GetMultVinc() const;
    void AfterCarregaBasesINSS(TListaBasesConsultaBase& lista) override;
    void AfterCarregaBasesIRRF(TListaBasesConsultaBase& lista, bool usaDescontoSimplificado) override;
    void AfterCarregaCalculoINSS13(TListaBasesConsultaBase& lista) override;
};

}  // namespace pm
