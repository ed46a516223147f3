/*
 * Lists the rural producer invoices of a competence range, with their INSS, Gilrat, Senar and
 * total values, summed per company and overall. The preview click checks the competences, has
 * FDAORel select the rows, and goes on to the inherited preview when there are some;
 * MontaRelatorio then lays out the rows that FDAORel holds, so the selection has to come first.
 * The type chosen in cbTipoNF reaches the query, the title and the layout, where the S-1250 choice
 * adds a second level of grouping. Another screen can fill in the filters and start the run
 * through SetListaObj.
 */
#include "reports/TfrRelatorioNFFunrural.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/notas/TLancamentoNFProdRuralMGR.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TResourceCountVEK.h"
#include "platform/vekcontrols/TScreenUserConfig.h"
#include "platform/vekcontrols/TSelecionaFiliais_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "reports/ComumRelatorios.h"

namespace pm {

namespace {

constexpr int kRecursoRelatorio = 71;
// Compared with the item index of cbTipoNF and also assigned to it, so it must equal the position
// of the S-1250 entry in that list, which is 3 counting from zero.
constexpr int kConformeS1250 = TLancamentoNFProdRuralMGR::nfEventoS1250;

}  // namespace

TfrRelatorioNFFunrural::TfrRelatorioNFFunrural(TComponent* owner) : TfrRelatorio_Empresa_Padrao_VEK(owner) {
    SetCaption("Relatório de notas ^Funrural");
    lbCompIni = Add<TLabel>("lbCompIni");
    lbCompIni->SetCaption("Competência:");
    edCompIni = Add<TEdit_Competencia_VEK>("edCompIni");
    edCompIni->OnExit = Method(this, &TfrRelatorioNFFunrural::edCompIniExit);
    lbCompFim = Add<TLabel>("lbCompFim");
    lbCompFim->SetCaption("Até:");
    edCompFim = Add<TEdit_Competencia_VEK>("edCompFim");
    lbTipoNF = Add<TLabel>("lbTipoNF");
    lbTipoNF->SetCaption("Notas fiscais:");
    cbTipoNF = Add<TComboBox>("cbTipoNF");
    cbTipoNF->SetStyle(TComboBoxStyle::csDropDownList);
    // The order matters: the item index itself goes to the selection as the note type, so an entry
    // inserted or moved here changes which notes the other choices bring.
    for (const char* item : {"Todas", "Aquisição (compra)", "Comercialização (venda)", "Conforme evento S-1250"})
        cbTipoNF->Items().Add(item);
    cbTipoNF->SetItemIndex(0);
    ckFiliais = Add<TCheckBox>("ckFiliais");
    ckFiliais->SetCaption("Puxa filiais:");
    ckFiliais->OnClick = Method(this, &TfrRelatorioNFFunrural::ckFiliaisClick);
    SetNameFormRel("TfrRelatorioNFFunrural");
    // The run's context: what an opener hands the screen is not overwritten by the saved values.
    ScreenUserConfig->ScreenItemsEnable = {"edCODEMP", "edCompIni", "edCompFim", "cbTipoNF", "ckFiliais"};
}

TfrRelatorioNFFunrural::~TfrRelatorioNFFunrural() = default;

void TfrRelatorioNFFunrural::FormCreate() {
    TfrRelatorio_Empresa_Padrao_VEK::FormCreate();
    FDAORel = TLancamentoNFProdRuralMGR::CreateMgr(Servico<DbContext>(), this, false);
    // Called here, on show and on leaving the company edit, so the branch controls are worked out
    // again at each point where the company may have changed.
    RegraFiliais();
}

void TfrRelatorioNFFunrural::FormShow() {
    TfrRelatorio_Empresa_Padrao_VEK::FormShow();
    RegraFiliais();
}

void TfrRelatorioNFFunrural::edCODEMPExit(TObject* sender) {
    TfrRelatorio_Empresa_Padrao_VEK::edCODEMPExit(sender);
    RegraFiliais();
}

void TfrRelatorioNFFunrural::RegraFiliais() {
    const bool possui = SelecionaFiliais().getPossuiFiliais();
    ckFiliais->SetEnabled(possui);
    // A company without branches also loses the tick, so a choice made for the previous company
    // does not linger in a disabled box.
    if (!possui) ckFiliais->SetChecked(false);
    // Called directly so that spFiliais is updated even when the tick itself did not change.
    ckFiliaisClick(ckFiliais);
}

void TfrRelatorioNFFunrural::ckFiliaisClick(TObject*) {
    spFiliais->SetEnabled(ckFiliais->Checked() && ckFiliais->Enabled() && edCODEMP->ValorInformado());
}

// The last competence follows the first until it is typed itself.
void TfrRelatorioNFFunrural::edCompIniExit(TObject*) {
    // An empty or invalid first competence is not passed on; the preview click reports it later.
    if (edCompIni->GetExitAcima() || edCompIni->IsEmpty() || !edCompIni->ValidaData()) return;
    // The copy happens just while the last competence is empty; a value already there, typed or
    // copied, is kept.
    if (edCompFim->IsEmpty()) edCompFim->SetData_AnoMesBD(edCompIni->GetData_AnoMesBD());
}

std::string TfrRelatorioNFFunrural::getTituloRelatorio() const {
    return std::string("Relatório de notas Funrural") + (cbTipoNF->ItemIndex() == kConformeS1250 ? " (Conforme evento S-1250)" : "") +
           " - Período " + edCompIni->Text() + " até " + edCompFim->Text();
}

// Opened by another screen with its company edit, its competence and its branch choice.
void TfrRelatorioNFFunrural::SetListaObj(const TListaObj& lista) {
    TfrRelatorio_Empresa_Padrao_VEK::SetListaObj(lista);
    // The list must hold at least three entries: the company edit at 0, the competence at 1 and
    // the branch check box at 2. With fewer, the base handling is all that happens and no run
    // starts.
    if (lista.Count() <= 2) return;
    if (const auto* empresa = lista.As<TEdit_Codigo_Padrao>(0); empresa != nullptr && empresa->ValorInformado()) {
        edCODEMP->SetText(empresa->Valor());
        edCODEMP->AtualizaDescricao();
    } else {
        edCODEMP->Clear();
    }
    // Has to come before the check box is read: it runs RegraFiliais for the new company, and the
    // tick below is accepted only if that left ckFiliais enabled.
    edCODEMPExit(edCODEMP);
    if (const auto* referencia = lista.As<TEdit_Date_Padrao_VEK>(1); referencia != nullptr) {
        edCompIni->SetData_AnoMesBD(referencia->GetData_AnoMesBD());
        // Both ends get the same competence, so the run covers a single one.
        edCompFim->SetData_AnoMesBD(referencia->GetData_AnoMesBD());
    }
    cbTipoNF->SetItemIndex(kConformeS1250);
    if (const auto* filiais = lista.As<TCheckBox>(2); filiais != nullptr)
        ckFiliais->SetChecked(filiais->Checked() && ckFiliais->Enabled());
    spPreviaImpressao->Click();
}

void TfrRelatorioNFFunrural::spPreviaImpressaoClick(TObject* sender) {
    Inconsistencias_Padrao_Rel->Clear();
    // Drops the rows of the previous run; MontaRelatorio loads a new dataset.
    frxDBDados_.reset();
    for (auto [edit, falta] : {std::pair(edCompIni, "Competência inicial não informada!"),
                               std::pair(edCompFim, "Competência final não informada!")}) {
        // Empty and invalid competences get the same message, and the first one found ends the
        // run. In robot mode the focus is left alone.
        if (!edit->IsEmpty() && edit->ValidaData()) continue;
        Informa(falta);
        if (!FProcessoRoboSemDlg && edit->CanFocus()) edit->SetFocus();
        return;
    }
    const int inicial = edCompIni->GetData_AnoMesBD(), final = edCompFim->GetData_AnoMesBD();
    // Equal competences pass, which is how a single month is requested.
    if (final < inicial) {
        Avisa("Competência final menor que a competência inicial!");
        if (!FProcessoRoboSemDlg && edCompFim->CanFocus()) edCompFim->SetFocus();
        return;
    }
    // The file name carries one competence when both ends are equal, otherwise the two joined by
    // an underscore.
    const std::string periodo = TReferencia_VEK(inicial).GetParseToStr(FmtMonthYearDigits) +
                                (final != inicial ? "_" + TReferencia_VEK(final).GetParseToStr(FmtMonthYearDigits) : "");
    setExportFileName(NomeExportacao(EmpresaInformada(), "NOTASFUNRURAL", periodo));

    // The window of the previous run stays allocated until here. In robot mode none is created, so
    // each use below tests for null.
    if (FStatus != nullptr) DestroyComponent(FStatus);
    FStatus = FProcessoRoboSemDlg ? nullptr : Create<TfrStatusProcesso>(this);
    // Declared outside the block because it is read after the block ends: by then Finaliza has
    // run, and the messages below come up with the progress already finished.
    bool temDados = false;
    {
        // The progress window goes whatever the selection or the rendering met.
        struct Fecha {
            TfrStatusProcesso* status;
            ~Fecha() {
                if (status != nullptr) status->Finaliza();
            }
        } fecha{FStatus};
        if (FStatus != nullptr) {
            FStatus->SetCaption(getTituloRelatorio());
            FStatus->SetTexto(0, "Selecionando as notas fiscais...");
            FStatus->Inicia();
        }
        const bool filiais = ckFiliais->Checked() && ckFiliais->Enabled();
        // Stays without a value when branches are not requested, which the selection can tell
        // apart from a list that came back empty.
        std::optional<std::vector<int>> escolhidas;
        if (filiais) escolhidas = SelecionaFiliais().GetSelecaoFiliais();
        // A combo with nothing selected has index -1, which std::max turns into 0, the "Todas"
        // entry.
        FDAORel->Select_Relatorio_FUNRURAL(edCODEMP->GetSQLMultiSelectString("BDCODEMP"), inicial, final,
                                           std::max(0, cbTipoNF->ItemIndex()), filiais, escolhidas);
        temDados = !FDAORel->Eof();
        // The inherited click does the output, so with no rows nothing is rendered and only the
        // message below appears.
        if (temDados) TfrRelatorio_Empresa_Padrao_VEK::spPreviaImpressaoClick(sender);
        // Counts runs that found no rows too, but not those stopped by the competence checks.
        TResourceCountVEK::Increment(*this, kRecursoRelatorio, kSistemaFolha);
    }
    if (!temDados) {
        Informa("Não há dados a serem impressos!");
        return;
    }
    MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
}

void TfrRelatorioNFFunrural::MontaRelatorio(report::Report& r) {
    // Kept in a member, so the dataset outlives this method; the expressions below refer to it by
    // this name.
    frxDBDados_ = std::make_unique<report::ReportDataset>("frxDBDados");
    frxDBDados_->Load(FDAORel->DadosRelatorio());
    r.AddDataset(*frxDBDados_);
    r.master.dataset = "frxDBDados";
    const bool s1250 = cbTipoNF->ItemIndex() == kConformeS1250;
    const double largura = r.page.width - r.page.left - r.page.right;
    const report::ReportFont titulo{"DejaVu Sans", 7, true}, texto{"DejaVu Sans", 7}, negrito{"DejaVu Sans", 8, true};
    struct Coluna {
        const char* titulo;
        double largura;
        const char* valor;
        const char* total;  // the aggregate the footers print under it
    };
    // Widths are in the units of the page, and a width of 0 takes what is left, so it works only
    // for the last column. The others add up to 257: with 277 printable, Total gets 20. Where the
    // operation type is 2, the producer cell shows a fixed text and the acquisition cell stays
    // blank.
    const Coluna colunas[] = {
        {"Competência", 19, "[FormatCompetencia(frxDBDados.BDREFNF)]", nullptr},
        {"Nota fiscal", 20, "[frxDBDados.BDNOTAFISCAL]", nullptr},
        {"Série", 12, "[frxDBDados.BDSERIENF]", nullptr},
        {"Emissão", 18, "[FormatDate(frxDBDados.BDEMISSAONF)]", nullptr},
        {"Produtor rural", 60,
         "[IIF(frxDBDados.BDTIPOOPERACAO = 2, 'Comercialização da produção própria', frxDBDados.BDCODTER + ' - ' + "
         "frxDBDados.BDNOMTER)]",
         nullptr},
        {"CPF/CNPJ", 30, "[frxDBDados.BDNRINSC]", nullptr},
        {"Aquisição", 16, "[IIF(frxDBDados.BDTIPOOPERACAO = 2, '', frxDBDados.BDINDAQUIS)]", nullptr},
        {"Valor da nota", 22, "[FormatNumber(frxDBDados.BDVALNF, 2)]", "VALNF"},
        {"INSS", 20, "[FormatNumber(frxDBDados.BDVALINSS, 2)]", "VALINSS"},
        {"Gilrat", 20, "[FormatNumber(frxDBDados.BDVALRAT, 2)]", "VALRAT"},
        {"Senar", 20, "[FormatNumber(frxDBDados.BDVALSENAR, 2)]", "VALSENAR"},
        {"Total", 0, "[FormatNumber(frxDBDados.BDVALTOTAL, 2)]", "VALTOTAL"},
    };
    // The totals of a break: each money column summed from the break's header on.
    auto totais = [&](report::ReportBand& faixa, const std::string& grupo, const std::string& rotulo) {
        faixa.height = 6;
        faixa.AddLine(0, 0.5, largura, 0.5);
        double x = 0;
        for (const Coluna& c : colunas) {
            // The same width rule as in the header and detail loop further down; the two must stay
            // alike for the totals to fall under their columns.
            const double w = c.largura > 0 ? c.largura : largura - x;
            if (c.total != nullptr) {
                const std::string nome = grupo + c.total;
                // The prefix keeps the sums of each level apart: "Empresa" and "VALNF" give
                // EmpresaVALNF, which sums BDVALNF. The last argument must match the name of a
                // report group; "Geral" passes an empty one because it belongs to the whole
                // report.
                r.aggregates.push_back({nome, std::string("frxDBDados.BD") + c.total, "frxDBDados",
                                        report::ReportAggregate::Kind::Sum, grupo == "Geral" ? "" : grupo});
                faixa.AddText(x, 1, w, 4.5, "[FormatNumber(" + nome + ", 2)]", report::ReportAlign::Right, negrito);
            }
            x += w;
        }
        // The label ends at 150, ahead of the first summed column, which starts at 175.
        faixa.AddText(0, 1, 150, 4.5, rotulo, report::ReportAlign::Left, negrito);
    };

    report::ReportGroup empresa;
    empresa.name = "Empresa";
    empresa.condition = "frxDBDados.BDCODEMP";
    // The column titles are part of this header, so repeating it puts them on the following pages
    // as well.
    empresa.repeatHeaderOnNewPage = true;
    empresa.header.height = 12;
    empresa.header.AddText(0, 0, largura, 5,
                           "Empresa: [frxDBDados.BDCODEMP] - [frxDBDados.BDNOMEMP]   CNPJ: [frxDBDados.BDNRINSCEMP]",
                           report::ReportAlign::Left, {"DejaVu Sans", 9, true});
    double x = 0;
    for (const Coluna& c : colunas) {
        const double w = c.largura > 0 ? c.largura : largura - x;
        const bool valor = c.total != nullptr;
        empresa.header.AddText(x, 6.5, w, 4, c.titulo, valor ? report::ReportAlign::Right : report::ReportAlign::Left, titulo);
        r.master.band.AddText(x, 0, w, 4.5, c.valor, valor ? report::ReportAlign::Right : report::ReportAlign::Left, texto);
        x += w;
    }
    empresa.header.AddLine(0, 11.5, largura, 11.5);
    totais(empresa.footer, "Empresa", "Total da empresa");
    // Set after totais, which makes the band 6 high; the extra 3 leave space before the next
    // company.
    empresa.footer.height = 9;
    // The group is moved away here, so its header and footer must be complete by this line.
    r.master.groups.push_back(std::move(empresa));
    if (s1250) {
        report::ReportGroup indicativo;
        indicativo.name = "Indicativo";
        // The company is part of the key so that the last indicator of one company and the first
        // of the next, with the same competence and code, do not merge into one total.
        indicativo.condition = "frxDBDados.BDCODEMP + '.' + frxDBDados.BDREFNF + '.' + frxDBDados.BDINDAQUIS";
        indicativo.header.height = 5;
        indicativo.header.AddText(0, 0.5, largura, 4.5,
                                  "[FormatCompetencia(frxDBDados.BDREFNF)] - Indicativo de aquisição [frxDBDados.BDINDAQUIS] - "
                                  "[frxDBDados.BDDESCAQUIS]",
                                  report::ReportAlign::Left, {"DejaVu Sans", 7, true});
        totais(indicativo.footer, "Indicativo", "Total do indicativo");
        r.master.groups.push_back(std::move(indicativo));
    }
    r.master.band.height = 4.5;
    totais(r.summary, "Geral", "Total geral");
}

}  // namespace pm
