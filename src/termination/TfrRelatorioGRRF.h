#pragma once
#include <memory>
#include <string>

#include "platform/screens/paycontrols/TfrRelatorio_Colaborador_Padrao_RH_Filtro.h"

namespace pm {

class TComboBox;
class TEdit_Competencia_VEK;
class TEdit_Date_Padrao_VEK;
class TRelatorioValoresGRRF;

// "Relatório de valores para ^GRRF / ^GFD": the FGTS values of the real terminations of a
// competence, from their normal payroll or from their complementary payroll paid on a date.
class TfrRelatorioGRRF : public TfrRelatorio_Colaborador_Padrao_RH_Filtro {
public:
    explicit TfrRelatorioGRRF(TComponent* owner);
    ~TfrRelatorioGRRF() override;

    TLabel* lbTipoFoha;
    TComboBox* cbTipoFoha;
    TLabel* lbCompetencia;
    TEdit_Competencia_VEK* edCompetencia;
    TLabel* lbDataPagto;
    TEdit_Date_Padrao_VEK* edDataPagto;

    void cbTipoFohaChange(TObject* sender);
    std::string getTituloRelatorio() const override;
    void spPreviaImpressaoClick(TObject* sender) override;
    // The report's functions: TipoCalculoQTZ and GetFGTSDigital(company).
    std::optional<DbValue> UserFunction(std::string_view nome, const std::vector<DbValue>& argumentos);

protected:
    void MontaRelatorio(report::Report& relatorio) override;
    void setReportFunctions(report::Report& relatorio);

private:
    bool Complementar() const;
    std::unique_ptr<TRelatorioValoresGRRF> valores_;
};

}  // namespace pm
