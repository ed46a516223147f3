/*
 * Prints voucher receipts, one per employee and copy, for the voucher kind described by the texts
 * given to the constructor. The preview click validates competence and copies, reads the
 * calculated vouchers into linhas_, collects warnings about closing days and then starts the
 * base's handler; MontaRelatorio builds the layout from linhas_. The chosen model affects both
 * steps, since a half-page model replaces the base's header and margins with its own. The break
 * formula and the e-mail lookup share one text format, so neither can change alone. FormCreate has
 * to come first, as it creates the manager that is queried.
 */
#include "entries/TfrRelatorioValePadrao.h"

#include <set>

#include "entries/TConsultaVales.h"
#include "entries/TTextosVale.h"
#include "entries/TfrProcessoLancValePadrao.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/vales/TApuracaoValeMGR.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TNumeroVias_Padrao_VEK.h"
#include "platform/vekcontrols/TComboReportSelect_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

constexpr const char* kSemCompetencia = "Competência não informada!";
// clang-format off
constexpr const char* kFechamento = ". O fechamento do mês e fechamento de vale transporte no cadastro da empresa não pode ser maior que 30. Verificar o cadastro da empresa";
// clang-format on
constexpr const char* kSemApuracao = "O processo de apuração não foi realizado nesta competência!";
// Millimetres around a sheet of half-page receipts.
constexpr double kMargemMeiaPagina = 5;

}  // namespace

TfrRelatorioValePadrao::TfrRelatorioValePadrao(TComponent* owner, const TTextosVale& textos)
    : TfrRelatorio_Colaborador_Padrao_Folha_Filtro(owner), textos_(textos) {
    SetCaption(textos.captionRelatorio);
    lbModelo = Add<TLabel>("lbModelo");
    lbModelo->SetCaption("Modelo:");
    cbModelo = Add<TComboReportSelect_VEK>("cbModelo");
    cbModelo->AddReport("Modelo-01", std::string("Modelo-01 - ") + textos.titulos[0]);
    cbModelo->AddReport("Modelo-02", std::string("Modelo-02 - ") + textos.titulos[1]);
    // The half-page entries reuse the report names of the first two, so only the description tells
    // them apart. Their order matters as well: getTituloRelatorio expects Modelo-01 at even
    // positions and Modelo-02 at odd ones.
    cbModelo->AddReport("Modelo-01", std::string("Modelo-01 - ") + textos.titulos[0] + " (meia página)");
    cbModelo->AddReport("Modelo-02", std::string("Modelo-02 - ") + textos.titulos[1] + " (meia página)");
    // Position 1 is the full-page Modelo-02.
    cbModelo->SetItemIndex(1);
    lbNrVias = Add<TLabel>("lbNrVias");
    lbNrVias->SetCaption("Nº de vias:");
    edNrVias = Add<TNumeroVias_Padrao_VEK>("edNrVias");
    edNrVias->SetText("1");
    lbCompetencia = Add<TLabel>("lbCompetencia");
    lbCompetencia->SetCaption("Competência:");
    edCompetencia = Add<TEdit_Date_Padrao_VEK>("edCompetencia");
    edCompetencia->SetTipo(TTipoData::tdCompetencia);
    lbDtEmissao = Add<TLabel>("lbDtEmissao");
    lbDtEmissao->SetCaption("Data de emissão:");
    edDtEmissao = Add<TEdit_Date_Padrao_VEK>("edDtEmissao");
    ckImprimirDesconto = Add<TCheckBox>("ckImprimirDesconto");
    ckImprimirDesconto->SetCaption("Valor descontado: ");
    ckImprimirDesconto->SetVisible(false);
    spApuracao = Add<TSpeedButton>("spApuracao");
    spApuracao->SetCaption("Apuração");
    spApuracao->SetHint(textos.botaoApuracao);
    spApuracao->OnClick = Method(this, &TfrRelatorioValePadrao::spApuracaoClick);
    SetExportacaoPDFColaborador(true);
    SetExportacaoEmailColaborador(true);
    SetNameFormRel(textos.relatorio);
}

// Defined here, where the includes make the types of the manager and the dataset complete.
TfrRelatorioValePadrao::~TfrRelatorioValePadrao() = default;

void TfrRelatorioValePadrao::FormCreate() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormCreate();
    // textos_.dados makes the same manager class serve the different voucher kinds.
    mgr_ = std::make_unique<TApuracaoValeMGR>(Servico<DbContext>(), this, false, textos_.dados);
    // the host's date, else today
    edDtEmissao->SetData(Host().DataAtual());
    ckImprimirDesconto->SetChecked(false);
    // A competence already filled in takes precedence over the host's reference month.
    if (edCompetencia->IsEmpty() && Host().GetRefMicro() > 0) edCompetencia->SetData_AnoMesBD(Host().GetRefMicro());
    setExportFileName(textos_.quebraDescricao);
}

