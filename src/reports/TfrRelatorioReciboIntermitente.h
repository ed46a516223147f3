#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/db/DbRows.h"
#include "platform/report/CompactRows.h"
#include "platform/screens/paycontrols/TfrRelatorio_Colaborador_Padrao_Folha_Filtro.h"

namespace pm {

namespace report {
class ReportDataset;
}
class TCheckBox;
class TComboBox;
class TComboBox_TipoCalculos_RH;
class TComboReportSelect_VEK;
class TEdit_Codigo_Search_RH;
class TEdit_Date_Padrao_VEK;
class TKPX_EMP_TPARCELAMENTOS_ITENSMGR;
class TNumeroVias_Padrao_VEK;
class TPanel;
class TRH_COLCONMGR;
class TUtil_SenhaArquivoPDF;
struct TFiltrosReciboIntermitente;

// "Recibo de Intermitente": the pay slips of the calls of intermittent workers stored by the normal
// or by the complementary payroll, one per company, employee, call and competence, in the copies
// asked for, grouped by company, by cost centre or by contracting party; with the INSS rate
// actually paid when asked, and a notice when a consigned-credit instalment could not be deducted
// in full. One PDF per employee (protected as his company asks) or one e-mail per employee.
class TfrRelatorioReciboIntermitente : public TfrRelatorio_Colaborador_Padrao_Folha_Filtro {
public:
    explicit TfrRelatorioReciboIntermitente(TComponent* owner);
    ~TfrRelatorioReciboIntermitente() override;

    TLabel* lbCODCONTTI;
    TEdit_Codigo_Search_RH* edCodContrato;
    TSpeedButton* spConsultaIntermitente;
    TPanel* pnContratoIntermitente;
    TLabel* lbREFFN;
    TEdit_Date_Padrao_VEK* edDATINI;
    TLabel* lbAte;
    TEdit_Date_Padrao_VEK* edDATFIM;
    TLabel* lbNumVias;
    TNumeroVias_Padrao_VEK* edNumVias;
    TLabel* lbTipoCalculo;
    TComboBox_TipoCalculos_RH* cbTipoCalculo;
    TLabel* lbPagto;
    TEdit_Date_Padrao_VEK* edPagto;
    TLabel* lbModelo;
    TComboReportSelect_VEK* cbModelo;
    TLabel* lbEmissao;
    TComboBox* cbEmissao;
    TCheckBox* ckDemProvDesc;
    TCheckBox* ckAliquotaEfetiva;
    TSpeedButton* InfINSS;
    TCheckBox* ckImprimirCC;

    void SetListaObj(const TListaObj& lista) override;
    void FormShow() override;
    void edCODEMPExit(TObject* sender) override;
    void edCODCOLCONExit(TObject* sender) override;
    void edCodContratoExit(TObject* sender);
    void edPeriodoExit(TObject* sender);
    void cbTipoCalculoChange(TObject* sender);
    void cbEmissaoChange(TObject* sender);
    void spPreviaImpressaoClick(TObject* sender) override;

    // The slip rows of the last run ("Dados"), in print order.
    DbRows LinhasRecibo() const;
    bool Complementar() const;

    std::string getDescricaoExportEmail() const override;
    std::string getDescricaoExportEmail(const std::string& quebra) const override;
    std::string GetEmailListaArquivo(const std::string& quebra) const override;
    std::string GetNomeDestinatarioListaArquivo(const std::string& quebra) const override;
    std::string GetEmpresaListaArquivo(const std::string& quebra) const;

protected:
    void FormCreate() override;
    void MontaRelatorio(report::Report& relatorio) override;
    std::string GetNomeArquivoPDF() const override;
    std::string GetQuebraDescricao() const override;
    std::string GetQuebraFormula() const override;
    std::string GetQuebraSufixo() const override;
    std::optional<std::string> SenhaArquivoPDF(const std::string& quebra) const override;

private:
    void HabilitaPeriodo();
    bool Valida();
    TFiltrosReciboIntermitente Filtros() const;
    // The employee of a per-employee break, positioned in the employee manager; false when none.
    bool PosicionaColaborador(const std::string& quebra) const;
    std::string CorpoEmail(bool comSenha) const;
    int ReferenciaInicial() const;

    std::unique_ptr<TRH_COLCONMGR> FColconDAO;
    std::unique_ptr<TKPX_EMP_TPARCELAMENTOS_ITENSMGR> FParcelamentosDAO;
    std::unique_ptr<TUtil_SenhaArquivoPDF> FUtilSenhaPDF;
    report::CompactRows linhas_;
    std::unique_ptr<report::ReportDataset> dados_;
    bool criando_ = true;
    bool protegePdf_ = false;
};

}  // namespace pm
