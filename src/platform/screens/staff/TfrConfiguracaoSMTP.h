#pragma once
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TComboBox;
class TEdit;
class TEdit_Numerico_Padrao_VEK;
class TLabel;
class TSpeedButton;

// "Configuração de SMTP": the account the e-mails leave through, the general one of the suite or
// the payroll's own. The password is typed into a masked field and kept encrypted; it is never
// shown again: the field stays empty, and saving with it empty keeps the stored one. Only an
// administrator changes the accounts.
class TfrConfiguracaoSMTP : public TfrSimples_VEK {
public:
    explicit TfrConfiguracaoSMTP(TComponent* owner);

    TLabel* lbSistema;
    TComboBox* cbSistema;
    TLabel* lbServidor;
    TEdit* edServidor;
    TLabel* lbPorta;
    TEdit_Numerico_Padrao_VEK* edPorta;
    TLabel* lbSeguranca;
    TComboBox* cbSeguranca;
    TLabel* lbUsuario;
    TEdit* edUsuario;
    TLabel* lbSenha;
    TEdit* edSenha;
    TLabel* lbRemetente;
    TEdit* edRemetente;
    TLabel* lbNomeRemetente;
    TEdit* edNomeRemetente;
    TSpeedButton* spOK;
    TSpeedButton* spExcluir;

    void cbSistemaChange(TObject* sender);
    void spOKClick(TObject* sender);
    void spExcluirClick(TObject* sender);

protected:
    void FormShow() override;

private:
    int Sistema() const;
    void Carrega();
    bool Administrador();
};

}  // namespace pm
