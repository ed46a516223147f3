/*
 * Prints the worksheet rows of one competence, grouped by company. The preview click checks the
 * competence, copies the selected rows and the verbas into memory, fills two lookup maps and only
 * then hands over to the base's handler. MontaRelatorio loads those copies into the report's
 * datasets and lays out the page, and frxUserDataSetGetValue answers the layout's one computed
 * variable from the maps and the dataset's current row. The maps and copies are rebuilt in each
 * run that finds rows.
 */
#include "entries/TfrRelatorioPlanilhaLancamentos.h"

#include "entries/PlanilhaRelatorio.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TVerbasRefMGR.h"
#include "platform/staff/managers/TKPXF_EmpCalcMGR.h"
#include "platform/screens/paycontrols/TEdit_Verba_Search.h"
#include "platform/paycontrols/verbas/TPlanLancMGR.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/veklink/THostContext.h"

namespace pm {

TfrRelatorioPlanilhaLancamentos::TfrRelatorioPlanilhaLancamentos(TComponent* owner)
    : TfrRelatorio_Colaborador_Padrao_Folha_Filtro(owner) {
    SetCaption("Relatório de dados da planilha de lançamentos");
    lbRefRel = Add<TLabel>("lbRefRel");
    lbRefRel->SetCaption("Competência:");
    edRefRel = Add<TEdit_Competencia_VEK>("edRefRel");
    lbVerba = Add<TLabel>("lbVerba");
    lbVerba->SetCaption("Verba:");
    edVerba = Add<TEdit_Verba_Search>("edVerba");
    edVerba->SetMaxLength(6);
    // Several verbas may be chosen; the selection reaches the query as an SQL condition on
    // BDCODVER.
    edVerba->SetMultiSelecao(true);
    SetNameFormRel("TfrRelatorioPlanilhaLancamentos");
}

// Defaulted here rather than in the header, where the types held by the unique_ptr members are
// only declared; deleting them needs their full definitions.
TfrRelatorioPlanilhaLancamentos::~TfrRelatorioPlanilhaLancamentos() = default;

void TfrRelatorioPlanilhaLancamentos::FormCreate() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormCreate();
    planilha_ = TPlanLancMGR::CreateMgr(Servico<DbContext>(), this, false);
    // The host's reference month is only a default: a competence already in the field is kept, and
    // a host value of 0 leaves the field empty.
    if (edRefRel->IsEmpty() && Host().GetRefMicro() > 0) edRefRel->SetData_AnoMesBD(Host().GetRefMicro());
}

void TfrRelatorioPlanilhaLancamentos::spPreviaImpressaoClick(TObject* sender) {
    const int competencia = edRefRel->GetData_AnoMesBD();
    if (competencia == 0) {
        Informa("Informe a competência!");
        // A robot run has no dialogs, so the focus is not moved there.
        if (!FProcessoRoboSemDlg && edRefRel->CanFocus()) edRefRel->SetFocus();
        return;
    }
    setExportFileName(NomeArquivoPlanilhaLancamentos(EmpresaInformada(), competencia));
    // Each filter field yields the SQL condition for the column it is given. The result tells
    // whether there is anything to print.
    const bool ha = planilha_->GetSelectRelatorio(
        edCODEMP->GetSQLMultiSelectString("BDCODEMP"), edCODCOLCON->GetSQLMultiSelectString("BDCODCOL"), competencia,
        OrdemAlfabetica(), GetTipoSituacao(), edCODTPCC->GetSQLMultiSelectString("BDCODTPCC"),
        edCODSINTRAB->GetSQLMultiSelectString("BDCODSINTRAB"), edCODCLA->GetSQLMultiSelectString("BDCODCLA"),
        edCODTFUC->GetSQLMultiSelectString("BDCODTFUC"), edVerba->GetSQLMultiSelectString("BDCODVER"));
    if (!ha) {
        Informa("Não há dados a serem impressos!");
        return;
    }
    // The rows are copied because the report reads them from a dataset of its own. The values of a
    // row are pushed in the order of linhas_.columns, so that position alone links a value to its
    // column.
    linhas_ = DbRows{};
    for (int i = 0; i < planilha_->FieldCount(); ++i) linhas_.columns.push_back(planilha_->Column(i));
    for (planilha_->First(); !planilha_->Eof(); planilha_->Next()) {
        DbRow linha;
        for (const DbColumn& c : linhas_.columns) linha.push_back(planilha_->FN(c.name).Value());
        linhas_.rows.push_back(std::move(linha));
    }
    // The verbas and the companies' parameters in force at the competence, searched by key per row.
    TVerbasRefMGR verbas(Servico<DbContext>(), nullptr, false);
    verbas.Select_RelatorioPlanilhaLancamentos(competencia);
    verbas_ = DbRows{};
    for (int i = 0; i < verbas.FieldCount(); ++i) verbas_.columns.push_back(verbas.Column(i));
    tipoReferencia_.clear();
    for (verbas.First(); !verbas.Eof(); verbas.Next()) {
        DbRow linha;
        for (const DbColumn& c : verbas_.columns) linha.push_back(verbas.FN(c.name).Value());
        verbas_.rows.push_back(std::move(linha));
        // The kind belongs to the manager's current row and so is taken inside the loop. If a
        // verba comes up twice, the later row wins.
        tipoReferencia_[verbas.FN("BDCODVER").AsInteger()] = verbas.GetTIPOREFVER();
    }
    TKPXF_EmpCalcMGR parametros(Servico<DbContext>(), nullptr, false);
    parametros.Select_RelatorioPlanilha(competencia);
    // Cleared so that a company absent from this competence's parameters counts as unknown instead
    // of keeping the setting of an earlier run.
    referenciaEmHoras_.clear();
    for (parametros.First(); !parametros.Eof(); parametros.Next())
        referenciaEmHoras_[parametros.FN("BDCODEMP").AsInteger()] = parametros.GetREFHOREMP_Bool();
    // The copies and both maps have to be complete by now, since the report is built and its
    // variable answered from them.
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spPreviaImpressaoClick(sender);
    MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
}

