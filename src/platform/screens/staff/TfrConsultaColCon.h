#pragma once
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

class TColaboradorCadMGR;

// "Consulta de colaboradores": the employees of one company (the opener's company edit, else the
// host's company) with code, name, CPF and admission, as they are at the host's competence. The
// chosen row brings company and code back; its rights are those of the employee register.
class TfrConsultaColCon : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaColCon(TComponent* owner);

    TFieldsContainerFolha* fcColaboradores;

    // The company whose employees are listed.
    int Empresa() const;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormShow() override;

private:
    TColaboradorCadMGR* colaboradores_ = nullptr;
};

}  // namespace pm
