#pragma once
#include <string>
#include <string_view>

#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_Grid.h"

namespace pm {

class TConfigRescisaoMTEMGR;
class TVerbasConfigRescisaoMTEMGR;

// "Consulta de grupos para recibo de rescisão MTE 1621": the groups of the termination receipt in
// the order of their fields, and below the current one its pay items. A group made by the users
// may be deleted here (its pay items go with it); a built-in one may not.
class TfrConsultaGrupoRescisaoMTE : public TfrConsulta_Padrao_Grid {
public:
    static constexpr const char* kPadraoNaoExclui = "Os grupos padrões não podem ser excluídos!";

    explicit TfrConsultaGrupoRescisaoMTE(TComponent* owner);

    TFieldsContainerFolha* fcGrupos;
    TFieldsContainerFolha* fcVerbas;

    // "095.001" as a person reads the field number: "95.1"; "050.000": "50".
    static std::string ClassificacaoMostrada(std::string_view classificacao);

protected:
    TDAOFactory* SetDAOFactory() override;
    TDAOFactory* SetDAOFactoryAggregate() override;
    void RefreshGridAux() override;
    std::string MotivoNaoExclui(int registro) const override;
    void FormCreate() override;

private:
    TConfigRescisaoMTEMGR* grupos_ = nullptr;
    TVerbasConfigRescisaoMTEMGR* verbas_ = nullptr;
};

}  // namespace pm
