/*
 * Turns a cut date and a choice of companies and employees into a list of vacations grouped by
 * company. The preview click works in a fixed order: it empties the last result, selects and
 * completes the rows in linhas_, and only then passes control to the inherited click.
 * MontaRelatorio loads linhas_ into dados_ and lays out the page, so it depends on linhas_ having
 * been filled first. A missing or invalid cut date ends the click before anything is selected, and
 * an empty selection ends it with a message.
 */
#include "reports/TfrRelatorioFeriasAntecipadas.h"
#include "platform/report/ReportColumn.h"

#include "platform/db/DbContext.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "reports/TRelFeriasAntecipadasMgr.h"

namespace pm {

TfrRelatorioFeriasAntecipadas::TfrRelatorioFeriasAntecipadas(TComponent* owner)
    : TfrRelatorio_Colaborador_Padrao_Folha_Filtro(owner) {
    SetCaption("Férias pagas antecipadamente");
    SetNameFormRel("frRelatorioFeriasAntecipadas");
    lbDataDesligamento = Add<TLabel>("lbDataDesligamento");
    lbDataDesligamento->SetCaption("Férias antecipadas a partir de:");
    // Holds the cut date: spPreviaImpressaoClick reads it as corte and uses it for the selection,
    // the calculation and the export name.
    edDataDesligamento = Add<TEdit_Date_Padrao_VEK>("edDataDesligamento");
    edDataDesligamento->SetTipo(TTipoData::tdData);
}

TfrRelatorioFeriasAntecipadas::~TfrRelatorioFeriasAntecipadas() = default;

void TfrRelatorioFeriasAntecipadas::edCODCOLCONExit(TObject* sender) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::edCODCOLCONExit(sender);
    // Comes after the inherited handler, so the button state set here is the one that stands.
    SetStateButton(true);
}

void TfrRelatorioFeriasAntecipadas::spPreviaImpressaoClick(TObject* sender) {
    Inconsistencias_Padrao_Rel->Clear();
    // Emptied before the date is tested, so a refused date leaves Linhas() without rows instead of
    // with those of the previous run.
    linhas_ = {};
    if (edDataDesligamento->IsEmpty() || !edDataDesligamento->ValidaData()) return;
    const TDateTime_VEK corte = edDataDesligamento->GetData();
    setExportFileName(NomeExportacao(EmpresaInformada(), "FERIASANTECIPADAS", corte.GetParseToStr(FmtYearMonthDay)));
    {
        // Null in a run without dialogs, which is why each use of status is tested first.
        TfrStatusProcesso* status = FProcessoRoboSemDlg ? nullptr : Create<TfrStatusProcesso>(this);
        // The progress window and the cursor come back whatever the selection met.
        struct Fecha {
            TfrStatusProcesso* status;
            TApplication* app;
            // Runs when the enclosing block ends, so the window is finished before the no-data
            // message or the preview appears, and also when the selection throws.
            ~Fecha() {
                if (status != nullptr) status->Finaliza();
                if (app != nullptr) app->SetCursor(TCursor::crDefault);
            }
        } fecha{status, Application()};
        if (status != nullptr) {
            status->SetCaption("Relatório de ferias antecipadas, Aguarde...");
            status->Inicia();
        }
        if (TApplication* app = Application()) app->SetCursor(TCursor::crHourGlass);
        TRelFeriasAntecipadasMgr mgr(Servico<DbContext>());
        // Both filters are built on the alias FER, so the query behind Seleciona must know that
        // alias.
        linhas_ = mgr.Seleciona(edCODEMP->GetSQLMultiSelectString("FER.BDCODEMP"),
                                edCODCOLCON->GetSQLMultiSelectString("FER.BDCODCOL"), corte, cbOrdemImpressao->ItemIndex());
        mgr.Preenche(linhas_, corte);
    }
    if (linhas_.rows.empty()) {
        Informa("Não há dados a serem impressos!");
        return;
    }
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spPreviaImpressaoClick(sender);
    MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
}

void TfrRelatorioFeriasAntecipadas::MontaRelatorio(report::Report& r) {
    using report::ReportAlign;
    // A member and not a local, because the report is handed a reference to it and still needs the
    // rows after this method returns.
    dados_ = std::make_unique<report::ReportDataset>("frxDBDados");
    dados_->Load(linhas_);
    r.AddDataset(*dados_);
    r.master.dataset = "frxDBDados";
    const double largura = r.page.width - r.page.left - r.page.right;
    const report::ReportFont titulo{"DejaVu Sans", 7, true}, texto{"DejaVu Sans", 7};
    // The first nine widths add up to 244 and have to fit in largura; the last column, INSS, is
    // given 0.
    const report::ReportColumn colunas[] = {
        {"Colaborador", 60, "[frxDBDados.BDCODCOL] - [frxDBDados.BDNOMCOL]", false},
        {"Período aquisitivo", 38, "[FormatDate(frxDBDados.BDINIPERAQUISFE)] a [FormatDate(frxDBDados.BDFIMPERAQUISFE)]", false},
        {"Gozo", 38, "[FormatDate(frxDBDados.BDINIPERGOZOFE)] a [FormatDate(frxDBDados.BDFIMPERGOZOFE)]", false},
        {"Dias gozo", 14, "[FormatNumber(frxDBDados.BDQTDGOZOFE, 0)]", true},
        {"Direito", 14, "[FormatNumber(frxDBDados.BDDIASDIREITO, 0)]", true},
        {"Antecip.", 14, "[FormatNumber(frxDBDados.BDDIASANTECIPADOS, 0)]", true},
        {"Líquido", 22, "[FormatNumber(frxDBDados.BDLIQUIDOPROP, 2)]", true},
        {"1/3 férias", 22, "[FormatNumber(frxDBDados.BDUMTERCOPROP, 2)]", true},
        {"Base INSS", 22, "[FormatNumber(frxDBDados.BDBASEINSSFEPROP, 2)]", true},
        {"INSS", 0, "[FormatNumber(frxDBDados.BDVALORINSSFEPROP, 2)]", true},
    };
    report::ReportGroup empresa;
    empresa.name = "Empresa";
    // The group breaks on the company code, so the header with the name and the column titles
    // appears once per company and again on each new page.
    empresa.condition = "frxDBDados.BDCODEMP";
    empresa.repeatHeaderOnNewPage = true;
    empresa.header.height = 11;
    empresa.header.AddText(0, 0, largura, 5, "Empresa: [frxDBDados.BDCODEMP] - [frxDBDados.BDNOMEMP]", ReportAlign::Left,
                           {"DejaVu Sans", 9, true});
    // Puts the titles in the company header at 6, below the company text that takes the first 5,
    // and the fields in the master band. It has to run before empresa is moved into the groups.
    report::ReportColumn::LayOut(colunas, largura, &empresa.header, 6, titulo, &r.master.band, texto);
    empresa.header.AddLine(0, 10.5, largura, 10.5);
    r.master.groups.push_back(std::move(empresa));
    r.master.band.height = 4.5;
}

}  // namespace pm