void TfrRelatorioValePadrao::SetListaObj(const TListaObj& lista) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::SetListaObj(lista);
    // Takes company, employee and competence from the caller's list, the same three fields that
    // spApuracaoClick sends to the calculation screen.
    CopiaListaObjVale(lista, *edCODEMP, *edCODCOLCON, *edCompetencia);
}

// No selection (-1) is raised to 0, and the remainder folds each half-page model onto its
// full-page twin: position 3 gives title 1.
std::string TfrRelatorioValePadrao::getTituloRelatorio() const { return textos_.titulos[std::max(0, cbModelo->ItemIndex()) % 2]; }

// The decision rests on the displayed text, not on the position, and accepts the word with or
// without its accent. Rewording "(meia página)" in the constructor would make those entries print
// as full pages.
bool TfrRelatorioValePadrao::MeiaPagina() const {
    const std::string nome = ToUpper(cbModelo->Text());
    return nome.find("MEIA PAGINA") != std::string::npos || nome.find("MEIA PÁGINA") != std::string::npos;
}

// Pads the name with underscores to ten characters: 0 gives "Modelo-01_", and a number other than
// 0 or 1 gives ten underscores.
std::string TfrRelatorioValePadrao::ModeloRelQTZ(int modelo) {
    std::string nome = modelo == 0 ? "Modelo-01" : modelo == 1 ? "Modelo-02" : "";
    if (nome.size() < 10) nome.append(10 - nome.size(), '_');
    return nome;
}

void TfrRelatorioValePadrao::spApuracaoClick(TObject*) {
    // The calculation screen is opened with the main form as owner instead of this report, or with
    // none when there is no application or main form.
    TComponent* dono = Application() != nullptr && Application()->MainForm() != nullptr
                           ? static_cast<TComponent*>(Application()->MainForm())
                           : nullptr;
    TPackages_Padrao_VEK::CarregaFormParamsObj(textos_.processo, dono, ListaObjVale(edCODEMP, edCODCOLCON, edCompetencia));
}

void TfrRelatorioValePadrao::spPreviaImpressaoClick(TObject* sender) {
    // Page count, messages and rows start afresh, so a run that stops at a check below leaves
    // nothing of the previous one behind.
    paginas_ = 1;
    Inconsistencias_Padrao_Rel->Clear();
    linhas_ = {};
    // A local object is used so that its destructor runs on each way out of the method: the early
    // returns, the normal end and an exception.
    struct Botao {
        TfrRelatorioValePadrao& tela;
        // the output buttons come back on when the report ends, the preview's among them
        ~Botao() { tela.spApuracao->SetEnabled(true); }
    } botao{*this};
    // An empty field and an invalid date are refused alike, before the value is converted for the
    // query.
    if (edCompetencia->IsEmpty() || !edCompetencia->ValidaData()) {
        Informa(kSemCompetencia);
        if (!FProcessoRoboSemDlg && edCompetencia->CanFocus()) edCompetencia->SetFocus();
        return;
    }
    // An empty optional means the number of copies was not accepted; the check lets the query
    // below dereference it.
    const std::optional<int> vias = edNrVias->Vias();
    if (!vias) {
        Avisa(TNumeroVias_Padrao_VEK::kRecusa);
        return;
    }
    // The number of copies goes into the query, and the rows come back with the copy number in
    // BDNRVIA, on which the receipts are grouped.
    linhas_ = mgr_->GetRelatorio(GetListEmpresas(), ColaboradorInformado(), edCompetencia->GetData_AnoMesBD(), *vias,
                                 OrdemAlfabetica() ? 1 : 0);
    std::set<int64_t> avisadas;
    for (size_t i = 0; i < linhas_.rows.size(); ++i) {
        const int64_t empresa = linhas_.At(i, "BDCODEMP").AsInt64();
        // Only the first row of a company is examined, so a company with 40 rows and a closing day
        // of 31 gives one message. Day 30 still passes, and a message does not stop the report.
        if (!avisadas.insert(empresa).second) continue;
        if (linhas_.At(i, "BDFECHAMENTOVT").AsInt64() > 30 || linhas_.At(i, "BDFECHAMENTO").AsInt64() > 30)
            Inconsistencias_Padrao_Rel->Add_Informativo("Empresa: " + std::to_string(empresa) + kFechamento);
    }
    if (linhas_.rows.empty()) {
        Informa(kSemApuracao);
        if (!FProcessoRoboSemDlg && edCODCOLCON->CanFocus()) edCODCOLCON->SetFocus();
        if (Inconsistencias_Padrao_Rel->Count() > 0 && !FProcessoRoboSemDlg) Inconsistencias_Padrao_Rel->Execute();
        return;
    }
    // A half-page model prints its own header and page number on every receipt, before the base
    // lays out its page.
    const bool meia = MeiaPagina();
    // Both flags are assigned in either case, so that a full-page run after a half-page one gets
    // the base's header back.
    FCabecalho.FImprimir = !meia;
    FRodape.FMultiplosRodapes = meia;
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spPreviaImpressaoClick(sender);
    MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
}

