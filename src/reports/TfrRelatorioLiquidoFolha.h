#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbRows.h"
#include "platform/screens/paycontrols/TfrRelatorio_Colaborador_Padrao_Folha_Filtro.h"

namespace pm {

namespace report {
class ReportDataset;
}
class TCheckBox;
class TComboBox;
class TComboReportSelect_VEK;
class TEdit_Date_Padrao_VEK;
class TKPXF_EmpCalcMGR;
class TRelLiqFolMgr;
class TSelecionaFiliais_VEK;
class TUsuario_ItensTela_ConfigMGR;

// "Relatório líquido da folha": the net pay of a stored payroll of one kind, employee by employee,
// for one company or every company, separated by bank or grouped by cost centre on request, in
// one of the net-payroll models. The payment date follows the company's rule when the competence
// is left; the situation chosen is kept per payroll kind for the user.
class TfrRelatorioLiquidoFolha : public TfrRelatorio_Colaborador_Padrao_Folha_Filtro {
public:
    explicit TfrRelatorioLiquidoFolha(TComponent* owner);
    ~TfrRelatorioLiquidoFolha() override;

    TLabel* lbTipoFolha;
    TComboBox* cbTipoFolha;
    TLabel* lbReferencia;
    TEdit_Date_Padrao_VEK* edREFFN;
    TLabel* lbDataPAg;
    TEdit_Date_Padrao_VEK* dtDataPAg;
    TLabel* lbCODBAN;
    TEdit_Codigo_Search_VEK* edCODBAN;
    TLabel* lbModelo;
    TComboReportSelect_VEK* cbModelo;
    TCheckBox* ckCCBranco;
    TCheckBox* ckQuebraBanco;
    TLabel* lbCODTCA;
    TEdit_Codigo_Search_VEK* edCODTCA;
    TLabel* lbCodAut;
    TEdit_Codigo_Search_VEK* edCodAut;
    TCheckBox* ckQuebraTPCC;
    TCheckBox* ckQuebrarPaginaCC;
    TCheckBox* ckDivideArquivoEmpresa;
    TCheckBox* ckExibeDataPgto;
    TCheckBox* ckAgruparFiliais;
    TCheckBox* ckUnificarFiliais;

    // The payroll kind chosen, by its code (1 normal ... 15 intermittent).
    int TipoFolha() const;
    // The employees switched off with F5 (only the self-employed are then listed).
    bool ColaboradoresDesligados() const { return FNenhumColaboradores; }

    // Handlers, in the order a person meets them.
    void FormShow() override;
    void edCODEMPExit(TObject* sender) override;
    void edCODCOLCONEnter(TObject* sender);
    void cbTipoFolhaChange(TObject* sender);
    void edREFFNExit(TObject* sender);
    void dtDataPAgExit(TObject* sender);
    void cbModeloChange(TObject* sender);
    void ckAgruparFiliaisClick(TObject* sender);
    void ckQuebraTPCCClick(TObject* sender);
    void spConfigPadraoRelClick(TObject* sender) override;
    void spPreviaImpressaoClick(TObject* sender) override;
    void FormClose(TCloseAction& action) override;

    void SetDataPgto();
    bool DataDePagamentoOK();
    void pControlaEditData();
    void pQuebrarPaginaCC();

    std::string getTituloRelatorio() const override;
    std::string getTipoFolhaWeb(int) const;
    std::string ComplementoProtocolo() const;
    // The report's script functions: TipoCalculoQTZ, DataRefFim, TipoFolhaQTZ.
    std::optional<DbValue> UserFunction(std::string_view nome, const std::vector<DbValue>& parametros) const;
    // The rows of the last run, as the report prints them ("Dados").
    const DbRows& Linhas() const;

protected:
    void FormCreate() override;
    void FormKeyDown(uint16_t& key, TShiftState shift) override;
    void MontaRelatorio(report::Report& relatorio) override;
    std::string GetNomeArquivoPDF() const override;
    std::string GetQuebraFormula() const override;
    std::string GetQuebraSufixo() const override;
    std::string GetQuebraDescricao() const override;
    void AposConfigPadrao() override;

private:
    bool PorPeriodo() const;
    bool ModeloContaCorrente() const;
    bool ModeloSemCabecalho() const;
    void RegraFiliais();
    void HabilitaDesabilita_LabelsCorrespondentes();
    void CarregaSituacao();
    void GravaSituacao();
    // The message of a failed check: information, and the focus back unless unattended.
    void Recusa(const std::string& texto, TWinControl* foco);

    std::unique_ptr<TRelLiqFolMgr> FDAORelatorio;
    std::unique_ptr<TUsuario_ItensTela_ConfigMGR> FDAOUConfig;
    std::unique_ptr<TKPXF_EmpCalcMGR> FDAOEmpresaCalc;
    std::unique_ptr<TSelecionaFiliais_VEK> SelecionaFiliais;
    std::unique_ptr<report::ReportDataset> frxDBDados_;
    bool FConfigPadraoMarcada = false;
    bool FNenhumColaboradores = false;
    bool FNenhumAutonomos = false;
    int FTipoSituacaoCarregado = -1;  // the kind (its item) whose situation the combo shows
};

}  // namespace pm
