#pragma once
#include <map>
#include <memory>
#include <optional>

#include "platform/db/DbRows.h"
#include "platform/screens/paycontrols/TfrRelatorio_Colaborador_Padrao_Folha_Filtro.h"

namespace pm {

namespace report {
class ReportDataset;
}
class TEdit_Competencia_VEK;
class TEdit_Verba_Search;
class TPlanLancMGR;

// "Relatório de dados da planilha de lançamentos": the normal payroll's worksheet rows of one
// competence for the companies, employees and verbas chosen, with the verbas of the competence
// beside them and, per row, the kind of its reference (TipoReferenciaVerba) as the layout prints it.
class TfrRelatorioPlanilhaLancamentos : public TfrRelatorio_Colaborador_Padrao_Folha_Filtro {
public:
    explicit TfrRelatorioPlanilhaLancamentos(TComponent* owner);
    ~TfrRelatorioPlanilhaLancamentos() override;

    TLabel* lbRefRel;
    TEdit_Competencia_VEK* edRefRel;
    TLabel* lbVerba;
    TEdit_Verba_Search* edVerba;

    std::string getTituloRelatorio() const override { return "Relatório de Planilha de Lançamentos"; }
    void spPreviaImpressaoClick(TObject* sender) override;
    // The report's user variable of the current worksheet row; none for other names.
    std::optional<DbValue> frxUserDataSetGetValue(std::string_view nome) const;

protected:
    void FormCreate() override;
    void MontaRelatorio(report::Report& relatorio) override;

private:
    std::unique_ptr<TPlanLancMGR> planilha_;
    DbRows linhas_;
    DbRows verbas_;
    std::map<int, int> tipoReferencia_;        // verba: its reference kind
    std::map<int, bool> referenciaEmHoras_;    // company: keeps references in hours
    std::unique_ptr<report::ReportDataset> dados_;
    std::unique_ptr<report::ReportDataset> frxDBVerbasRef_;  // "Verbas por referência"
};

}  // namespace pm
