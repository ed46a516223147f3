#pragma once
#include "platform/staff/registers/TSindPatronalMGR.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

// "Consulta de sindicatos patronais": every union with its address, contacts and bank; the
// inactive ones in red; the data-base month shown, and looked for, by its name.
class TfrConsultaSindPatronal : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaSindPatronal(TComponent* owner);

    TFieldsContainerFolha* fcSindicatos;

    void grGrid_Padrao_VEKMostraDado(TObject* sender, const std::string& coluna, const DbValue& valor, std::string& texto);

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;
    // The data-base is looked for by the month's name and found by its stored index.
    int FiltroType(std::string_view coluna) const override;
    std::vector<int64_t> getStrCodigoType(std::string_view coluna, std::string_view texto) const override;

private:
    TSindPatronalMGR* sindicatos_ = nullptr;
    std::vector<std::string> meses_;
};

}  // namespace pm
