#pragma once
#include <memory>

#include "platform/db/DbRows.h"
#include "platform/screens/paycontrols/TfrRelatorio_Colaborador_Padrao_Folha_Filtro.h"

namespace pm {

namespace report {
class ReportDataset;
}
class TApuracaoValeMGR;
class TCheckBox;
class TComboReportSelect_VEK;
class TEdit_Date_Padrao_VEK;
class TNumeroVias_Padrao_VEK;
struct TTextosVale;

// The delivery authorisation or receipt of a voucher for the computed quantities of a competence:
// per employee and copy, his items, quantities and values, the place to sign and the company's
// closing days. The half-page models put several receipts on a page, each with its own header and
// a page number of the screen's own count. A company whose closing days are past 30 gets one note
// a report; a competence not computed prints nothing and says so. The per-employee outputs give
// each employee his own file.
class TfrRelatorioValePadrao : public TfrRelatorio_Colaborador_Padrao_Folha_Filtro {
public:
    TfrRelatorioValePadrao(TComponent* owner, const TTextosVale& textos);
    ~TfrRelatorioValePadrao() override;

    TLabel* lbModelo;
    TComboReportSelect_VEK* cbModelo;
    TLabel* lbNrVias;
    TNumeroVias_Padrao_VEK* edNrVias;
    TLabel* lbCompetencia;
    TEdit_Date_Padrao_VEK* edCompetencia;
    TLabel* lbDtEmissao;
    TEdit_Date_Padrao_VEK* edDtEmissao;
    TCheckBox* ckImprimirDesconto;
    TSpeedButton* spApuracao;

    const TTextosVale& Textos() const { return textos_; }
    void SetListaObj(const TListaObj& lista) override;
    std::string getTituloRelatorio() const override;
    void spPreviaImpressaoClick(TObject* sender) override;
    void spApuracaoClick(TObject* sender);

    // The report's script functions.
    int RetornaNumeroPagina() { return paginas_++; }
    static std::string ModeloRelQTZ(int modelo);
    bool MeiaPagina() const;

protected:
    void FormCreate() override;
    void MontaRelatorio(report::Report& relatorio) override;
    std::string GetQuebraFormula() const override;
    std::string GetQuebraSufixo() const override;
    std::string GetQuebraDescricao() const override;
    std::string GetEmailListaArquivo(const std::string& quebra) const override;

private:
    const TTextosVale& textos_;
    std::unique_ptr<TApuracaoValeMGR> mgr_;
    DbRows linhas_;
    std::unique_ptr<report::ReportDataset> dados_;
    int paginas_ = 1;
};

}  // namespace pm
