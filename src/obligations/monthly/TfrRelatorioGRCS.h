#pragma once
#include <memory>

#include "platform/screens/paycontrols/TfrRelatorio_Colaborador_Padrao_Folha_Filtro.h"

namespace pm {

namespace report {
class ReportDataset;
}
class TEdit_Date_Padrao_VEK;
class TEdit_Numerico_Padrao_VEK;
class TKPXF_EmpGrcsMGR;

// The GRCS guides of a competence, printed: the employers' own or those of the employees who
// authorised the deduction, of a company (or all) and union (or all), with the due date, the
// payment date, the interest and fine typed and the kind of contribution they collect.
class TfrRelatorioGRCS : public TfrRelatorio_Colaborador_Padrao_Folha_Filtro {
public:
    static constexpr const char* kSemDados = "Não há dados a serem impressos!";
    explicit TfrRelatorioGRCS(TComponent* owner);
    ~TfrRelatorioGRCS() override;

    TLabel* lbTIPOGRCS;
    TComboBox* cbTIPOGRCS;
    TLabel* lbTipoFolha;
    TComboBox* cbTipoFolha;
    TLabel* lbTipoContribuicao;
    TComboBox* cbTipoContribuicao;
    TLabel* lbREFERENCIA;
    TEdit_Date_Padrao_VEK* edREFERENCIA;
    TLabel* lbDataVencimento;
    TEdit_Date_Padrao_VEK* edDataVencimento;
    TLabel* lbDataPagamento;
    TEdit_Date_Padrao_VEK* edDataPagamento;
    TLabel* lbJuros;
    TEdit_Numerico_Padrao_VEK* edJuros;
    TLabel* lbMulta;
    TEdit_Numerico_Padrao_VEK* edMulta;

    std::string ComplementoProtocolo() const;
    void cbTIPOGRCSChange(TObject* sender);
    void edCODEMPExit(TObject* sender) override;
    void spPreviaImpressaoClick(TObject* sender) override;

protected:
    void FormCreate() override;
    void MontaRelatorio(report::Report& relatorio) override;

private:
    void AtualizaTitulo();
    // The first of the reference and the two dates that is not valid: told with its own message
    // (or that it is missing) and focused; false then.
    bool DatasValidas();

    std::unique_ptr<TKPXF_EmpGrcsMGR> FEmpGrcsDAO;
    std::unique_ptr<report::ReportDataset> dados_;
};

}  // namespace pm
