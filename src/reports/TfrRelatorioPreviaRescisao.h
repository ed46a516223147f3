#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbRows.h"
#include "platform/screens/paycontrols/TfrRelatorio_Colaborador_Padrao_Folha_Filtro.h"

namespace pm {

namespace report {
class ReportDataset;
}
class TCalculoGPS;
class Transaction;
class TCalculoSimplesDomesticaVEK;
class TCheckBox;
class TEdit_Date_Padrao_VEK;
class TInconsistencias_VEK;
class TRelEspelhoResumoFolhaMgr;

// The report kind codes of the mirror family (the kinds' combos hand them to the data builder).
enum TTipoComboCalc {
    ccTodos = 0, ccFolhaNormal = 1, ccFerias = 2, ccAd13Salario = 3, cc13Salario = 4, ccComp13Salario = 5, ccAdSalario = 6,
    ccFolhaComplementar = 7, ccPLR = 8, ccRescisao = 9, ccSituacao = 10, ccFeriasProvisao = 11, cc13Provisao = 12,
    ccProvisoes13Ferias = 13, ccRescisaoComplementar = 14, ccFolhaIntermitente = 15, ccFolhaIntermitenteComplementar = 16,
    ccFolhaComplementarAgrupada = 17, ccCompetenciaeSocial = 18
};
// The kind's own name ("ccFolhaNormal"), the item under which the report portal files a run.
std::string_view NomeTipoComboCalc(int tipo);
enum TTipoComboOrdenacao { coCodigo = 0, coAlfabetica = 1, coData = 2, coCPF = 3, coPIS = 4 };

// "Espelho e resumo da prévia de rescisão": the mirror (a block per employee with his verbas and
// net pay) and the summary (the verbas' totals per company, service taker and cost centre, the
// general totals, the month's GPS and simple domestic guide) of the termination previews of a
// competence, every page marked "PRÉVIA". It is the root of the mirror family: the payroll mirror
// of every kind derives it and changes titles, periods and filters through its virtual steps.
class TfrRelatorioPreviaRescisao : public TfrRelatorio_Colaborador_Padrao_Folha_Filtro {
public:
    explicit TfrRelatorioPreviaRescisao(TComponent* owner);
    ~TfrRelatorioPreviaRescisao() override;

    TLabel* lbEmissao;
    TComboBox* cbEmissao;
    TLabel* lbReferencia;
    TEdit_Date_Padrao_VEK* edREFFN;
    TGroupBox* gbOpcoesImpressao;
    TCheckBox* ckResumoDetalhado;
    TCheckBox* ckTotalGeral;
    TCheckBox* ckAliquotaEfetiva;
    TSpeedButton* InfINSS;
    TInconsistencias_VEK* Inconsistencias;

    // Handlers, in the order a person meets them.
    virtual void edCODCOLCONEnter(TObject* sender);
    virtual void cbEmissaoChange(TObject* sender);
    virtual void ckResumoDetalhadoClick(TObject* sender);
    void InfINSSClick(TObject* sender);
    void spPreviaImpressaoClick(TObject* sender) override;

    // The script functions of the templates, by upper-cased name; none for a name not registered.
    std::optional<DbValue> UserFunction(std::string_view nome, const std::vector<DbValue>& parametros);
    std::string getTituloRelatorio() const override { return fRetornaTituloRelatorio(); }

