#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TFichaIRRFMGR;

// "Consulta de lançamentos manuais na ficha de ^IR": the rows of one employee's IR record sheet,
// the search list of the record entry's code; the chosen code goes back to it.
class TfrConsultaFichaIR : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaFichaIR(TComponent* owner);
    TFieldsContainerFolha* fcConsulta;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;
    int FiltroType(std::string_view coluna) const override;
    std::vector<int64_t> getStrCodigoType(std::string_view coluna, std::string_view texto) const override;

private:
    TFichaIRRFMGR* FFicha = nullptr;
};

}  // namespace pm
