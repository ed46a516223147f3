#pragma once
#include "calc/general/TfrConsultaBasesFolha.h"

namespace pm {

class TKPXF_EMP_TFOLHAINTMGR;

// "TfrConsultaBasesFolhaInt": the bases consult of an intermittent worker's call. Beside the normal
// payroll's lines it lists what the worker's other calls of the month based and paid: their INSS
// ("OUTRAS BASES"), their IR lines of the payment month and their salário-família.
class TfrConsultaBasesFolhaInt : public TfrConsultaBasesFolha {
public:
    explicit TfrConsultaBasesFolhaInt(TComponent* owner);

    void SetListaObj(const TListaObj& lista) override;
    Currency getBaseIRRFOutrosCalculos() override;
    // The IR kinds of a 13th salary, taxed apart from the month.
    static const std::vector<int> kTipos13IR;

protected:
    TFichaIRRFMGR* GetFichaIR() const override;
    TKPXF_EMP_TFOLHAINTMGR* GetBaseFolhaInt() const;
    void AfterCarregaBasesINSS(TListaBasesConsultaBase& lista) override;
    void AfterCarregaBasesIRRF(TListaBasesConsultaBase& lista, bool usaDescontoSimplificado) override;
    void AfterCarregaBasesSalFam(TListaBasesConsultaBase& lista) override;

    int FCodContrato = 0;
};

}  // namespace pm
