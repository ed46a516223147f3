#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrCadastro_Padrao_VEK.h"

namespace pm {

class TCheckBox;
class TConfigRescisaoMTEMGR;
class TEdit;
class TEdit_Codigo_Padrao;
class TEdit_Codigo_Search_VEK;
class TLabel;

// "Cadastro de grupos de verbas para rescisão - MTE": the groups of the termination receipt, one
// per numbered field or sub-field, with the label printed, whether a zero line prints and the
// complement text under it. The built-in groups keep their classification and cannot be deleted;
// new groups are sub-groups of a group that accepts them. spConfigVerbas opens the group's pay
// items; spRestauraVerbaPadrao puts the built-in configuration back, in one transaction with its
// audit entry, after a question and the confirmation of a user who holds the right.
class TfrCadConfiguracaoRescisaoMTE : public TfrCadastro_Padrao_VEK {
public:
    // Whose rights govern the register: those of the termination receipt.
    static constexpr const char* kDireito = "TfrRelatorioReciboRescisao";
    static constexpr const char* kSubgrupoDeSubgrupo = "Não é permitido cadastrar um subgrupo de outro subgrupo!";
    static constexpr const char* kJaCadastrado = "Este grupo já está cadastrado!";
    static constexpr const char* kNaoCadastrado = "Grupo informado não está cadastrado!";
    static constexpr const char* kNaoAceitaSubgrupo = "O grupo informado não aceita subgrupo!";
    static constexpr const char* kPadraoNaoExclui = "Os grupos padrões não podem ser excluídos!";
    static constexpr const char* kNaoRestaurou =
        "As configurações padrões de modelos de rescisão não foram restauradas; nada foi alterado.";
    static constexpr const char* kPerguntaRestaura =
        "Deseja restaurar as configurações padrões de modelos de rescisão?\n\n"
        "^Todas as configurações personalizadas feitas pelo cliente serão apagadas.";

    explicit TfrCadConfiguracaoRescisaoMTE(TComponent* owner);

    TFieldsContainerFolha* fcConfig;
    TLabel* lbChaveConf;
    TEdit_Codigo_Padrao* edChaveConf;
    TLabel* lbDescricao;
    TEdit* edDescricao;
    TLabel* lbClassificacao;
    TEdit* edClassificacao;
    TLabel* lbCODCOMPHIST;
    TEdit_Codigo_Search_VEK* edCODCOMPHIST;
    TLabel* lbImpZerado;
    TCheckBox* ckImpZerado;
    TLabel* lbGrupoPadrao;
    TSpeedButton* spConfigVerbas;
    TSpeedButton* spRestauraVerbaPadrao;

    // The classification typed is acceptable; otherwise its message was shown.
    bool ValidarClassificacao();

    void edClassificacaoExit(TObject* sender);
    void spConfigVerbasClick(TObject* sender);
    void spRestauraVerbaPadraoClick(TObject* sender);

protected:
    void FormCreate() override;

private:
    // After a record was loaded or started: what a built-in group locks and the group's buttons.
    void AplicaRegistro();

    TConfigRescisaoMTEMGR* grupos_ = nullptr;
};

}  // namespace pm
