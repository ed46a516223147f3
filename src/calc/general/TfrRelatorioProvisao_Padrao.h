#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/report/ReportDataset.h"
#include "platform/screens/paycontrols/TfrRelatorio_Colaborador_Padrao_Folha_Filtro.h"

namespace pm {

class DbContext;
class TCheckBox;
class TComboBox;
class TComboReportSelect_VEK;
class TEdit_Competencia_VEK;
class TProvisaoMGR;
class TSpeedButton;
struct TDescritorExportacaoProvisao;

// A column of the printed accrual: its field, its title and width (mm).
struct TColunaRelatorioProvisao {
    const char* coluna = "";
    const char* titulo = "";
    double largura = 20;
};

// The accounting summary of one accrual kind: which line kinds post and with which sign, the
// suffix of their formulas and the measures with their formulas.
struct TResumoContabilProvisao {
    std::map<int, int> sinais;
    std::map<int, const char*> sufixos;
    std::vector<std::pair<const char*, const char*>> medidas;  // formula, column
};

// One accrual report (the 13th salary or the vacation) as data: the two screens differ only by it.
struct TDescritorRelatorioProvisao {
    const char* classe = "";
    const char* unidade = "";
    const char* caption = "";
    const char* titulo = "";          // followed by the competence
    const char* nomePdf = "";         // "Provisao13"
    const char* nomeExportacao = "";  // "_PROVISAO13SALARIO"
    const char* categoria = "";       // of the report functions
    const char* modelo = "";
    const char* modeloTexto = "";
    const char* modeloExportacao = "";
    const char* modeloExportacaoTexto = "";
    const char* apuracao = "";        // the accrual run
    const char* dicaApuracao = "";
    const char* notaVerdeAmarelo = "";  // after "Empresa: ... - name"
    const char* notaIntermitente = "";
    bool naoBaixarAdiantamento = false;  // has "Não baixar adiantamento de 13º"
    bool janeiroSemSaldo = false;        // January brings no balance forward
    int linhaSaldo = 0;
    const char* colunaCompetencia = "";
    const char* colunaLinha = "";
    const char* colunaPeriodo = nullptr;  // printed before the line kind (vacation: acquisition start)
    std::string (*descricaoLinha)(int) = nullptr;
    std::unique_ptr<TProvisaoMGR> (*manager)(DbContext&, TComponent*) = nullptr;
    const TDescritorExportacaoProvisao& (*exportacao)() = nullptr;
    TResumoContabilProvisao resumo;
    std::vector<TColunaRelatorioProvisao> colunas;
    // The export records' order: by name, and by code.
    const char* ordemNome = "";
    const char* ordemCodigo = "";
    // The export's value rows: their order, and their link to the record.
    const char* ordemLinhasExportacao = "";
    const char* ligacaoLinhasExportacao = "";
};

// The report of the stored accruals of a competence: per employee his rows by line kind, with the
// balance brought forward, the company totals by line kind and, when asked, the accounting summary
// (debits and credits per account of the company's chart). The export model turns each employee's
// accrual into one wide record of numbered columns for the spreadsheet exports.
class TfrRelatorioProvisao_Padrao : public TfrRelatorio_Colaborador_Padrao_Folha_Filtro {
public:
    static constexpr const char* kSemDados = "Não há dados a serem impressos!";
    static constexpr const char* kCompetenciaInvalida = "Informe uma competência válida.";

    TfrRelatorioProvisao_Padrao(TComponent* owner, const TDescritorRelatorioProvisao& descritor);
    ~TfrRelatorioProvisao_Padrao() override;

    TLabel* lbCompetencia;
    TEdit_Competencia_VEK* edCompetencia;
    TLabel* lbTipoImpressao;
    TComboBox* cbTipoImpressao;
    TLabel* lbModelo;
    TComboReportSelect_VEK* cbModelo;
    TCheckBox* ckApenasTotais;
    TCheckBox* ckImprimirResumoContabil;
    TCheckBox* ckDesconsiderarPagamentoAd13;  // the 13th report only
    TSpeedButton* spApuracao;

