#pragma once
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TFieldsContainerFolha;
class TLancamentoCompensacaoGPSMGR;

// "Consulta de lançamentos de compensação de GPS": the entries of the company of the entry screen
// it was opened from (or of every company), with their postings.
class TfrConsultaLancamentoCompensacaoGPS : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaLancamentoCompensacaoGPS(TComponent* owner);

    TFieldsContainerFolha* fcCompensacoes;
    TSpeedButton* spOnline;
    void spOnlineClick(TObject* sender);

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TLancamentoCompensacaoGPSMGR* FLancamentoCompensacaoGPSDAO = nullptr;
};

}  // namespace pm
