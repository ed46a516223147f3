#pragma once
#include <memory>
#include <optional>
#include <string_view>
#include <string>

#include "platform/db/DbRows.h"
#include "platform/paycontrols/forms/TfrRelatorio_Colaborador_Padrao_Folha_Filtro.h"
#include "reports/TBancoHorasRecibo.h"
#include "reports/TImagensRecibo.h"
#include "reports/TMensagensRecibo.h"

namespace pm {

namespace report {
class ReportDataset;
}
class TCheckBox;
class TComboBox;
class TEdit_Date_Padrao_VEK;
class TEdit_Numerico_Padrao_VEK;
struct TFiltrosReciboFolha;

// "Recibo de salário": the pay slips of the stored payroll of a competence, for the company
// typed (or every company) and the employee typed (or all) that the filters keep, in the chosen
// number of copies, on the chosen model; one PDF per employee or the whole run in one PDF.
class TfrRelatorioReciboFolha : public TfrRelatorio_Colaborador_Padrao_Folha_Filtro {
public:
    explicit TfrRelatorioReciboFolha(TComponent* owner);
    ~TfrRelatorioReciboFolha() override;

    TLabel* lbModelo;
    TComboBox* cbModelo;
    TLabel* lbTipoFolha;
    TComboBox* cbTipoFolha;
    TLabel* lbReferencia;
    TEdit_Date_Padrao_VEK* edREFFN;
    TLabel* lbVias;
    TEdit_Numerico_Padrao_VEK* edVias;
    TLabel* lbImagem;
    TComboBox* cbImagem;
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

    void SetListaObj(const TListaObj& lista) override;
    void spPreviaImpressaoClick(TObject* sender) override;
    void edCODEMPExit(TObject* sender) override;
    void FormShow() override;
    void edREFFNExit(TObject* sender);
    void cbModeloChange(TObject* sender);

    // The slip rows of the last run, as the report prints them ("Dados").
    const DbRows& LinhasRecibo() const { return linhas_; }
    // The report kind code of the item chosen in cbTipoFolha.
    int TipoFolha() const;

protected:
    void MontaRelatorio(report::Report& relatorio) override;
    std::string GetQuebraFormula() const override;
    std::string GetQuebraSufixo() const override;

private:
    TFiltrosReciboFolha Filtros() const;
    // The values of the current slip row the model prints beside the datasets' fields.
    std::optional<DbValue> ValorUsuario(std::string_view nome);

    DbRows linhas_;
    std::unique_ptr<report::ReportDataset> dados_;
    TBancoHorasRecibo bancoHoras_;
    TMensagensRecibo mensagens_;
    TImagensRecibo imagens_;
    bool zebrado_ = true;  // the shading of the next verba line: lines alternate, the first shaded
};

}  // namespace pm
