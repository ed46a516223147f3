/*
 * Lists the payroll items ("verbas") of employees over a range of competences, grouped by company,
 * optionally by union, and by employee. The preview checks the two competences, has FVerbasDAO run
 * the selection and keeps the rows in linhas_; MontaRelatorio then loads those rows into a dataset
 * and lays out groups and columns. FormCreate must have run before a preview, because it creates
 * FVerbasDAO. The union option is used both in the selection and in the layout, so the two have to
 * agree.
 */
#include "reports/TfrRelatorioVerbasFolha.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TVerbasMGR.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/staff/contract/TTipoCalculoRH.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {
namespace {

constexpr const char* kTituloVerbas = "Relatório de verbas na folha";

// Reads an edit as a single code: "12" gives 12, while blank text or text with anything but
// digits, such as "1,5", gives 0. The preview passes that 0 on for a filter left empty.
int Codigo(const TEdit_Codigo_Search_VEK* edit) {
    const std::string texto(Trim(edit->Text()));
    return texto.empty() || OnlyDigits(texto) != texto ? 0 : std::stoi(texto);
}

}  // namespace

TfrRelatorioVerbasFolha::TfrRelatorioVerbasFolha(TComponent* owner) : TfrRelatorio_Colaborador_Padrao_Folha_Filtro(owner) {
    SetCaption(kTituloVerbas);
    SetNameFormRel("frRelatorioVerbasFolha");
    lbTipoFolha = Add<TLabel>("lbTipoFolha");
    lbTipoFolha->SetCaption("Tipo de folha:");
    cbTipoFolha = Add<TComboBox>("cbTipoFolha");
    cbTipoFolha->SetStyle(TComboBoxStyle::csDropDownList);
    // Every kind of the calculation types but the first, "all kinds": each item carries its own code.
    for (const TTipoCalculoRH& t : TiposCalculoRH())
        if (t.tipoCombo > kTipoCalculoTodos) cbTipoFolha->Items().AddObject(t.textoCombo, std::make_shared<TInteger_VEK>(t.tipoCombo));
    // The item for all kinds was skipped, so position 0 is already a real kind and the screen
    // opens with one selected.
    cbTipoFolha->SetItemIndex(0);
    lbPeriodo = Add<TLabel>("lbPeriodo");
    lbPeriodo->SetCaption("Período:");
    edRefIni = Add<TEdit_Competencia_VEK>("edRefIni");
    lbA = Add<TLabel>("lbA");
    lbA->SetCaption("à");
    edRefFin = Add<TEdit_Competencia_VEK>("edRefFin");
    gbOpcoesImpressao = Add<TGroupBox>("gbOpcoesImpressao");
    gbOpcoesImpressao->SetCaption("Opções de impressão");
    // Makes the option boxes as children of the group box, which therefore has to exist first.
    auto caixa = [&](const char* nome, const char* texto) {
        auto* ck = Add<TCheckBox>(nome, gbOpcoesImpressao);
        ck->SetCaption(texto);
        return ck;
    };
    ckImpRemuneracao = caixa("ckImpRemuneracao", "Imprimir remuneração");
    ckAgruparSindicato = caixa("ckAgruparSindicato", "Agrupar por sindicato");
    ckImpDadosCadastrais = caixa("ckImpDadosCadastrais", "Imprimir dados cadastrais");
    // Six digits stay well within the int that Codigo converts the text to.
    edCODSINTRAB->SetMaxLength(6);
    edCODEMP->OnEnter = Method(this, &TfrRelatorioVerbasFolha::edCODEMPEnter);
}

TfrRelatorioVerbasFolha::~TfrRelatorioVerbasFolha() = default;

// The manager is created here and not in the constructor, so it is not available until the form
// has been created.
void TfrRelatorioVerbasFolha::FormCreate() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormCreate();
    FVerbasDAO = TVerbasMGR::CreateMgr(Servico<DbContext>(), this, false);
}

void TfrRelatorioVerbasFolha::FormShow() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormShow();
    SetTituloFormulario();
}

// The kind's code comes from the object attached to the item, not from its position, since the
// list leaves kinds out. -1 means no selection or an item without a code.
int TfrRelatorioVerbasFolha::TipoFolha() const {
    const int i = cbTipoFolha->ItemIndex();
    if (i < 0) return -1;
    const auto* tipo = dynamic_cast<const TInteger_VEK*>(cbTipoFolha->Items().Objects(i));
    return tipo != nullptr ? tipo->GetValor() : -1;
}

