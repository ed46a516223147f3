#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TfrLancamentoVerbasHistCol;
class TVerbasPrepFNMGR;

// "Consulta de verbas para o histórico do colaborador": the verbas per history record of the
// company, employee and competence typed in the entry screen that opened it; it opens from that
// screen only. Rows whose record names no cost centre or taker are blue. The chosen row goes
// back to the entry screen, which loads it.
class TfrConsultaVerbasHistCol : public TfrConsulta_Padrao_VEK {
public:
    static constexpr const char* kSemLancamento =
        "Esta consulta é aberta pela planilha de lançamentos de verbas para centros de custos/tomadores.";

    explicit TfrConsultaVerbasHistCol(TComponent* owner);

    TFieldsContainerFolha* fcVerbas;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;
    void FormShow() override;
    int FiltroType(std::string_view coluna) const override;
    std::vector<int64_t> getStrCodigoType(std::string_view coluna, std::string_view texto) const override;

private:
    TfrLancamentoVerbasHistCol* Lancamento() const;
    void grGrid_Padrao_VEKMostraDado(const std::string& coluna, const DbValue& valor, std::string& texto) const;

    TVerbasPrepFNMGR* verbas_ = nullptr;
    std::vector<std::string> tiposLancamento_;
};

}  // namespace pm
