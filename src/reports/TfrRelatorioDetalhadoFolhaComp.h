#pragma once
#include <memory>
#include <string>

#include "platform/screens/paycontrols/TfrRelatorio_Colaborador_Padrao_Folha_Filtro.h"

namespace pm {

namespace report {
class ReportDataset;
}
class TEdit_Competencia_VEK;
class TFolhaNormalDetalhadaMGR;

// "Detalhamento das folhas complementares pagas na folha normal": for the competence of a normal
// payroll, each employee's complementary payrolls paid in it, with their earnings and deductions.
class TfrRelatorioDetalhadoFolhaComp : public TfrRelatorio_Colaborador_Padrao_Folha_Filtro {
public:
    explicit TfrRelatorioDetalhadoFolhaComp(TComponent* owner);
    ~TfrRelatorioDetalhadoFolhaComp() override;

    TLabel* lbREFFN;
    TEdit_Competencia_VEK* edREFFN;

    std::string getTituloRelatorio() const override;
    void spPreviaImpressaoClick(TObject* sender) override;
    TFolhaNormalDetalhadaMGR& Dados() const { return *FDAOFolha; }

protected:
    void FormCreate() override;
    void MontaRelatorio(report::Report& relatorio) override;

private:
    std::unique_ptr<TFolhaNormalDetalhadaMGR> FDAOFolha;
    std::unique_ptr<report::ReportDataset> frxDBDados_, frxDBDadosDet_, frxDBProv_, frxDBDesc_;
};

}  // namespace pm
