#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/paycontrols/model/TInconsistenciasCalc.h"
#include "platform/screens/paycontrols/TfrPadraoCalculo_Individual.h"

namespace pm {

class TCalculo_Complemento13Salario;
class T13SalarioMGR;
class TDepPensaoA13MGR;
class TRHF_COLCON_MVINCMGR;
class TVerba13SalMGR;

// "Cálculo de complemento de 13º salário individual": the complement of the 13th salary of one
// employee for one year (every key it hands on is December of the year). It needs the year's 13th;
// a company that pays the complement in the December normal payroll cannot calculate it here, and
// one already paid in the normal payroll is shown read-only. Paid on the last working day of
// December or on the fifth working day of January, by the company's payment rule.
class TfrCalculoIndividualComp13Salario : public TfrPadraoCalculo_Individual {
public:
    explicit TfrCalculoIndividualComp13Salario(TComponent* owner);
    ~TfrCalculoIndividualComp13Salario() override;

    void edCODEMPExit(TObject* sender);
    void edCODCOLExit(TObject* sender);

    // The day the complement of the year is paid by the company's rule.
    TDateTime_VEK GetDataDePagamento();

protected:
    void FormCreate() override;

    std::string GetConsultaBasesFormName() override { return "TfrConsultaBasesComp13"; }
    // After the frame's objects, the other links' 13th-salary rows, the year's 13th salary already
    // paid with its verbas, and the alimony paid on the year's 13th-salary advances.
    void SetListaObjBases(TListaObj& lista) override;
    std::string GetConsultaCalculosFormName() const override { return "TfrConsultaComp13Salario_Treeview"; }
    bool AbreCalculoGeral(TComponent* owner) override;
    void BeforeGridVerbasEnter(bool& pode) override;
    bool PodeEntrarGrid() override;
    void AntesDeLerGravado() override;
    void AposLerGravado(const TCalculoGravado& gravado) override;
    // A company that pays the complement in the December normal payroll calculates none here.
    bool CalculaNaChave() const override { return !folhaDeDezembro_; }
    // The whole December of the year, paid on the company's day.
    TPeriodoCalculo PeriodoDoCalculo() const override;
    void PreparaMotor(bool recalculo) override;
    void AposCalculo() override;
    void AposExcluirCalculo() override;
    void SetDadosLogGrava(std::vector<std::string>& linhas) override;
    void SetDadosLogExclui(std::vector<std::string>& linhas) override;
    void AfterOnLoadOrExecuteCalculo() override;
    void pFimContabilizacao() override;

private:
    TRHF_COLCON_MVINCMGR* FDAOMultVinc = nullptr;
    T13SalarioMGR* FDAO13Sal = nullptr;
    TVerba13SalMGR* FDAOV13Sal = nullptr;
    TDepPensaoA13MGR* FDAODepPensaoA13 = nullptr;
    int Ano() const { return Referencia() / 100; }
    // The row's engine, of the complement of the 13th salary.
    TCalculo_Complemento13Salario& Calculo() const;

    Currency FLiquido;
    bool pagoNaFolha_ = false;        // the stored complement was paid in the normal payroll
    bool folhaDeDezembro_ = false;    // the company pays it in the December normal payroll
    std::string idDemonstrativo_;     // of the stored complement
};

}  // namespace pm