// Builds the text that identifies one employee's part of the report. GetEmailListaArquivo takes it
// apart by position, so the company must stay first and the employee code third.
std::string TfrRelatorioValePadrao::GetQuebraFormula() const {
    return "Dados.BDCODEMP + '_' + Dados.BDMESANO + '_' + Dados.BDCODCOL + '_' + Dados.BDNOMCOL";
}
std::string TfrRelatorioValePadrao::GetQuebraSufixo() const { return textos_.quebraSufixo; }
std::string TfrRelatorioValePadrao::GetQuebraDescricao() const { return textos_.quebraDescricao; }

// "company_MMYYYY_employee_name": the employee's address as his register keeps it.
std::string TfrRelatorioValePadrao::GetEmailListaArquivo(const std::string& quebra) const {
    // In "12_052024_345_NAME" the underscores are at 2, 9 and 13, which gives company "12" and
    // employee "345". The name comes last, so underscores inside it do no harm. If a search fails,
    // the next one restarts at 0, which is why the three results are tested together.
    const size_t a = quebra.find('_'), b = quebra.find('_', a + 1), c = quebra.find('_', b + 1);
    if (a == std::string::npos || b == std::string::npos || c == std::string::npos) return {};
    const std::string empresa = quebra.substr(0, a), colaborador = quebra.substr(b + 1, c - b - 1);
    // std::stoi throws on text without a leading number, so parts that are empty or hold anything
    // but digits end in an empty address.
    if (empresa.empty() || colaborador.empty() || empresa.find_first_not_of("0123456789") != std::string::npos ||
        colaborador.find_first_not_of("0123456789") != std::string::npos)
        return {};
    return TConsultaVales::EmailColaborador(Servico<DbContext>(), std::stoi(empresa), std::stoi(colaborador));
}

