#pragma once
#include <memory>
#include <string>
#include <vector>

#include "calc/individual/IDadosFolhaComplementar.h"
#include "platform/core/Currency.h"
#include "platform/paycontrols/calculo/TBasesResc.h"
#include "platform/paycontrols/calculo/TInconsistenciasCalc.h"
#include "platform/paycontrols/forms/TfrPadraoCalculo_Individual.h"

namespace pm {

class TCalculo_FolhaComplementarIntermitente;
class TEdit_Codigo_Search_VEK;
class TEdit_Date_Padrao_VEK;
class TKPXF_EMP_TFOLHACOMPINTMGR;
class TKPXF_EMP_TFOLHAINTMGR;
class TKPXF_EMP_TVERBAFCINTMGR;
class TKPX_EMP_TINTERMITENTEMGR;
class TLabel;
class TPanel;
class TRH_EMP_TFOLHACOMPMGR;
class TRescisaoMGR;
class TSpeedButton;
class TString_Padrao_VEK;

// "Cálculo de folha intermitente complementar individual": the complementary payroll of one call
// (contract) of an intermittent worker over a stored competence of its intermittent payroll, paid
// on a date of its own. Entering the grid checks the competence, the payment date, the call's
// payroll and the other complements of the competence, asks a new complement's additional data
// first (a modal step), then loads the stored one or calculates. A competence that has other
// complements is shown read-only. Saving writes the complement and, for a worker terminated in
// the competence, his termination events, in one transaction; deleting removes the rows and asks
// the exclusion of the statement they declared, in one transaction.
class TfrCalculoIndFolhaCompInterm : public TfrPadraoCalculo_Individual, public IDadosFolhaComplementar {
public:
    explicit TfrCalculoIndFolhaCompInterm(TComponent* owner);
    ~TfrCalculoIndFolhaCompInterm() override;

    TLabel* lbReferencia;
    TLabel* lbDataPagamento;
    TEdit_Date_Padrao_VEK* edDataPagFolhaComp;
    TLabel* lbDiaSemana;
    TLabel* lbCODCONTTI;
    TEdit_Codigo_Search_VEK* edCODCONTTI;
    TPanel* pnCODCONTTI_DESC;
    TSpeedButton* spCODCONTTI;
    TSpeedButton* spImpressora;
    TSpeedButton* spOutDados;
    TPanel* pnBaseGRRF;
    TPanel* pnValorGRRF;
    TPanel* pnDescGRRF;

    void SetListaObj(const TListaObj& lista) override;
    void GetDataDePagamento(TDateTime_VEK& data) override;
    void spImpressoraClick(TObject* sender);
    void spOutDadosClick(TObject* sender);
    void edCODCOLExit(TObject* sender);
    void edREFFNExit(TObject* sender);

    // The additional-data dialog's view of the complement.
    int CodEmpFC() const override { return Empresa(); }
    int CodColFC() const override { return Colaborador(); }
    int CompetenciaFC() const override { return Referencia(); }
    TDateTime_VEK PagamentoFC() const override { return Pagamento(); }
    int TipoFolhaComplementar() const override { return FTipoFolhaComplementar; }
    int CodigoAcConv() const override { return FCodigoAcConv; }
    int RefVincFN() const override { return 0; }
    TDateTime_VEK DataGRRF() const override { return FDataGRRF; }
    bool Carrego() const override { return FCarregou; }
    bool EhRRA() const override { return false; }
    TCalculo_FolhaComplementar& MotorFC() override;
    void SetDeveContinuarFC(bool continua) override { FDeveContinuarFC = continua; }
    bool IntermitenteFC() const override { return true; }
    // A complement of the call in the competence is stored with that payment date (YYYYMMDD).
    bool PossuiCalculo(int codEmp, int codCol, int competencia, int pagamento) override;
    void ConfirmaInfAdicionais(int tipo, int acordo, const TDateTime_VEK& dataGRRF, int refVincFN,
                               const TDateTime_VEK& pagamento) override;

protected:
    void FormCreate() override;
    void FormDestroy() override;

