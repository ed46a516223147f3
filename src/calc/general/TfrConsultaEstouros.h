#pragma once
#include <string>
#include <string_view>

#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TEstouroMGR;

// "Consulta de estouros proventos": the deductions above the earnings that the stored normal
// payrolls carried to the next competence, per competence, with the calculation they came from,
// of what the control it was opened from shows (an employee edit or a calculation grid). Read only.
class TfrConsultaEstouros : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaEstouros(TComponent* owner);

    TFieldsContainerFolha* ContainerEstouros;

    // The origin of an overflow as the column BDTIPO holds it (blanks aside; empty is 0).
    static std::string TextoOrigem(std::string_view conteudo);

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;
    // The origin column is found by the name typed in the filter.
    int FiltroType(std::string_view coluna) const override;
    std::vector<int64_t> getStrCodigoType(std::string_view coluna, std::string_view texto) const override;

private:
    void grGrid_Padrao_VEKMostraDado(TObject* sender, const std::string& coluna, const DbValue& valor, std::string& texto);

    TEstouroMGR* FDAOEstouros = nullptr;
};

}  // namespace pm
