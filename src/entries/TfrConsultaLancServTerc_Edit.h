#pragma once
#include "entries/TfrConsultaLancamentoServicosTerc.h"

namespace pm {

// The short consult of the services of the workstation's competence, for editing.
class TfrConsultaLancServTerc_Edit : public TfrConsultaLancamentoServicosTerc {
public:
    explicit TfrConsultaLancServTerc_Edit(TComponent* owner);

protected:
    void getConsulta(int empresa, int terceiro) override;
};

}  // namespace pm
