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
class TKPXF_EMP_TFOLHAINTMGR;

// "Relatório de média de remuneração intermitente": for each employee with an intermittent
// contract, the remuneration of the competence (calculated on the spot by the intermittent
// payroll, never saved) and of his stored intermittent payrolls before it (at most twelve months),
// month by month with the earning and deduction verbas and the month's net: what the notice of an
// intermittent contract takes its average from. The template averages the months listed.
class TfrRelAvPrevioIntermitente : public TfrRelatorio_Colaborador_Padrao_Folha_Filtro {
public:
    explicit TfrRelAvPrevioIntermitente(TComponent* owner);
    ~TfrRelAvPrevioIntermitente() override;

    static constexpr int kMesesHistorico = 12;

    TLabel* lbCompetencia;
    TEdit_Date_Padrao_VEK* edCompetencia;
    TInconsistencias_VEK* Inconsistencias;

    std::string getTituloRelatorio() const override { return "Aviso prévio - Colaborador com contrato intermitente"; }
    void spPreviaImpressaoClick(TObject* sender) override;
    // Builds the four datasets from the two selections (the month's rows run the calculation).
    void MontaDados(const DbRows& historico, const DbRows& mes);

    DbRows FCDSCol, FCDSDados, FCDSVerbasP, FCDSVerbasD;

protected:
    void FormCreate() override;
    void MontaRelatorio(report::Report& relatorio) override;

private:
    std::unique_ptr<TKPXF_EMP_TFOLHAINTMGR> FDAOFolhaInt, FDAOFolhaIntM;
    std::unique_ptr<report::ReportDataset> frxDBDados_, frxDBDadosRef_, frxDBVerbasProv_, frxDBVerbasDesc_;
};

}  // namespace pm
