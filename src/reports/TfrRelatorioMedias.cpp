/*
 * Computes the averages behind vacation, 13th salary, termination and leave pay, and prints them
 * employee by employee in a detailed or a grouped layout. The preview click drives a run: it
 * checks the fields, loads the contracts into FDAOColcon, has CalculaMedias fill the datasets of
 * Dados, registers a file name per employee and then hands over to the base preview.
 * MontaRelatorio reads datasets that are already filled and indexed, so it depends on that order.
 * The steps share competencia_, dataReferencia_ and periodosColaborador_, which are valid only
 * during a run, while escolhas_ mirrors the items of the acquisition-period combo.
 */
#include "reports/TfrRelatorioMedias.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <map>
#include <set>

#include "platform/core/EExceptionTratadaInformativa_VEK.h"
#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/decimo/Calcula13Salario.h"
#include "platform/paycontrols/medias/TCalcRelMedias.h"
#include "platform/report/Report.h"
#include "platform/report/ReportExpression.h"
#include "platform/staff/company/TEmpresasMGR.h"
#include "platform/staff/managers/TRH_COLCON_DOCREFMGR.h"
#include "platform/screens/staff/TComboBox_TipoCalculos_RH.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/FormatoRelatorio.h"
#include "platform/vekcontrols/TComboReportSelect_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TResourceCountVEK.h"
#include "platform/vekcontrols/TScreenUserConfig.h"
#include "reports/ComumRelatorios.h"

namespace pm {
namespace {

constexpr int kRecursoMedias = 61;
using TipoPeriodo = TTipoCalculoPeriodo;

// The models of the report: item, TTipoComboCalc code, the title's subject, the TTipoCalculoRH of
// the run and the kinds of period asked.
struct ModeloMedias {
    const char* item;
    int codigo;
    const char* titulo;
    // Not unique: codes 2 and 11 both run as 6, and codes 4 and 12 both run as 4. Code that must
    // tell a provision from the real thing has to compare codigo.
    int tipoMedia;
    std::set<TipoPeriodo> tipos;
};
// The row order is the combo's order, and NomeArquivoColaborador writes the item's position into
// the file name, so moving a row changes the names of the files produced. Each titulo ends with a
// space because getTituloRelatorio appends the competence straight after it.
const ModeloMedias kModelosMedias[] = {
    {"Férias", 2, "Relatório de médias para FÉRIAS - Competência ", 6, {TipoPeriodo::tcpFeriasProp, TipoPeriodo::tcpFeriasDobro, TipoPeriodo::tcpFeriasVenc_Resc}},
    {"13º salário", 4, "Relatório de médias para 13º SALÁRIO - Competência ", 4, {TipoPeriodo::tcpDecimoTerc}},
    {"Complemento 13º salário", 5, "Relatório de médias para COMPLEMENTO DE 13º SALÁRIO - Competência ", 5, {TipoPeriodo::tcpCompDecimoTerc}},
    {"Rescisão", 9, "Relatório de médias para RESCISÃO - Competência ", 9,
     {TipoPeriodo::tcpFeriasProp_Resc, TipoPeriodo::tcpFeriasVenc_Resc, TipoPeriodo::tcpFeriasDobro_Resc, TipoPeriodo::tcpAvisoPrevio, TipoPeriodo::tcpDecimoTerc_Resc}},
    {"Situação/afastamento", 10, "Relatório de médias para SITUAÇÃO (AFASTAMENTO) - Competência ", 10, {TipoPeriodo::tcpSituacao}},
    {"Férias provisão", 11, "Relatório de médias para PROVISÃO DE FÉRIAS - Competência ", 6,
     {TipoPeriodo::tcpProvisaoFerias, TipoPeriodo::tcpProvisaoFerias_Venc, TipoPeriodo::tcpProvisaoFerias_Dobro}},
    {"13º salário provisão", 12, "Relatório de médias para PROVISÃO DE 13º SALÁRIO - Competência ", 4, {TipoPeriodo::tcpProvisao13}},
};
const ModeloMedias& ModeloDoCodigo(int codigo) {
    for (const ModeloMedias& m : kModelosMedias)
        if (m.codigo == codigo) return m;
    // A code without a row falls back to the first one, vacation, so callers get a valid reference
    // whatever the combo answers.
    return kModelosMedias[0];
}

// Works in two passes: ASCII letters first, then the listed accented pairs. "Férias" becomes
// "FéRIAS" and then "FÉRIAS". An accented letter outside the table keeps its case, so a new model
// name with one needs its pair added here.
std::string Maiusculas(std::string texto) {
    // the report's texts are UTF-8: the accented letters of the model names
    static const std::pair<std::string_view, std::string_view> kAcentos[] = {{"é", "É"}, {"ã", "Ã"}, {"ç", "Ç"}, {"á", "Á"}};
    // Bytes from 0x80 up belong to multibyte UTF-8 characters and are left whole; changing one
    // alone would corrupt the letter.
    for (char& c : texto)
        if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The search resumes after the text just written, so a replacement is not scanned again.
    for (const auto& [de, para] : kAcentos)
        for (size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p + para.size())) texto.replace(p, de.size(), para);
    return texto;
}

}  // namespace

// Builds the controls in code and ties the handlers to them. The names given to Add are also the
// ones listed for ScreenUserConfig at the end, so a renamed control has to be changed in both
// places.
TfrRelatorioMedias::TfrRelatorioMedias(TComponent* owner) : TfrRelatorio_Colaborador_Padrao_Folha_Filtro(owner) {
    SetCaption("Relatório de médias");
    SetWidth(645);
    SetHeight(360);
    lbModelo = Add<TLabel>("lbModelo");
    lbModelo->SetCaption("Tipo de relatório:");
    cbModelo = Add<TComboBox_TipoCalculos_RH>("cbModelo");
    // Emptied first so that the items are exactly the rows of kModelosMedias and the item's
    // position equals the row's.
    cbModelo->Items().Clear();
    // The code goes along as the item's object because it differs from the position: "Férias" is
    // item 0 with code 2.
    for (const ModeloMedias& m : kModelosMedias) cbModelo->Items().AddObject(m.item, std::make_shared<TInteger_VEK>(m.codigo));
    cbModelo->SetItemIndex(0);
    // Attached after the first item is selected, since the handler touches controls that are only
    // created further down. FormCreate calls it explicitly to arrange the screen for the initial
    // model.
    cbModelo->OnChange = Method(this, &TfrRelatorioMedias::cbModeloChange);
    lbReferencia = Add<TLabel>("lbReferencia");
    lbReferencia->SetCaption("Competência:");
    edReferencia = Add<TEdit_Competencia_VEK>("edReferencia");
    edReferencia->OnExit = Method(this, &TfrRelatorioMedias::edReferenciaExit);
    lbDataRel = Add<TLabel>("lbDataRel");
    edDataRel = Add<TEdit_Date_Padrao_VEK>("edDataRel");
    // The field itself lets an empty date through; the preview demands one only when the control
    // is both visible and enabled.
    edDataRel->SetAceitaVazio(true);
    edDataRel->OnEnter = Method(this, &TfrRelatorioMedias::edDataRelEnter);
    cbPerAquisitivo = Add<TComboBox>("cbPerAquisitivo");
    cbPerAquisitivo->SetStyle(TComboBoxStyle::csDropDownList);
    cbPerAquisitivo->OnEnter = Method(this, &TfrRelatorioMedias::cbPerAquisitivoEnter);
    edAnoC13 = Add<TEdit_Codigo_Padrao>("edAnoC13");
    edAnoC13->SetMaxLength(4);
    lbCODSIT = Add<TLabel>("lbCODSIT");
    lbCODSIT->SetCaption("Situação:");
    pnSit = Add<TPanel>("pnSit");
    edCODSIT = Add<TEdit_Codigo_Search_VEK>("edCODSIT");
    edCODSIT->SetMaxLength(4);
    edCODSIT->SetPesquisa("KPX_BASE_TPREPSIT", "BDCODSIT", "BDDESCSIT");
    // Several situations may be chosen, and an empty selection means all of them when
    // PreparaColaborador filters the leaves.
    edCODSIT->SetMultiSelecao(true);
    edCODSIT->SetAceitaVazio(true);
    edCODSIT->SetHint("F11 - Selecionar, Ctrl + F11 - Tira seleção");
    sbConsSit = Add<TSpeedButton>("sbConsSit");
    sbConsSit->SetHint("Consulta situação (afastamento)");
    lbRelatorio = Add<TLabel>("lbRelatorio");
    lbRelatorio->SetCaption("Modelo:");
    cbRelatorio = Add<TComboReportSelect_VEK>("cbRelatorio");
    // Both the caption and the order matter here: NovoRelatorio recognises the grouped layout by
    // the word AGRUPADAS in the combo's text, while NomeArquivoColaborador takes item 0 as the
    // detailed one.
    cbRelatorio->AddReport("RelatorioMedias", "Relatório de médias");
    cbRelatorio->AddReport("RelatorioMediasAgrupadas", "Relatório de médias AGRUPADAS");
    cbRelatorio->SetItemIndex(0);
    const auto check = [this](const char* nome, const char* caption, bool marcado) {
        auto* ck = Add<TCheckBox>(nome);
        ck->SetCaption(caption);
        ck->SetChecked(marcado);
        return ck;
    };
    ckDestacarMeses = check("ckDestacarMeses", "Destacar meses:", true);
    ckMesesZerados = check("ckMesesZerados", "Meses zerados:", false);
    ckTodosOsItems = check("ckTodosOsItems", "Todos os ítens:", false);
    ckCompHE = check("ckCompHE", "Composição base HE:", false);
    ckMediasAgrupadas = check("ckMediasAgrupadas", "Médias agrupadas:", false);
    SetNameFormRel("TfrRelatorioMedias");
    ScreenUserConfig->ScreenItems_NOT = {"edCODCOLCON", "edCODSIT", "edReferencia", "cbModelo", "edDataRel"};
    ScreenUserConfig->ScreenItemsEnable = {"edCODCOLCON", "edReferencia", "cbModelo", "edDataRel"};
}

