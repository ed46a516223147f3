#pragma once
#include "platform/staff/registers/TKPX_BASE_TPREPVERBAS_RELMGR.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

// "Consulta configuração das verbas de 1/3 de férias": the pay items of the one-third vacation
// check with their roles shown, and looked for, by the role's text.
class TfrConsVerbas13Ferias : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsVerbas13Ferias(TComponent* owner);

    TFieldsContainerFolha* fcVerbas;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;
    // The role is looked for by its text and found by its stored ordinal.
    int FiltroType(std::string_view coluna) const override;
    std::vector<int64_t> getStrCodigoType(std::string_view coluna, std::string_view texto) const override;

private:
    TKPX_BASE_TPREPVERBAS_RELMGR* relacoes_ = nullptr;
    std::vector<std::string> tipos_;
};

}  // namespace pm