    // The virtual steps through which the family's screens change the run.
    virtual bool fEmitidoTotaisEmpresa() const { return false; }
    virtual void CalcularRateio() {}
    virtual TEdit_Date_Padrao_VEK* getEditCompenteciaUtilizado() const { return edREFFN; }
    virtual std::string fRetornaTituloRelatorio() const;
    virtual int fRetornaEmissao() const;
    // The contributors of the run (none: no such filter).
    virtual TSelecaoCodigos getStrAutonomos() const { return {}; }
    virtual int getTipoCalculo() const { return ccFolhaNormal; }
    virtual TDateTime_VEK getDataPagamentoAdiantamento() const;
    virtual bool GetIsPrevia() const { return true; }
    // 1 employees only, 0 employees and contributors, 2 contributors only.
    virtual int getTipoCol() const { return 1; }
    virtual int getRefFolha() const;
    virtual int getRefFolhaFim() const { return 0; }
    virtual std::string getDadosADC(int empresa, int colaborador, int referenciaFolhaNormal, const std::string& pagamento,
                                    int contrato);
    virtual int getRefPagamento() const;
    virtual int RetornaTipoFolha() const { return 0; }
    virtual void AntesExecutarGPS(TCalculoGPS& calculo);
    virtual void AntesExecutarSNDom(TCalculoSimplesDomesticaVEK& calculo);
    virtual TSelecaoCodigos GetCodigoCTA() const { return {}; }
    virtual void AtribuiOutrasInformacoes(TRelEspelhoResumoFolhaMgr&) {}
    virtual bool ValidaDataFGTSDigitalNaComplementar(int, int) { return false; }
    // The competence (YYYYMM) of the company's FGTS Digital start, 0 when none; read once per company.
    virtual int GetDataFGTSDigital(int empresa);
    virtual int GetRefFN() const { return 0; }
    virtual int GetRefPag() const { return 0; }
    virtual std::string GetDadosCad(int empresa, int referencia, int referenciaPagamento, const std::string& cpf,
                                    const std::string& pis);
    void LimpaDataSets();
    int GetReferenciaReoneracao() const { return 202501; }

    // How each dataset hangs under the main one: its index and the master's fields, T standing for
    // the service taker and C for the cost centre of the emission.
    struct TRelacao {
        std::string dataset;  // as the builder and the templates name it
        std::string indice;
        std::string mestre;   // the main dataset's fields; empty: not linked
    };
    static std::vector<TRelacao> Relacoes(int tipoCalculo, int emissao, bool contabil);
    static std::string IndiceDados(int tipoCalculo, int ordem, int emissao);
    // The builder's datasets offered to the report, related to the main one ("Dados"), which it answers.
    using TDatasets = std::vector<std::unique_ptr<report::ReportDataset>>;
    static report::ReportDataset& LigaDatasets(TRelEspelhoResumoFolhaMgr& builder, int tipoCalculo, int ordem,
                                               int emissao, bool contabil, TDatasets& datasets, report::Report& relatorio);

    // The data of the last run, for the checks of the screen's results.
    const TRelEspelhoResumoFolhaMgr& Dados() const { return *FDAORelatorioMgr; }
    // How many times the FGTS Digital start was read from the database.
    int LeiturasFGTSDigital() const { return leiturasFGTSDigital_; }
    // The model chosen: 0 the mirror, 1 the accounting summary.
    virtual int ModeloRelatorio() const { return 0; }
    virtual int TipoOrdem() const;

protected:
    void MontaRelatorio(report::Report& relatorio) override;
    // Whether the run may go on before anything is read; the family adds its own checks.
    virtual bool PodeExecutar();
    // The run's fields for the builder.
    virtual void PreencheCampos(TRelEspelhoResumoFolhaMgr& builder);
    // The caption of the progress and of the window.
    virtual std::string NomeTela() const { return "Espelho e resumo da prévia de rescisão"; }
    void AvisoInformacao(const std::string& texto);

    std::unique_ptr<TRelEspelhoResumoFolhaMgr> FDAORelatorioMgr;
    int FRefFGTSDigital = -1;
    TDateTime_VEK FDataFGTSDigital;
    int FCodigoEmpresa = 0;

private:
    bool CarregaDados();
    void GuiasPorTomador(TRelEspelhoResumoFolhaMgr& builder, Transaction& leitura);
    static void MarcaFinsDeGrupo(report::ReportDataset& dados);
    TDatasets datasets_;
    int leiturasFGTSDigital_ = 0;
};

}  // namespace pm