// Destroying FDAOColcon needs the complete TCalcRelMedias type, which this file includes.
TfrRelatorioMedias::~TfrRelatorioMedias() = default;

// The workstation's competence, the host's when the workstation has none.
int TfrRelatorioMedias::CompetenciaDaEstacao() const {
    return Host().GetRefMicro() != 0 ? Host().GetRefMicro() : Host().WP_REFERENCIA();
}

// Answers the codigo of the chosen row (2, 4, 5, 9, 10, 11 or 12), not its position in the combo.
// The model tests in the other methods compare against these codes.
int TfrRelatorioMedias::Modelo() const { return cbModelo->GetTipoComboCalc(); }
// True only with a company and an employee both given. It decides whether a period can be picked
// by hand and whether dates can be proposed from the employee's own records.
bool TfrRelatorioMedias::UmColaborador() const { return edCODEMP->ValorInformado() && ColaboradorInformado() != 0; }
bool TfrRelatorioMedias::NovoRelatorio() const { return Maiusculas(cbRelatorio->Text()).find("AGRUPADAS") != std::string::npos; }
// The competence as AAAAMM, or 0 when the field is empty; the report script reads it through its
// GetReferencia function.
int TfrRelatorioMedias::GetReferencia() const { return edReferencia->IsEmpty() ? 0 : edReferencia->GetData_AnoMesBD(); }

// Pads the name with underscores to ten characters: 0 gives "Modelo-01_", and a number other than
// 0 or 1 gives ten underscores.
std::string TfrRelatorioMedias::ModeloRelQTZ(int modelo) {
    std::string texto = modelo == 0 ? "Modelo-01" : modelo == 1 ? "Modelo-02" : "";
    texto.resize(10, '_');
    return texto;
}

void TfrRelatorioMedias::FormCreate() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormCreate();
    FDAOColcon = std::make_unique<TCalcRelMedias>(Servico<DbContext>());
    // Integer division drops the month: 202403 / 100 gives 2024.
    edAnoC13->SetText(std::to_string(CompetenciaDaEstacao() / 100));
    cbModeloChange(cbModelo);
    FExportarXLSX = FControleXLSX = FExportouXLSX = false;
}

void TfrRelatorioMedias::FormShow() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormShow();
    // A competence of 0 means that neither the workstation nor the host has one, and the field is
    // then left as it is.
    if (const int competencia = CompetenciaDaEstacao()) edReferencia->SetData_AnoMesBD(competencia);
}

void TfrRelatorioMedias::FormClose(TCloseAction& action) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormClose(action);
    // The rows of the last run stay in memory after printing and are released here, or at the
    // start of the next calculation.
    Dados.ClearCDS();
}

std::string TfrRelatorioMedias::getTituloRelatorio() const {
    return ModeloDoCodigo(Modelo()).titulo + edReferencia->Text();
}

// The date controls by model.
void TfrRelatorioMedias::cbModeloChange(TObject*) {
    // The items and escolhas_ are emptied together because PreparaColaborador uses the combo's
    // index to look into escolhas_; clearing just one would pair an item with the wrong period.
    cbPerAquisitivo->Items().Clear();
    escolhas_.clear();
    const int modelo = Modelo();
    const bool ferias = modelo == 2 || modelo == 11;
    struct Arranjo {
        int modelo;
        const char* rotulo;
        bool dataVisivel, dataHabilitada;
    };
    // Models 2 and 11 have no row and keep the defaults set below: the acquisition-period label
    // and a hidden date. Model 5 hides the date because its year is typed in edAnoC13, and model 4
    // shows the date disabled, so the preview asks for a date in neither case.
    static const Arranjo kArranjos[] = {{4, "Data:", true, false}, {5, "Ano:", false, true}, {9, "Data da rescisão:", true, true},
                                        {10, "Data da situação:", true, true}, {12, "Data:", true, true}};
    lbDataRel->SetCaption("Período aquisitivo:");
    edDataRel->SetVisible(false);
    for (const Arranjo& a : kArranjos) {
        if (a.modelo != modelo) continue;
        lbDataRel->SetCaption(a.rotulo);
        edDataRel->SetVisible(a.dataVisivel);
        edDataRel->SetEnabled(a.dataHabilitada);
        lbDataRel->SetEnabled(a.dataHabilitada);
    }
    cbPerAquisitivo->SetVisible(ferias);
    edAnoC13->SetVisible(modelo == 5);
    for (TControl* c : std::initializer_list<TControl*>{lbCODSIT, edCODSIT, sbConsSit, pnSit}) c->SetVisible(modelo == 10);
    // For the vacation models the loop above has not touched the label's enabled state, which may
    // still be that of the previous model, so it is set here.
    if (ferias) RegraPeriodo();
}

// Enables the period combo and then, for the vacation models, keeps it enabled only when a single
// employee is given. With several employees there is nothing to pick, as PreparaColaborador takes
// the last period of each one.
void TfrRelatorioMedias::RegraPeriodo() {
    lbDataRel->SetEnabled(true);
    cbPerAquisitivo->SetEnabled(true);
    if (Modelo() == 2 || Modelo() == 11) {
        lbDataRel->SetEnabled(UmColaborador());
        cbPerAquisitivo->SetEnabled(UmColaborador());
    }
}

void TfrRelatorioMedias::edCODCOLCONExit(TObject* sender) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::edCODCOLCONExit(sender);
    // The employee field decides UmColaborador, so the state of the period combo is worked out
    // again on leaving it.
    RegraPeriodo();
}

// Gives the termination date only when the termination belongs to a competence before the one
// typed. With a termination in 202403, competence 202404 returns the date, while 202403 returns
// nothing and the employee can still be reported. Without a single employee or a competence there
// is no answer either.
std::optional<TDateTime_VEK> TfrRelatorioMedias::DesligadoAntes() const {
    if (!UmColaborador() || edReferencia->IsEmpty()) return std::nullopt;
    const auto r = TCalcRelMedias::Rescisao(Servico<DbContext>(), edCODEMP->ValorInteger(), ColaboradorInformado());
    if (!r || r->referencia >= edReferencia->GetData_AnoMesBD()) return std::nullopt;
    return r->data;
}

