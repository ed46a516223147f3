#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/screens/paycontrols/TfrRelatorio_Colaborador_Padrao_Folha_Filtro.h"
#include "reports/TLayoutRelatorioMedias.h"

namespace pm {

class TCalcRelMedias;
class TCheckBox;
class TComboBox;
class TComboBox_TipoCalculos_RH;
class TComboReportSelect_VEK;
class TEdit_Codigo_Padrao;
class TEdit_Competencia_VEK;
class TEdit_Date_Padrao_VEK;
class TPanel;
class TSpeedButton;
struct TPerAqui;

// "Relatório de médias": for one employee or every selected employee of the companies, the
// averages the engines pay on vacation, the 13th salary and its complement, a termination, a
// leave and the accruals: the averaging periods, the month-by-month values of every item that
// enters an average, their totals and averages, the overtime hourly rates and the sum, the
// integral and the proportional part each payment rests on; classic or grouped, previewed,
// printed or exported, as XLSX when the columns do not fit the page.
class TfrRelatorioMedias : public TfrRelatorio_Colaborador_Padrao_Folha_Filtro {
public:
    explicit TfrRelatorioMedias(TComponent* owner);
    ~TfrRelatorioMedias() override;

    TLabel* lbModelo;
    TComboBox_TipoCalculos_RH* cbModelo;
    TLabel* lbReferencia;
    TEdit_Competencia_VEK* edReferencia;
    TLabel* lbDataRel;
    TEdit_Date_Padrao_VEK* edDataRel;
    TComboBox* cbPerAquisitivo;
    TEdit_Codigo_Padrao* edAnoC13;
    TLabel* lbCODSIT;
    TPanel* pnSit;
    TEdit_Codigo_Search_VEK* edCODSIT;
    TSpeedButton* sbConsSit;
    TLabel* lbRelatorio;
    TComboReportSelect_VEK* cbRelatorio;
    TCheckBox* ckDestacarMeses;
    TCheckBox* ckMesesZerados;
    TCheckBox* ckTodosOsItems;
    TCheckBox* ckCompHE;
    TCheckBox* ckMediasAgrupadas;

    TLayoutRelatorioMedias Dados;
    bool FExportarXLSX = false, FControleXLSX = false, FExportouXLSX = false;

    std::string getTituloRelatorio() const override;
    void cbModeloChange(TObject* sender);
    void edCODCOLCONExit(TObject* sender) override;
    void cbPerAquisitivoEnter(TObject* sender);
    void edDataRelEnter(TObject* sender);
    void edReferenciaExit(TObject* sender);
    void spPreviaImpressaoClick(TObject* sender) override;

    // The run's averages, employee by employee, into the layout's datasets.
    void CalculaMedias();
    bool NovoRelatorio() const;
    int GetReferencia() const;
    static std::string ModeloRelQTZ(int modelo);
    int Modelo() const;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    void MontaRelatorio(report::Report& relatorio) override;
    bool Paisagem() const override { return true; }
    std::string GetQuebraFormula() const override;
    std::string GetNomeArquivoPDF() const override;

private:
    struct TEscolhaPeriodo {
        int codigo;
        TDateTime_VEK inicio;
    };
    bool UmColaborador() const;
    int CompetenciaDaEstacao() const;
    // The termination stored before the competence, when there is one and company and employee are typed.
    std::optional<TDateTime_VEK> DesligadoAntes() const;
    void RegraPeriodo();
    TRodapeMedias Rodape(const TPeriodo& periodo, bool agrupado) const;
    void PreparaColaborador();
    std::string NomeArquivoColaborador(const std::string& apelido, int empresa, int colaborador) const;

    std::unique_ptr<TCalcRelMedias> FDAOColcon;
    std::vector<TEscolhaPeriodo> escolhas_;  // the periods of cbPerAquisitivo, by item
    std::vector<TPerAqui> periodosColaborador_;
    int competencia_ = 0;
    TDateTime_VEK dataReferencia_;
};

}  // namespace pm