    void SetListaObj(const TListaObj& lista) override;
    std::string getTituloRelatorio() const override;
    std::string GetNomeArquivoPDF() const override;
    void spPreviaImpressaoClick(TObject* sender) override;
    void cbModeloChange(TObject* sender);
    // The text a model shows in cbModelo.
    std::string cbModeloMostraDado(const std::string& modelo) const;
    void spApuracaoClick(TObject* sender);
    void spConfigPadraoRelClick(TObject* sender) override;
    void mmSalvarConfigClick(TObject* sender) override;
    void edCODEMPExit(TObject* sender) override;
    bool ModeloExportacao() const { return FModeloExportacao; }
    void setButtonsState();
    void SetStateButton(bool habilitado) override;
    // A key pressed on the screen gives back the buttons a print took.
    void FormKeyDown(uint16_t& key, TShiftState shift) override;

    // The report functions: GetNomeCentroTomador, GetImprimirCabecalhoTomador, GetSaldoProvisao,
    // GetDescricaoLinha; nothing for another name.
    std::optional<DbValue> UserFunctionRelMedias(std::string_view nome, const std::vector<DbValue>& args);

    // What the last run handed the template (for the checks of the screen's users).
    const report::ReportDataset& Selecao() const { return dsProvisao_; }
    const report::ReportDataset& ResumoContabil() const { return FCdsResumoContabil; }
    const report::ReportDataset& LinhasContabeis() const { return FCdsLinhasContab; }
    const report::ReportDataset& DadosExportacao() const { return FCdsDados; }
    const report::ReportDataset& LinhasExportacao() const { return FCdsLinhasExp; }
    const report::ReportDataset& TotaisExportacao() const { return FCdsLinhasExpTot; }
    const report::ReportDataset& TitulosExportacao() const { return FCdsTitulosExp; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void MontaRelatorio(report::Report& relatorio) override;

private:
    void CarregaResumoContabil(int competencia);
    // the balances of the run's selection, read at the template's first GetSaldoProvisao
    void CarregaSaldos();
    // the export model's records from the accrual rows the print selected
    void CarregaExportacao(const DbRows& selecao);
    void NotasCategorias(const std::vector<int64_t>& empresas, const std::vector<int64_t>& colaboradores, int competencia);
    bool NotasTaxas(const std::vector<int64_t>& empresas, int competencia);
    void CarregaTotais();
    void MontaImpressao(report::Report& relatorio);
    void MontaExportacao(report::Report& relatorio);
    DbValue SaldoProvisao(int empresa, int colaborador, const std::string& campo);
    std::string NomeCentroTomador() const;

    const TDescritorRelatorioProvisao& descritor_;
    bool FModeloExportacao = false;
    bool FConfigPadraoMarcada = false;
    std::set<std::string> FListaCamposSaldo;
    std::unique_ptr<TProvisaoMGR> FDAOProv, FDAOSaldo, FDAOSaldoInicial;
    // the balances by company and employee: the rows of the month before, and the opening ones
    std::map<std::pair<int, int>, std::vector<DbRow>> saldos_, saldosIniciais_;
    DbRows colunasSaldo_, colunasSaldoInicial_;
    bool saldosLidos_ = false;
    std::vector<int64_t> empresasSaldo_, colaboradoresSaldo_;
    int competencia_ = 0;
    report::ReportDataset dsEmpresas_{"Empresas"};
    report::ReportDataset dsProvisao_{"Provisao"};
    report::ReportDataset dsTotais_{"TotaisProvisao"};
    report::ReportDataset FCdsResumoContabil{"ResumoContabil"};
    report::ReportDataset FCdsLinhasContab{"LinhasContabeis"};
    report::ReportDataset FCdsDados{"Dados"};
    report::ReportDataset FCdsTitulosExp{"Titulos"};
    report::ReportDataset FCdsLinhasExp{"LinhasContabeis"};
    report::ReportDataset FCdsLinhasExpTot{"LinhasTot"};
    // the export's values pivoted: per record (and per company total) its columns C001 ...
    report::ReportDataset dsExportacao_{"Exportacao"};
    std::map<std::pair<int64_t, int>, Currency> totaisExportacao_;
};

}  // namespace pm
