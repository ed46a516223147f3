#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/screens/paycontrols/TfrConsulta_Padrao_Calculos_Treeview.h"

namespace pm {

// "Consulta Cálculos Previsão para Rescisão": the stored termination previews by company, employee
// and preview date ("Data da rescisão: 20/03/2026"); each date opens the preview stored for it.
class TfrConsultaFolhaNormalPrevResc_Treeview : public TfrConsulta_Padrao_Calculos_Treeview {
public:
    explicit TfrConsultaFolhaNormalPrevResc_Treeview(TComponent* owner);

protected:
    std::unique_ptr<TDadosConsultaCalculo> GetDadosConsultaCalculo() override;
    std::vector<std::string> GetDicionario() override;
    void fOnFieldDisplay(const std::string& campo, std::string& texto, const TNoGrupo& no) override;
};

}  // namespace pm
