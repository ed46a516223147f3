#pragma once
#include <memory>
#include <string>

#include "platform/screens/paycontrols/TfrRelatorio_Colaborador_Padrao_RH.h"

namespace pm {

class TEdit_Competencia_VEK;
class TRelatorioValoresGRRF;

// "Relatório de valores para ^GRRF prévia": the FGTS values a GRRF would deposit for the stored
// termination previews of a competence, every page marked "PRÉVIA".
class TfrRelatorioGRRFPrevia : public TfrRelatorio_Colaborador_Padrao_RH {
public:
    explicit TfrRelatorioGRRFPrevia(TComponent* owner);
    ~TfrRelatorioGRRFPrevia() override;

    TLabel* lbCompetencia;
    TEdit_Competencia_VEK* edCompetencia;

    std::string getTituloRelatorio() const override { return "Valores para GRRF (Prévia)"; }
    void spPreviaImpressaoClick(TObject* sender) override;

protected:
    void MontaRelatorio(report::Report& relatorio) override;

private:
    std::unique_ptr<TRelatorioValoresGRRF> valores_;
};

}  // namespace pm
