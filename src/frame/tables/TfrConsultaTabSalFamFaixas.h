#pragma once
#include "platform/paycontrols/tables/TSalFamFaixasMGR.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

// "Consulta de faixas de salário família": the bands of one competence: that of the edit it was
// opened from (a band edit whose date master holds a competence, as the table's "Ordem"), else
// the workstation's. Brings the band back; its rights are those of the salário-família table.
class TfrConsultaTabSalFamFaixas : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaTabSalFamFaixas(TComponent* owner);

    TFieldsContainerFolha* fcFaixas;

    void SetListaObj(const TListaObj& lista) override;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TSalFamFaixasMGR* faixas_ = nullptr;
};

}  // namespace pm