// The acquisition periods of the one employee, each item naming its code, dates and days.
void TfrRelatorioMedias::cbPerAquisitivoEnter(TObject*) {
    if (const auto desligado = DesligadoAntes()) {
        cbPerAquisitivo->Items().Clear();
        escolhas_.clear();
        // Leaves one blank item while escolhas_ stays empty. Index 0 then lies outside escolhas_,
        // so a vacation run for this employee stops in PreparaColaborador with the request to
        // choose a period.
        cbPerAquisitivo->Items().Add("");
        cbPerAquisitivo->SetItemIndex(0);
        DlgInfOk(this, "Esse colaborador foi desligado da empresa em: " + desligado->ToString());
        if (edCODCOLCON->CanFocus()) edCODCOLCON->SetFocus();
        return;
    }
    const int modelo = Modelo();
    // In these cases the list is left as it stands, because the periods can be read only for one
    // employee at a known competence.
    if ((modelo != 2 && modelo != 11) || !UmColaborador() || edReferencia->IsEmpty()) return;
    cbPerAquisitivo->Items().Clear();
    escolhas_.clear();
    // Periods are read as of the last day of the competence: 202402 gives 29/02/2024. A run of
    // models 2 and 11 uses the same day, so an unchanged competence finds the same periods again.
    const TDateTime_VEK data = TReferencia_VEK(edReferencia->GetData_AnoMesBD()).GetUltDiaToDate();
    for (const TPerAqui& p :
         TCalcRelMedias::PeriodosAquisitivos(Servico<DbContext>(), edCODEMP->ValorInteger(), ColaboradorInformado(), data, modelo == 11)) {
        const Currency dados = p.FDiasFerias_Dado + p.FDiasAbono_Dado;
        // The days of entitlement go into the item's text only for model 2; for the provision an
        // empty optional is passed instead.
        cbPerAquisitivo->Items().Add(TLayoutRelatorioMedias::TextoPeriodoAquisitivo(
            p.FCodFerias, p.FPerAquiIni, p.FPerAquiFim, modelo == 2 ? std::optional(p.FDiasDireitoFerPeriodo) : std::nullopt, dados));
        // Pushed once per item added, which keeps both lists at the same index. The code and the
        // start date are what the run later uses to find the period again.
        escolhas_.push_back({p.FCodFerias, p.FPerAquiIni});
    }
    // Proposes the last period listed, the same one a run for several employees keeps.
    if (cbPerAquisitivo->Items().Count() > 0) cbPerAquisitivo->SetItemIndex(cbPerAquisitivo->Items().Count() - 1);
}

// The date each model proposes.
void TfrRelatorioMedias::edDataRelEnter(TObject*) {
    const int modelo = Modelo();
    // The date comes from the stored termination and the competence is moved along with it:
    // 15/03/2024 sets 202403. It is read again on each entry, so a date typed earlier is replaced.
    if (modelo == 9 && UmColaborador()) {
        if (const auto r = TCalcRelMedias::Rescisao(Servico<DbContext>(), edCODEMP->ValorInteger(), ColaboradorInformado())) {
            edDataRel->SetData(r->data);
            edReferencia->SetData_AnoMesBD(r->data.GetAnoMes());
        }
    } else if (modelo == 10 && UmColaborador() && !edReferencia->IsEmpty()) {
        const TReferencia_VEK mes(edReferencia->GetData_AnoMesBD());
        const auto s = TCalcRelMedias::Situacoes(Servico<DbContext>(), edCODEMP->ValorInteger(), ColaboradorInformado(),
                                                 mes.GetPriDiaToDate(), mes.GetUltDiaToDate());
        // Takes the first leave found in the month of the competence and fills both the situation
        // and the date from it. When there is none, the fields keep what they had.
        if (!s.empty()) {
            edCODSIT->SetText(std::to_string(s.front().codigo));
            edCODSIT->AtualizaDescricao();
            edDataRel->SetData(s.front().inicio);
        }
    } else if ((modelo == 11 || modelo == 12) && edDataRel->IsEmpty() && !edReferencia->IsEmpty()) {
        // Proposed only into an empty field, so a date already typed survives a new entry, unlike
        // in the two branches above.
        edDataRel->SetData(TReferencia_VEK(edReferencia->GetData_AnoMesBD()).GetUltDiaToDate());
    }
}

void TfrRelatorioMedias::edReferenciaExit(TObject*) {
    if (edReferencia->GetExitAcima() || edReferencia->IsEmpty() || !edReferencia->ValidaData()) return;
    // A notice and a change of focus only: the competence typed is kept and the run is not blocked
    // here.
    if (const auto desligado = DesligadoAntes()) {
        DlgInfOk(this, "Esse colaborador foi desligado da empresa em: " + desligado->ToString());
        if (edCODCOLCON->CanFocus()) edCODCOLCON->SetFocus();
    }
}