std::string TfrRelatorioVerbasFolha::ComplementoProtocolo() const { return cbTipoFolha->Text(); }

// The caret before each word keeps its capital in the caption.
void TfrRelatorioVerbasFolha::SetTituloFormulario() {
    // A description "Casa Azul" becomes "^Casa ^Azul": the first caret comes from the fixed text,
    // the others from replacing the spaces.
    const int empresa = EmpresaInformada();
    if (empresa > 0)
        SetCaption(std::string(kTituloVerbas) + " da empresa " + std::to_string(empresa) + " - ^" +
                   ReplaceAll(edCODEMP->Descricao(), " ", " ^"));
    else
        SetCaption(std::string(kTituloVerbas) + " de todas as empresas");
}

// Entering a blank edit leaves the caption as it was; it is worked out again on leaving.
void TfrRelatorioVerbasFolha::edCODEMPEnter(TObject*) {
    if (!Trim(edCODEMP->Text()).empty()) SetTituloFormulario();
}

// The base handles the company first, so the caption is built from the code and description it
// leaves in the edit.
void TfrRelatorioVerbasFolha::edCODEMPExit(TObject* sender) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::edCODEMPExit(sender);
    SetTituloFormulario();
    SetStateButton(true);
}

// Runs in order: discard the last result, check the competences, select, and call the base preview
// only when there is something to print.
void TfrRelatorioVerbasFolha::spPreviaImpressaoClick(TObject* sender) {
    Inconsistencias_Padrao_Rel->Clear();
    // Emptied before the checks, so a run refused for a missing competence does not keep the rows
    // of the previous one.
    linhas_ = {};
    for (auto [edit, falta] : {std::pair(edRefIni, "Competência inicial não informada!"),
                               std::pair(edRefFin, "Competência final não informada!")}) {
        // The first competence that is blank or invalid ends the whole preview; the second message
        // appears only when the first date is good.
        if (!edit->IsEmpty() && edit->ValidaData()) continue;
        Avisa(falta);
        if (!FProcessoRoboSemDlg && edit->CanFocus()) edit->SetFocus();
        return;
    }
    setExportFileName(NomeExportacao(EmpresaInformada(), "VERBASFOLHA", edRefIni->GetData_MesAno()));
    bool temDados = false;
    {
        // A robot run has no progress window, so the pointer stays null and each use of it is
        // guarded.
        TfrStatusProcesso* status = FProcessoRoboSemDlg ? nullptr : Create<TfrStatusProcesso>(this);
        // The progress window and the cursor come back whatever the selection met.
        struct Fecha {
            TfrStatusProcesso* status;
            TApplication* app;
            // Runs when the block ends, by an exception too, so a failing selection does not leave
            // the hourglass on.
            ~Fecha() {
                if (status != nullptr) status->Finaliza();
                if (app != nullptr) app->SetCursor(TCursor::crDefault);
            }
        } fecha{status, Application()};
        if (status != nullptr) {
            status->SetCaption("Relatório de verbas na folha, aguarde...");
            status->SetTexto(0, "Período de " + edRefIni->Text() + " até " + edRefFin->Text());
            status->Inicia();
        }
        if (TApplication* app = Application()) app->SetCursor(TCursor::crHourGlass);
        // The final competence goes in twice, as the end of the period and as the last argument.
        // Companies and employees are given as SQL conditions on the named columns, the other
        // filters as single codes.
        temDados = FVerbasDAO->GetImpressaoVerbasFolha(
            edCODEMP->GetSQLMultiSelectString("TEMP.BDCODEMP"), edCODCOLCON->GetSQLMultiSelectString("VW_COL_REF_ATUAL.BDCODCOL"),
            ckAgruparSindicato->Checked(), cbOrdemImpressao->ItemIndex(), TipoFolha(), edRefIni->GetData_AnoMesBD(),
            edRefFin->GetData_AnoMesBD(), Codigo(edCODCLA), Codigo(edCODTFUC), Codigo(edCODTPCC), Codigo(edCODSINTRAB),
            edRefFin->GetData_AnoMesBD());
        linhas_ = FVerbasDAO->GetClientDataSet();
    }
    // Tested outside the block, so the progress window is finished and the cursor restored before
    // the message appears.
    if (!temDados) {
        Informa("Não há dados a serem impressos!");
        return;
    }
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spPreviaImpressaoClick(sender);
    MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
}

