#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/DbRows.h"
#include "platform/report/CompactRows.h"
#include "platform/screens/paycontrols/TfrRelatorio_Colaborador_Padrao_Folha_Filtro.h"
#include "reports/TBancoHorasRecibo.h"
#include "reports/TImagensRecibo.h"
#include "reports/TMensagensRecibo.h"

namespace pm {

namespace report {
class ReportDataset;
}
class TCheckBox;
class TComboBox;
class TComboReportSelect_VEK;
class TCompetenciasAgrupadas;
class TEdit_Date_Padrao_VEK;
class TGroupBox;
class TNumeroVias_Padrao_VEK;
class TUtil_SenhaArquivoPDF;
struct TFiltrosReciboFolha;
struct TModeloReciboFolha;

// "Recibo de salário": the pay slips of a stored payroll of every kind the screen offers, for the
// companies typed (or every company) and the employees typed (or all) that the filters keep, in the
// chosen number of copies, on the chosen model; one PDF per employee (protected by the employee's
// CPF when his company asks for it), the run split into one PDF per company, or the whole run in
// one file.
class TfrRelatorioReciboFolha : public TfrRelatorio_Colaborador_Padrao_Folha_Filtro {
public:
    explicit TfrRelatorioReciboFolha(TComponent* owner);
    ~TfrRelatorioReciboFolha() override;

    TLabel* lbModelo;
    TComboReportSelect_VEK* cbModelo;
    TLabel* lbTipoFolha;
    TComboBox* cbTipoFolha;
    TLabel* lbReferencia;
    TEdit_Date_Padrao_VEK* edREFFN;
    TLabel* lbRefPagamento;
    TEdit_Date_Padrao_VEK* edRefPagamento;
    TLabel* lbCODTCA;
    TEdit_Codigo_Search_VEK* edCODTCA;
    TGroupBox* gbOpcoes;
    TLabel* lbImagem;
    TComboBox* cbImagem;
    TLabel* lbVias;
    TNumeroVias_Padrao_VEK* edVias;
    TLabel* lbDataImpressao;
    TEdit_Date_Padrao_VEK* edDataImpressao;
    TCheckBox* ckDadosBanco;
    TCheckBox* ckImprimirCC;
    TCheckBox* ckVerbasFerias;
    TCheckBox* ckDemProvDesc;
    TCheckBox* ckZebrado;
    TCheckBox* ckAgruparCC;
    TCheckBox* ckImpBancoHoras;
    TCheckBox* ckFucDetalhada;
    TCheckBox* ckAliquotaEfetiva;
    TSpeedButton* InfINSS;

    // Handlers, in the order a person meets them.
    void SetListaObj(const TListaObj& lista) override;
    void edCODEMPExit(TObject* sender) override;
    void FormShow() override;
    void edCODCOLCONEnter(TObject* sender);
    void edCODCOLCONExit(TObject* sender) override;
    void cbModeloChange(TObject* sender);
    void cbModeloExit(TObject* sender);
    void cbTipoFolhaChange(TObject* sender);
    void edREFFNExit(TObject* sender);
    void edRefPagamentoExit(TObject* sender);
    void gbcFiltrosRelatoriosClick(TObject* sender);
    void InfINSSClick(TObject* sender);
    void spConfigPadraoRelClick(TObject* sender) override;
    void mmSalvarConfigClick(TObject* sender) override;
    void spPreviaImpressaoClick(TObject* sender) override;

    // The slip rows of the last run, as the report prints them ("Dados").
    DbRows LinhasRecibo() const;
    // The report kind code of the item chosen in cbTipoFolha.
    int TipoFolha() const;
    // The kinds whose calculations exist, and so their slips.
    static bool TipoDisponivel(int tipoFolha);

    std::string ComplementoTarefa() const;
    std::string ComplementoProtocolo() const;
    // The body of the per-employee e-mail; the base's for the other e-mails.
    std::string getDescricaoExportEmail() const override;
    std::string getDescricaoExportEmail(const std::string& quebra) const override;
    // The recipients of each output file (given its break value): address, name and key.
    std::string GetEmailListaArquivo(const std::string& quebra) const override;
    std::string GetNomeDestinatarioListaArquivo(const std::string& quebra) const override;
    std::string GetEmpresaListaArquivo(const std::string& quebra) const;
    // The report functions of the templates: upper-case name, arguments, result.
    std::optional<DbValue> UserFunction(std::string_view nome, const std::vector<DbValue>& parametros);

protected:
    void MontaRelatorio(report::Report& relatorio) override;
    std::string GetQuebraFormula() const override;
    std::string GetQuebraSufixo() const override;
    std::string GetQuebraDescricao() const override;
    std::string GetNomeArquivoPDF() const override;
    std::string GetRodapePersonalizacao() const override;
    // The slip's models place themselves on the sheet: no margins of the report's.
    bool fDefineMargem() const { return false; }
    std::optional<std::string> SenhaArquivoPDF(const std::string& quebra) const override;
    void BeforeExportarSequencia(const TDateTime_VEK& primeira, const TDateTime_VEK& segunda) override;
    void AfterSaveEmpresasReplicadas(const std::vector<int>& empresas) override;
    void AposConfigPadrao() override;

private:
    const TModeloReciboFolha& Modelo() const;
    // The model's name by the item's identifier, or by the combo's text without one.
    std::string NomeModeloIdentificador() const;
    std::string NomeModeloTexto() const;
    void RegraVerbasFerias();
    // A default holds no employee.
    void ZeraCamposConfiguracaoPadrao();
    void RegraSituacao();
    bool fVerificaReferencia();
    // The run's steps before the data are read; false when the run stops.
    bool PodeExecutar();
    TFiltrosReciboFolha Filtros() const;
    void CarregaDados(const TFiltrosReciboFolha& f);
    // The e-mail file type of the company saved beside its default configuration.
    void GravaTipoArquivoEmail(const std::vector<int>& empresas);
    std::pair<std::string, std::string> Destinatario(const std::string& quebra) const;
    std::string CorpoEmail(bool comSenha) const;
    // The values of the current slip row the model prints beside the datasets' fields.
    std::optional<DbValue> ValorUsuario(std::string_view nome);

    // The slip rows while they are made; the report's dataset takes them over, not to hold them twice.
    report::CompactRows linhas_;
    std::unique_ptr<report::ReportDataset> dados_;
    bool linhasNoRelatorio_ = false;
    TBancoHorasRecibo bancoHoras_;
    TMensagensRecibo mensagens_;
    TImagensRecibo imagens_;
    std::unique_ptr<TUtil_SenhaArquivoPDF> FUtilSenhaPDF;
    std::unique_ptr<TCompetenciasAgrupadas> competenciasAgrupadas_;
    bool FZebrado = true;  // the shading of the next verba line: lines alternate, the first shaded
    int FSitFuncAnt = -1;  // the situation chosen before the grouped payroll forced "Todos"
    bool FConfigPadraoMarcada = false;
    bool protegePdf_ = false;
};

}  // namespace pm
