#pragma once
#include <string>

#include "entries/TfrLancamentoMultiplosVinculosPadrao.h"

namespace pm {

class TTerc_MVincMGR;

// "Lançamento mensal para múltiplos vínculos (autônomo)": what a self-employed contributor's
// other links took in a range of competences, at one company or, with the company left empty or
// 0, at every company; the services' calculations read them to cap the INSS over all links.
class TfrLancamentoMultiplosVinculosTerc : public TfrLancamentoMultiplosVinculosPadrao {
public:
    static constexpr const char* kMsgOcorrencia =
        "Para efetuar o lançamento de múltiplos vínculos o grau de risco do autônomo deve estar igual ou maior que 5!";
    static constexpr const char* kMsgDuplicadoTodas =
        "Já existe lançamento para todas empresas nesta competência, para este CNPJ e Categoria e^Social.";
    static constexpr const char* kMsgRecalcular = "Já existe(m) cálculo(s) de serviços para esse autônomo nesta competência. Não se esqueça de recalcular todos serviços dessa competência.";
    static constexpr const char* kDialogoVinculo = "TfrDadosLancamentoMultVincTer";
    // The category of a self-employed contributor's other link unless told otherwise.
    static constexpr int kCategoriaAutonomo = 701;

    explicit TfrLancamentoMultiplosVinculosTerc(TComponent* owner);

    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODTER;
    TEdit_Codigo_Search_VEK* edCODTER;
    TLabel* lbCODMV;
    TEdit_Codigo_Padrao* edCODMV;
    TLabel* lbREFTERC;
    TEdit_Competencia_VEK* edREFTERC;
    TLabel* lbREFTERCFIM;
    TEdit_Competencia_VEK* edREFTERCFIM;
    TGroupBox* gbResponsavel;
    TLabel* lbMatrizFilial;
    TGroupBox* gbServicos;
    TLabel* lbBASEINSSNTER;
    TEdit_Numerico_Padrao_VEK* edBASEINSSNTER;
    TLabel* lbVALORINSSNTER;
    TEdit_Numerico_Padrao_VEK* edVALORINSSNTER;
    TLabel* lbBASEIRRFNTER;
    TEdit_Numerico_Padrao_VEK* edBASEIRRFNTER;
    TLabel* lbVALORIRRFNTER;
    TEdit_Numerico_Padrao_VEK* edVALORIRRFNTER;
    TFieldsContainerFolha* fcMultVincTerc;

    TTerc_MVincMGR* Entradas() const { return entradas_; }
    // "Matriz/filial" when the payer's CNPJ has the company's root: it only informs.
    void VerificaMatrizFilial();

protected:
    void FormCreate() override;
    void FormShow() override;

    const char* DialogoVinculo() const override { return kDialogoVinculo; }
    void AdicionaGerenciador(TListaObj& lista) override;
    std::optional<int> Ocorrencia() override;
    const char* MsgOcorrencia() const override { return kMsgOcorrencia; }
    TWinControl* ValidaCategoria() override;
    Currency GetBaseTeto(int empresa, int competencia) override;
    // Asked every time: the contributor's CPF may be organised meanwhile.
    bool ConsultaMVAut() override;
    void AplicaNulosProprios() override;
    void CNPJAlterado() override { VerificaMatrizFilial(); }
    void AoIniciar() override;
    void AoCarregar() override;
    void AposGravar() override;

private:
    void edCODTERExit(TObject* sender);

    TTerc_MVincMGR* entradas_ = nullptr;
    TTerc_MVincMGR* auxiliar_ = nullptr;
};

}  // namespace pm