// Runs the whole report in a fixed order: checks, cleanup guard, run parameters, selection of
// contracts, calculation, ordering, file names, the XLSX question and finally the base preview.
// Each step uses what the former left in FDAOColcon or Dados, so they cannot be swapped freely.
void TfrRelatorioMedias::spPreviaImpressaoClick(TObject* sender) {
    if (edReferencia->IsEmpty() || !edReferencia->ValidaData()) {
        Avisa("Competência não informada!");
        if (edReferencia->CanFocus()) edReferencia->SetFocus();
        return;
    }
    // A hidden or disabled date is not part of the model's question, so only one the person can
    // fill in is demanded.
    if (edDataRel->Visible() && edDataRel->Enabled() && (edDataRel->IsEmpty() || !edDataRel->ValidaData())) {
        std::string rotulo = lbDataRel->Caption();
        // Drops the label's final colon so that the message reads as a sentence: "Data da
        // rescisão:" becomes "Informe a Data da rescisão."
        if (!rotulo.empty()) rotulo.pop_back();
        Informa("Informe a " + rotulo + ".");
        if (edDataRel->CanFocus()) edDataRel->SetFocus();
        return;
    }
    std::string modelo = Maiusculas(cbModelo->Text());
    // Keeps spaces out of the file name: "Complemento 13º salário" ends up as
    // "COMPLEMENTO13ºSALÁRIO".
    std::erase(modelo, ' ');
    setExportFileName(edCODEMP->ValorInformado() ? NomeExportacao(edCODEMP->ValorInteger(), "", "").substr(0, 6) + "_RELATORIOMEDIAS" + modelo
                                                 : "EMPRESAS_RELATORIOMEDIAS" + modelo);
    TResourceCountVEK::Increment(*this, kRecursoMedias, kSistemaFolha);
    // Whatever a step meets, the cursor, the employee list and the switches go back.
    struct Restaura {
        // A destructor does this work so that it also happens on the early returns and when
        // PreparaColaborador throws. The datasets of Dados keep their rows; only the link made by
        // LigaClassicos(true) in MontaRelatorio is undone.
        TfrRelatorioMedias& tela;
        ~Restaura() {
            if (TApplication* app = tela.Application()) app->SetCursor(TCursor::crDefault);
            tela.FDAOColcon.reset();
            tela.periodosColaborador_.clear();
            tela.FExportouXLSX = tela.FExportarXLSX = false;
            tela.Dados.LigaClassicos(false);
        }
    } restaura{*this};
    if (TApplication* app = Application()) app->SetCursor(TCursor::crHourGlass);
    // The guard of the previous run has released the object made in FormCreate, so from the second
    // run on it is created here.
    if (!FDAOColcon) FDAOColcon = std::make_unique<TCalcRelMedias>(Servico<DbContext>());
    const int codigo = Modelo();
    // The complement of the 13th is always run for December of the year typed: 2024 gives 2024 *
    // 100 + 12 = 202412, and the reference date becomes 31/12/2024 whatever competence is on the
    // screen. The individual file names carry this value too.
    competencia_ = codigo == 5 ? edAnoC13->ValorInteger() * 100 + 12 : edReferencia->GetData_AnoMesBD();
    dataReferencia_ = TReferencia_VEK(competencia_).GetUltDiaToDate();
    FDAOColcon->FOrdemRel = OrdemAlfabetica() ? 1 : 0;
    FDAOColcon->FAnoComp13 = codigo == 5 ? edAnoC13->ValorInteger() : 0;
    // Only the termination model fills this, with the month of the date typed: 20/03/2024 gives
    // 202403. The others pass 0.
    FDAOColcon->FRefRescisao = codigo == 9 ? edDataRel->GetData().GetAnoMes() : 0;
    FDAOColcon->FTipoMediaAtual = ModeloDoCodigo(codigo).tipoMedia;
    const TSelecaoCodigos colaboradores = Filtro(edCODCOLCON), sindicatos = Filtro(edCODSINTRAB), classes = Filtro(edCODCLA),
                          centros = Filtro(edCODTPCC);
    FDAOColcon->Select_Calc(competencia_, GetListEmpresas(), [&](const TRHCOLAB_CONTR& c) {
        // An empty filter accepts everyone. A contract has to pass all four filters, so filling in
        // more fields narrows the list.
        const auto passa = [](const TSelecaoCodigos& f, int64_t v) { return f.Vazia() || f.Contem(v); };
        return passa(colaboradores, c.GetCodCol()) && passa(sindicatos, c.GetCodSindicato()) && passa(classes, c.GetCodClasse()) &&
               passa(centros, c.GetAlocacao().codigoTpcc);
    });
    CalculaMedias();
    const bool agrupado = NovoRelatorio();
    report::ReportDataset& mestre = agrupado ? Dados.cdsPerMedia_Agr : Dados.cdsPerMedia;
    // The code follows the name in alphabetical order so that two employees with the same name are
    // not mixed. The detailed index goes on with the period's keys and then the month, which keeps
    // the rows of a period together for the group breaks in MontaRelatorio.
    if (agrupado)
        mestre.SetIndexFieldNames(FDAOColcon->FOrdemRel != 0 ? "BDCODEMP;BDNOMCOL;BDCODCOL" : "BDCODEMP;BDCODCOL");
    else
        mestre.SetIndexFieldNames(FDAOColcon->FOrdemRel != 0
                                      ? "BDCODEMP;BDNOMCOL;BDCODCOL;BDCODMAIORPER;BDCODPERIODO;BDCODSIT;BDCODTIPOMED;BDCODIMS;BDANOMES"
                                      : "BDCODEMP;BDCODCOL;BDCODMAIORPER;BDCODPERIODO;BDCODSIT;BDCODTIPOMED;BDCODIMS;BDANOMES");
    mestre.First();
    const bool temDados = !mestre.Eof();
    // one name per employee, the company's nickname read once per company
    std::map<int, std::string> apelidos;
    // The detailed master has a row for each month, so an employee shows up many times; the set
    // lets only the first row through. The names are registered in the master's order, by the same
    // company and employee pair that GetQuebraFormula breaks on, which is why the index has to be
    // set before this loop.
    std::set<std::pair<int, int>> nomeados;
    for (mestre.First(); !mestre.Eof(); mestre.Next()) {
        const int empresa = mestre.Value("BDCODEMP").AsInt32(), colaborador = mestre.Value("BDCODCOL").AsInt32();
        if (!nomeados.insert({empresa, colaborador}).second) continue;
        if (!apelidos.count(empresa)) apelidos[empresa] = TEmpresasMGR(Servico<DbContext>(), nullptr, false).getApelidoEmpresa(empresa);
        AdicionaArquivoIndividual(NomeArquivoColaborador(apelidos[empresa], empresa, colaborador));
    }
    // CalculaMedias cleared the form's flag, and the value taken over here is the one Dados holds
    // after its rows were built.
    FExportarXLSX = Dados.FExportarXLSX;
    // FControleXLSX marks an export already under way, so a run started by that export goes on to
    // print instead of asking again. Answering anything but yes ends the run without output.
    if (FExportarXLSX && !FControleXLSX) {
        if (DlgConfSimNao(this, "Este relatório deve ser impresso como XLSX devido a quantidade de colunas.\nDeseja emitir no formato XLSX?") !=
            mrYes)
            return;
        FControleXLSX = true;
        // Clears the mark even if the export throws; left set, it would silence the question in
        // later runs.
        struct Volta {
            bool& controle;
            ~Volta() { controle = false; }
        } volta{FControleXLSX};
        cbFormatoExportacao->SetItemIndex(1);
        spExportar->Click();
        // Set after the click on purpose: a preview started by the export would otherwise meet the
        // test below and return before printing.
        FExportouXLSX = true;
    }
    if (FExportouXLSX) return;
    if (!temDados) {
        Informa("Não há dados a serem impressos!");
        return;
    }
    // Emptied right before printing, so the result shown afterwards refers to this output alone.
    Inconsistencias_Padrao_Rel->Clear();
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spPreviaImpressaoClick(sender);
    MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
}

// The employee's builder for the model: his periods, the termination, the situations.
void TfrRelatorioMedias::PreparaColaborador() {
    TCalcRelMedias& cursor = *FDAOColcon;
    TMedias& m = cursor.FMedias;
    const TRHCOLAB_CONTR& c = cursor.Contrato();
    const int modelo = Modelo();
    m.SetDataReferencia(dataReferencia_);
    // The list is kept per employee. Without this, the footer of one employee could be worked out
    // from the periods of the one before.
    periodosColaborador_.clear();
    if (modelo == 2 || modelo == 11) {
        periodosColaborador_ = TCalcRelMedias::PeriodosAquisitivos(Servico<DbContext>(), c.GetCodEmp(), c.GetCodCol(), dataReferencia_, modelo == 11);
        if (UmColaborador()) {
            const int i = cbPerAquisitivo->ItemIndex();
            // The index is -1 when nothing was picked, and it is past the end when the combo holds
            // just the blank item of a dismissed employee. The exception leaves the whole run, not
            // only this employee.
            if (i < 0 || i >= static_cast<int>(escolhas_.size()))
                throw EExceptionTratadaInformativa_VEK("Escolha o período aquisitivo do colaborador.");
            const TEscolhaPeriodo& e = escolhas_[static_cast<size_t>(i)];
            // The periods were read anew, so the choice is matched by code and start date rather
            // than by position. If the competence changed after the combo was filled, the period
            // may be gone, and the message below names the one that was missed.
            std::erase_if(periodosColaborador_, [&](const TPerAqui& p) { return !(p.FCodFerias == e.codigo && p.FPerAquiIni == e.inicio); });
            if (periodosColaborador_.empty())
                throw EExceptionTratadaInformativa_VEK("O período aquisitivo escolhido (código " + std::to_string(e.codigo) + ", de " +
                                                       e.inicio.ToString() + ") não foi encontrado para o colaborador.");
        } else if (periodosColaborador_.size() > 1) {
            // Keeps only the last period: of three, the first two are erased. An employee with one
            // period or none is left as he is.
            periodosColaborador_.erase(periodosColaborador_.begin(), periodosColaborador_.end() - 1);
        }
        // Done before the list is handed to FMedias on the next line, so the calculation and the
        // footer start from the same adjusted periods.
        if (modelo == 11) TCalcRelMedias::GozoProvisao(periodosColaborador_, dataReferencia_);
        m.SetListaPeriodosAquisitivos(periodosColaborador_);
    } else if (modelo == 9) {
        m.SetDataRescisao(edDataRel->GetData());
        // An intermittent contract gets no vacation periods here, in line with CalculaMedias,
        // which calculates just the prior notice for it.
        if (!cursor.GetContratoIntermitente())
            m.SetListaPeriodosAquisitivosResc(
                TCalcRelMedias::PeriodosAquisitivos(Servico<DbContext>(), c.GetCodEmp(), c.GetCodCol(), edDataRel->GetData(), true));
    } else if (modelo == 10) {
        const TSelecaoCodigos sit = edCODSIT->Selecao();
        // Collects the leaves from the first day of the month up to the date typed: 20/03/2024
        // covers 01/03 to 20/03.
        m.CalcPeriodos.ListaSit = TCalcRelMedias::Situacoes(Servico<DbContext>(), c.GetCodEmp(), c.GetCodCol(),
                                                            edDataRel->GetData().FirstDayOfMonth(), edDataRel->GetData(),
                                                            [&](int codigo) { return sit.Vazia() || sit.Contem(codigo); });
    }
}