// Lays out the rows the preview left in linhas_; it does no selection of its own.
void TfrRelatorioVerbasFolha::MontaRelatorio(report::Report& r) {
    using report::ReportAlign;
    // Held in a member because the report is given a reference to the dataset and still needs it
    // after this method returns.
    dados_ = std::make_unique<report::ReportDataset>("frxDBDados");
    dados_->Load(linhas_);
    r.AddDataset(*dados_);
    r.master.dataset = "frxDBDados";
    const double largura = r.page.width - r.page.left - r.page.right;
    const report::ReportFont texto{"DejaVu Sans", 7}, negrito{"DejaVu Sans", 8, true};
    r.SetVariable("Titulo", DbValue(std::string(kTituloVerbas) + " - " + cbTipoFolha->Text() + " - Período " + edRefIni->Text() +
                                    " até " + edRefFin->Text()));
    // Groups are added from the outermost to the innermost: company, union when asked for,
    // employee. A group breaks when its condition changes, so the rows must arrive in that same
    // order.
    report::ReportGroup empresa;
    empresa.name = "Empresa";
    empresa.condition = "frxDBDados.BDCODEMP";
    empresa.header.height = 6;
    empresa.header.AddText(0, 0, largura, 5, "Empresa: [frxDBDados.BDCODEMP] - [frxDBDados.BDNOMEMP]", ReportAlign::Left,
                           {"DejaVu Sans", 9, true});
    r.master.groups.push_back(std::move(empresa));
    if (ckAgruparSindicato->Checked()) {
        report::ReportGroup sindicato;
        sindicato.name = "Sindicato";
        // The company is part of the key, so the same union in the next company starts a new
        // group. The dot keeps codes apart: company 1 with union 23 is "1.23" and company 12 with
        // union 3 is "12.3", not "123" for both.
        sindicato.condition = "frxDBDados.BDCODEMP + '.' + frxDBDados.BDCODSINTRAB";
        sindicato.header.height = 5;
        sindicato.header.AddText(0, 0, largura, 4.5, "Sindicato: [frxDBDados.BDCODSINTRAB] - [frxDBDados.BDDESCSINTRAB]",
                                 ReportAlign::Left, negrito);
        r.master.groups.push_back(std::move(sindicato));
    }
    report::ReportGroup colaborador;
    colaborador.name = "Colaborador";
    // Employee codes are likewise taken together with the company, so equal codes in two companies
    // do not merge.
    colaborador.condition = "frxDBDados.BDCODEMP + '.' + frxDBDados.BDCODCOL";
    // The second line of personal data starts at 5 and is 4.5 high, hence 10 with it and 5
    // without.
    colaborador.header.height = ckImpDadosCadastrais->Checked() ? 10 : 5;
    std::string cabecalho = "[frxDBDados.BDCODCOL] - [frxDBDados.BDNOMCOL]";
    if (ckImpRemuneracao->Checked()) cabecalho += "   Remuneração: [FormatNumber(frxDBDados.BDSALBASECOL, 2)]";
    colaborador.header.AddText(0, 0, largura, 4.5, cabecalho, ReportAlign::Left, negrito);
    if (ckImpDadosCadastrais->Checked())
        colaborador.header.AddText(0, 5, largura, 4.5,
                                   "Admissão: [FormatDate(frxDBDados.BDDATAADMCOL)]   CPF: [frxDBDados.BDCPFCOL]   PIS: "
                                   "[frxDBDados.BDPISCOL]",
                                   ReportAlign::Left, texto);
    r.master.groups.push_back(std::move(colaborador));
    r.master.band.height = 4.5;
    r.master.band.AddText(0, 0, 20, 4.5, "[FormatCompetencia(frxDBDados.BDREFFN)]", ReportAlign::Left, texto);
    r.master.band.AddText(22, 0, 90, 4.5, "[frxDBDados.BDCODVER] - [frxDBDados.BDDESCVER]", ReportAlign::Left, texto);
    r.master.band.AddText(115, 0, 25, 4.5, "[FormatNumber(frxDBDados.BDREFVFN, 2)]", ReportAlign::Right, texto);
    // The amount is printed in one of two columns: items of type 1 in the one at 180, the rest in
    // this one at 145. The two conditions are opposites, so each line fills exactly one of them.
    r.master.band.AddText(145, 0, 30, 4.5, "[IIF(frxDBDados.BDTIPOCODVER = 1, '', FormatNumber(frxDBDados.BDVALVFN, 2))]",
                          ReportAlign::Right, texto);
    r.master.band.AddText(180, 0, 30, 4.5, "[IIF(frxDBDados.BDTIPOCODVER = 1, FormatNumber(frxDBDados.BDVALVFN, 2), '')]",
                          ReportAlign::Right, texto);
}

}  // namespace pm
