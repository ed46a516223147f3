#pragma once
#include <memory>
#include <string>

#include "platform/db/DbRows.h"
#include "platform/vekcontrols/TfrRelatorio_Empresa_Padrao.h"

namespace pm {

namespace report {
class ReportDataset;
}
class TCheckBox;
class TComboBox;
class TEdit_Codigo_Search_VEK;
class TEdit_Date_Padrao_VEK;
class TEdit_Numerico_Padrao_VEK;
struct TFiltrosReciboFolha;

// "Recibo de salário": the pay slips of the stored payroll of a competence, for the company
// typed (or every company) and the employee typed (or all), in the chosen number of copies, on
// the chosen model; one PDF per employee or the whole run in one PDF.
class TfrRelatorioReciboFolha : public TfrRelatorio_Empresa_Padrao {
public:
    explicit TfrRelatorioReciboFolha(TComponent* owner);
    ~TfrRelatorioReciboFolha() override;

    TLabel* lbCODCOLCON;
    TEdit_Codigo_Search_VEK* edCODCOLCON;
    TLabel* lbModelo;
    TComboBox* cbModelo;
    TLabel* lbTipoFolha;
    TComboBox* cbTipoFolha;
    TLabel* lbReferencia;
    TEdit_Date_Padrao_VEK* edREFFN;
    TLabel* lbVias;
    TEdit_Numerico_Padrao_VEK* edVias;
    TComboBox* cbOrdemImpressao;
    TCheckBox* ckVerbasFerias;
    TCheckBox* ckDemProvDesc;
    TCheckBox* ckFucDetalhada;
    TCheckBox* ckAliquotaEfetiva;

    void SetListaObj(const TListaObj& lista) override;
    void spPreviaImpressaoClick(TObject* sender) override;
    void edCODEMPExit(TObject* sender) override;
    void edCODCOLCONExit(TObject* sender);
    void edREFFNExit(TObject* sender);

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
    int ColaboradorInformado() const;

    DbRows linhas_;
    std::unique_ptr<report::ReportDataset> dados_;
};

}  // namespace pm
