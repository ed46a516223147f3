/*
 * Screen and layout of a report that compares the one-third vacation bonus due with what was paid.
 * The print click first makes sure the verbas of the check are configured, then validates the
 * competence, passes the filters to the calculation object FCalc and lets it compute. FCalc keeps
 * the resulting rows, and MontaRelatorio reads them from there, so the calculation has to run
 * before the base class prints. Another screen can fill in company, employee and competence
 * beforehand through SetListaObj.
 */
#include "reports/TfrRelatorioConfUmTercoFerias.h"
#include "platform/report/ReportColumn.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/ferias/TCalcRel1_3Ferias.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/staff/registers/TKPX_BASE_TPREPVERBAS_RELMGR.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {
namespace {

constexpr const char* kConfiguracao = "TfrCadVerbas13Ferias";

}  // namespace

TfrRelatorioConfUmTercoFerias::TfrRelatorioConfUmTercoFerias(TComponent* owner)
    : TfrRelatorio_Colaborador_Padrao_Folha_Filtro(owner) {
    SetCaption("Relatório de conferência de 1/3 de férias");
    SetNameFormRel("frRelatorioConfUmTercoFerias");
    lbReferencia = Add<TLabel>("lbReferencia");
    lbReferencia->SetCaption("Competência:");
    edREFFN = Add<TEdit_Date_Padrao_VEK>("edREFFN");
    edREFFN->SetTipo(TTipoData::tdCompetencia);
    edREFFN->SetHint("Competência do cálculo | F2 - Traz a referência atual / Barra de espaço - Limpa o campo");
    spVerbaAss = Add<TSpeedButton>("spVerbaAss");
    spVerbaAss->SetCaption("Verbas");
    spVerbaAss->SetHint("Configuração das verbas de 1/3 de férias");
    spVerbaAss->OnClick = Method(this, &TfrRelatorioConfUmTercoFerias::spVerbaAssClick);
    // The configuration does not depend on the company typed, so the button is enabled again on
    // entering the field, as FormShow and edCODEMPExit do on their side.
    edCODEMP->OnEnter = [this](TObject*) { spVerbaAss->SetEnabled(true); };
}

// Placed in this file because the unique_ptr members need complete types here, which the header
// only forward-declares.
TfrRelatorioConfUmTercoFerias::~TfrRelatorioConfUmTercoFerias() = default;

// FCalc exists only from here on; Calculo() dereferences it without a test, so it must not be
// called before the form is created.
void TfrRelatorioConfUmTercoFerias::FormCreate() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormCreate();
    FCalc = std::make_unique<TCalcRel1_3Ferias>(Servico<DbContext>());
    FRelacoesDAO = TKPX_BASE_TPREPVERBAS_RELMGR::CreateMgr(Servico<DbContext>(), this, false);
}

void TfrRelatorioConfUmTercoFerias::FormShow() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormShow();
    // Set after the base class has done its part, so the button ends up enabled whatever state the
    // base left it in.
    spVerbaAss->SetEnabled(true);
}

void TfrRelatorioConfUmTercoFerias::edCODEMPExit(TObject* sender) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::edCODEMPExit(sender);
    spVerbaAss->SetEnabled(true);
}

std::string TfrRelatorioConfUmTercoFerias::getTituloRelatorio() const {
    return "Relatório de conferência de 1/3 de férias - Medidas emergenciais Lei 14.437/2022 \rCompetência: " + edREFFN->Text();
}

// The list is read by position: 0 is the company, 1 the employee, 2 the competence. An entry that
// is absent or of another type gives a null pointer and leaves the field as it is, whereas an
// entry that is present but blank clears the field.
void TfrRelatorioConfUmTercoFerias::SetListaObj(const TListaObj& lista) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::SetListaObj(lista);
    if (const auto* empresa = lista.As<TEdit_Codigo_Search_VEK>(0)) {
        if (empresa->ValorInformado()) {
            edCODEMP->SetText(empresa->Text());
            edCODEMP->AtualizaDescricao();
        } else {
            edCODEMP->Clear();
        }
    }
    if (const auto* colaborador = lista.As<TEdit_Codigo_Search_VEK>(1)) {
        if (colaborador->ValorInformado()) {
            edCODCOLCON->SetText(colaborador->Text());
            edCODCOLCON->AtualizaDescricao();
        } else {
            edCODCOLCON->Clear();
        }
    }
    if (const auto* data = lista.As<TEdit_Date_Padrao_VEK>(2)) {
        // An invalid date is treated like an empty one, so a competence left over from earlier
        // does not stay in the field.
        if (!data->IsEmpty() && data->ValidaData())
            edREFFN->SetData_AnoMesBD(data->GetData_AnoMesBD());
        else
            edREFFN->Clear();
    }
    if (edREFFN->CanFocus()) edREFFN->SetFocus();
}

void TfrRelatorioConfUmTercoFerias::spVerbaAssClick(TObject*) { TPackages_Padrao_VEK::CarregaForm(kConfiguracao, this); }

