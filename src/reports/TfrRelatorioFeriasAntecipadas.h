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

// "Férias pagas antecipadamente": for a cut date, the vacations paid and enjoyed before their
// acquisition period was complete whose period ends after it, each with the days of right acquired
// by then, the days enjoyed in advance and the net, one-third, INSS base and INSS of those days.
class TfrRelatorioFeriasAntecipadas : public TfrRelatorio_Colaborador_Padrao_Folha_Filtro {
public:
    explicit TfrRelatorioFeriasAntecipadas(TComponent* owner);
    ~TfrRelatorioFeriasAntecipadas() override;

    TLabel* lbDataDesligamento;
    TEdit_Date_Padrao_VEK* edDataDesligamento;

    std::string getTituloRelatorio() const override { return "Relatório de férias pagas antecipadamente"; }
    void edCODCOLCONExit(TObject* sender) override;
    void spPreviaImpressaoClick(TObject* sender) override;
    const DbRows& Linhas() const { return linhas_; }

protected:
    void MontaRelatorio(report::Report& relatorio) override;
    bool Paisagem() const override { return true; }

private:
    DbRows linhas_;
    std::unique_ptr<report::ReportDataset> dados_;
};

}  // namespace pm
