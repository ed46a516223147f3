#pragma once
#include <memory>
#include <string>

#include "platform/db/DbRows.h"
#include "platform/screens/paycontrols/TfrRelatorio_Colaborador_Padrao_Folha_Filtro.h"

namespace pm {

namespace report {
class ReportDataset;
}
class TEdit_Date_Padrao_VEK;
class TPanel;
class TRelSalariosContribuicaoMgr;
class TSociosMGR;
class TSpeedButton;

// "Relação dos salários de contribuição": for a competence, each employee's INSS contribution
// salary and INSS of the twelve months that end there, two months a line, his salary history with
// the salary-reduction agreements, and each month split into its ten parcels with their total;
// signed by the company's responsible partner.
class TfrRelatorioSalariosContribuicao : public TfrRelatorio_Colaborador_Padrao_Folha_Filtro {
public:
    explicit TfrRelatorioSalariosContribuicao(TComponent* owner);
    ~TfrRelatorioSalariosContribuicao() override;

    TLabel* lbReferencia;
    TEdit_Date_Padrao_VEK* edReferencia;
    TLabel* lbCodSoc;
    TEdit_Codigo_Search_VEK* edCodSoc;
    TLabel* lbCODBAN;
    TEdit_Codigo_Search_VEK* edCODBAN;
    TLabel* lbCODAG;
    TEdit_Codigo_Search_VEK* edCODAG;

    void edCODEMPExit(TObject* sender) override;
    void spPreviaImpressaoClick(TObject* sender) override;

    // The partner typed is the one who signs: a code other than 0 whose name was found.
    bool SocioDaTela() const;
    // RESPONSAVELSOC of the company printed: the partner typed, else the first responsible
    // partner of the company at the competence, else nothing.
    std::string ResponsavelSocio(int empresa);

    // What the last preview built: the printed lines, the parcels and the salary history.
    const DbRows& ContribAux() const { return FCdsContribAux; }
    const DbRows& ParcelasSalarioContrib() const { return FCdsParcelasSalarioContrib; }
    const DbRows& AumentoSalarial() const { return aumentos_; }

protected:
    void FormCreate() override;
    void MontaRelatorio(report::Report& relatorio) override;

private:
    // Two months a line: the first half of the employee's months on the left, the rest on the
    // right.
    void CarregarDataSetPrincipal(const DbRows& meses, size_t inicio, size_t fim);

    std::unique_ptr<TRelSalariosContribuicaoMgr> FFolhaNormalDAO;
    std::unique_ptr<TSociosMGR> FSocioDAO;
    DbRows FCdsContribAux;
    DbRows FCdsParcelasSalarioContrib;
    DbRows aumentos_;
    int competencia_ = 0;
    std::unique_ptr<report::ReportDataset> frxDBColaboradores_, frxDBDados_, frxDBDatasetAumentoSalarial_, frxDBDatasetParcelasContrib_;
};

}  // namespace pm
