/*
 * Lists the complementary payrolls settled in one normal payroll, grouped by employee. The print
 * action turns the screen's filters into selections and has the manager load the rows; an empty
 * result ends there with a message, otherwise the base class carries on with the printing.
 * MontaRelatorio runs no query of its own: it copies what the manager already holds into four
 * named datasets and lays out the bands, so the load must come before it.
 */
#include "reports/TfrRelatorioDetalhadoFolhaComp.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TFolhaNormalDetalhadaMGR.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"

namespace pm {

TfrRelatorioDetalhadoFolhaComp::TfrRelatorioDetalhadoFolhaComp(TComponent* owner)
    : TfrRelatorio_Colaborador_Padrao_Folha_Filtro(owner) {
    SetCaption("Detalhamento das folhas complementares pagas na folha normal");
    SetNameFormRel("frRelatorioDetalhadoFolhaComp");
    lbREFFN = Add<TLabel>("lbREFFN");
    lbREFFN->SetCaption("Competência da folha normal:");
    edREFFN = Add<TEdit_Competencia_VEK>("edREFFN");
    edREFFN->SetHint("Competência que foi paga as folhas complementares");
    edCODSINTRAB->SetMaxLength(6);
}

// Defaulted here because the header only forward-declares the types its unique_ptr members hold,
// and deleting them needs their full definitions.
TfrRelatorioDetalhadoFolhaComp::~TfrRelatorioDetalhadoFolhaComp() = default;

void TfrRelatorioDetalhadoFolhaComp::FormCreate() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormCreate();
    // Dados() dereferences this pointer unchecked, so nothing may call it before FormCreate has
    // run.
    FDAOFolha = TFolhaNormalDetalhadaMGR::CreateMgr(Servico<DbContext>(), this, false);
}

std::string TfrRelatorioDetalhadoFolhaComp::getTituloRelatorio() const {
    return "Detalhamento das folhas complementares pagas na folha normal de: " + edREFFN->Text();
}

void TfrRelatorioDetalhadoFolhaComp::spPreviaImpressaoClick(TObject* sender) {
    Inconsistencias_Padrao_Rel->Clear();
    // The competence is the manager's to judge: an empty one finds nothing.
    const int competencia = edREFFN->IsEmpty() || !edREFFN->ValidaData() ? 0 : edREFFN->GetData_AnoMesBD();
    // Each selection becomes SQL text on an aliased column, so the prefixes (FC, CC, COLVINC,
    // COLCONVINC, VD) must match the aliases of the manager's query.
    const bool temDados = FDAOFolha->GetRelatorioDetalhadoFolhaComp(
        edCODEMP->GetSQLMultiSelectString("FC.BDCODEMP"), edCODCOLCON->GetSQLMultiSelectString("FC.BDCODCOL"), competencia,
        cbOrdemImpressao->ItemIndex(), GetTipoSituacao(), edCODTPCC->GetSQLMultiSelectString("CC.BDCODTPCC"),
        edCODSINTRAB->GetSQLMultiSelectString("COLVINC.BDCODSINTRAB"), edCODCLA->GetSQLMultiSelectString("COLCONVINC.BDCODCLA"),
        edCODTFUC->GetSQLMultiSelectString("VD.BDCODTFUC"));
    if (!temDados) {
        Informa("Não há dados a serem impressos!");
        return;
    }
    // Puts the default cursor back when the method is left, by an exception too; it is declared
    // after the empty-result return, which therefore never touches the cursor.
    struct Cursor {
        TApplication* app;
        ~Cursor() {
            if (app != nullptr) app->SetCursor(TCursor::crDefault);
        }
    } cursor{Application()};
    if (cursor.app != nullptr) cursor.app->SetCursor(TCursor::crHourGlass);
    setExportFileName(NomeExportacao(EmpresaInformada(), "DETALHAMENTOFOLHACOMP", edREFFN->GetData_MesAno()));
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spPreviaImpressaoClick(sender);
    MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
}

void TfrRelatorioDetalhadoFolhaComp::MontaRelatorio(report::Report& r) {
    using report::ReportAlign;
    // The datasets are members because the report is handed references to them: locals would be
    // gone once this method returns. Each call replaces the previous ones.
    frxDBDados_ = std::make_unique<report::ReportDataset>("frxDBDados");
    frxDBDados_->Load(FDAOFolha->RowsHeld());
    frxDBDadosDet_ = std::make_unique<report::ReportDataset>("DadosFolhas");
    frxDBDadosDet_->Load(FDAOFolha->FCDSDet);
    frxDBProv_ = std::make_unique<report::ReportDataset>("DadosProventos");
    frxDBProv_->Load(FDAOFolha->FCDSProv);
    frxDBDesc_ = std::make_unique<report::ReportDataset>("DadosDescontos");
    frxDBDesc_->Load(FDAOFolha->FCDSDesc);
    for (auto* d : {frxDBDados_.get(), frxDBDadosDet_.get(), frxDBProv_.get(), frxDBDesc_.get()}) r.AddDataset(*d);
    // One line per complement, its verbas below in the order they print.
    r.master.dataset = "DadosFolhas";
    const double largura = r.page.width - r.page.left - r.page.right;
    const report::ReportFont texto{"DejaVu Sans", 7}, negrito{"DejaVu Sans", 8, true};
    report::ReportGroup colaborador;
    colaborador.name = "Colaborador";
    // The dot keeps different pairs apart: company 1 with employee 23 gives "1.23", company 12
    // with employee 3 gives "12.3"; joined without it, both would be "123".
    colaborador.condition = "DadosFolhas.BDCODEMP + '.' + DadosFolhas.BDCODCOL";
    colaborador.header.height = 5;
    colaborador.header.AddText(0, 0, largura, 4.5, "Empresa [DadosFolhas.BDCODEMP] - colaborador [DadosFolhas.BDCODCOL]",
                               ReportAlign::Left, negrito);
    r.master.groups.push_back(std::move(colaborador));
    r.master.band.height = 4.5;
    r.master.band.AddText(0, 0, largura, 4.5,
                          "Complementar da competência [FormatCompetencia(DadosFolhas.BDREFFN)], pagamento "
                          "[FormatDate(DadosFolhas.BDDATAPAGFC)] - líquido [FormatNumber(DadosFolhas.BDLIQUIDO, 2)]",
                          ReportAlign::Left, texto);
}

}  // namespace pm
