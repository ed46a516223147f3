#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/screens/paycontrols/TEdit_ColCon.h"
#include "reports/TfrRelatorioPreviaRescisao.h"

namespace pm {

class TAberturaCalculoEspelho;
class TComboReportSelect_VEK;
class TMenuItem;
class TPopupMenu;
class TSelecionaFiliais_VEK;

// "Espelho e resumo da folha": the mirror and summary of the stored payrolls of every kind the
// kind combo offers (normal, vacation, 13th advance, 13th, 13th complement, salary advance,
// complementary, loose, eSocial complementary), for the companies (with their branches), employees
// and filters chosen, as the mirror or as the accounting summary. The module's main conference
// report: the automated payroll tasks drive it to produce the company PDF.
class TfrRelatorioEspelhoResumoFolha : public TfrRelatorioPreviaRescisao {
public:
    explicit TfrRelatorioEspelhoResumoFolha(TComponent* owner);
    ~TfrRelatorioEspelhoResumoFolha() override;

    TLabel* lbTipoFolha;
    TComboBox* cbTipoFolha;
    TLabel* lbRefPagamento;
    TEdit_Date_Padrao_VEK* edRefPagamento;
    TLabel* lbA;
    TEdit_Date_Padrao_VEK* edREFFNFim;
    TLabel* lbCodAut;
    TEdit_ColCon* edCodAut;  // F5 switches the contributors off (or back on)
    TLabel* lbCODTCA;
    TEdit_Codigo_Search_VEK* edCODTCA;
    TLabel* lbModelo;
    TComboReportSelect_VEK* cbModeloResumo;
    TCheckBox* ckPuxaFiliais;
    TSpeedButton* spFiliais;
    TSpeedButton* spExportaPDFCol;
    TPopupMenu* pmExportaPDFCol;
    TMenuItem* mnGerarPdfPorCol;
    TMenuItem* mnConfigurarDirPorCol;
    TSpeedButton* Image_Info_VEK1;
    TCheckBox* ckFucDetalhada;
    TCheckBox* ckColabMaiusc;
    TCheckBox* ckCTPS_CBO;
    TCheckBox* ckRescZerada;
    TCheckBox* ckINSSSefip;
    TCheckBox* ckTercDetalhado;
    TCheckBox* ckCategoriaeSocial;
    TCheckBox* ckDetACPBM;
    TCheckBox* ckDetalharSalarioHoristaEspecial;

    // Handlers, in the order a person meets them.
    void FormShow() override;
    void edCODEMPExit(TObject* sender) override;
    void edCODCOLCONEnter(TObject* sender) override;
    void edCODCOLCONExit(TObject* sender) override;
    void cbTipoFolhaChange(TObject* sender);
    void edREFFNExit(TObject* sender);
    void edRefPagamentoExit(TObject* sender);
    void cbModeloResumoChange(TObject* sender);
    void cbEmissaoChange(TObject* sender) override;
    void ckResumoDetalhadoClick(TObject* sender) override;
    void ckPuxaFiliaisClick(TObject* sender);
    void spFiliaisClick(TObject* sender);
    void mnConfigurarDirPorColClick(TObject* sender);
    void mnGerarPdfPorColClick(TObject* sender);
    void mmSalvarConfigClick(TObject* sender) override;
    void spPreviaImpressaoClick(TObject* sender) override;
    // A click on a printed object of the preview: the screen behind it opens.
    void pOnClickResumo(const std::string& nome, const std::string& tag);
    TAberturaCalculoEspelho& Abertura() { return *abertura_; }

    // The virtual steps of the root, for the kind chosen.
    void CalcularRateio() override;
    std::string fRetornaTituloRelatorio() const override;
    int getTipoCalculo() const override;
    TDateTime_VEK getDataPagamentoAdiantamento() const override;
    bool GetIsPrevia() const override { return false; }
    int getTipoCol() const override;
    int getRefFolha() const override;
    int getRefFolhaFim() const override;
    std::string getDadosADC(int empresa, int colaborador, int referenciaFolhaNormal, const std::string& pagamento,
                            int contrato) override;
    int getRefPagamento() const override;
    int RetornaTipoFolha() const override { return cbTipoFolha->ItemIndex(); }
    TSelecaoCodigos getStrAutonomos() const override;
    TSelecaoCodigos GetCodigoCTA() const override;
    void AtribuiOutrasInformacoes(TRelEspelhoResumoFolhaMgr& builder) override;
    bool ValidaDataFGTSDigitalNaComplementar(int empresa, int colaborador) override;
    int GetRefFN() const override;
    int GetRefPag() const override;
    std::string GetDadosCad(int empresa, int referencia, int referenciaPagamento, const std::string& cpf,
                            const std::string& pis) override;
    virtual void pAtivaEmissao();
    int ModeloRelatorio() const override;
    int TipoOrdem() const override;

    std::string ComplementoTarefa() const { return cbTipoFolha->Text(); }
    std::string ComplementoProtocolo() const { return cbTipoFolha->Text(); }
    // The kind's prefix in the names of the files ("FN" the normal payroll).
    static std::string GetPrefixoRelPDF(int tipoCalculo);
    // The recipients of a file of the split output, by its break value ("1_032026_Padaria").
    std::string GetEmailListaArquivo(const std::string& quebra) const override;
    std::string GetNomeDestinatarioListaArquivo(const std::string& quebra) const override;
    // While a run of one file per person lasts, each company's nickname is read once; off, it is
    // read again every time, so that a change made between runs shows.
    void LembraApelidos(bool lembra);

protected:
    bool PodeExecutar() override;
    std::string GetNomeArquivoPDF() const override;
    std::string ModeloDoArquivo() const override;
    std::string GetQuebraFormula() const override;
    void BeforeExportarSequencia(const TDateTime_VEK& primeira, const TDateTime_VEK& segunda) override;
    std::string NomeTela() const override { return "Espelho e resumo da folha"; }
    void MontaRelatorio(report::Report& relatorio) override;

private:
    // The whole mirror's file when it runs unattended, after the rule of the files per person: the
    // model, the company, the competence YYYYMM and the kind's suffix, "EspelhoResumo_1_Padaria_202603_Nor".
    std::string NomeArquivoEspelho() const;
    void pAtivaAdiantamento();
    void pAtivaRefPag();
    void pAtivaTotalGeral();
    void VerificaFaseamento();
    void AtualizaOrdens();
    // The company of a break value: its leading digits before the first "_"; 0 when there are none.
    int EmpresaDaQuebra(const std::string& quebra) const;
    std::pair<std::string, std::string> DestinatarioEmpresa(const std::string& quebra) const;
    std::string Apelido(int empresa) const;

    std::unique_ptr<TSelecionaFiliais_VEK> filiais_;
    std::unique_ptr<TAberturaCalculoEspelho> abertura_;
    std::vector<int> ordens_;  // the order kind of each item of the order combo
    TDatasets semDados_;       // names the templates may address, with no rows from this screen
    bool lembraApelidos_ = false;
    mutable std::map<int, std::string> apelidos_;
    // The export name this screen gave its whole file last: a name another run gave stays.
    std::string nomeProprio_;
};

}  // namespace pm
