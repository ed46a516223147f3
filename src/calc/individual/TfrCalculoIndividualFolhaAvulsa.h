#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/paycontrols/model/TInconsistenciasCalc.h"
#include "platform/screens/paycontrols/TfrPadraoCalculo_Individual.h"

namespace pm {

class TCalculo_FolhaAvulsa;
class TEdit_Codigo_Search_VEK;
class TFichaIRRFMGR;
class TKPXF_EMP_TFOLHAAVULSAMGR;
class TKPXF_EMP_TVERBAFAMGR;
class TLabel;
class TPanel;
class TSpeedButton;

// "Cálculo de folha avulsa": one employee's loose payroll of one type on one date (the calculation,
// payment and lock date) on the loose-payroll engine, computed over the period from the 1st of the
// date's month to the date. Entering the grid loads the stored loose payroll of company, employee,
// type and date or calculates it; saving writes the engine's calculation, the termination events of
// an employee terminated in the month and the audit entry in one transaction; deleting removes the
// rows and asks the exclusion of the remuneration statement they declared in one transaction.
class TfrCalculoIndividualFolhaAvulsa : public TfrPadraoCalculo_Individual {
public:
    explicit TfrCalculoIndividualFolhaAvulsa(TComponent* owner);
    ~TfrCalculoIndividualFolhaAvulsa() override;

    TLabel* lbReferencia;
    TLabel* lbCODTCA;
    TEdit_Codigo_Search_VEK* edCODTCA;
    TPanel* pnCODTCA;
    TSpeedButton* sbCODTCA;
    TPanel* pnDescContab;

    void SetListaObj(const TListaObj& lista) override;
    // The payment date of the calculation: the loose payroll's date.
    void GetDataDePagamento(TDateTime_VEK& data) override;
    // Click on the accounting panel: the entries of the stored loose payroll or of the one calculated.
    void pnDescContabClick(TObject* sender);

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;

    void pInicioContabilizacao() override;
    void pFimContabilizacao() override;
    std::string GetConsultaBasesFormName() override { return "TfrConsultaBasesFolha"; }
    std::string GetConsultaCalculosFormName() const override { return "TfrConsultaFolhaAvulsa_Treeview"; }
    void SetListaObjBases(TListaObj& lista) override;
    std::string GetFormPlanilha() const override { return "TfrProcessoPlanilhaLancamentosFA"; }
    void CarregaPlanilhaLancamentos() override;
    void BeforeGridVerbasEnter(bool& pode) override;
    void SaiDoCalculo() override;
    void MontaInterfaceCalculo() override;
    bool ExisteFolha() override;
    void CarregaFolha() override;
    void CalculaFolha(TListaVerbasGrid& lista) override;
    void RecalculaFolha(TListaVerbasGrid& lista) override;
    void GravaFolha(const TListaVerbasGrid& lista) override;
    void RollbackCalculo() override;
    void ExcluiFolha() override;
    // The manager of the stored verbas the loading reads.
    TKPXF_EMP_TVERBAFAMGR* GetDAOVerbas();
    int GetTipoCalculo() const override;
    void SetDadosLogGrava(std::vector<std::string>& linhas) override;
    void SetDadosLogExclui(std::vector<std::string>& linhas) override;
    bool ExisteFolhaAutomatica() override { return false; }
    bool GetVerificaPorReferencia() const override { return false; }
    std::string GetFormularioBloqueio() const override { return "frCalculoIndividualFolhaAvulsa"; }
    TDateTime_VEK GetDataBloqueio() const override { return Data(); }
    std::string GetDescricaoTipoFolha() const override { return "Folha avulsa"; }
    // The history of the date's competence, the date a bound value.
    SqlCommand GetSqlHistorico() override;
    std::string ChaveCalculo() const override;
    TVerbasCalc VerbasDoCalculo() override;
    bool TemCalculoPendente() const override;
    void AposGravar() override;
    void AposExcluir() override;

    std::unique_ptr<TCalculo_FolhaAvulsa> FCalculo;
    TKPXF_EMP_TFOLHAAVULSAMGR* FDAOFolhaAvulsa = nullptr;
    TKPXF_EMP_TFOLHAAVULSAMGR* FConsContabilizacaoMGR = nullptr;
    TKPXF_EMP_TVERBAFAMGR* FDAOVerbaFA = nullptr;
    TFichaIRRFMGR* FDAOFichaIR = nullptr;
    Currency FLiquido;

private:
    TDateTime_VEK Data() const;
    int TipoFolha() const;
    // Runs the engine on the typed keys: `editadas` null calculates from the data.
    void Executa(TListaVerbasGrid* editadas);
    // The termination events of the employee terminated in the month, in the save's transaction.
    void EventosRescisao();
    // Refuses an empty, zero, unregistered or inactive type; true when it may be used.
    bool TipoValido(bool avisa);

    TInconsistenciasCalc inconsistenciasMotor_;
    TVerbasCalc armazenadas_;
    bool perguntaExportacao_ = false;
};

}  // namespace pm