// Walks the selected contracts once, calculating and laying out one employee at a time. Rows
// accumulate in Dados, which is why it is emptied first; a second call without that would add to
// the previous report.
void TfrRelatorioMedias::CalculaMedias() {
    Dados.ClearCDS();
    FExportarXLSX = false;
    const int modelo = Modelo();
    const ModeloMedias& m = ModeloDoCodigo(modelo);
    const bool agrupado = NovoRelatorio();
    TOpcoesRelMedias opcoes;
    opcoes.modelo = modelo;
    opcoes.destacarMeses = ckDestacarMeses->Checked();
    opcoes.mesesZerados = ckMesesZerados->Checked();
    opcoes.todosOsItens = ckTodosOsItems->Checked();
    opcoes.composicaoHE = ckCompHE->Checked();
    // Dados calls back here for the footer of a period while the cursor still stands on the
    // employee, so Rodape may use the cursor's contract and periodosColaborador_.
    opcoes.rodape = [this](const TPeriodo& p, bool a) { return Rodape(p, a); };
    TCalcRelMedias& cursor = *FDAOColcon;
    for (cursor.First(); !cursor.Eof(); cursor.Next()) {
        const bool intermitente = cursor.GetContratoIntermitente();
        // Intermittent contracts take part only in the termination and leave models and are
        // skipped in the others.
        if (intermitente && modelo != 9 && modelo != 10) continue;
        cursor.PreparaMedias();
        // Comes between PreparaMedias and Calcula because it places in FMedias the dates, periods
        // and leaves that the calculation works on.
        PreparaColaborador();
        // A copy, so that narrowing the kinds for an intermittent contract does not carry over to
        // the next employee.
        std::set<TipoPeriodo> tipos = m.tipos;
        if (modelo == 9 && intermitente) tipos = {TipoPeriodo::tcpAvisoPrevio};
        cursor.FMedias.Calcula(tipos);
        if (agrupado) Dados.MontaRelatorioNovo(cursor, opcoes);
        else Dados.MontaRelatorio(cursor, opcoes);
        // Lets the window repaint and answer during a long run, once per employee calculated.
        if (TApplication* app = Application()) app->ProcessMessages();
    }
    // Done after the last employee, when the grouped datasets have all their rows.
    if (agrupado) Dados.LigaAgrupados();
    Dados.cdsPerMedia.First();
    periodosColaborador_.clear();
}

// Returns four figures for a period's footer: the sum, the whole, the proportional part and the
// days of abono. Whole and proportional are counted in the model's own unit, twelfths or days, and
// MontaRelatorio picks the matching words. Nothing is multiplied or divided here.
TRodapeMedias TfrRelatorioMedias::Rodape(const TPeriodo& p, bool agrupado) const {
    const TCalcRelMedias& cursor = *FDAOColcon;
    const TRHCOLAB_CONTR& c = cursor.Contrato();
    const TMedias& m = cursor.FMedias;
    const Currency doze = Currency::FromInteger(12), trinta = Currency::FromInteger(30);
    const int modelo = Modelo();
    TRodapeMedias r{p.GetSomaVerbas(), trinta, trinta, {}};
    if (modelo == 4 || modelo == 5) {
        int meses = TCalcRelMedias::Meses13(Servico<DbContext>(), c.GetCodEmp(), c.GetCodCol(), competencia_ / 100);
        // without a stored 13th, the twelfths the year gives him (one admitted in March has 10, not 12)
        if (meses == 0)
            meses = Avos13Salario(competencia_ / 100, c.GetDataAdmissao(), c.GetTemRescisao() ? c.GetDataRescisao() : TDateTime_VEK(), {}, {});
        // Twelve is the whole and the months are the part, so an employee with 10 twelfths shows
        // 12 and 10.
        return {p.GetSomaVerbas(), doze, Currency::FromInteger(meses), {}};
    }
    if (modelo == 12) return {p.GetSomaVerbas(), doze, doze, {}};
    if (modelo == 11) return r;
    if (modelo == 9) {
        const auto dias = [&](TipoPeriodo tipo) {
            for (const TPeriodo& q : m.CalcPeriodos)
                if (q.TipoCalculoPeriodo == tipo && q.GetDataInicio() == p.GetDataInicio())
                    for (const TPerAqui& a : periodosColaborador_)
                        if (a.FPerAquiIni == q.GetDataInicio()) return a.Saldo();
            return trinta;
        };
        // In a termination each kind of period reads its own average from FMedias instead of the
        // period's sum. A kind not listed gets an empty footer.
        switch (p.TipoCalculoPeriodo) {
            case TipoPeriodo::tcpFeriasProp_Resc: return {m.GetMediaFeriasProporcionais_Resc(0, false), trinta, dias(p.TipoCalculoPeriodo), {}};
            case TipoPeriodo::tcpFeriasVenc_Resc: return {m.GetMediaFeriasVencidas_Resc(0), trinta, dias(p.TipoCalculoPeriodo), {}};
            case TipoPeriodo::tcpFeriasDobro_Resc: return {m.GetMediaFeriasDobro_Resc(0), trinta, dias(p.TipoCalculoPeriodo), {}};
            case TipoPeriodo::tcpDecimoTerc_Resc: return {m.GetMedia13Salario_Resc(0, false), doze, Currency::FromInteger(edDataRel->GetData().Month()), {}};
            case TipoPeriodo::tcpAvisoPrevio: {
                // The indemnified days come from the stored termination, not from the screen;
                // without a stored one the proportional part is 0.
                const auto resc = TCalcRelMedias::Rescisao(Servico<DbContext>(), c.GetCodEmp(), c.GetCodCol());
                return {m.GetMediaAvisoPrevio_Resc(0), trinta, Currency::FromInteger(resc ? resc->diasIndenizados : 0), {}};
            }
            default: return {};
        }
    }
    if (modelo == 10) {
        // Both figures are the length of the month of the date typed, so any day of February 2024
        // gives 29 and 29.
        const Currency diasMes = Currency::FromInteger(edDataRel->GetData().GetUltimoDia());
        return {m.GetMediaSituacao(p.GrupoSituacao), diasMes, diasMes, {}};
    }
    // vacation: the days of the period, or those given with the abono apart
    if (!periodosColaborador_.empty()) {
        // For vacation PreparaColaborador has left at most one period, so the last is the one
        // being reported.
        const TPerAqui& a = periodosColaborador_.back();
        const Currency dados = a.FDiasFerias_Dado + a.FDiasAbono_Dado;
        // Nothing given yet: the days the employee is entitled to in the period are shown instead.
        if (dados.Sign() <= 0) return {p.GetSomaVerbas(), trinta, a.FDiasDireitoFerPeriodo, {}};
        // The detailed layout has a single figure for the days, so 20 of vacation and 10 of abono
        // appear as 30.
        if (!agrupado) return {p.GetSomaVerbas(), trinta, dados, {}};
        // The grouped layout has a place of its own for the abono, so the same case gives 20 and
        // 10. Without abono the last figure is zero and its text is not printed.
        return {p.GetSomaVerbas(), trinta, a.FDiasFerias_Dado, a.FDiasAbono_Dado.Sign() > 0 ? a.FDiasAbono_Dado : Currency()};
    }
    // Reached by a vacation without any period found: 30 of 30 days.
    return r;
}

// "RelatorioMedias_" (or "RelatorioMediasAgrupadas_") + nickname + "_" + PIS digits + "_" + model item + "_" + YYYYMM.
std::string TfrRelatorioMedias::NomeArquivoColaborador(const std::string& apelido, int empresa, int colaborador) const {
    std::string pis = TRH_COLCON_DOCREFMGR(Servico<DbContext>(), nullptr, false).getPis(empresa, colaborador);
    // Removes the punctuation of the number, leaving digits only for the file name.
    std::erase_if(pis, [](char c) { return c < '0' || c > '9'; });
    return std::string(cbRelatorio->ItemIndex() == 0 ? "RelatorioMedias_" : "RelatorioMediasAgrupadas_") + apelido + "_" + pis + "_" +
           std::to_string(cbModelo->ItemIndex()) + "_" + std::to_string(competencia_);
}

