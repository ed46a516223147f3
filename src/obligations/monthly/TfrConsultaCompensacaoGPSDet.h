#pragma once
#include <string>

#include "platform/vekcontrols/TfrConsulta_Padrao_Grid.h"

namespace pm {

class TFieldsContainerFolha;
class TLancamentoCompensacaoGPSMGR;

// "Consulta de lançamentos de compensação de GPS" with what each entry has still to compensate
// and, below, what the guides took of the entry selected. Deleting an entry a lock covers is
// refused; a deleted entry takes its postings along.
class TfrConsultaCompensacaoGPSDet : public TfrConsulta_Padrao_Grid {
public:
    explicit TfrConsultaCompensacaoGPSDet(TComponent* owner);

    TFieldsContainerFolha* fcCompensacoes;
    TSpeedButton* spOnline;
    void spOnlineClick(TObject* sender);

protected:
    TDAOFactory* SetDAOFactory() override;
    TDAOFactory* SetDAOFactoryAggregate() override;
    void RefreshGridAux() override;
    void FormCreate() override;
    std::string MotivoNaoExclui(int registro) const override;

private:
    TLancamentoCompensacaoGPSMGR* FLancamentoCompensacaoGPSDAO = nullptr;
    TLancamentoCompensacaoGPSMGR* FHistoricoDAO = nullptr;
};

}  // namespace pm
