#pragma once
#include "app/desktop/TAccessChoices.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

// The desktop's own screen of the working context: who works, on which company and in which
// competence. At start-up it logs the user in; opened later from the session menu it changes only
// the company and the competence of the session. Not a class of the module: the host creates it
// itself, and the module's package does not register it.
class TfrEmpresaCompetencia : public TfrSimples_VEK {
public:
    static constexpr const char* kCaption = "Empresa e competência de trabalho";

    explicit TfrEmpresaCompetencia(TComponent* owner);

    TLabel* lbUsuario;
    TComboBox* cbUsuario;
    TLabel* lbSenha;
    TEdit* edSenha;
    TLabel* lbEmpresa;
    TComboBox* cbEmpresa;
    TLabel* lbAviso;
    TLabel* lbCompetencia;
    TEdit_Competencia_VEK* edCompetencia;
    TButton* btOK;
    TButton* btCancelar;

    // At start-up the user is chosen too.
    void SetInicio(bool inicio) { inicio_ = inicio; }
    const TAccessChoices& Choices() const { return choices_; }

    void btOKClick(TObject* sender);
    void btCancelarClick(TObject* sender);

protected:
    void FormShow() override;

private:
    void Done(int result);
    bool SenhaAceita(const TUsuario& user);

    TAccessChoices choices_;
    bool inicio_ = false;
};

// The workstation's login name, for an installation without users of its own.
std::string WorkstationUser();

}  // namespace pm
