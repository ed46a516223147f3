#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/model/TBasesResc.h"
#include "platform/paycontrols/model/TInconsistenciasCalc.h"
#include "platform/screens/paycontrols/TfrPadraoCalculo_Individual.h"

namespace pm {

class TCalculo_FolhaNormal_Prev_Resc;

// "Prévia de cálculo de rescisão individual": the normal payroll of one employee's month as it
// would be if he left on the date of his termination preview (KPX_EMP_TRESCISAO_PREVIA), with the
// FGTS the GRRF would deposit. Calculated by the preview engine and stored only in the preview
// tables; the real payroll and termination are never touched. Without a preview termination of
// the competence the termination entry opens and nothing is calculated until it is saved.
class TfrCalculoIndPrevResc : public TfrPadraoCalculo_Individual {
public:
    explicit TfrCalculoIndPrevResc(TComponent* owner);
    ~TfrCalculoIndPrevResc() override;

    TSpeedButton* spRescisaoColaborador;
    TSpeedButton* spImpressora;

    void spRescisaoColaboradorClick(TObject* sender);
    void spImpressoraClick(TObject* sender);

    // Key of the automated preview's row the run belongs to; 0 in interactive use.
    int FChaveProcAutoThread = 0;

protected:
    // The employee's preview termination.
    struct TPreviaRescisao {
        TDateTime_VEK data, pagamento;
        int referencia = 0;
        int grrf = 0;
        Currency percMulta40, percMulta10, saldoFGTS;
        bool fgtsMesAnterior = false;
    };

    virtual void CreateObjetosTela();
    virtual void DestroyObjetosTela();
    void FormCreate() override;
    void FormDestroy() override;

    std::string GetConsultaBasesFormName() override { return "TfrConsultaBasesFolha"; }
    std::string GetConsultaCalculosFormName() const override { return "TfrConsultaFolhaNormalPrevResc_Treeview"; }
    bool AbreCalculoGeral(TComponent* owner) override;
    void BeforeGridVerbasEnter(bool& pode) override;
    bool PodeEntrarGrid() override;
    void SaiDoCalculo() override;
    bool ExisteFolha() override;
    void CarregaFolha() override;
    void CalculaFolha(TListaVerbasGrid& lista) override;
    void RecalculaFolha(TListaVerbasGrid& lista) override;
    void GravaFolha(const TListaVerbasGrid& lista) override;
    void RollbackCalculo() override;
    void ExcluiFolha() override;
    void GetDatasRescisao(TDateTime_VEK& rescisao, TDateTime_VEK& pagamento) override;
    int GetTipoCalculo() const override { return 9; }
    std::string GetFormularioBloqueio() const override { return "frCalculoIndPrevResc"; }
    void SetDadosLogGrava(std::vector<std::string>& linhas) override;
    void SetDadosLogExclui(std::vector<std::string>& linhas) override;
    void AfterOnLoadOrExecuteCalculo() override;
    TVerbasCalc VerbasDoCalculo() override;
    bool TemCalculoPendente() const override;
    void AposGravar() override;
    void CarregaBases() override;
    void ZeraBases() override;

    // The calculation's payment date: the preview termination's, else the company's rule.
    void GetDataDePagamento(TDateTime_VEK& data) override;
    std::optional<TPreviaRescisao> PreviaRescisao() const;

    std::unique_ptr<TCalculo_FolhaNormal_Prev_Resc> FCalculo;
    TBasesResc FBasesResc;
    Currency FLiquido;
    bool FAbriuTelaResc = false;

private:
    // Runs the preview engine on the typed employee: `editadas` null calculates the month from its data.
    void Executa(TListaVerbasGrid* editadas);
    // The termination's FGTS that the GRRF deposits, from the preview termination and the bases shown.
    void pCarregaDadosRescisao();
    void spPlanilhaPreviaClick(TObject* sender);

    TInconsistenciasCalc inconsistenciasMotor_;
    TVerbasCalc armazenadas_;
};

}  // namespace pm
