#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TKPX_EMP_TTRABAVULSOMGR;

// "Consulta de lançamentos de trabalhadores avulsos não portuários": the entries with their
// competence, key, taker and amounts; of the company typed in the entry screen when opened from it.
class TfrConsultaLancaTrabAvulsoNaoPortuario : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaLancaTrabAvulsoNaoPortuario(TComponent* owner);

    TFieldsContainerFolha* fcTrabAvulso;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TKPX_EMP_TTRABAVULSOMGR* avulsos_ = nullptr;
};

}  // namespace pm
