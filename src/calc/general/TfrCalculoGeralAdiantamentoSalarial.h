#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/screens/paycontrols/TfrPadraoCalculo_Geral.h"

namespace pm {

class TCheckBox;
class TComboBox;
class TEdit_Date_Padrao_VEK;
class TEdit_Numerico_Padrao_VEK;

// "Cálculo de adiantamento salarial geral": the salary advance of one date for every employee the
// filters select, by the general base's loop. A value typed applies to everybody; 0,00 takes each
// employee's own configuration (his fixed or entered amount as a value, else his registered
// percentage). The company checks go by the advance date (the contributors' own); another advance
// of the month is asked about; the employees left out are named in audit entries of their own.
// The deletion removes the advances of the date that the filters select.
class TfrCalculoGeralAdiantamentoSalarial : public TfrPadraoCalculo_Geral {
public:
    // How a person answered the question about another advance in the same month.
    enum class TRespostaMesmoMes { Continuar, ContinuarTodos, Ignorar, IgnorarTodos, Cancelar };

    explicit TfrCalculoGeralAdiantamentoSalarial(TComponent* owner);

    TLabel* lbDataAd;
    TEdit_Date_Padrao_VEK* edDataAd;
    TLabel* lbDataAdContr;
    TEdit_Date_Padrao_VEK* edDataAdContr;
    TLabel* lbForma;
    TComboBox* cbForma;
    TLabel* lbValPerAd;
    TEdit_Numerico_Padrao_VEK* edValPerAd;
    TLabel* lbDiasTrab;
    TEdit_Numerico_Padrao_VEK* edDiasTrab;
    TCheckBox* ckRecalculaFolhas;

    // Unattended, nobody answers the question about another advance of the month: the task's
    // parameter does (by default each is calculated, with an occurrence).
    TRespostaMesmoMes FRespostaAutomaticaMesmoMes = TRespostaMesmoMes::Continuar;

    void cbFormaChange(TObject* sender);

    // The competence is the month of the advance date.
    int GetReferenciaBloqueio() const override;

protected:
    bool TemVerbasCongeladas() override;
    TVerbasRecalculadas VerbasRecalculadas() const override;
    bool PodeIniciarProcesso() override;
    void InicioProcesso() override;
    bool fCancelaProcesso() const override;
    TParCalculo Parametros(bool exclusao) const override;
    void PreparaMotor(TCalculo& motor) override;
    bool PulaAntesDasVerificacoes(const TColaboradorDoCalculo& atual) override;
    TPeriodoBloqueio PeriodoBloqueio(const TColaboradorDoCalculo& atual) const override;
    bool PodeCalcular(const TColaboradorDoCalculo& atual) override;
    void Recusado(const TColaboradorDoCalculo& atual) override;
    std::vector<std::string> LinhasParametros(bool fim) const override;
    void LogEmpresaExtras(int empresa, bool fim) override;

    void Processo_Excluir() override;
    std::string BloqueioExclusao(int empresa) override;
    std::vector<std::string> LinhasLogExclusao() const override;

private:
    TDateTime_VEK DataAd() const;
    TDateTime_VEK DataAdContr() const;
    void PropoeDatas();
    // The company's minimum of days worked for an advance at the advance's month (0: none).
    int MinimoDiasEmpresa(int empresa);
    // The run's answer about another advance of the month; false skips the employee.
    bool CalculaMesmoMes(int colaborador, const std::string& nome);
    // Sets the form and value of the employee on the engine; false when he has none (skipped).
    bool DefineValor(const TColaboradorDoCalculo& atual);

    // The dates of the run, as it began.
    TDateTime_VEK dataAd_, dataAdContr_;
    std::map<int, int> minimoDias_;
    // The company whose dates were last proposed (0: none yet).
    int empresaProposta_ = 0;
    TRespostaMesmoMes FStProc = TRespostaMesmoMes::Continuar;
    // Of each company, those left out: with an advance stored at the date, refused postings, no amount.
    struct TNaoCalculados {
        std::vector<int> temCalculo, erroContabil, semPercentual;
    };
    std::map<int, TNaoCalculados> naoCalculados_;
};

}  // namespace pm
