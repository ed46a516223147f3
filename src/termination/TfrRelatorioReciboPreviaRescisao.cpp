/*
 * Prints one receipt per employee from the stored termination previews, with earnings, deductions,
 * totals and net. The click handler turns the screen into a filter, reads the employees and then
 * the two sides of their items, adds the totals to the employee rows and loads three member
 * datasets. The two item datasets are linked to the employee dataset by company and employee code,
 * so the employee dataset has to be built first. MontaRelatorio lays out the bands over those
 * datasets and reads nothing from the database itself.
 */
#include "termination/TfrRelatorioReciboPreviaRescisao.h"

#include <map>
#include <tuple>

#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/staff/managers/TKPXF_EMP_TSEGURODESEMPREGOMGR.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "termination/TConsultaReciboRescisao.h"
#include "termination/ValoresGRRF.h"

namespace pm {
namespace {

constexpr const char* kCaption = "Recibo de prévia de rescisão";

// A column the receipt adds to a selection's rows.
DbColumn Coluna(const char* nome, DbType tipo, int escala = 0) {
    // Name, type and scale are filled in here; the other members of DbColumn keep their defaults.
    // The values are appended to the rows separately, in the order in which these columns are
    // added.
    DbColumn c;
    c.name = nome;
    c.type = tipo;
    c.scale = escala;
    return c;
}

}  // namespace

TfrRelatorioReciboPreviaRescisao::TfrRelatorioReciboPreviaRescisao(TComponent* owner)
    : TfrRelatorio_Colaborador_Padrao_RH_Filtro(owner) {
    SetCaption(kCaption);
    SetNameFormRel("TfrRelatorioReciboPreviaRescisao");
    SetWidth(632);
    SetHeight(369);
    auto rotulo = [&](const char* nome, const char* texto) {
        auto* l = Add<TLabel>(nome);
        l->SetCaption(texto);
        return l;
    };
    lbTipoFoha = rotulo("lbTipoFoha", "Tipo de folha:");
    cbTipoFoha = Add<TComboBox>("cbTipoFoha");
    cbTipoFoha->SetStyle(TComboBoxStyle::csDropDownList);
    cbTipoFoha->Items().Add("Normal");
    cbTipoFoha->Items().Add("Complementar");
    // Complementar() tests for index 1, so "Normal" must stay first and "Complementar" second in
    // this list.
    cbTipoFoha->SetItemIndex(0);
    cbTipoFoha->OnChange = Method(this, &TfrRelatorioReciboPreviaRescisao::cbTipoFohaChange);
    lbREFFN = rotulo("lbREFFN", "Competência pagamento:");
    edREFFN = Add<TEdit_Competencia_VEK>("edREFFN");
    lbModelo = rotulo("lbModelo", "Modelo:");
    cbModelo = Add<TComboBox>("cbModelo");
    cbModelo->SetStyle(TComboBoxStyle::csDropDownList);
    cbModelo->Items().Add(kModeloFormularioBranco);
    cbModelo->SetItemIndex(0);
    lbMaiorRemuneracao = rotulo("lbMaiorRemuneracao", "Maior remuneração:");
    edMaiorRemuneracao = Add<TEdit_Numerico_Padrao_VEK>("edMaiorRemuneracao");
    edMaiorRemuneracao->SetDigitos(8);
    edMaiorRemuneracao->SetDecimais(2);
    edMaiorRemuneracao->SetText("0,00");
    lbRefIni = rotulo("lbRefIni", "Referência:");
    edRefIni = Add<TEdit_Competencia_VEK>("edRefIni");
    lbRefFim = rotulo("lbRefFim", "Até:");
    edRefFim = Add<TEdit_Competencia_VEK>("edRefFim");
    edRefFim->OnExit = Method(this, &TfrRelatorioReciboPreviaRescisao::edRefFimExit);
    // The terminated alone are read over a range of competences.
    cbSitFunc->Items().Add("Somente os demitidos");
    cbSitFunc->OnChange = Method(this, &TfrRelatorioReciboPreviaRescisao::cbSitFuncChange);
    edCODCOLCON->OnEnter = Method(this, &TfrRelatorioReciboPreviaRescisao::edCODCOLCONEnter);
    // The receipt has its own heading.
    FCabecalho.FImprimir = false;
    BackgroundText("PRÉVIA    ");
    // The first item was selected before OnChange was assigned, so the handlers are called by hand
    // to bring the enabled fields and captions in line with the initial choices.
    cbTipoFohaChange(nullptr);
    cbSitFuncChange(nullptr);
}

TfrRelatorioReciboPreviaRescisao::~TfrRelatorioReciboPreviaRescisao() = default;

void TfrRelatorioReciboPreviaRescisao::FormCreate() {
    TfrRelatorio_Colaborador_Padrao_RH_Filtro::FormCreate();
    // Created after the base FormCreate and kept for the life of the form; the preview click uses
    // it for the employee rows and for both item lists.
    consulta_ = std::make_unique<TConsultaReciboRescisao>(Servico<DbContext>());
}

// [company edit, employee edit, reference edit]: the employee and the reference of the screen
// that opened it.
void TfrRelatorioReciboPreviaRescisao::SetListaObj(const TListaObj& lista) {
    TfrRelatorio_Colaborador_Padrao_RH_Filtro::SetListaObj(lista);
    // Index 2 is read below, so a list of fewer than three objects leaves the screen as it was. An
    // entry of another type, or an empty one, is skipped on its own without stopping the others.
    if (lista.Count() <= 2) return;
    if (auto* empresa = lista.As<TEdit>(0); empresa != nullptr && !Trim(empresa->Text()).empty())
        edCODEMP->SetText(empresa->Text());
    if (auto* colaborador = lista.As<TEdit>(1); colaborador != nullptr && !Trim(colaborador->Text()).empty()) {
        edCODCOLCON->SetText(colaborador->Text());
        edCODCOLCON->AtualizaDescricao();
    }
    if (auto* data = lista.As<TEdit_Competencia_VEK>(2); data != nullptr && !data->IsEmpty()) {
        // Both ends receive the same competence, so the range opens as that single month even when
        // the terminated are chosen later.
        edRefIni->SetData_AnoMesBD(data->GetData_AnoMesBD());
        edRefFim->SetData_AnoMesBD(data->GetData_AnoMesBD());
    }
}

bool TfrRelatorioReciboPreviaRescisao::Complementar() const { return cbTipoFoha->ItemIndex() == 1; }

// The payment competence matters to the complementary receipt alone. Its content is kept when it
// is disabled; the click handler tests the kind again before reading it.
void TfrRelatorioReciboPreviaRescisao::cbTipoFohaChange(TObject*) {
    lbREFFN->SetEnabled(Complementar());
    edREFFN->SetEnabled(Complementar());
}

void TfrRelatorioReciboPreviaRescisao::cbSitFuncChange(TObject*) {
    // With any other situation the end field is disabled, and the click handler then takes the
    // initial competence as the end too. The caption changes with it, from "De:" of a range to
    // "Referência:" of one month.
    const bool demitidos = GetTipoSituacao() == TSituacaoFuncionario::tcSomenteDemitidos;
    lbRefIni->SetCaption(demitidos ? "De:" : "Referência:");
    lbRefFim->SetEnabled(demitidos);
    edRefFim->SetEnabled(demitidos);
}

void TfrRelatorioReciboPreviaRescisao::edCODCOLCONEnter(TObject*) {
    // Without a positive company code the run is captioned as one of all companies, and no
    // description is looked up.
    const int empresa = EmpresaInformada();
    if (empresa <= 0) {
        SetCaption("Recibo de prévia rescisão de todas as empresas");
        return;
    }
    edCODEMP->AtualizaDescricao();
    std::string nome = edCODEMP->Descricao(), comCircunflexo;
    // Puts a ^ before the word that follows a blank, while the first word gets its own from the
    // caption text below: "CASA NOVA" becomes "^CASA ^NOVA".
    for (char c : nome) comCircunflexo += c == ' ' ? std::string(" ^") : std::string(1, c);
    SetCaption("Recibo de prévia de rescisão da empresa " + std::to_string(empresa) + " - ^" + comCircunflexo);
}

void TfrRelatorioReciboPreviaRescisao::edCODCOLCONExit(TObject* sender) {
    TfrRelatorio_Colaborador_Padrao_RH_Filtro::edCODCOLCONExit(sender);
    SetStateButton(true);
    const int colaborador = ColaboradorInformado();
    // The highest pay is looked up for one employee of one company. With either code missing the
    // amount on the screen stays as it is.
    if (colaborador <= 0 || EmpresaInformada() <= 0) return;
    // The end of the range counts only while its field is enabled; otherwise the single reference
    // is the month up to which the pay is sought.
    const int fim = edRefFim->Enabled() ? edRefFim->GetData_AnoMesBD() : edRefIni->GetData_AnoMesBD();
    edMaiorRemuneracao->SetValor(
        TKPXF_EMP_TSEGURODESEMPREGOMGR::GetUltimoMaiorRemuneracao(Servico<DbContext>(), EmpresaInformada(), colaborador, fim));
}

void TfrRelatorioReciboPreviaRescisao::edRefFimExit(TObject*) {
    if (!edRefFim->Enabled() || edRefFim->IsEmpty() || edRefIni->IsEmpty()) return;
    // The comparison is of year and month as one number, so equal months pass. The handler warns
    // and returns the focus but changes neither field, and in a run with FProcessoRoboSemDlg set
    // the focus stays where it is.
    if (edRefFim->GetData_AnoMesBD() >= edRefIni->GetData_AnoMesBD()) return;
    Avisa("Referência final não pode ser menor que a referência inicial!");
    if (!FProcessoRoboSemDlg && edRefFim->CanFocus()) edRefFim->SetFocus();
}

// Works on a copy of the items, because the caller still holds the originals. The copy gains the
// page number and the last mark, is sorted in print order and is then linked to the current
// employee of FDataSetFuc, which must already exist.
std::unique_ptr<report::ReportDataset> TfrRelatorioReciboPreviaRescisao::PaginaItens(const char* nome, const DbRows& itens) {
    // Company and employee are packed into one 64-bit key per item, so that PaginasRecibo can tell
    // where one employee ends: company 12, employee 345 gives 12000000345. Keys of different
    // companies stay apart as long as employee codes are below 1,000,000,000.
    std::vector<long long> donos;
    for (size_t i = 0; i < itens.rows.size(); ++i)
        donos.push_back(static_cast<long long>(itens.At(i, "BDCODEMP").AsInt32()) * 1000000000LL +
                        itens.At(i, "BDCODCOL").AsInt32());
    const std::vector<TPaginaRecibo> paginas = PaginasRecibo(donos);
    DbRows linhas = itens;
    // The two columns are declared in the order in which the loop below appends their values,
    // BDFLAG first and BDULTIMA second. Swapping one pair without the other would put the values
    // under the wrong names.
    linhas.columns.push_back(Coluna("BDFLAG", DbType::Integer));
    linhas.columns.push_back(Coluna("BDULTIMA", DbType::Boolean));
    for (size_t i = 0; i < linhas.rows.size(); ++i) {
        // Row i takes the page of owner i: both lists were built from the same items in the same
        // order, so nothing may be sorted or removed between the two steps.
        linhas.rows[i].push_back(DbValue(paginas[i].flag));
        linhas.rows[i].push_back(DbValue(paginas[i].ultima));
    }
    auto dataset = std::make_unique<report::ReportDataset>(nome);
    dataset->Load(std::move(linhas));
    // The index begins with the two link fields and then follows the print order of the pay items,
    // so an employee's lines stay together and sorted.
    dataset->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDORDEMVER;BDCODVER");
    dataset->SetMaster(FDataSetFuc.get(), "BDCODEMP;BDCODCOL", "BDCODEMP;BDCODCOL");
    return dataset;
}

// Every check that can refuse the run comes before the filters are built and the database is read.
// The message about missing data waits until the progress window has been closed, and the list of
// inconsistencies is shown only after a run that had data.
void TfrRelatorioReciboPreviaRescisao::spPreviaImpressaoClick(TObject* sender) {
    if (cbModelo->Text() != kModeloFormularioBranco) {
        Informa("Função não disponível.");
        return;
    }
    if (edRefIni->IsEmpty() || edRefIni->GetData_AnoMesBD() == 0) {
        Informa("Referência não informada!");
        return;
    }
    // The payment competence is required for the complementary kind alone, since the normal kind
    // leaves the payment period out of the filter.
    if (Complementar() && (edREFFN->IsEmpty() || edREFFN->GetData_AnoMesBD() == 0)) {
        Informa("Competência pagamento não informada!");
        return;
    }
    const std::string mesAno = TReferencia_VEK(edRefIni->GetData_AnoMesBD()).GetParseToStr(FmtMonthYearDigits);
    const int empresa = EmpresaInformada();
    // A run of one company carries its code in the name; without one the fixed prefix EMPRESAS
    // stands in its place. The month is that of the initial reference, even when a range is
    // printed.
    setExportFileName(empresa > 0 ? NomeExportacao(empresa, "RECIBORESCISAO", mesAno) : "EMPRESAS_RECIBORESCISAO_" + mesAno);
    TFiltrosReciboRescisao f;
    f.previa = true;
    f.empresas = Filtro(edCODEMP);
    f.colaboradores = Filtro(edCODCOLCON);
    f.sindicatos = Filtro(edCODSINTRAB);
    f.classes = Filtro(edCODCLA);
    f.funcoes = Filtro(edCODTFUC);
    f.centros = Filtro(edCODTPCC);
    f.refIni = edRefIni->GetData_AnoMesBD();
    // A disabled or empty end field falls back to the initial month. With March as the start and
    // no end, the query covers March to March.
    f.refFim = edRefFim->Enabled() && !edRefFim->IsEmpty() ? edRefFim->GetData_AnoMesBD() : f.refIni;
    f.ordemAlfabetica = OrdemAlfabetica();
    // The complementary receipt is of the previews paid in the payment competence.
    if (Complementar()) {
        const TReferencia_VEK pagamento(edREFFN->GetData_AnoMesBD());
        // The competence is widened to whole days: May 2024 becomes 01/05/2024 to 31/05/2024.
        // Without this step the payment period stays unset and the previews are chosen by
        // reference alone.
        f.pagamentoPrevia = {pagamento.GetPriDiaToDate(), pagamento.GetUltDiaToDate()};
    }
    bool dados = false;
    {
        TfrStatusProcesso* status = FProcessoRoboSemDlg ? nullptr : Create<TfrStatusProcesso>(this);
        // The destructor closes the progress window on every way out of this block, including an
        // exception from a query. With FProcessoRoboSemDlg set there is no window, hence the null
        // test.
        struct Fecha {
            TfrStatusProcesso* status;
            ~Fecha() {
                if (status != nullptr) status->Finaliza();
            }
        } fecha{status};
        if (status != nullptr) {
            status->SetCaption("Recibo de rescisão, Aguarde...");
            status->Inicia();
        }
        // The item datasets of an earlier run were linked by pointer to the old FDataSetFuc, which
        // is replaced further down, so they are dropped before it.
        FDataSetProv.reset();
        FDataSetDesc.reset();
        DbRows colaboradores = consulta_->GetSQlRelReciboRescisao(f);
        dados = !colaboradores.rows.empty();
        if (dados) {
            // The items are read with the same filter as the employees, earnings first and
            // deductions second. The flag in the middle is what separates the two calls.
            const DbRows proventos = consulta_->ItensLista(f, false, false);
            const DbRows descontos = consulta_->ItensLista(f, true, false);
            // Each employee's totals and net, on his row.
            std::map<std::pair<int, int>, std::pair<Currency, Currency>> totais;
            for (auto [itens, desconto] : {std::pair(&proventos, false), std::pair(&descontos, true)})
                for (size_t i = 0; i < itens->rows.size(); ++i) {
                    // Both sides carry their amount in BDPROVENTO, deductions included, so the
                    // list an item came from decides which total it joins. The key pairs company
                    // and employee, as the employee code alone may repeat in another company.
                    auto& [p, d] = totais[{itens->At(i, "BDCODEMP").AsInt32(), itens->At(i, "BDCODCOL").AsInt32()}];
                    (desconto ? d : p) += itens->At(i, "BDPROVENTO").AsCurrency();
                }
            // The three columns are added in the order of the values inserted below: earnings,
            // deductions, net.
            for (const char* coluna : {"BDTOTPROVENTOS", "BDTOTDESCONTOS", "BDLIQUIDO"})
                colaboradores.columns.push_back(Coluna(coluna, DbType::BigInt, -4));
            for (size_t i = 0; i < colaboradores.rows.size(); ++i) {
                // An employee without items has no entry yet, and the lookup creates one with
                // default amounts, so his row still gets its three values. Earnings of 3,000.00
                // and deductions of 450.00 give a net of 2,550.00.
                const auto& [p, d] = totais[{colaboradores.At(i, "BDCODEMP").AsInt32(), colaboradores.At(i, "BDCODCOL").AsInt32()}];
                colaboradores.rows[i].insert(colaboradores.rows[i].end(), {DbValue(p), DbValue(d), DbValue(p - d)});
            }
            // The employee rows are moved into the dataset here, which is why dados was taken
            // earlier. It must be loaded before the two PaginaItens calls, because they link to
            // it.
            FDataSetFuc = std::make_unique<report::ReportDataset>("frxDBDados");
            FDataSetFuc->Load(std::move(colaboradores));
            FDataSetFuc->SetIndexFieldNames(OrdemAlfabetica() ? "BDCODEMP;BDNOMCOL;BDCODCOL" : "BDCODEMP;BDCODCOL");
            FDataSetProv = PaginaItens("Dados Proventos Prev", proventos);
            FDataSetDesc = PaginaItens("Dados Descontos Prev", descontos);
            // The base preview runs while the progress window is still open, with all three
            // datasets ready for MontaRelatorio.
            TfrRelatorio_Colaborador_Padrao_RH_Filtro::spPreviaImpressaoClick(sender);
        }
    }
    if (!dados) {
        Informa("Não há dados a serem impressos!");
        return;
    }
    MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
}

// Each employee's receipt: his heading, his earnings and deductions, their totals and the net.
void TfrRelatorioReciboPreviaRescisao::MontaRelatorio(report::Report& r) {
    r.AddDataset(*FDataSetFuc);
    r.AddDataset(*FDataSetProv);
    r.AddDataset(*FDataSetDesc);
    // Bands and expressions find a dataset by the name given when it was created, so this text and
    // the "frxDBDados." prefixes must match that name.
    r.master.dataset = "frxDBDados";
    // The printable width left between the margins. Texts that span the page use it directly, and
    // the last column takes what remains after the fixed ones.
    const double largura = r.page.width - r.page.left - r.page.right;
    const report::ReportFont titulo{"DejaVu Sans", 10, true}, negrito{"DejaVu Sans", 8, true}, texto{"DejaVu Sans", 8};
    r.master.band.height = 22;
    r.master.band.AddText(0, 0, largura, 6, kCaption, report::ReportAlign::Center, titulo);
    r.master.band.AddText(0, 7, largura, 5, "Empresa: [frxDBDados.BDCODEMP] - [frxDBDados.BDNOMEMP]",
                          report::ReportAlign::Left, negrito);
    r.master.band.AddText(0, 12, largura, 5,
                          "Colaborador: [frxDBDados.BDCODCOL] - [frxDBDados.BDNOMCOL]   Admissão: "
                          "[FormatDate(frxDBDados.BDDATAADMCOL)]   Rescisão: [FormatDate(frxDBDados.BDDATARESCISAO)]",
                          report::ReportAlign::Left, texto);
    r.master.band.AddText(0, 17, largura, 5, "Motivo: [frxDBDados.BDCODPRES] - [frxDBDados.BDDESCPRES]",
                          report::ReportAlign::Left, texto);
    // Both sides share one layout and differ in dataset, heading and total. The order of the pair
    // is the print order, and the net added after the loop counts on the deductions coming last.
    for (auto [dataset, rotulo, total] : {std::tuple("Dados Proventos Prev", "Proventos", "frxDBDados.BDTOTPROVENTOS"),
                                          std::tuple("Dados Descontos Prev", "Descontos", "frxDBDados.BDTOTDESCONTOS")}) {
        report::ReportDataBand detalhe;
        detalhe.dataset = dataset;
        detalhe.header.height = 6;
        detalhe.header.AddText(0, 1, largura, 5, rotulo, report::ReportAlign::Left, negrito);
        detalhe.band.height = 4.5;
        // the dataset's name has blanks: quoted in the expressions
        const std::string d = std::string("\"") + dataset + "\".";
        // The columns are code from 0 to 15, description from 15 to 125, reference from 125 to 150
        // and the amount in the rest. A usable width of 190 would leave 40 for the amount.
        detalhe.band.AddText(0, 0, 15, 4.5, "[" + d + "BDCODVER]", report::ReportAlign::Left, texto);
        detalhe.band.AddText(15, 0, 110, 4.5, "[" + d + "BDDESCVER]", report::ReportAlign::Left, texto);
        detalhe.band.AddText(125, 0, 25, 4.5, "[FormatNumber(" + d + "BDREFV, 2)]", report::ReportAlign::Right, texto);
        detalhe.band.AddText(150, 0, largura - 150, 4.5, "[FormatNumber(" + d + "BDPROVENTO, 2)]",
                             report::ReportAlign::Right, texto);
        detalhe.footer.height = 6;
        detalhe.footer.AddText(0, 1, 150, 4.5, std::string("Total de ") + (rotulo[0] == 'P' ? "proventos" : "descontos"),
                               report::ReportAlign::Left, negrito);
        // The total comes from the employee's row, where it was summed before printing, and not
        // from adding up the printed lines.
        detalhe.footer.AddText(150, 1, largura - 150, 4.5, "[FormatNumber(" + std::string(total) + ", 2)]",
                               report::ReportAlign::Right, negrito);
        // 34 items a page: each page group of the employee's items begins a page, under its heading again
        report::ReportGroup pagina;
        pagina.name = std::string("Pagina ") + rotulo;
        pagina.condition = d + "BDFLAG";
        pagina.header.height = 0.1;
        pagina.header.startNewPage = true;
        // The header that forces the new page is skipped for page 1, so the first items follow
        // directly under the employee's heading. The item that opens page 2 has BDFLAG 2 and
        // breaks the page.
        pagina.header.printIf = d + "BDFLAG > 1";
        detalhe.groups.push_back(std::move(pagina));
        detalhe.repeatHeaderOnNewPage = true;
        // An employee with no deductions still gets the heading and the total. This matters most
        // for the last band, since its footer also carries the net.
        detalhe.printIfEmpty = true;
        r.master.details.push_back(std::move(detalhe));
    }
    // the net closes the receipt, after the deductions
    r.master.details.back().footer.height = 12;
    r.master.details.back().footer.AddText(0, 6.5, 150, 4.5, "Líquido a receber", report::ReportAlign::Left, negrito);
    r.master.details.back().footer.AddText(150, 6.5, largura - 150, 4.5, "[FormatNumber(frxDBDados.BDLIQUIDO, 2)]",
                                           report::ReportAlign::Right, negrito);
}

}  // namespace pm
