#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/model/TInfoParcelamentoCalculo.h"
#include "platform/screens/paycontrols/TfrPadraoCalculo_Individual.h"

namespace pm {

class TCalculo_AdiantamentoSalario;
class TFichaIRRFMGR;
class TRHF_COLCON_MVINCMGR;
class TComboBox;
class TEdit_Numerico_Padrao_VEK;

// "Cálculo de adiantamento salarial individual": the salary advance of one employee for one
// advance date. The date (suggested on the company's exit: day 15 or 20 of the working month, by
// the company's payment rule) keys the calculation; the form is a percentage, a value or a
// percentage of the days worked, and a fixed or entered amount of the employee wins over it.
// An advance dated after the employee's termination is shown but neither recalculated nor saved;
// a new one is refused.
class TfrCalculoIndividualAdiantamentoSalarial : public TfrPadraoCalculo_Individual {
public:
    explicit TfrCalculoIndividualAdiantamentoSalarial(TComponent* owner);
    ~TfrCalculoIndividualAdiantamentoSalarial() override;

    void SetListaObj(const TListaObj& lista) override;

    TLabel* lbENDEMP;
    TComboBox* cbForma;
    TLabel* lbValPerAd;
    TEdit_Numerico_Padrao_VEK* edValPerAd;
    TTabSheet* tseConsignado;
    TStringGrid* sgeCT;

    void cbFormaChange(TObject* sender);

protected:
    std::string GetConsultaBasesFormName() override { return "TfrConsultaBasesAdiantamento"; }
    // After the frame's objects, the other links' rows, the IR lines of the advance's month and how
    // the employee is paid.
    void SetListaObjBases(TListaObj& lista) override;
    void FormCreate() override;
    void FormShow() override;

    void pInicioContabilizacao() override;
    void pFimContabilizacao() override;
    std::string GetFormPlanilha() const override { return "TfrProcessoPlanilhaLancamentosAdSal"; }
    void BeforeGridVerbasEnter(bool& pode) override;
    // No stored advance is looked for while the competitors' data is imported.
    bool ExisteFolha() override;
    void AntesDeLerGravado() override;
    // The form and the percentage or value it was calculated with, its net, its statement and the
    // worker's credit installments.
    void AposLerGravado(const TCalculoGravado& gravado) override;
    // The engine is told the date, the form and the value before it selects the employee on the
    // advance's month; a new advance selects no intermittent worker.
    bool ExecutaMotor(TListaVerbasGrid* editadas) override;
    void BasesDoMotor() override;
    void AposCalculo() override;
    // The statement the advance was sent with is excluded before the advance.
    void AntesDeExcluirCalculo() override;
    bool PodeEntrarGrid() override;
    void SetDadosLogGrava(std::vector<std::string>& linhas) override;
    void SetDadosLogExclui(std::vector<std::string>& linhas) override;
    // The lock tests the advance's date.
    bool GetVerificaPorReferencia() const override { return false; }
    TDateTime_VEK GetDataBloqueio() const override { return DataAd(); }
    // The form and the percentage or value the advance is calculated with.
    std::vector<const TControl*> EntradasDoCalculo() const override { return {cbForma, edValPerAd}; }
    void AfterOnLoadOrExecuteCalculo() override;
    void LimpaOutrasInformacoes() override;

private:
    TRHF_COLCON_MVINCMGR* FDAOMultVinc = nullptr;
    TFichaIRRFMGR* FDAOFichaIR = nullptr;
    TDateTime_VEK DataAd() const;
    // The row's engine, of the salary advance.
    TCalculo_AdiantamentoSalario& Calculo() const;
    void SugereData();
    // Proposed when the employee or the form is chosen: his registered percentage, or his fixed
    // amount for "2 - Valor", unless a stored advance of the date already holds one.
    void ValorPadrao();
    void CarregaCreditoTrabalhador();
    // The other advances of the competence, told once the calculation is shown.
    void AvisaOutrosAdiantamentos();
    void AvisaAfastamento();
    // The advance's lines of the audit entry: date, form and percentage or value.
    void LinhasLog(std::vector<std::string>& linhas) const;

    TInfoParcelamentoCalculo FInfoParcelamento;
    Currency FLiquido;
    std::string idDemonstrativo_;
    bool FExibeMsgSitDataAdiantamento = false;
    // A stored advance after the termination: shown only.
    bool somenteConsulta_ = false;
};

}  // namespace pm