// Builds the receipt layout on the rows read by the preview click. Positions are in millimetres
// from the left margin and from the top of each band.
void TfrRelatorioValePadrao::MontaRelatorio(report::Report& r) {
    dados_ = std::make_unique<report::ReportDataset>("Dados");
    dados_->Load(linhas_);
    r.AddDataset(*dados_);
    r.AddFunction("RetornaNumeroPagina", "function RetornaNumeroPagina:Integer;", "FOLHA", "Retorna o número da página",
                  [this](const std::vector<DbValue>&) { return DbValue(RetornaNumeroPagina()); });
    // A call without arguments is treated as -1 and so returns only underscores.
    r.AddFunction("ModeloRelQTZ", "function ModeloRelQTZ(prValor: Variant): String", "Vek Report", "Portal de relatórios.",
                  [](const std::vector<DbValue>& args) { return DbValue(ModeloRelQTZ(args.empty() ? -1 : args[0].AsInt32())); });
    const bool meia = MeiaPagina();
    // a half-page model places its receipts on the sheet itself: its own margins, not the base's
    if (meia) r.page.left = r.page.top = r.page.right = r.page.bottom = kMargemMeiaPagina;
    const double largura = r.page.width - r.page.left - r.page.right;
    const std::string titulo = getTituloRelatorio();
    // An empty issue date prints as blank.
    r.SetVariable("DataEmissao", DbValue(edDtEmissao->IsEmpty() ? std::string() : edDtEmissao->GetData().GetParseToStr(FmtDate)));
    r.master.dataset = "Dados";
    // One receipt per employee and copy; a half-page model starts each with its own header.
    report::ReportGroup recibo;
    recibo.name = "Recibo";
    // The dots keep the numbers apart: company 1 with employee 23 and company 12 with employee 3
    // would otherwise both begin with 123. The copy number makes every copy a receipt of its own.
    recibo.condition = "Dados.BDCODEMP + '.' + Dados.BDCODCOL + '.' + Dados.BDNRVIA";
    recibo.header.height = meia ? 24 : 18;
    // Offset of the lines common to both layouts; the half-page title line moves them down by 6.
    double y = 0;
    if (meia) {
        recibo.header.AddText(0, 0, largura * 0.7, 6, titulo, report::ReportAlign::Left, {"DejaVu Sans", 11, true});
        recibo.header.AddText(largura * 0.7, 0, largura * 0.3, 5, "Página: [RetornaNumeroPagina]", report::ReportAlign::Right);
        y = 6;
    }
    recibo.header.AddText(0, y, largura, 5, "Empresa: [Dados.BDCODEMP] - [Dados.BDNOMEMP]");
    recibo.header.AddText(0, y + 5, largura * 0.75, 5, "Colaborador: [Dados.BDCODCOL] - [Dados.BDNOMCOL]");
    recibo.header.AddText(largura * 0.75, y + 5, largura * 0.25, 5, "Via: [Dados.BDNRVIA]", report::ReportAlign::Right);
    recibo.header.AddText(0, y + 10, largura / 2, 5, "Competência: [FormatCompetencia(Dados.BDCOMPETENCIA)]");
    recibo.header.AddText(largura / 2, y + 10, largura / 2, 5, "Emissão: [DataEmissao]", report::ReportAlign::Right);
    recibo.header.AddLine(0, y + 16, largura, y + 16);
    recibo.header.AddText(0, y + 16.5, 20, 4, "Código", report::ReportAlign::Left, {"DejaVu Sans", 8, true});
    recibo.header.AddText(20, y + 16.5, 90, 4, textos_.tituloItem, report::ReportAlign::Left, {"DejaVu Sans", 8, true});
    recibo.header.AddText(110, y + 16.5, 25, 4, "Quantidade", report::ReportAlign::Right, {"DejaVu Sans", 8, true});
    recibo.header.AddText(135, y + 16.5, 25, 4, "Unitário", report::ReportAlign::Right, {"DejaVu Sans", 8, true});
    recibo.header.AddText(160, y + 16.5, largura - 160, 4, "Valor", report::ReportAlign::Right, {"DejaVu Sans", 8, true});
    // Final height, 21 or 27 with the title line, enough for the column titles that end at y +
    // 20.5.
    recibo.header.height = y + 21;
    recibo.footer.height = 30;
    recibo.footer.AddLine(0, 1, largura, 1);
    recibo.footer.AddText(110, 2, 50, 5, "Total:", report::ReportAlign::Right, {"DejaVu Sans", 9, true});
    // The total comes ready in a column of the rows; the layout adds nothing up.
    recibo.footer.AddText(160, 2, largura - 160, 5, "[FormatNumber(Dados.BDTOTALCOL, 2)]", report::ReportAlign::Right,
                          {"DejaVu Sans", 9, true});
    // The check box's caption doubles as the printed label. The text is 100 wide and so ends
    // before "Total:" at 110.
    if (ckImprimirDesconto->Checked())
        recibo.footer.AddText(0, 2, 100, 5, std::string(ckImprimirDesconto->Caption()) + "[FormatNumber(Dados.BDDESCONTO, 2)]");
    recibo.footer.AddText(0, 8, largura, 5, std::string("Declaro ter recebido os vales acima relacionados (") + textos_.quebraDescricao +
                                                ").");
    // Each closing day is printed only when it is above 0, so a receipt may show both, one or
    // neither.
    recibo.footer.AddText(0, 13, largura, 5,
                          "[IIF(Dados.BDFECHAMENTOVT > 0, 'Fechamento do vale: dia ' + Dados.BDFECHAMENTOVT, '')]"
                          "[IIF(Dados.BDFECHAMENTO > 0, '   Fechamento do mês: dia ' + Dados.BDFECHAMENTO, '')]",
                          report::ReportAlign::Left, {"DejaVu Sans", 7});
    // The signature line and its caption end at 29, just inside the footer's height of 30.
    recibo.footer.AddLine(largura / 2, 24, largura, 24);
    recibo.footer.AddText(largura / 2, 25, largura / 2, 4, "Assinatura do colaborador", report::ReportAlign::Center,
                          {"DejaVu Sans", 7});
    // recibo is moved from here, so changes to the group belong above this line.
    r.master.groups.push_back(std::move(recibo));
    r.master.band.height = 5;
    // The columns start at 0, 20, 110, 135 and 160 like their titles in the group header; a change
    // of width has to be made in both places.
    r.master.band.AddText(0, 0, 20, 5, "[Dados.BDCODITEM]");
    r.master.band.AddText(20, 0, 90, 5, "[Dados.BDDESCITEM]");
    r.master.band.AddText(110, 0, 25, 5, "[Dados.BDQUANTIDADE]", report::ReportAlign::Right);
    r.master.band.AddText(135, 0, 25, 5, "[FormatNumber(Dados.BDVALORUNIT, 2)]", report::ReportAlign::Right);
    r.master.band.AddText(160, 0, largura - 160, 5, "[FormatNumber(Dados.BDVALOR, 2)]", report::ReportAlign::Right);
}

}  // namespace pm
