#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/paycontrols/autonomo/TCalculoAutonomo.h"
#include "platform/paycontrols/autonomo/TLancamentoServico.h"
#include "platform/paycontrols/autonomo/TTercMGR.h"
#include "platform/paycontrols/model/TInconsistenciasCalc.h"
#include "platform/screens/paycontrols/TfrPadraoCalc_Individual.h"

namespace pm {

class TCalculo_Autonomo;
struct TResultadoAutonomo;
class TEdit_Competencia_VEK;
class TPanel;
class TStringGrid;

// The bases of the service shown, as its panels and its bases consult read them.
struct TBasesAutonomos {
    Currency baseInss;          // of the month, with what the other links, contracts and services based
    Currency valorInss;
    Currency baseInssAnterior;  // the contributor's earlier services of the month
    Currency valorInssAnterior;
    Currency baseIr;            // of the IR month at the company, as shown
    Currency valorIr;
    Currency baseIrAnterior;
    Currency valorIrAnterior;
    Currency deducoes;
    Currency sestSenat;
    Currency percTranspInss;
    Currency percTranspIr;
    int dependentesIr = 0;
};

// "Cálculo de serviços para autônomos individual": the payment of one service of a self-employed
// contributor (RPA), keyed by company, contributor and service; the service's own dates drive
// the calculation, there is no competence to type.
class TfrCalculoIndividualAutonomo : public TfrPadraoCalc_Individual {
public:
    explicit TfrCalculoIndividualAutonomo(TComponent* owner);
    ~TfrCalculoIndividualAutonomo() override;

    void SetListaObj(const TListaObj& lista) override;

    TLabel* lbServico;
    TEdit_Codigo_Search_VEK* edCodServ;
    TSpeedButton* spConsServ;
    TPanel* pnServicoTerc;
    TPanel* pnDataServ;
    TLabel* lbPercISS;
    TPanel* pnPercISS;
    TEdit_Competencia_VEK* edRef;
    TTabSheet* tsBases;
    TPanel* pnBaseINSSN;
    TPanel* pnValorINSSN;
    TPanel* pnSestSenat;
    TPanel* pnBaseIRN;
    TPanel* pnDeducoesIR;
    TPanel* pnValorIRN;
    TPanel* pnTotalProventos;
    TPanel* pnTotalDescontos;
    TPanel* pnLiquido;
    TPanel* pnDescContab;
    TTabSheet* tsAdmissionais;
    TPanel* pnDataServico;
    TPanel* pnDataPagamento;
    TPanel* pnHora;
    TPanel* pnTipoServico;
    TPanel* pnValor;
    TPanel* pnCentroCusto;
    TPanel* pnDepIR;
    TTabSheet* tsCadastro;
    TPanel* pnClasse;
    TPanel* pnSexo;
    TPanel* pnEmail;
    TPanel* pnDataNasc;
    TPanel* pnIdade;
    TTabSheet* tsMV;
    TStringGrid* sgMV;

    // Record navigation over the contributors with services of the company in the working month.
    void PrimeiroRegistro();
    void RegistroAnterior();
    void ProximoRegistro();
    void UltimoRegistro();

    const TBasesAutonomos& GetBasesAutonomo() const { return FBasesAutonomo; }

protected:
    void FormCreate() override;
    void FormKeyDown(uint16_t& key, TShiftState shift) override;

    void pInicioContabilizacao() override;
    void pFimContabilizacao() override;
    std::string GetConsultaBasesFormName() override { return "TfrConsultaBasesAut"; }
    void SetListaObjBases(TListaObj& lista) override;
    std::string GetFormPlanilha() const override { return "TfrLancamentoVerbasServ"; }
    std::string GetConsultaCalculosFormName() const override { return "TfrConsultaCalculosAutonomos"; }
    void ClickConsulta() override;
    bool AbreCalculoGeral(TComponent* owner) override;
    void CarregaBases() override;
    void ZeraBases() override;
    void LimpaOutrasInformacoes() override;
    void BeforeGridVerbasEnter(bool& pode) override;
    void SaiDoCalculo() override;
    bool ExisteFolha() override;
    void CalculaFolha(TListaVerbasGrid& lista) override;
    void RecalculaFolha(TListaVerbasGrid& lista) override;
    void GravaFolha(const TListaVerbasGrid& lista) override;
    void RollbackCalculo() override;
    void ExcluiFolha() override;
    bool PodeEntrarGrid() override;
    int GetTipoCalculo() const override { return 1; }
    void SetDadosLogGrava(std::vector<std::string>& linhas) override;
    void SetDadosLogExclui(std::vector<std::string>& linhas) override;
    TDateTime_VEK GetDataFechamento() const override;
    std::string GetFormularioBloqueio() const override { return "frCalculoIndividualAutonomo"; }
    bool GetVerificaPorReferencia() const override { return false; }
    TDateTime_VEK GetDataBloqueio() const override;
    TVerbasCalc VerbasDoCalculo() override;
    bool TemCalculoPendente() const override;
    std::string ChaveCalculo() const override;
    void AfterOnLoadOrExecuteCalculo() override;

private:
    int Servico() const;
    void Executa(const TListaVerbasGrid* editadas);
    void MontaBasesAutonomos(const TResultadoAutonomo& resultado);
    // The service panels of the header and of the "Serviço" tab, and the contributor's data.
    void CarregaOutrasInformacoes();
    void sgMVMostraDados();
    void LancaServicosPeriodicos();
    void pnDescContabClick();
    // The line of the audit entry: "Serviço: 3 - Documento 1003 10/03/2026".
    std::string LinhaServico() const;
    void CarregaFolhaBotoes(size_t indice);

    std::unique_ptr<TCalculo_Autonomo> FCalculo;
    TInconsistenciasCalc inconsistenciasMotor_;
    std::optional<TLancamentoServico> servico_;
    std::optional<TTerceiroAutonomo> terceiro_;
    std::optional<TCalculoAutonomo> gravado_;
    TVerbasCalc armazenadas_;
    TBasesAutonomos FBasesAutonomo;
    Currency FLiquido;
    std::vector<std::pair<int, std::string>> FDAOAutonomo;  // the contributors navigated
    size_t registro_ = 0;
};

}  // namespace pm