    void pInicioContabilizacao() override;
    void pFimContabilizacao() override;
    std::string GetConsultaBasesFormName() override { return "TfrConsultaBasesFolhaCompInt"; }
    std::string GetConsultaCalculosFormName() const override { return "TfrConsultaFolhaCompInterm_Treeview"; }
    std::string GetFormPlanilha() const override { return "TfrLancamentoVerbasContrato"; }
    void ClickConsulta() override;
    bool AbreCalculoGeral(TComponent* owner) override;
    void CarregaPlanilhaLancamentos() override;
    void CarregaBases() override;
    void ZeraBases() override;
    void BeforeGridVerbasEnter(bool& pode) override;
    bool PodeEntrarGrid() override;
    void SaiDoCalculo() override;
    void MontaInterfaceCalculo() override;
    bool ExisteFolha() override;
    void CarregaFolha() override;
    void CalculaFolha(TListaVerbasGrid& lista) override;
    void RecalculaFolha(TListaVerbasGrid& lista) override;
    void GravaFolha(const TListaVerbasGrid& lista) override;
    void RollbackCalculo() override;
    TDateTime_VEK GetDataFechamento() const override;
    std::string GetDescricaoTipoFolha() const override { return "Folha intermitente complementar"; }
    void ExcluiFolha() override;
    int GetTipoCalculo() const override { return 8; }
    void SetDadosLogGrava(std::vector<std::string>& linhas) override;
    void SetDadosLogExclui(std::vector<std::string>& linhas) override;
    bool ExisteFolhaAutomatica() override { return false; }
    bool GetVerificaPorReferencia() const override { return false; }
    std::string GetFormularioBloqueio() const override { return "frCalculoIndFolhaCompInterm"; }
    TDateTime_VEK GetDataBloqueio() const override { return Pagamento(); }
    void AfterOnLoadOrExecuteCalculo() override;
    std::string ChaveCalculo() const override;
    TVerbasCalc VerbasDoCalculo() override;
    bool TemCalculoPendente() const override;
    void AposGravar() override;
    void AposExcluir() override;

    std::unique_ptr<TCalculo_FolhaComplementarIntermitente> FCalculo;
    TKPXF_EMP_TFOLHACOMPINTMGR* FFolhaCompDAO = nullptr;
    TKPXF_EMP_TFOLHACOMPINTMGR* FConsContabilizacaoMGR = nullptr;
    TKPXF_EMP_TVERBAFCINTMGR* FVerbaFCDAO = nullptr;
    TKPXF_EMP_TVERBAFCINTMGR* FBaseFCAntesDAO = nullptr;
    TKPXF_EMP_TFOLHAINTMGR* FFolhaNormalDAO = nullptr;
    TRH_EMP_TFOLHACOMPMGR* FFolCompFN = nullptr;
    TKPX_EMP_TINTERMITENTEMGR* FDAOContratoIntermitente = nullptr;
    TRescisaoMGR* FDAORescisao = nullptr;
    std::shared_ptr<TString_Padrao_VEK> FCodContTi;
    int FTipoFolhaComplementar = 3;
    int FCodigoAcConv = 0;
    TDateTime_VEK FDataGRRF;
    int FRefApurImpostoADC = 0;
    bool FDeveContinuarFC = false;
    int FJaExecutouExisteFolha = 0;  // 0 not asked yet, 1 stored, 2 not stored
    Currency FLiquido;
    TBasesResc FBasesResc;

private:
    TDateTime_VEK Pagamento() const;
    int Contrato() const;
    bool ValidaPagamento();
    void Executa(TListaVerbasGrid* editadas);
    void CopiaBases();
    std::string TipoFolhaTexto() const;

    TInconsistenciasCalc inconsistenciasMotor_;
    TVerbasCalc armazenadas_;
    bool perguntaExportacao_ = false;
};

}  // namespace pm
