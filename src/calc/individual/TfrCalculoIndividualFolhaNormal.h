#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/calculo/TBasesResc.h"
#include "platform/paycontrols/calculo/TInconsistenciasCalc.h"
#include "platform/paycontrols/forms/TfrPadraoCalculo_Individual.h"

namespace pm {

class TCalculo_FolhaNormal;
class TFolhaNormalMGR;
class TKPXF_EmpCalcMGR;
class TKPX_EMP_TINTERMITENTEMGR;
class TRH_COLCON_VINCMGR;
class TFeriadosMGR;

// "Cálculo de folha normal individual": the monthly payroll of one employee for one competence on
// the normal-payroll engine. Opening it loads the stored calculation or calculates the month;
// saving writes the engine's calculation with the audit entry in one transaction; deleting removes
// it the same way. A complementary payroll of the month leaves the stored calculation read-only.
class TfrCalculoIndividualFolhaNormal : public TfrPadraoCalculo_Individual {
public:
    explicit TfrCalculoIndividualFolhaNormal(TComponent* owner);
    ~TfrCalculoIndividualFolhaNormal() override;

    void SetListaObj(const TListaObj& lista) override;

    // The calculation's payment date by the company's rule for the employee's class group.
    virtual void GetDataDePagamento(TDateTime_VEK& data);

protected:
    virtual void CreateObjetosTela();
    virtual void DestroyObjetosTela();

    void FormCreate() override;
    void FormDestroy() override;

    void pInicioContabilizacao() override;
    void pFimContabilizacao() override;
    std::string GetConsultaBasesFormName() override { return "TfrConsultaBasesFolha"; }
    bool AbreCalculoGeral(TComponent* owner) override;
    void BeforeGridVerbasEnter(bool& pode) override;
    void SaiDoCalculo() override;
    bool ExisteFolha() override;
    void CarregaFolha() override;
    void CalculaFolha(TListaVerbasGrid& lista) override;
    void RecalculaFolha(TListaVerbasGrid& lista) override;
    void GravaFolha(const TListaVerbasGrid& lista) override;
    void RollbackCalculo() override;
    void ExcluiFolha() override;
    bool PodeEntrarGrid() override;
    int GetTipoCalculo() const override { return 1; }
    void SetDadosLogGrava(std::vector<std::string>& linhas) override;
    void SetDadosLogExclui(std::vector<std::string>& linhas) override;
    std::string GetFormularioBloqueio() const override { return "frCalculoIndividualFolhaNormal"; }
    void AfterOnLoadCalculo() override;
    void AfterOnLoadOrExecuteCalculo() override;
    TVerbasCalc VerbasDoCalculo() override;
    bool TemCalculoPendente() const override;
    void AposGravar() override;

    std::unique_ptr<TCalculo_FolhaNormal> FCalculo;
    TBasesResc FBasesResc;
    Currency FLiquido;
    bool FTemRescisao = false;
    TFolhaNormalMGR* FFolhaNormalDAO = nullptr;
    TKPXF_EmpCalcMGR* FDAOEmp = nullptr;
    TRH_COLCON_VINCMGR* FDAOVincCol = nullptr;
    TKPX_EMP_TINTERMITENTEMGR* FDAOContratoIntermitente = nullptr;
    TFeriadosMGR* FDAOFeriados = nullptr;

private:
    // Runs the engine on the typed employee: `editadas` null calculates the month from its data.
    void Executa(TListaVerbasGrid* editadas);
    // The bases panels from the engine's last run.
    void CopiaBases(bool recalculo);
    void CopiaInconsistencias();
    // The complementary payrolls of the employee's competence, as the lock message lists them.
    std::string FolhasComplementares() const;

    TInconsistenciasCalc inconsistenciasMotor_;
    TVerbasCalc armazenadas_;
    bool demitidoNoMes_ = false;
};

}  // namespace pm
