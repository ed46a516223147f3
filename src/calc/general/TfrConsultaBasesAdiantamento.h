#pragma once
#include "platform/screens/paycontrols/TfrConsultaBasesPadrao.h"

namespace pm {

class TFichaIRRFMGR;
class TRHF_COLCON_MVINCMGR;

// "TfrConsultaBasesAdiantamento": the bases consult of a salary advance: beside the base form's
// lines, the IR lines of the employee's other calculations of the advance's IR month ("OUTRAS
// BASES") and the IRRF of his other employment links.
class TfrConsultaBasesAdiantamento : public TfrConsultaBasesPadrao {
public:
    explicit TfrConsultaBasesAdiantamento(TComponent* owner);
    int GetTipoCalculo() override { return 4; }

protected:
    // The line is the advance consulted: an advance paid on or after its date, or without base.
    bool MesmoTipoDeCalculo(const TFichaIRRFMGR& ficha) const;
    bool isMesmaCompetencia(const TFichaIRRFMGR&) const { return true; }
    TFichaIRRFMGR* GetFichaIR() const;
    TRHF_COLCON_MVINCMGR* GetMultVinc() const;
    void AfterCarregaBasesIRRF(TListaBasesConsultaBase& lista, bool usaDescontoSimplificado) override;
};

}  // namespace pm