std::string TfrRelatorioMedias::GetQuebraFormula() const {
    // The formula has to name the dataset that MontaRelatorio makes the master in the same layout.
    // The dot keeps pairs apart: company 1 with employee 23 gives "1.23" and company 12 with
    // employee 3 gives "12.3".
    return NovoRelatorio() ? "cdsPerMedia_Agr.BDCODEMP + '.' + cdsPerMedia_Agr.BDCODCOL" : "cdsPerMedia.BDCODEMP + '.' + cdsPerMedia.BDCODCOL";
}

// The name put together by spPreviaImpressaoClick, so it is meaningful only after that has run.
std::string TfrRelatorioMedias::GetNomeArquivoPDF() const { return ExportFileName(); }

// Registers the script functions and describes the bands of one of two layouts. The detailed one
// is complete at its own return; what follows it belongs to the grouped one. Both walk rows of
// Dados to prepare lookups, so the data must be calculated before this is called.
void TfrRelatorioMedias::MontaRelatorio(report::Report& r) {
    r.AddFunction("GetReferencia", "function GetReferencia: Integer", "RH_FOLHA",
                  "Retorna a competência do edit de referência do relatório no formato AAAAMM.",
                  [this](const std::vector<DbValue>&) { return DbValue(GetReferencia()); });
    // A missing or null argument becomes -1, which ModeloRelQTZ answers with underscores only.
    r.AddFunction("ModeloRelQTZ", "function ModeloRelQTZ(prModelo: Integer): String", "RH_FOLHA", "Nome do modelo do relatório.",
                  [](const std::vector<DbValue>& a) { return DbValue(ModeloRelQTZ(a.empty() || a[0].IsNull() ? -1 : static_cast<int>(a[0].AsInt64()))); });
    const double largura = r.page.width - r.page.left - r.page.right;
    const report::ReportFont titulo{"DejaVu Sans", 7, true}, texto{"DejaVu Sans", 7}, grande{"DejaVu Sans", 8, true};
    // The footer figures read as the model counts them: days of vacation, twelfths of the 13th,
    // days of the leave's month.
    const int modelo = Modelo();
    const char* integral = "Integral";
    const char* proporcional = "Proporcional";
    if (modelo == 2 || modelo == 11) integral = "Dias integrais", proporcional = "Dias de direito";
    else if (modelo == 4 || modelo == 5 || modelo == 12) integral = "Avos integrais", proporcional = "Avos de direito";
    else if (modelo == 10) integral = "Dias do mês", proporcional = "Dias considerados";
    // "{0}" stands for the footer dataset, so both layouts share one text. The function below puts
    // the dataset's name in its three places.
    const std::string figuras = std::string("Soma das médias: [FormatNumber({0}.BDSOMA, 2)]     ") + integral + ": [FormatNumber({0}.BDINTEGRAL, 2)]     " +
                                proporcional + ": [FormatNumber({0}.BDPROPORC, 2)]";
    const auto rodape = [&](const std::string& ds) {
        std::string t = figuras;
        for (size_t p = t.find("{0}"); p != std::string::npos; p = t.find("{0}")) t.replace(p, 3, ds);
        return t;
    };
    if (!NovoRelatorio()) {
        for (report::ReportDataset* ds : {&Dados.cdsPerMedia, &Dados.cdsPerMedia_Verbas, &Dados.cdsTituloColunas, &Dados.cdsTotalColunas,
                                          &Dados.cdsDadosRodape})
            r.AddDataset(*ds);
        // The two lists are paired by position and end with the month, so the verbas shown are
        // those of the master's current month rather than of the whole period.
        Dados.cdsPerMedia_Verbas.SetMaster(&Dados.cdsPerMedia,
                                           "BDCODEMP;BDCODCOL;BDCODMAIORPER;BDCODPERIODO;BDCODSIT;BDCODTIPOMED;BDCODIMS;BDANOMES",
                                           "BDCODEMP;BDCODCOL;BDCODMAIORPER;BDCODPERIODO;BDCODSIT;BDCODTIPOMED;BDCODIMS;BDANOMES");
        Dados.LigaClassicos(true);
        // The period's last month closes it with the totals and the footer: the months of a period
        // follow one another in both orders of the master.
        const auto chavePeriodo = [](const report::ReportDataset& ds) {
            // Identifies a period by the fields of the group condition further down plus the
            // company, leaving the month out so that all its months share a key. The two have to
            // be changed together, or the totals would close at the wrong place.
            std::string k;
            for (const char* f : {"BDCODEMP", "BDCODCOL", "BDCODMAIORPER", "BDCODPERIODO", "BDCODSIT", "BDCODTIPOMED", "BDCODIMS", "BDDATAINI"})
                k += report::DisplayText(ds.Value(f)) + "|";
            return k;
        };
        // Held by a shared pointer because the script function keeps using the map after this
        // method has returned.
        auto ultimos = std::make_shared<std::map<std::string, int>>();
        for (Dados.cdsPerMedia.First(); !Dados.cdsPerMedia.Eof(); Dados.cdsPerMedia.Next()) {
            // A new key starts at 0, so the first month replaces it and later ones only raise it:
            // 202401, 202402 and 202403 leave 202403.
            int& mes = (*ultimos)[chavePeriodo(Dados.cdsPerMedia)];
            mes = std::max(mes, Dados.cdsPerMedia.Value("BDANOMES").AsInt32());
        }
        // The loop ended past the last row; the cursor is put back for printing.
        Dados.cdsPerMedia.First();
        r.AddFunction("UltimoMesPeriodo", "function UltimoMesPeriodo: Boolean", "RH_FOLHA", "O mês é o último do período de médias.",
                      [this, ultimos, chavePeriodo](const std::vector<DbValue>&) {
                          // Looks up the period of the master's current row while printing. An
                          // unknown key answers false, and the closing bands are then left out.
                          const auto i = ultimos->find(chavePeriodo(Dados.cdsPerMedia));
                          return DbValue(i != ultimos->end() && i->second == Dados.cdsPerMedia.Value("BDANOMES").AsInt32());
                      });
        // The titles follow the master's period, so the verba's is found among them.
        r.AddFunction("TituloVerbaMedia", "function TituloVerbaMedia(prCodVer: Integer): String", "RH_FOLHA",
                      "Título da coluna da verba no período de médias.", [this](const std::vector<DbValue>& a) {
                          // An argument that is null, or a verba without a title in this period,
                          // prints as empty text instead of failing.
                          if (a.empty() || a[0].IsNull() || !Dados.cdsTituloColunas.Locate("BDCODVER", {a[0]})) return DbValue(std::string());
                          return DbValue(report::DisplayText(Dados.cdsTituloColunas.Value("BDTITCOL")));
                      });
        r.master.dataset = "cdsPerMedia";
        report::ReportGroup colaborador;
        colaborador.name = "Colaborador";
        colaborador.condition = "cdsPerMedia.BDCODEMP + '.' + cdsPerMedia.BDCODCOL";
        colaborador.header.height = 10;
        colaborador.header.AddText(0, 0.5, largura, 5,
                                   "Empresa [cdsPerMedia.BDCODEMP] - Colaborador [cdsPerMedia.BDCODCOL] - [cdsPerMedia.BDNOMCOL]   "
                                   "Admissão: [FormatDate(cdsPerMedia.BDDATAADMCOL)]   Salário: [FormatNumber(cdsPerMedia.BDSALMES, 2)]   "
                                   "Salário hora: [FormatNumber(cdsPerMedia.BDSALHORA, 4)]",
                                   report::ReportAlign::Left, grande);
        colaborador.header.AddText(0, 5.5, largura, 4,
                                   "Sindicato: [cdsPerMedia.BDCODSIND] - [cdsPerMedia.BDNOMSIND]   Plano de médias: [cdsPerMedia.BDCODPLANO] - "
                                   "[cdsPerMedia.BDDESCPLANO]",
                                   report::ReportAlign::Left, texto);
        report::ReportGroup periodo;
        periodo.name = "Periodo";
        // The start date is part of the break, so two periods with equal codes but different dates
        // get separate headers. The company is not repeated here, as the enclosing group already
        // breaks on it.
        periodo.condition =
            "cdsPerMedia.BDCODCOL + '.' + cdsPerMedia.BDCODMAIORPER + '.' + cdsPerMedia.BDCODPERIODO + '.' + cdsPerMedia.BDCODSIT + '.' + "
            "cdsPerMedia.BDCODTIPOMED + '.' + cdsPerMedia.BDCODIMS + '.' + FormatDate(cdsPerMedia.BDDATAINI)";
        periodo.header.height = 18;
        periodo.header.AddLine(0, 0.5, largura, 0.5);
        periodo.header.AddText(0, 1, largura, 4.5,
                               "[cdsPerMedia.BDDESCPERIODO]   [IIF(cdsPerMedia.BDPERAQUIS = '', '', 'Período aquisitivo: ' + cdsPerMedia.BDPERAQUIS)]",
                               report::ReportAlign::Left, grande);
        periodo.header.AddText(0, 5.5, largura, 4,
                               "Médias: [cdsPerMedia.BDDESCMED]   [cdsPerMedia.BDMEDFERIAS]   Período: [FormatDate(cdsPerMedia.BDPERINI)] até "
                               "[FormatDate(cdsPerMedia.BDPERFIM)]",
                               report::ReportAlign::Left, texto);
        periodo.header.AddText(0, 9.5, largura, 4,
                               "Tipo: [cdsPerMedia.BDTIPOFAIXA]     Meses: [cdsPerMedia.BDMESES]     Faixa: [cdsPerMedia.BDRANGE]   "
                               "Hora extra base: [FormatNumber(cdsPerMedia.BDSALHORAHE, 4)]",
                               report::ReportAlign::Left, texto);
        periodo.header.AddText(0, 13.5, 22, 4, "Mês", report::ReportAlign::Left, titulo);
        periodo.header.AddText(22, 13.5, 100, 4, "Verba", report::ReportAlign::Left, titulo);
        periodo.header.AddText(122, 13.5, 30, 4, "Valor", report::ReportAlign::Right, titulo);
        r.master.groups.push_back(std::move(colaborador));
        r.master.groups.push_back(std::move(periodo));
        // each item's line names its month: the month's row draws nothing of its own
        r.master.band.height = 0;
        report::ReportDataBand verbas;
        verbas.dataset = "cdsPerMedia_Verbas";
        verbas.band.height = 4;
        verbas.band.AddText(0, 0, 22, 4, "[FormatCompetencia(cdsPerMedia.BDANOMES)]", report::ReportAlign::Left, texto);
        verbas.band.AddText(22, 0, 100, 4, "[cdsPerMedia_Verbas.BDCODVER] - [TituloVerbaMedia(cdsPerMedia_Verbas.BDCODVER)]",
                            report::ReportAlign::Left, texto);
        verbas.band.AddText(122, 0, 30, 4, "[FormatNumber(cdsPerMedia_Verbas.BDVALOR, 2)]", report::ReportAlign::Right, texto);
        // The order in which the details are added is their order on paper: the month's verbas,
        // the headings of the totals, the totals and the footer.
        r.master.details.push_back(std::move(verbas));
        report::ReportDataBand tituloTotais;
        // Bound to the footer's dataset instead of the totals', so the headings are not repeated
        // for every verba totalled.
        tituloTotais.dataset = "cdsDadosRodape";
        // The detail bands belong to a month's row, so without this condition the closing part
        // would come out after every month of the period.
        tituloTotais.band.printIf = "UltimoMesPeriodo";
        tituloTotais.band.height = 5;
        double x = 0;
        // The fixed widths add up to 164 and the last column takes the rest: on a width of 190 it
        // gets 26. The list of totals below repeats the same widths, and the columns line up only
        // while both agree.
        for (const auto& [rotulo, w] : std::initializer_list<std::pair<const char*, double>>{
                 {"Verba", 62}, {"Total", 22}, {"Total da média", 22}, {"Meses", 14}, {"Média", 22}, {"Valor", 22}, {"Hora extra", largura - 164}}) {
            tituloTotais.band.AddText(x, 1, w, 4, rotulo, x == 0 ? report::ReportAlign::Left : report::ReportAlign::Right, titulo);
            x += w;
        }
        r.master.details.push_back(std::move(tituloTotais));
        report::ReportDataBand totais;
        totais.dataset = "cdsTotalColunas";
        totais.band.printIf = "UltimoMesPeriodo";
        totais.band.height = 4;
        x = 0;
        for (const auto& [campo, w] : std::initializer_list<std::pair<std::string, double>>{
                 {"[cdsTotalColunas.BDCODVER] - [TituloVerbaMedia(cdsTotalColunas.BDCODVER)]", 62},
                 {"[FormatNumber(cdsTotalColunas.BDTOTAL, 2)]", 22},
                 {"[FormatNumber(cdsTotalColunas.BDTOTMED, 2)]", 22},
                 {"[cdsTotalColunas.BDMESES]", 14},
                 {"[FormatNumber(cdsTotalColunas.BDMEDIA, 2)]", 22},
                 {"[FormatNumber(cdsTotalColunas.BDVALOR, 2)]", 22},
                 {"[FormatNumber(cdsTotalColunas.BDSALHORAHE, 4)]", largura - 164}}) {
            totais.band.AddText(x, 0, w, 4, campo, x == 0 ? report::ReportAlign::Left : report::ReportAlign::Right, texto);
            x += w;
        }
        r.master.details.push_back(std::move(totais));
        report::ReportDataBand fim;
        fim.dataset = "cdsDadosRodape";
        fim.band.printIf = "UltimoMesPeriodo";
        fim.band.height = 10;
        fim.band.AddText(0, 1, largura, 4, rodape("cdsDadosRodape"), report::ReportAlign::Left, titulo);
        fim.band.AddText(0, 5, largura, 4, "[cdsDadosRodape.BDMENSAGEM]", report::ReportAlign::Left, texto);
        r.master.details.push_back(std::move(fim));
        return;
    }
    for (report::ReportDataset* ds : {&Dados.cdsPerMedia_Agr, &Dados.cdsTituloColunas_Agr, &Dados.cdsPerMedia_Verbas_Agr,
                                      &Dados.cdsTotalColunas_Agr, &Dados.cdsDadosRodape_Agr})
        r.AddDataset(*ds);
    // The legends of the marks the employee's titles carry.
    auto legendas = std::make_shared<std::map<std::pair<int, int>, std::string>>();
    // The marks are gathered for each employee before printing, so that the function needs no walk
    // over datasets whose cursors the printing itself is using. It relies on the title rows
    // following the employee under the master's cursor.
    for (Dados.cdsPerMedia_Agr.First(); !Dados.cdsPerMedia_Agr.Eof(); Dados.cdsPerMedia_Agr.Next()) {
        bool convertidas = false, dsr = false;
        for (Dados.cdsTituloColunas_Agr.First(); !Dados.cdsTituloColunas_Agr.Eof(); Dados.cdsTituloColunas_Agr.Next())
            for (int c = 1; c <= TLayoutRelatorioMedias::kColunas; ++c) {
                // Column fields carry two digits: 3 reads BDDESCCOL03 and 12 reads BDDESCCOL12.
                const std::string t = report::DisplayText(Dados.cdsTituloColunas_Agr.Value(std::string("BDDESCCOL") + (c < 10 ? "0" : "") + std::to_string(c)));
                // The double mark is tested first because a title starting with "**" also starts
                // with "*" and would be taken for converted hours.
                if (t.rfind("**", 0) == 0) dsr = true;
                else if (t.rfind("*", 0) == 0) convertidas = true;
            }
        std::string l = convertidas ? "*Horas convertidas em centesimal" : "";
        // The spacing is added only when both legends are present.
        if (dsr) l += std::string(l.empty() ? "" : "     ") + "**DSR sobre horas extras atualizadas conforme salário atual";
        (*legendas)[{Dados.cdsPerMedia_Agr.Value("BDCODEMP").AsInt32(), Dados.cdsPerMedia_Agr.Value("BDCODCOL").AsInt32()}] = l;
    }
    // Back to the first employee, since the walk above left the cursor at the end.
    Dados.cdsPerMedia_Agr.First();
    r.AddFunction("LegendaMedias", "function LegendaMedias(prCodEmp, prCodCol: Integer): String", "RH_FOLHA",
                  "Legendas das marcas dos títulos do colaborador.", [legendas](const std::vector<DbValue>& a) {
                      // Without both codes, or for an employee not in the map, the footer line
                      // stays empty.
                      if (a.size() < 2 || a[0].IsNull() || a[1].IsNull()) return DbValue(std::string());
                      const auto i = legendas->find({static_cast<int>(a[0].AsInt64()), static_cast<int>(a[1].AsInt64())});
                      return DbValue(i == legendas->end() ? std::string() : i->second);
                  });
    r.master.dataset = "cdsPerMedia_Agr";
    r.master.band.height = 10;
    r.master.band.AddText(0, 0.5, largura, 5,
                          "Empresa [cdsPerMedia_Agr.BDCODEMP] - Colaborador [cdsPerMedia_Agr.BDCODCOL] - [cdsPerMedia_Agr.BDNOMCOL]   "
                          "Admissão: [FormatDate(cdsPerMedia_Agr.BDDATAADMCOL)]   Salário: [FormatNumber(cdsPerMedia_Agr.BDSALMES, 2)]   "
                          "Hora extra base: [FormatNumber(cdsPerMedia_Agr.BDSALHORAHE, 4)]",
                          report::ReportAlign::Left, grande);
    r.master.band.AddText(0, 5.5, largura, 4,
                          "Sindicato: [cdsPerMedia_Agr.BDCODSIND] - [cdsPerMedia_Agr.BDNOMSIND]   Plano de médias: [cdsPerMedia_Agr.BDCODPLANO] - "
                          "[cdsPerMedia_Agr.BDDESCPLANO]",
                          report::ReportAlign::Left, texto);
    report::ReportGroup colaborador;
    colaborador.name = "Colaborador";
    colaborador.condition = "cdsPerMedia_Agr.BDCODEMP + '.' + cdsPerMedia_Agr.BDCODCOL";
    colaborador.footer.height = 6;
    colaborador.footer.AddText(0, 1, largura, 4, "[LegendaMedias(cdsPerMedia_Agr.BDCODEMP, cdsPerMedia_Agr.BDCODCOL)]",
                               report::ReportAlign::Left, texto);
    r.master.groups.push_back(std::move(colaborador));
    // The month takes 18 and the value columns share the rest equally, so changing kColunas makes
    // them narrower or wider without touching the layout.
    const double mes = 18, coluna = (largura - mes) / TLayoutRelatorioMedias::kColunas;
    const auto campo = [](const char* base, int c) { return std::string(base) + (c < 10 ? "0" : "") + std::to_string(c); };
    report::ReportDataBand niveis;
    niveis.dataset = "cdsTituloColunas_Agr";
    niveis.band.height = 5;
    niveis.band.AddText(0, 0.5, mes, 4.5, "Mês", report::ReportAlign::Left, titulo);
    report::ReportDataBand meses;
    meses.dataset = "cdsPerMedia_Verbas_Agr";
    meses.band.height = 4;
    meses.band.AddText(0, 0, mes, 4, "[FormatCompetencia(cdsPerMedia_Verbas_Agr.BDANOMES)]", report::ReportAlign::Left, texto);
    // Counts from 1 to match the field names, while the horizontal position uses c - 1 so that the
    // first column starts right after the month.
    for (int c = 1; c <= TLayoutRelatorioMedias::kColunas; ++c) {
        niveis.band.AddText(mes + (c - 1) * coluna, 0.5, coluna, 4.5, "[cdsTituloColunas_Agr." + campo("BDDESCCOL", c) + "]",
                            report::ReportAlign::Right, titulo);
        // The blank depends on BDCONSIDERAR and not on the value, so a month that counts with zero
        // still shows its zero.
        meses.band.AddText(mes + (c - 1) * coluna, 0, coluna, 4,
                           "[IIF(cdsPerMedia_Verbas_Agr." + campo("BDCONSIDERAR", c) + ", FormatNumber(cdsPerMedia_Verbas_Agr." +
                               campo("BDVALOR", c) + ", 2), '')]",
                           report::ReportAlign::Right, texto);
    }
    // Moved only after the loop has added the columns to both bands, since the moved object can no
    // longer be filled. Nesting the months under the titles prints each set of titles above its
    // own months.
    niveis.details.push_back(std::move(meses));
    r.master.details.push_back(std::move(niveis));
    report::ReportDataBand grupos;
    grupos.dataset = "cdsTotalColunas_Agr";
    // Has to hold the four total lines: they start at 13 and take 3.2 each, ending at 25.8. A
    // fifth line would need a taller band.
    grupos.band.height = 26;
    grupos.band.AddLine(0, 0.5, largura, 0.5);
    grupos.band.AddText(0, 1, largura, 4, "[cdsTotalColunas_Agr.BDDESCPERIODO]   [FormatDate(cdsTotalColunas_Agr.BDPERINI)] até "
                                          "[FormatDate(cdsTotalColunas_Agr.BDPERFIM)]",
                        report::ReportAlign::Left, grande);
    grupos.band.AddText(0, 5, largura, 4, "[cdsTotalColunas_Agr.BDINFORMACAO01]", report::ReportAlign::Left, texto);
    grupos.band.AddText(0, 9, largura, 4, "[cdsTotalColunas_Agr.BDINFORMACAO02]", report::ReportAlign::Left, texto);
    const std::pair<const char*, const char*> linhasTotais[] = {
        {"Total", "BDTOTMED"}, {"Meses", "BDMESES"}, {"Média", "BDMEDIA"}, {"Hora extra", "BDSALHORAHE"}};
    double y = 13;
    for (const auto& [rotulo, base] : linhasTotais) {
        grupos.band.AddText(0, y, mes, 3.2, rotulo, report::ReportAlign::Left, titulo);
        // Months print as a plain number, the hourly base with four decimals and the other totals
        // with two.
        const bool inteiro = std::string_view(base) == "BDMESES", hora = std::string_view(base) == "BDSALHORAHE";
        for (int c = 1; c <= TLayoutRelatorioMedias::kColunas; ++c) {
            const std::string f = "cdsTotalColunas_Agr." + campo(base, c);
            // a column no verba takes stays blank
            const std::string valor = inteiro ? "[IIF(" + f + " = 0, '', " + f + ")]"
                                              : "[IIF(" + f + " = 0, '', FormatNumber(" + f + ", " + (hora ? "4" : "2") + "))]";
            grupos.band.AddText(mes + (c - 1) * coluna, y, coluna, 3.2, valor, report::ReportAlign::Right, texto);
        }
        y += 3.2;
    }
    report::ReportDataBand rodapes;
    rodapes.dataset = "cdsDadosRodape_Agr";
    rodapes.band.height = 5;
    // The three texts of this line take 30%, 55% and 15% of the width, so widening one means
    // narrowing another.
    rodapes.band.AddText(0, 0.5, largura * 0.3, 4, "[cdsDadosRodape_Agr.BDDESCTIPOMED]", report::ReportAlign::Left, titulo);
    rodapes.band.AddText(largura * 0.3, 0.5, largura * 0.55, 4, rodape("cdsDadosRodape_Agr"), report::ReportAlign::Left, texto);
    // the abono's days, given apart from the enjoyment, only when the vacation has them
    rodapes.band.AddText(largura * 0.85, 0.5, largura * 0.15, 4, "Dias de abono: [FormatNumber(cdsDadosRodape_Agr.BDDIASABONO, 2)]",
                         report::ReportAlign::Right, texto)
        .printIf = "cdsDadosRodape_Agr.BDDIASABONO > 0";
    // Nested under the totals, so the footers come out right below the group they belong to.
    grupos.details.push_back(std::move(rodapes));
    r.master.details.push_back(std::move(grupos));
}

}  // namespace pm
