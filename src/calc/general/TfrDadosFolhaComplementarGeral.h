#pragma once
#include "platform/screens/paycontrols/TfrDadosComplementaresPadrao.h"

namespace pm {

class TComboBox;
class TEdit;
class TEdit_Numerico_Padrao_VEK;
class TGroupBox;
class TImage;
class TLabel;
class TfrCalculoGeralFolhaComp;

// "Informações adicionais da folha complementar": the RRA process data of a general complementary
// run whose competences lie in a year before the payment (Lei 7.713/1988 art. 12-A). Opened by
// the general complementary screen, its owner, with the list [the range is RRA (TBoolean_VEK),
// the action (TInteger_VEK: 1 from "Dados adicionais", 2 on the way to a run)]. An ordinary
// complement over an earlier year asks the process number and the description, which confirming
// hands to the owner (action 2 then starts the owner's run); an agreement's data are shown as its
// register keeps them, and cannot be changed here.
class TfrDadosFolhaComplementarGeral : public TfrDadosComplementaresPadrao {
public:
    static constexpr const char* kSemTela =
        "As informações adicionais da folha complementar geral são abertas pela tela de cálculo da folha complementar geral.";
    explicit TfrDadosFolhaComplementarGeral(TComponent* owner);

    TGroupBox* gbDadosAdicionaisRRA;
    TLabel* lbTipoProcesso;
    TComboBox* cbTipoProcesso;
    TLabel* lbNumeroProcesso;
    TEdit* edNumeroProcesso;
    TLabel* lbDescRRA;
    TEdit* mmDescRRA;
    TLabel* lbTotDespJudicial;
    TEdit_Numerico_Padrao_VEK* edTotDespJudicial;
    TLabel* lbValorDespAdv;
    TEdit_Numerico_Padrao_VEK* edValorDespAdv;
    TImage* imESFNumeroProcesso;
    TImage* imESONumeroProcesso;

    void SetListaObj(const TListaObj& lista) override;
    void mmDescRRAExit(TObject* sender);

protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    bool Confirma() override;

private:
    void pComportamentoDosCampos();
    void pHabilitaDesabilitaTodosCampos(bool habilita);
    void pShowImgObrigatoriedadeNumProc(bool obrigatorio);
    bool DigitaProcesso() const;

    TfrCalculoGeralFolhaComp* FOwner = nullptr;
    bool FEhRRA = false;
    int FAcaoFormulario = 1;
};

}  // namespace pm
