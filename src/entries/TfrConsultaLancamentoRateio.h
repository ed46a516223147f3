#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TRateioVerbasTomMGR;

// "Consulta de rateios": the apportionment entries of the workstation's competence, of the
// company and employee typed in the entry screen whose code field opened it. Rows whose history
// record names no cost centre or taker are blue; with spDestacar down, earnings blue and the
// other verbas red. The chosen row goes back to the entry screen, which loads it.
class TfrConsultaLancamentoRateio : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaLancamentoRateio(TComponent* owner);

    TFieldsContainerFolha* fcRateio;
    TSpeedButton* spDestacar;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;
    int FiltroType(std::string_view coluna) const override;
    std::vector<int64_t> getStrCodigoType(std::string_view coluna, std::string_view texto) const override;

private:
    void grGrid_Padrao_VEKMostraDado(const std::string& coluna, const DbValue& valor, std::string& texto) const;
    void DesenhaCelula(int row, TCellStyle& style) const;

    TRateioVerbasTomMGR* rateios_ = nullptr;
};

}  // namespace pm
