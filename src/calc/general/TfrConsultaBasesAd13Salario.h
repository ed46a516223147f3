#pragma once
#include "platform/screens/paycontrols/TfrConsultaBasesPadrao.h"

namespace pm {

// "TfrConsultaBasesAd13Salario": the bases consult of a 13th-salary advance, the base form's lines
// reported as a 13th salary's.
class TfrConsultaBasesAd13Salario : public TfrConsultaBasesPadrao {
public:
    explicit TfrConsultaBasesAd13Salario(TComponent* owner);
    int GetTipoCalculo() override { return 6; }
};

}  // namespace pm
