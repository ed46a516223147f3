#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/report/ReportDataset.h"
#include "platform/screens/paycontrols/TfrRelatorio_Colaborador_Padrao_Folha_Filtro.h"

namespace pm {

class TCheckBox;
class TComboBox;
class TEdit_Competencia_VEK;
class TLabel;
class TRH_COLCONMGR;
class TVerbasMGR;
class TVerbasSimColMGR;
class TVerbasSimEmpMGR;
class TVerbasSimFucMGR;
class TVerbasSimSindMGR;

// "Relação de verbas associadas": per employee, the verbas sim and verbas não that reach him
// through his own record, his job function, his company and his union; all of them, or only
// those in force in a competence.
class TfrRelatorioVerbasAssociadas : public TfrRelatorio_Colaborador_Padrao_Folha_Filtro {
public:
    static constexpr const char* kSemDados = "Não há dados a serem impressos!";

    explicit TfrRelatorioVerbasAssociadas(TComponent* owner);
    ~TfrRelatorioVerbasAssociadas() override;

    TLabel* lbTipoVerba;
    TComboBox* cbTipoVerba;
    TCheckBox* ckVerbasAtivas;
    TLabel* lbREFFN;
    TEdit_Competencia_VEK* edREFFN;

    void edCODCOLCONEnter(TObject* sender);
    void ckVerbasAtivasClick(TObject* sender);
    void spPreviaImpressaoClick(TObject* sender) override;

    std::string getTituloRelatorio() const override { return "Relação de Verbas Associadas"; }
    // The report's own functions: GetDescricaoVerba(code); none for another name.
    std::optional<DbValue> UserFunction(std::string_view nome, const std::vector<DbValue>& args);

protected:
    void FormCreate() override;
    void FormShow() override;
    void MontaRelatorio(report::Report& relatorio) override;

private:
    void setReportFunctions(report::Report& relatorio);
    void Desliga();

    TRH_COLCONMGR* colaboradores_ = nullptr;
    TVerbasSimColMGR* verbasColaborador_ = nullptr;
    TVerbasSimFucMGR* verbasFuncao_ = nullptr;
    TVerbasSimEmpMGR* verbasEmpresa_ = nullptr;
    TVerbasSimSindMGR* verbasSindicato_ = nullptr;
    TVerbasMGR* verbas_ = nullptr;
    // BDDESCVER of the pay-item register by BDCODVER, as the run read it.
    std::unordered_map<int64_t, std::string> descricoes_;
    report::ReportDataset dsColaboradores_{"Colaboradores"};
    report::ReportDataset dsColaborador_{"VerbasColaborador"};
    report::ReportDataset dsFuncao_{"VerbasFuncao"};
    report::ReportDataset dsEmpresa_{"VerbasEmpresa"};
    report::ReportDataset dsSindicato_{"VerbasSindicato"};
};

}  // namespace pm
