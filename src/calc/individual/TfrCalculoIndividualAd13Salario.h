#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/paycontrols/model/TInconsistenciasCalc.h"
#include "platform/screens/paycontrols/TfrPadraoCalculo_Individual.h"

namespace pm {

class TCalculo_Ad13Salario;
class TComboBox;
class TEdit_Numerico_Padrao_VEK;

// "Cálculo de adiantamento de 13º salário individual": the advance of the 13th salary of one
// employee for one competence (February to November), by the proportionality and the percentage
// chosen. Several advances a year: entering another month lists them and lets the person replace
// the last one (deleted only when the new one is saved, in its transaction, with its eSocial
// exclusion), recalculate it, or calculate a new one. An advance paid with the vacation is shown
// and changed only by the vacation calculation.
class TfrCalculoIndividualAd13Salario : public TfrPadraoCalculo_Individual {
public:
    explicit TfrCalculoIndividualAd13Salario(TComponent* owner);
    ~TfrCalculoIndividualAd13Salario() override;

    TLabel* lbProporc;
    TComboBox* cbProporc;
    TLabel* lbPerc;
    TEdit_Numerico_Padrao_VEK* edPerc;
    TLabel* lbPagoFerias;
    TSpeedButton* spImpressora;

    void edCODCOLExit(TObject* sender);
    void edREFFNExit(TObject* sender);
    void spImpressoraClick(TObject* sender);

protected:
    void FormCreate() override;

    std::string GetConsultaBasesFormName() override { return "TfrConsultaBasesAd13Salario"; }
    void BeforeGridVerbasEnter(bool& pode) override;
    bool PodeEntrarGrid() override;
    void AntesDeLerGravado() override;
    void AposLerGravado(const TCalculoGravado& gravado) override;
    bool CalculaNaChave() const override;
    void PreparaMotor(bool recalculo) override;
    void AposCalculo() override;
    void AposGravarCalculo() override;
    void AntesDeExcluirCalculo() override;
    void AposExcluirCalculo() override;
    void SetDadosLogGrava(std::vector<std::string>& linhas) override;
    void SetDadosLogExclui(std::vector<std::string>& linhas) override;
    // The proportionality rule and the percentage the advance is calculated with.
    std::vector<const TControl*> EntradasDoCalculo() const override { return {cbProporc, edPerc}; }
    void AfterOnLoadOrExecuteCalculo() override;
    void pFimContabilizacao() override;

private:
    // A stored advance of the year.
    struct TGravado {
        int referencia = 0;
        bool pagoFerias = false;
        std::string idDemonstrativo;
    };
    std::vector<TGravado> AdiantamentosDoAno();
    // The advance of the year paid by a company the employee was transferred from (followed back
    // through the chain of transfers): the origin company and the advance's competence; false when
    // none, or when the chain leads back to a pair already visited (told in `ciclo`).
    bool AdiantamentoNaOrigem(int& empresaOrigem, int& referencia, bool& ciclo);
    bool DecideOutrosAdiantamentos(const std::vector<TGravado>& doAno);
    bool ForaDoPrazo() const;

    // The row's engine, of the advance of the 13th salary.
    TCalculo_Ad13Salario& Calculo() const;

    Currency FLiquido;
    // The statement of the advance being deleted, read before its deletion.
    std::string idDemonstrativoExcluido_;
    bool pagoFerias_ = false;
    // The advance of another month of the year that the one calculated now replaces when saved.
    TGravado substituido_;
};

}  // namespace pm
