/*
 * Screen that previews the GRRF / GFD values of one competence, for the normal payroll or for the
 * complementary one paid on a given date. The payroll combo decides whether the payment date is
 * enabled and required, and also shapes the title, the filters and the kind code given to the
 * report. The preview handler validates the edits, loads the data into valores_ and only then
 * hands over to the base class. MontaRelatorio needs that loaded object, and the functions
 * registered on the report answer from it and from the combo.
 */
#include "termination/TfrRelatorioGRRF.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/report/Report.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "termination/NomeExportacaoGRRF.h"
#include "termination/TRelatorioValoresGRRF.h"

namespace pm {
namespace {

// The kind codes of the report portal: the normal payroll 1, the complementary one 7.
constexpr int kFolhaNormal = 1, kFolhaComplementar = 7;

}  // namespace

TfrRelatorioGRRF::TfrRelatorioGRRF(TComponent* owner) : TfrRelatorio_Colaborador_Padrao_RH_Filtro(owner) {
    SetCaption("Relatório de valores para ^GRRF / ^GFD");
    SetNameFormRel("TfrRelatorioGRRF");
    lbTipoFoha = Add<TLabel>("lbTipoFoha");
    lbTipoFoha->SetCaption("Tipo de folha:");
    cbTipoFoha = Add<TComboBox>("cbTipoFoha");
    cbTipoFoha->SetStyle(TComboBoxStyle::csDropDownList);
    // The order of these items matters: Complementar() tests for index 1, so a new item must not
    // be placed before the second one.
    cbTipoFoha->Items().Add("Normal");
    cbTipoFoha->Items().Add("Complementar");
    cbTipoFoha->SetItemIndex(0);
    cbTipoFoha->OnChange = Method(this, &TfrRelatorioGRRF::cbTipoFohaChange);
    lbCompetencia = Add<TLabel>("lbCompetencia");
    lbCompetencia->SetCaption("Competência:");
    edCompetencia = Add<TEdit_Competencia_VEK>("edCompetencia");
    lbDataPagto = Add<TLabel>("lbDataPagto");
    lbDataPagto->SetCaption("Data de pagamento:");
    edDataPagto = Add<TEdit_Date_Padrao_VEK>("edDataPagto");
    edDataPagto->SetTipo(TTipoData::tdData);
    edDataPagto->SetHint("Data de pagamento da GRRF informada na folha complementar");
    // Called by hand to put the date edit in the state that matches the initial choice: disabled
    // and allowed to be empty.
    cbTipoFohaChange(nullptr);
}

TfrRelatorioGRRF::~TfrRelatorioGRRF() = default;

bool TfrRelatorioGRRF::Complementar() const { return cbTipoFoha->ItemIndex() == 1; }

// The complementary payroll is the one paid on the date: asked only then, and then required.
void TfrRelatorioGRRF::cbTipoFohaChange(TObject*) {
    const bool complementar = Complementar();
    lbDataPagto->SetEnabled(complementar);
    edDataPagto->SetEnabled(complementar);
    edDataPagto->SetAceitaVazio(!complementar);
}

// The payment date enters the title only for the complementary payroll. With the edits showing
// 05/2024 and 20/05/2024, the title is "Valores para GRRF / GFD - Complementar 05/2024 Pagamento
// 20/05/2024"; the normal payroll gives "Valores para GRRF / GFD 05/2024".
std::string TfrRelatorioGRRF::getTituloRelatorio() const {
    std::string titulo = "Valores para GRRF / GFD";
    if (Complementar()) titulo += " - Complementar";
    titulo += " " + edCompetencia->Text();
    if (Complementar()) titulo += " Pagamento " + edDataPagto->Text();
    return titulo;
}

// Answers the functions a report may call by name, whatever the case of the letters. A name it
// does not know returns nullopt, which is different from a null value.
std::optional<DbValue> TfrRelatorioGRRF::UserFunction(std::string_view nome, const std::vector<DbValue>& argumentos) {
    std::string n(nome);
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char may hold.
    for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (n == "TIPOCALCULOQTZ") {
        const int tipo = Complementar() ? kFolhaComplementar : kFolhaNormal;
        // The code goes out as text padded to two digits: "01" for the normal payroll and "07" for
        // the complementary one.
        return DbValue(std::string(tipo < 10 ? "0" : "") + std::to_string(tipo));
    }
    if (n == "GETFGTSDIGITAL") {
        if (argumentos.size() != 1 || argumentos[0].IsNull()) throw Error("GetFGTSDigital recebe a empresa.");
        // Before any preview has created valores_ the answer is false.
        return DbValue(valores_ && valores_->GetFGTSDigital(argumentos[0].AsInt32()));
    }
    return std::nullopt;
}

// Both functions forward to UserFunction and dereference its result unchecked, so each name passed
// here must be one it handles. The lambdas keep the screen's pointer: the screen has to be alive
// whenever the report calls them.
void TfrRelatorioGRRF::setReportFunctions(report::Report& r) {
    r.AddFunction("TipoCalculoQTZ", "function TipoCalculoQTZ:String", "Vek Report", "Retorna o tipo de calculo do relatório.",
                  [this](const std::vector<DbValue>& a) { return *UserFunction("TipoCalculoQTZ", a); });
    r.AddFunction("GetFGTSDigital", "function GetFGTSDigital(prEmpresa : integer):Boolean", "Vek",
                  "Retorna se a empresa está no FGTS digital",
                  [this](const std::vector<DbValue>& a) { return *UserFunction("GetFGTSDigital", a); });
}

void TfrRelatorioGRRF::spPreviaImpressaoClick(TObject* sender) {
    // A date left over from an earlier complementary preview is dropped, so it cannot linger in
    // the disabled edit.
    if (!Complementar()) edDataPagto->Clear();
    if (edCompetencia->IsEmpty() || edCompetencia->GetData_AnoMesBD() == 0) {
        Informa("Competência não informada!");
        return;
    }
    if (Complementar() && (edDataPagto->IsEmpty() || !edDataPagto->ValidaData())) {
        Informa("Data de pagamento não informada!");
        // Focus is moved only when a user is at the screen; a run without dialogs just gets the
        // message and stops.
        if (!FProcessoRoboSemDlg && edDataPagto->CanFocus()) edDataPagto->SetFocus();
        return;
    }
    setExportFileName(NomeExportacaoGRRF(EmpresaInformada(), "RELGRRF"));
    TFiltrosReciboRescisao f;
    f.empresas = Filtro(edCODEMP);
    f.colaboradores = Filtro(edCODCOLCON);
    f.sindicatos = Filtro(edCODSINTRAB);
    f.classes = Filtro(edCODCLA);
    f.funcoes = Filtro(edCODTFUC);
    f.centros = Filtro(edCODTPCC);
    // Both ends of the range take the same month, so exactly one competence is loaded. The payment
    // date is treated the same way, but is left unset for the normal payroll.
    f.refIni = f.refFim = edCompetencia->GetData_AnoMesBD();
    f.ordemAlfabetica = OrdemAlfabetica();
    if (Complementar()) f.pagamentoIni = f.pagamentoFim = edDataPagto->GetData();
    // The FGTS Digital answers of one preview only.
    valores_ = std::make_unique<TRelatorioValoresGRRF>(Servico<DbContext>(), TRelatorioGRRF::Real);
    // Loading comes before the base preview, so an empty result stops here with a message and no
    // report is started.
    if (!valores_->Carrega(f)) {
        Informa("Não há dados a serem impressos!");
        return;
    }
    TfrRelatorio_Colaborador_Padrao_RH_Filtro::spPreviaImpressaoClick(sender);
    MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
}

// Requires valores_, which spPreviaImpressaoClick creates and loads before calling the base class;
// there is no null check here.
void TfrRelatorioGRRF::MontaRelatorio(report::Report& relatorio) {
    valores_->Monta(relatorio);
    setReportFunctions(relatorio);
}

}  // namespace pm