void TfrRelatorioConfUmTercoFerias::spPreviaImpressaoClick(TObject* sender) {
    Inconsistencias_Padrao_Rel->Clear();
    // The check means nothing until its verbas are configured: their screen opens instead.
    if (FRelacoesDAO->Select_VerificacaoRelatorio(TKPX_BASE_TPREPVERBAS_RELMGR::kRelacao13Ferias,
                                                  TKPX_BASE_TPREPVERBAS_RELMGR::kCampo13Ferias)) {
        // A true result of the query leads here, before the competence is even looked at. The run
        // ends with the screen, and the user has to click print again afterwards.
        spVerbaAssClick(spVerbaAss);
        return;
    }
    if (edREFFN->IsEmpty() || !edREFFN->ValidaData()) {
        Avisa("Competência não informada!");
        if (!FProcessoRoboSemDlg && edREFFN->CanFocus()) edREFFN->SetFocus();
        return;
    }
    setExportFileName(NomeExportacao(EmpresaInformada(), "CONFERENCIAUMTERCOFERIAS", edREFFN->GetData_MesAno()));
    {
        TfrStatusProcesso* status = FProcessoRoboSemDlg ? nullptr : Create<TfrStatusProcesso>(this);
        // Its destructor closes the progress window at the end of the block, also if the
        // calculation throws, and so ahead of the notice or preview below. In robot mode there is
        // no window and the pointer is null.
        struct Fecha {
            TfrStatusProcesso* status;
            ~Fecha() {
                if (status != nullptr) status->Finaliza();
            }
        } fecha{status};
        if (status != nullptr) {
            status->SetCaption(Caption());
            status->Inicia();
        }
        // The print order is handed over before the selection and the calculation, so it is
        // already set when either of them needs it.
        FCalc->FOrdemImpressao = cbOrdemImpressao->ItemIndex();
        // Each condition carries the table alias it will have in the calculation's SQL (FER,
        // COLVINC, COLCONVINC, VD, CC); renaming an alias there means renaming it here.
        FCalc->Select_Calc(edREFFN->GetData_AnoMesBD(), edCODEMP->GetSQLMultiSelectString("FER.BDCODEMP"),
                           edCODCOLCON->GetSQLMultiSelectString("FER.BDCODCOL"),
                           edCODSINTRAB->GetSQLMultiSelectString("COLVINC.BDCODSINTRAB"),
                           edCODCLA->GetSQLMultiSelectString("COLCONVINC.BDCODCLA"),
                           edCODTFUC->GetSQLMultiSelectString("VD.BDCODTFUC"), edCODTPCC->GetSQLMultiSelectString("CC.BDCODTPCC"));
        // Works on what Select_Calc has just selected, so the two calls keep this order. The
        // outcome is read from FCDS and FCDSDet.
        FCalc->Calcula1_3Ferias();
    }
    if (FCalc->FCDS.rows.empty()) {
        Informa("Não há dados a serem impressos!");
        return;
    }
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spPreviaImpressaoClick(sender);
    MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
}

// Lists one line per row of FCDS, grouped by company. It calculates nothing itself apart from the
// base column, which adds the bonus base and the allowance base: 3000 and 1000 print as 4000.00.
void TfrRelatorioConfUmTercoFerias::MontaRelatorio(report::Report& r) {
    using report::ReportAlign;
    Dados_ = std::make_unique<report::ReportDataset>("Dados");
    Dados_->Load(FCalc->FCDS);
    DadosDet_ = std::make_unique<report::ReportDataset>("DadosDet");
    DadosDet_->Load(FCalc->FCDSDet);
    r.AddDataset(*Dados_);
    r.AddDataset(*DadosDet_);
    r.master.dataset = "Dados";
    const double largura = r.page.width - r.page.left - r.page.right;
    const report::ReportFont titulo{"DejaVu Sans", 7, true}, texto{"DejaVu Sans", 7};
    // The employee on the left, the periods and values right-aligned under their titles.
    const report::ReportColumn colunas[] = {
        {"Colaborador", 70, "[Dados.BDCODCOL] - [Dados.BDNOMCOL]", false},
        {"Gozo", 40, "[FormatDate(Dados.BDINIPERGOZOFE)] a [FormatDate(Dados.BDFIMPERGOZOFE)]", true},
        {"Base do 1/3", 25, "[FormatNumber(Dados.BDBASEUMTERCO + Dados.BDBASEABONO, 2)]", true},
        {"1/3 devido", 25, "[FormatNumber(Dados.BDUMTERCODEVIDO, 2)]", true},
        {"Pago nas férias", 28, "[FormatNumber(Dados.BDUMTERCOPAGOFERIAS, 2)]", true},
        {"Pago na folha", 25, "[FormatNumber(Dados.BDUMTERCOPAGOFOLHA, 2)]", true},
        {"Diferença", 25, "[FormatNumber(Dados.BDDIFERENCA, 2)]", true},
        {"Prazo", 0, "[FormatDate(Dados.BDPRAZOPAGAMENTO)]", true},
    };
    report::ReportGroup empresa;
    empresa.name = "Empresa";
    // A new group starts when the company code changes, so the rows have to arrive company by
    // company, or the same header would appear more than once.
    empresa.condition = "Dados.BDCODEMP";
    // The column titles sit in the group header, so without the repetition the following pages
    // would show values with no titles.
    empresa.repeatHeaderOnNewPage = true;
    empresa.header.height = 11;
    empresa.header.AddText(0, 0, largura, 5, "Empresa: [Dados.BDCODEMP] - [Dados.BDNOMEMP]", ReportAlign::Left,
                           {"DejaVu Sans", 9, true});
    // Titles and fields come from the same array, which keeps each value under its title. The
    // titles start at 6, below the company line of height 5. The first seven widths take 238
    // together (70 + 40 + 25 + 25 + 28 + 25 + 25), so widening one leaves less of largura for
    // Prazo at the end.
    report::ReportColumn::LayOut(colunas, largura, &empresa.header, 6, titulo, &r.master.band, texto);
    empresa.header.AddLine(0, 10.5, largura, 10.5);
    // Moved only once the header is finished; empresa must not be used after this.
    r.master.groups.push_back(std::move(empresa));
    r.master.band.height = 4.5;
}

}  // namespace pm
