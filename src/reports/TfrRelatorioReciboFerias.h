#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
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
class TDatasReciboFerias;
class TEdit_Codigo_Padrao;
class TEdit_Date_Padrao_VEK;
class TFeriasMGR;
class TFuncoes_TFucMGR;
class TGroupBox;
class TNumeroVias_Padrao_VEK;
class TSpeedButton;
struct TFeriasDatas;

// "Recibo de férias": the vacation notice, the vacation receipt and the abono receipt of the stored
// vacations of the companies and employees typed, picked by acquisition period, by enjoyment
// range or as the collective vacation of a day, in the chosen number of copies; each copy carries
// the notice date and the return-to-work date; one PDF or e-mail per employee on request.
class TfrRelatorioReciboFerias : public TfrRelatorio_Colaborador_Padrao_Folha_Filtro {
public:
    static constexpr const char* kModeloDiferenciado = "Aviso recibo e abono diferenciado";

    explicit TfrRelatorioReciboFerias(TComponent* owner);
    ~TfrRelatorioReciboFerias() override;

    TLabel* lbTipoReciboFerias;
    TComboBox* cbTipoReciboFerias;
    TLabel* lbFiltrarper;
    TComboBox* cbFiltrarper;
    TLabel* lbPeriodoAquisitivo;
    TEdit_Date_Padrao_VEK* edPeriodoAquisitivo;
    // The employee's stored vacations to choose one from: it fills the dates (and the code) as the
    // filter reads them.
    TSpeedButton* sbConsFerias;
    TLabel* lbPerFinal;
    TEdit_Date_Padrao_VEK* edPerFinal;
    TLabel* lbCodigoFerias;
    TEdit_Codigo_Padrao* edCodigoFerias;
    TLabel* lbVias;
    TNumeroVias_Padrao_VEK* edVias;
    TLabel* lbModelo;
    TComboReportSelect_VEK* cbModelo;
    TGroupBox* gbOpcoesImpressao;
    TCheckBox* ckImpDataPag;
    TCheckBox* ckImpDataRetorno;
    TCheckBox* ckImpVerbaRed;
    TCheckBox* ckFucDetalhada;
    TCheckBox* ckAliquotaEfetiva;
    TCheckBox* ckImpDadosBan;
    TCheckBox* ckImpDataAviso;
    TCheckBox* ckImpDataAbono;

    void SetListaObj(const TListaObj& lista) override;
    void FormShow() override;
    void edCODEMPExit(TObject* sender) override;
    void edCODCOLCONExit(TObject* sender) override;
    void edCODCOLCONEnter(TObject* sender);
    void cbFiltrarperChange(TObject* sender);
    void cbFiltrarperExit(TObject* sender);
    void edPeriodoAquisitivoExit(TObject* sender);
    void sbConsFeriasClick(TObject* sender);
    void spPreviaImpressaoClick(TObject* sender) override;

    std::string ComplementoTarefa() const;
    std::string ComplementoProtocolo() const;
    std::string getDescricaoExportEmail() const override;
    std::string GetEmailListaArquivo(const std::string& quebra) const override;
    std::string GetNomeDestinatarioListaArquivo(const std::string& quebra) const override;
    std::string GetEmpresaListaArquivo(const std::string& quebra) const;
    // The report functions of the templates, by name in any case; nothing for other names. The
    // two date functions take the vacation of the principal row the report stands on.
    std::optional<DbValue> UserFunction(std::string_view nome, const std::vector<DbValue>& parametros);

    // The rows of the last run: one per vacation and copy, and the verbas of those vacations.
    const DbRows& Dados() const { return dados_; }
    const DbRows& Proventos() const { return proventos_; }
    const DbRows& Descontos() const { return descontos_; }
    // The enumeration name of the type chosen; the report item of the run.
    std::string ItemRelatorio() const;

protected:
    void MontaRelatorio(report::Report& relatorio) override;
    std::string GetQuebraFormula() const override;
    std::string GetQuebraSufixo() const override;
    std::string GetQuebraDescricao() const override;
    std::string GetNomeArquivoPDF() const override;

private:
    enum Filtro { fpAquisitivo = 0, fpGozo = 1, fpColetivas = 2 };
    bool Diferenciado() const;
    bool Desassistido() const;
    void Aviso(const std::string& texto);
    void Informacao(const std::string& texto);
    void CarregaUltimasFerias(bool doColaborador);
    void MontaVias(const DbRows& ferias, int vias);
    void AjustaUmTerco();
    // Earnings, deductions or net of a vacation, as the chosen model counts them.
    Currency Total(std::string_view funcao, int empresa, int colaborador, const TDateTime_VEK& iniPerAquis, int codigo) const;
    std::pair<std::string, std::string> Destinatario(const std::string& quebra) const;
    TFeriasDatas FeriasDaLinhaAtual() const;
    std::string DescricaoFuncao() const;

    std::unique_ptr<TFeriasMGR> FFeriasMGR;
    std::unique_ptr<TFuncoes_TFucMGR> FFuncoesMGR;
    std::unique_ptr<TDatasReciboFerias> datas_;
    DbRows dados_, proventos_, descontos_;
    // The rows of each vacation (company, employee, acquisition start, code) in the verbas, so that
    // each receipt's totals read its own rows and not every vacation's.
    using ChaveFerias = std::tuple<int, int, TDateTime_VEK, int>;
    using IndiceVerbas = std::map<ChaveFerias, std::vector<size_t>>;
    static IndiceVerbas Indexa(const DbRows& verbas);
    IndiceVerbas indiceProventos_, indiceDescontos_;
    std::unique_ptr<report::ReportDataset> dsDados_, dsProventos_, dsDescontos_;
    bool FPermiteConsultaPeriodo = false;  // an employee was typed: his periods may be looked up
    bool FPreenchendoTipos = false;
};

}  // namespace pm
