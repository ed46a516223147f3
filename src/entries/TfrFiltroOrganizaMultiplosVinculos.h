#pragma once

#include "platform/screens/staff/TEdit_CpfCnpj.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TfrProcesso_Padrao_VEK.h"

namespace pm {

// "Filtro de múltiplo vínculo automático (INSS)": the competence and the CPFs (none: every CPF)
// whose multiple links the organiser then shows.
class TfrFiltroOrganizaMultiplosVinculos : public TfrProcesso_Padrao_VEK {
public:
    explicit TfrFiltroOrganizaMultiplosVinculos(TComponent* owner);

    TLabel* lbReferencia;
    TEdit_Competencia_VEK* dtReferencia;
    TLabel* lbCPFCOL;
    TEdit_CpfCnpj* edCPFCOL;

protected:
    void FormShow() override;
    bool PodeIniciarProcesso() override;
    // The organiser is where the work is: nothing to confirm before it opens.
    bool GetPerguntaConfirmaProcesso() override { return false; }
    void FimProcesso() override;
};

}  // namespace pm
