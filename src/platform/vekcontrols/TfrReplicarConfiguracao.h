#pragma once
#include <vector>

#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TButton;
class TEdit_Codigo_Search_VEK;
class TLabel;

// Asks which companies take a company's default configuration: their codes or ranges
// ("2;4-6", or ticked with F11); OK closes with the stored companies of the selection.
class TfrReplicarConfiguracao : public TfrSimples_VEK {
public:
    TfrReplicarConfiguracao(TComponent* owner, int origem);

    // The companies chosen; none when the person cancelled.
    static std::vector<int> Pergunta(TfrSimples_VEK& owner, int origem);

    TLabel* lbEmpresas;
    TEdit_Codigo_Search_VEK* edEmpresas;
    TButton* btOK;
    TButton* btCancelar;

    void btOKClick(TObject* sender);
    const std::vector<int>& Empresas() const { return empresas_; }

private:
    std::vector<int> empresas_;
};

}  // namespace pm