// The name is compared without regard to case. Any other name, or a dataset that is absent or past
// its end, gives nullopt. A verba or company missing from its map is passed on as unknown rather
// than as 0 or false.
std::optional<DbValue> TfrRelatorioPlanilhaLancamentos::frxUserDataSetGetValue(std::string_view nome) const {
    if (ToUpper(std::string(nome)) != "TIPOREFERENCIAVERBA" || dados_ == nullptr || dados_->Eof()) return std::nullopt;
    const auto verba = tipoReferencia_.find(dados_->Value("BDCODVER").AsInt32());
    const auto empresa = referenciaEmHoras_.find(dados_->Value("BDCODEMP").AsInt32());
    return DbValue(TipoReferenciaVerba(verba == tipoReferencia_.end() ? std::nullopt : std::optional<int>(verba->second),
                                       empresa == referenciaEmHoras_.end() ? std::nullopt : std::optional<bool>(empresa->second)));
}

void TfrRelatorioPlanilhaLancamentos::MontaRelatorio(report::Report& r) {
    // The dataset's name is the prefix used in the bracketed expressions below, so the two must
    // change together. The dataset is a member because the value provider reads its current row
    // while the report runs.
    dados_ = std::make_unique<report::ReportDataset>("frxDBDados");
    dados_->Load(linhas_);
    r.AddDataset(*dados_);
    frxDBVerbasRef_ = std::make_unique<report::ReportDataset>("Verbas por referência");
    frxDBVerbasRef_->Load(verbas_);
    r.AddDataset(*frxDBVerbasRef_);
    // The lambda captures this form, which must therefore still exist whenever the report asks for
    // a value.
    r.SetValueProvider([this](std::string_view nome) { return frxUserDataSetGetValue(nome); });
    const double largura = r.page.width - r.page.left - r.page.right;
    r.master.dataset = "frxDBDados";
    report::ReportGroup empresa;
    empresa.name = "Empresa";
    // A new group begins when the company code changes from one row to the next, so a company's
    // rows need to be adjacent to share one header.
    empresa.condition = "frxDBDados.BDCODEMP";
    empresa.header.height = 11;
    empresa.header.AddText(0, 0, largura, 5, "Empresa: [frxDBDados.BDCODEMP] - [frxDBDados.BDNOMEMP]", report::ReportAlign::Left,
                           {"DejaVu Sans", 9, true});
    const char* titulos[] = {"Colaborador", "Verba", "Data", "Referência", "Valor"};
    // Left edges of the five columns; the detail band repeats them as literals and has to be kept
    // in step. The last column has no right neighbour in the array and takes what remains: with
    // 190 usable it is 20 wide.
    const double xs[] = {0, 70, 130, 150, 170};
    for (int i = 0; i < 5; ++i)
        empresa.header.AddText(xs[i], 6, i == 4 ? largura - 170 : (xs[i + 1] - xs[i]), 4, titulos[i],
                               i >= 3 ? report::ReportAlign::Right : report::ReportAlign::Left, {"DejaVu Sans", 8, true});
    empresa.header.AddLine(0, 10.5, largura, 10.5);
    r.master.groups.push_back(std::move(empresa));
    r.master.band.height = 5;
    r.master.band.AddText(0, 0, 70, 5, "[frxDBDados.BDCODCOL] - [frxDBDados.BDNOMCOL]");
    r.master.band.AddText(70, 0, 60, 5, "[frxDBDados.BDCODVER] - [frxDBDados.BDDESCVER]");
    // The reference printed beside the date gets " h" when the computed variable is 1; for other
    // values only the two-decimal number appears.
    r.master.band.AddText(130, 0, 20, 5, "[FormatDate(frxDBDados.BDDATALANC)]");
    // an hours reference of a company in decimal notation prints as a number
    r.master.band.AddText(150, 0, 20, 5,
                          "[IIF(TipoReferenciaVerba = 1, FormatNumber(frxDBDados.BDREFLANC, 2) + ' h', "
                          "FormatNumber(frxDBDados.BDREFLANC, 2))]",
                          report::ReportAlign::Right);
    r.master.band.AddText(170, 0, largura - 170, 5, "[FormatNumber(frxDBDados.BDVALLANC, 2)]", report::ReportAlign::Right);
}

}  // namespace pm
