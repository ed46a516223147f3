/*
 * Builds and prints a statement of contribution salaries and INSS per employee, for the competence
 * and filters chosen on the screen. The preview click validates the competence, asks the manager
 * for the months, pairs them two to a printed line, gathers the parcels of each month and names a
 * responsible partner for each company. Those results stay in member tables, which MontaRelatorio
 * turns into datasets and lays out as one heading per employee with three detail bands under it.
 * The tables must therefore be filled before the base click handler runs. They are emptied at the
 * start of each run, so nothing from an earlier preview is carried over.
 */
#include "reports/TfrRelatorioSalariosContribuicao.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/core/Currency.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/dao/TSociosMGR.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "reports/TRelSalariosContribuicaoMgr.h"
#include "reports/ComumRelatorios.h"

namespace pm {
namespace {

// Shared by the window caption and the printed heading, so a change here shows in both.
constexpr const char* kTituloSalarios = "Relação dos salários de contribuição";

// The columns of a printed line, in their order: the left month in the plain columns, the right
// month in the ...AUX ones.
constexpr const char* kColunasLinha[] = {
    "BDCODEMP",   "BDNOMEMP",       "BDCODCOL",    "BDNOMCOL",      "BDLOGREMP",      "BDENDEMP",         "BDNUMEMP",
    "BDCOMPLEMP", "BDBAIEMP",       "BDNOMCIDEMP", "BDSIGLAUFEMP",  "BDCNPJEMP",      "BDCTPSCOL",        "BDSERIECTPSCOL",
    "BDDSERIECTPSCOL", "BDSIGLAUFCTPS", "BDCPFCOL", "BDDATAADMCOL", "BDPISCOL",       "BDDATARESCISAO",   "BDBASEINSS",
    "BDVALORINSS", "BDCODEMPAUX",   "BDCODCOLAUX", "BDREFINSS",     "BDBASEINSSAUX",  "BDVALORINSSAUX",   "BDREFINSSAUX",
    "BDDATAINSSAUX", "BDDATAINSS"};
// The order is a contract. A TParcela value is used as the offset into these columns, the kinds
// from pcFaltas onwards are subtracted from the total, and the headings in MontaRelatorio follow
// the same sequence. Moving a name means moving it in all three places.
constexpr const char* kColunasParcela[] = {"BDSALFIXO", "BDADIC",      "BDRENDAVAR",   "BDHORASEXT", "BDFERIAS",
                                           "BDTERCFERIAS", "BD13SAL",  "BDOUTROSPROV", "BDFALTAS",   "BDOUTROSDESC"};


}  // namespace

// Creates the filters this screen adds to the inherited ones. The managers are not created here
// but in FormCreate, so nothing in the constructor may use them.
TfrRelatorioSalariosContribuicao::TfrRelatorioSalariosContribuicao(TComponent* owner)
    : TfrRelatorio_Colaborador_Padrao_Folha_Filtro(owner) {
    SetCaption(kTituloSalarios);
    SetBounds(0, 0, 633, 370);
    lbReferencia = Add<TLabel>("lbReferencia");
    lbReferencia->SetCaption("Competência:");
    edReferencia = Add<TEdit_Date_Padrao_VEK>("edReferencia");
    edReferencia->SetTipo(TTipoData::tdCompetencia);
    // An empty competence is refused by the field, and the preview click checks it again before
    // any query.
    edReferencia->SetAceitaVazio(false);
    lbCodSoc = Add<TLabel>("lbCodSoc");
    lbCodSoc->SetCaption("Responsável:");
    edCodSoc = Add<TEdit_Codigo_Search_VEK>("edCodSoc");
    edCodSoc->SetPesquisaSocios();
    // Zero is accepted as input but means that no partner was chosen: SocioDaTela then answers
    // false and each company gets its own partner.
    edCodSoc->SetAceitaZero(true);
    // Ties the partner search to the company typed in edCODEMP, as the agency search further down
    // is tied to its bank.
    edCodSoc->AddMasterEdit(edCODEMP);
    edCodSoc->SetHint("Consulta colaborador");
    lbCODBAN = Add<TLabel>("lbCODBAN", gbcFiltrosRelatorios);
    lbCODBAN->SetCaption("Banco:");
    edCODBAN = Add<TEdit_Codigo_Search_VEK>("edCODBAN", gbcFiltrosRelatorios);
    edCODBAN->SetPesquisa("TBANCOS", "BDCODBAN", "BDNOMBAN");
    edCODBAN->SetMaxLength(4);
    edCODBAN->SetAceitaZero(true);
    edCODBAN->SetHint("Consultar");
    lbCODAG = Add<TLabel>("lbCODAG", gbcFiltrosRelatorios);
    lbCODAG->SetCaption("Agência");
    edCODAG = Add<TEdit_Codigo_Search_VEK>("edCODAG", gbcFiltrosRelatorios);
    edCODAG->SetPesquisa("TBANCOS_AG", "BDCODAG", "BDNOMAG");
    edCODAG->SetMaxLength(4);
    edCODAG->SetAceitaZero(true);
    // An agency code is looked up under the bank in edCODBAN, so the bank edit has to exist before
    // this call.
    edCODAG->AddMasterEdit(edCODBAN);
    edCODAG->SetHint("Consultar");
    edCODSINTRAB->SetMaxLength(6);
    // The statement lists whoever had a contribution salary in its months, active or not.
    lbDEFFISICOCOL->SetVisible(false);
    cbSitFunc->SetVisible(false);
    // The employees and the competence are the run's own, never a saved default.
    FListCompIgnore.insert({"edCODCOLCON", "edReferencia"});
    SetNameFormRel("TfrRelatorioSalariosContribuicao");
}

TfrRelatorioSalariosContribuicao::~TfrRelatorioSalariosContribuicao() = default;

// The base form is set up first, then the two managers that the preview click uses without testing
// for null.
void TfrRelatorioSalariosContribuicao::FormCreate() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormCreate();
    DbContext& db = Servico<DbContext>();
    FFolhaNormalDAO = TRelSalariosContribuicaoMgr::CreateMgr(db);
    FSocioDAO = TSociosMGR::CreateMgr(db, this, false);
    // The statement prints its own heading: the company and the employee's documents.
    FCabecalho.FImprimir = false;
}

// The base handler runs first, so the button state set here is the one that remains after the
// company is left.
void TfrRelatorioSalariosContribuicao::edCODEMPExit(TObject* sender) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::edCODEMPExit(sender);
    SetStateButton(true);
}

// True only for a partner that was typed, is not zero and has a description that is not blank. A
// code without a description therefore counts as no choice, and the partners are looked up by
// company instead.
bool TfrRelatorioSalariosContribuicao::SocioDaTela() const {
    return edCodSoc->ValorInformado() && edCodSoc->ValorInteger() != 0 && !Trim(edCodSoc->Descricao()).empty();
}

// Gives the partner typed on the screen for whatever company is asked; otherwise the first partner
// of that company in the manager's rows, or an empty string when it has none. The rows must have
// been loaded beforehand by GetSelectTodosSociosResponsaveis. The search moves the manager's
// cursor from the start on each call.
std::string TfrRelatorioSalariosContribuicao::ResponsavelSocio(int empresa) {
    if (SocioDaTela()) return edCodSoc->Descricao();
    for (FSocioDAO->First(); !FSocioDAO->Eof(); FSocioDAO->Next())
        if (FSocioDAO->GetCODEMP() == empresa) return FSocioDAO->GetNOMSOC();
    return {};
}

// Runs the whole statement: validation, clearing, queries, tables, then the output by the base
// handler. It leaves early, with nothing cleared, when the competence is missing or invalid, and
// leaves before the output when the manager reports no data.
void TfrRelatorioSalariosContribuicao::spPreviaImpressaoClick(TObject* sender) {
    if (edReferencia->IsEmpty() || !edReferencia->ValidaData()) {
        Avisa("Competência não informada!");
        // Focus is moved only when a person is at the screen; an automatic run gets the message
        // alone.
        if (!FProcessoRoboSemDlg && edReferencia->CanFocus()) edReferencia->SetFocus();
        return;
    }
    Inconsistencias_Padrao_Rel->Clear();
    setExportFileName(NomeExportacao(EmpresaInformada(), "SALARIOSCONTRIBUICAO", edReferencia->GetData_MesAno()));
    competencia_ = edReferencia->GetData_AnoMesBD();
    // The rows below are appended, not assigned, so a second preview without this clearing would
    // print the first run's lines again.
    FCdsContribAux = {};
    FCdsParcelasSalarioContrib = {};
    aumentos_ = {};
    frxDBDados_.reset();
    // An automatic run has no progress window, and the null pointer is tested at each later use.
    TfrStatusProcesso* status = FProcessoRoboSemDlg ? nullptr : Create<TfrStatusProcesso>(this);
    bool dados = false;
    {
        // The progress window goes whatever the build met.
        struct Fecha {
            TfrStatusProcesso* status;
            ~Fecha() {
                if (status != nullptr) status->Finaliza();
            }
        } fecha{status};
        if (status != nullptr) {
            status->SetCaption("Relação dos salários de contribuição, aguarde...");
            status->SetTexto(0, "Referência: " + edReferencia->Text());
            status->Inicia();
        }
        // One set of filters serves the months, the salary history, the parcels and the INSS
        // sheet, so the four parts of the statement cover the same employees and competence.
        TRelSalariosContribuicaoMgr::TFiltros f;
        f.empresas = edCODEMP->Selecao();
        f.colaboradores = edCODCOLCON->Selecao();
        f.classes = Filtro(edCODCLA);
        f.funcoes = Filtro(edCODTFUC);
        f.centrosCusto = Filtro(edCODTPCC);
        f.sindicatos = Filtro(edCODSINTRAB);
        f.bancos = Filtro(edCODBAN);
        f.agencias = Filtro(edCODAG);
        f.ordemAlfabetica = OrdemAlfabetica();
        f.competencia = competencia_;
        // Must come before Meses(), which hands out the rows this call gathered. The result is
        // kept and tested only after the block ends, when the progress window is already finished.
        dados = FFolhaNormalDAO->GetImpressaoSalariosContribuicao(f);

        const DbRows& meses = FFolhaNormalDAO->Meses();
        // The column definitions are copied from the months by name, so types and scales stay
        // those of the query. The checked at() stops the run on an index out of range instead of
        // reading past the columns.
        for (const char* c : kColunasLinha) {
            const int i = meses.IndexOf(c);
            FCdsContribAux.columns.push_back(meses.columns.at(static_cast<size_t>(i)));
        }
        // Kept as the last column on purpose: CarregarDataSetPrincipal appends an empty cell for
        // it and the partner step fills it through back().
        FCdsContribAux.columns.emplace_back().name = "RESPONSAVELSOC";
        FCdsContribAux.columns.back().type = DbType::Varchar;
        // The months come by employee; each employee's are paired apart.
        const int cEmp = meses.IndexOf("BDCODEMP"), cCol = meses.IndexOf("BDCODCOL");
        // Walks the months in half-open ranges [inicio, fim). With rows of employees 7, 7, 7, 9, 9
        // it passes 0 to 3 and then 3 to 5. An employee whose rows were not adjacent would be
        // split into several ranges, each paired on its own, so the company and employee order of
        // the months matters.
        for (size_t inicio = 0; inicio < meses.rows.size();) {
            size_t fim = inicio;
            while (fim < meses.rows.size() && meses.rows[fim][cEmp] == meses.rows[inicio][cEmp] &&
                   meses.rows[fim][cCol] == meses.rows[inicio][cCol])
                ++fim;
            CarregarDataSetPrincipal(meses, inicio, fim);
            inicio = fim;
        }
        aumentos_ = FFolhaNormalDAO->GetImpressaoAumentoSalarial(f);
        // The parcels of every month, from the verbas of each kind and, for a month without
        // verbas, from the INSS sheet.
        std::map<std::tuple<int, int, int>, size_t> indice;
        // The layout is four key columns, the ten parcels and the total, fifteen in all. The code
        // below addresses them by position, so a new key column would shift each of those offsets.
        for (const char* c : {"BDCODEMP", "BDCODCOL", "BDNOMCOL", "BDREF"}) FCdsParcelasSalarioContrib.columns.emplace_back().name = c;
        for (const char* c : kColunasParcela) FCdsParcelasSalarioContrib.columns.emplace_back().name = c;
        FCdsParcelasSalarioContrib.columns.emplace_back().name = "BDTOTVER";
        for (size_t i = 0; i < FCdsParcelasSalarioContrib.columns.size(); ++i) {
            DbColumn& c = FCdsParcelasSalarioContrib.columns[i];
            // Position 2 is the name, the other three of the first four are whole numbers, and the
            // rest are amounts held as integers with four decimal places.
            c.type = i == 2 ? DbType::Varchar : i < 4 ? DbType::Integer : DbType::BigInt;
            if (i >= 4) c.scale = -4;
        }
        // The parcel rows carry codes but no name, so names are taken from the months. An employee
        // found in the parcels but not in the months gets an empty name.
        std::map<std::pair<int, int>, std::string> nomes;
        const int cNom = meses.IndexOf("BDNOMCOL");
        for (const DbRow& r : meses.rows)
            nomes[{r[cEmp].AsInt32(), r[cCol].AsInt32()}] = r[cNom].IsNull() ? std::string() : r[cNom].AsString();
        // Finds the row of a company, employee and month, or appends one with all eleven amounts
        // at zero so that they can be summed at once. The map keeps positions, since growing the
        // vector may move the rows. For the same reason the returned reference is good only until
        // the next call that appends.
        auto linha = [&](int e, int c, int ref) -> DbRow& {
            auto [it, novo] = indice.try_emplace({e, c, ref}, FCdsParcelasSalarioContrib.rows.size());
            if (novo) {
                DbRow r{DbValue(e), DbValue(c), DbValue(nomes[{e, c}]), DbValue(ref)};
                for (size_t k = 0; k <= std::size(kColunasParcela); ++k) r.push_back(DbValue(Currency()));
                FCdsParcelasSalarioContrib.rows.push_back(std::move(r));
            }
            return FCdsParcelasSalarioContrib.rows[it->second];
        };
        // The first parcel sits at 4 and, with ten parcels, the total at 14.
        constexpr size_t kPrimeira = 4, kTotal = kPrimeira + std::size(kColunasParcela);
        for (int tipo = 0; tipo < TRelSalariosContribuicaoMgr::kParcelas; ++tipo) {
            const DbRows valores = FFolhaNormalDAO->GetVerbas_FN_FC_13_C13(f, static_cast<TRelSalariosContribuicaoMgr::TParcela>(tipo));
            for (const DbRow& v : valores.rows) {
                DbRow& r = linha(v[0].AsInt32(), v[1].AsInt32(), v[2].AsInt32());
                // The amount is assigned, not added: a second row for the same month and kind
                // would replace the first.
                r[kPrimeira + static_cast<size_t>(tipo)] = DbValue(v[3].AsCurrency().Round2());
                // The total is rebuilt from all ten cells after each write, so it is right
                // whatever kinds a month has. With fixed salary 1000, then vacation 200, then
                // absences 50, it goes 1000, 1200 and 1150.
                Currency total;
                for (size_t k = 0; k < std::size(kColunasParcela); ++k)
                    total = k >= TRelSalariosContribuicaoMgr::pcFaltas ? total - r[kPrimeira + k].AsCurrency()
                                                                        : total + r[kPrimeira + k].AsCurrency();
                r[kTotal] = DbValue(total.Round2());
            }
        }
        for (const DbRow& s : FFolhaNormalDAO->FichaINSS(f).rows) {
            const int e = s[0].AsInt32(), c = s[1].AsInt32(), ref = s[2].AsInt32();
            // A month that already has a row from the verbas keeps it, so the sheet never
            // overwrites or doubles it. Rows added in this loop enter the same map, so of two
            // sheet rows for one month the first stays.
            if (indice.count({e, c, ref}) != 0) continue;
            DbRow& r = linha(e, c, ref);
            r[kPrimeira + TRelSalariosContribuicaoMgr::pcSalarioFixo] = s[3];
            r[kPrimeira + TRelSalariosContribuicaoMgr::pcFerias] = s[4];
            // The sheet has two amounts for the 13th salary and the statement one column, so they
            // are added. With 1000, 0, 300 and 200 in the sheet, the column shows 500 and the
            // total is 1500.
            r[kPrimeira + TRelSalariosContribuicaoMgr::pc13Salario] = DbValue(s[5].AsCurrency() + s[6].AsCurrency());
            r[kTotal] = DbValue(s[3].AsCurrency() + s[4].AsCurrency() + s[5].AsCurrency() + s[6].AsCurrency());
        }
        // Rows from the sheet were appended after those from the verbas, so the months have to be
        // put back in order by company, employee and reference. The positions in the map no longer
        // match the rows after this, and it must not be used again.
        std::sort(FCdsParcelasSalarioContrib.rows.begin(), FCdsParcelasSalarioContrib.rows.end(), [](const DbRow& a, const DbRow& b) {
            return std::tuple(a[0].AsInt32(), a[1].AsInt32(), a[3].AsInt32()) < std::tuple(b[0].AsInt32(), b[1].AsInt32(), b[3].AsInt32());
        });
        // The responsible partner of each company printed.
        if (!SocioDaTela()) FSocioDAO->GetSelectTodosSociosResponsaveis(f.empresas.Condicao("BDCODEMP"), SqlCommand{}, competencia_);
        // Remembers the answer for each company, even an empty one, so the partner rows are
        // searched once per company and not once per printed line.
        std::map<int, std::string> responsaveis;
        for (DbRow& r : FCdsContribAux.rows) {
            const int e = r[0].AsInt32();
            auto it = responsaveis.find(e);
            if (it == responsaveis.end()) it = responsaveis.emplace(e, ResponsavelSocio(e)).first;
            r.back() = DbValue(it->second);
        }
    }
    if (!dados) {
        Informa("Não há dados a serem impressos!");
        return;
    }
    // Comes last because MontaRelatorio reads the tables filled above.
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spPreviaImpressaoClick(sender);
    MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
}

// Turns the months of one employee, rows inicio up to but not including fim, into printed lines
// that read down the left half and then down the right. The left half takes the odd month: five
// months give the pairs 1 and 4, 2 and 5, then 3 alone; four months give 1 and 3, 2 and 4. The
// columns of FCdsContribAux must be in place, as the right cells are found by name.
void TfrRelatorioSalariosContribuicao::CarregarDataSetPrincipal(const DbRows& meses, size_t inicio, size_t fim) {
    const size_t n = fim - inicio, esquerda = (n + 1) / 2;
    // The right month's columns in the line and where they come from in the month's row.
    const struct {
        const char* destino;
        const char* origem;
    } kDireita[] = {{"BDBASEINSSAUX", "BDBASEINSS"}, {"BDVALORINSSAUX", "BDVALORINSS"}, {"BDREFINSSAUX", "BDREFINSS"},
                    {"BDDATAINSSAUX", "BDDATAINSS"}, {"BDCODEMPAUX", "BDCODEMP"},     {"BDCODCOLAUX", "BDCODCOL"}};
    for (size_t i = 0; i < esquerda; ++i) {
        const DbRow& mes = meses.rows[inicio + i];
        DbRow linha;
        // Copies every column from the left month, the AUX ones included; where a right month
        // exists, its values are written over them below.
        for (const char* c : kColunasLinha) linha.push_back(mes[static_cast<size_t>(meses.IndexOf(c))]);
        // Holds the place of RESPONSAVELSOC, so the line is as wide as its columns until the
        // partner is known.
        linha.push_back(DbValue());
        // A right month is printed whatever its base: a month of base 0 (a whole month away) is
        // still a month of the statement.
        if (esquerda + i < n) {
            const DbRow& direita = meses.rows[inicio + esquerda + i];
            for (const auto& d : kDireita) {
                // The employee's codes of the right month are filled only when the months pair up evenly.
                if ((std::string(d.destino) == "BDCODEMPAUX" || std::string(d.destino) == "BDCODCOLAUX") && n % 2 != 0) continue;
                linha[static_cast<size_t>(FCdsContribAux.IndexOf(d.destino))] = direita[static_cast<size_t>(meses.IndexOf(d.origem))];
            }
        }
        FCdsContribAux.rows.push_back(std::move(linha));
    }
}

// Loads the tables of the last run into datasets and describes the page: a master band per
// employee and, under it, the months, the salary history and the parcels.
void TfrRelatorioSalariosContribuicao::MontaRelatorio(report::Report& r) {
    // One statement per employee: his heading, the lines of months, the salary history and the
    // parcels under it.
    DbRows colaboradores;
    // Takes all the columns of the lines, partner included, and then the first line of each
    // employee. Only the previous row is compared, by company and employee code, which works
    // because an employee's lines are together.
    colaboradores.columns = FCdsContribAux.columns;
    for (const DbRow& linha : FCdsContribAux.rows)
        if (colaboradores.rows.empty() || colaboradores.rows.back()[0] != linha[0] || colaboradores.rows.back()[2] != linha[2])
            colaboradores.rows.push_back(linha);
    frxDBColaboradores_ = std::make_unique<report::ReportDataset>("Colaboradores");
    frxDBColaboradores_->Load(colaboradores);
    frxDBDados_ = std::make_unique<report::ReportDataset>("Dados");
    frxDBDados_->Load(FCdsContribAux);
    frxDBDatasetAumentoSalarial_ = std::make_unique<report::ReportDataset>("AumentoSalarial");
    frxDBDatasetAumentoSalarial_->Load(aumentos_);
    frxDBDatasetParcelasContrib_ = std::make_unique<report::ReportDataset>("ParcelasContrib");
    frxDBDatasetParcelasContrib_->Load(FCdsParcelasSalarioContrib);
    // Links each detail to the employee being printed by company and employee code together, since
    // the employee code alone could repeat in another company.
    for (report::ReportDataset* d : {frxDBDados_.get(), frxDBDatasetAumentoSalarial_.get(), frxDBDatasetParcelasContrib_.get()}) {
        d->SetMaster(frxDBColaboradores_.get(), "BDCODEMP;BDCODCOL", "BDCODEMP;BDCODCOL");
        r.AddDataset(*d);
    }
    r.AddDataset(*frxDBColaboradores_);

    // The printable width, page less side margins, from which the widths below are worked out.
    const double largura = r.page.width - r.page.left - r.page.right;
    const report::ReportFont titulo{"DejaVu Sans", 10, true}, texto{"DejaVu Sans", 8}, negrito{"DejaVu Sans", 8, true};
    r.master.dataset = "Colaboradores";
    // Must hold the lowest text of the heading, the partner at 29.5 with height 4.5, which ends
    // exactly at 34.
    r.master.band.height = 34;
    r.master.band.AddText(0, 0, largura, 6, kTituloSalarios, report::ReportAlign::Center, titulo);
    r.master.band.AddText(0, 7, largura, 4.5,
                          "Empresa: [Colaboradores.BDCODEMP] - [Colaboradores.BDNOMEMP]   CNPJ: [Colaboradores.BDCNPJEMP]",
                          report::ReportAlign::Left, texto);
    r.master.band.AddText(0, 11.5, largura, 4.5,
                          "[Colaboradores.BDLOGREMP] [Colaboradores.BDENDEMP], [Colaboradores.BDNUMEMP] [Colaboradores.BDCOMPLEMP] - "
                          "[Colaboradores.BDBAIEMP] - [Colaboradores.BDNOMCIDEMP]/[Colaboradores.BDSIGLAUFEMP]",
                          report::ReportAlign::Left, texto);
    r.master.band.AddText(0, 16, largura, 4.5, "Colaborador: [Colaboradores.BDCODCOL] - [Colaboradores.BDNOMCOL]",
                          report::ReportAlign::Left, negrito);
    r.master.band.AddText(0, 20.5, largura, 4.5,
                          "CTPS: [Colaboradores.BDCTPSCOL] Série: [Colaboradores.BDSERIECTPSCOL] UF: [Colaboradores.BDSIGLAUFCTPS]   "
                          "CPF: [Colaboradores.BDCPFCOL]   PIS: [Colaboradores.BDPISCOL]",
                          report::ReportAlign::Left, texto);
    r.master.band.AddText(0, 25, largura, 4.5,
                          "Admissão: [Colaboradores.BDDATAADMCOL]   Rescisão: [Colaboradores.BDDATARESCISAO]",
                          report::ReportAlign::Left, texto);
    const double meia = largura / 2;
    // Draws one group of month columns at x, either its titles or its fields. The suffix picks the
    // month: empty for the left, AUX for the right. Titles and fields repeat the same offsets and
    // must be changed together. A group is 89 wide, so half the page has to offer at least that
    // for the two not to overlap.
    auto colunasMes = [&](report::ReportBand& banda, double x, const char* sufixo, bool cabecalho) {
        const std::string s = sufixo;
        if (cabecalho) {
            banda.AddText(x, 0, 22, 4.5, "Competência", report::ReportAlign::Left, negrito);
            banda.AddText(x + 22, 0, 25, 4.5, "Salário contrib.", report::ReportAlign::Right, negrito);
            banda.AddText(x + 47, 0, 20, 4.5, "INSS", report::ReportAlign::Right, negrito);
            banda.AddText(x + 67, 0, 22, 4.5, "Pagamento", report::ReportAlign::Right, negrito);
            return;
        }
        banda.AddText(x, 0, 22, 4.5, "[FormatCompetencia(Dados.BDREFINSS" + s + ")]", report::ReportAlign::Left, texto);
        banda.AddText(x + 22, 0, 25, 4.5, "[Dados.BDBASEINSS" + s + "]", report::ReportAlign::Right, texto);
        banda.AddText(x + 47, 0, 20, 4.5, "[Dados.BDVALORINSS" + s + "]", report::ReportAlign::Right, texto);
        banda.AddText(x + 67, 0, 22, 4.5, "[Dados.BDDATAINSS" + s + "]", report::ReportAlign::Right, texto);
    };
    report::ReportDataBand linhas;
    linhas.dataset = "Dados";
    linhas.header.height = linhas.band.height = 4.5;
    colunasMes(linhas.header, 0, "", true);
    colunasMes(linhas.header, meia, "AUX", true);
    colunasMes(linhas.band, 0, "", false);
    colunasMes(linhas.band, meia, "AUX", false);
    r.master.details.push_back(std::move(linhas));

    report::ReportDataBand historico;
    historico.dataset = "AumentoSalarial";
    historico.header.height = historico.band.height = 4.5;
    historico.header.AddText(0, 0, largura, 4.5, "Histórico salarial", report::ReportAlign::Left, negrito);
    historico.band.AddText(0, 0, 25, 4.5, "[AumentoSalarial.BDDATAEFEITO]", report::ReportAlign::Left, texto);
    historico.band.AddText(25, 0, 30, 4.5, "[AumentoSalarial.BDSALARIO]", report::ReportAlign::Right, texto);
    // The reason takes whatever width is left after the date and the salary.
    historico.band.AddText(60, 0, largura - 60, 4.5, "[AumentoSalarial.BDMOTIVO]", report::ReportAlign::Left, texto);
    r.master.details.push_back(std::move(historico));

    report::ReportDataBand parcelas;
    parcelas.dataset = "ParcelasContrib";
    // Twice the height of a line: the section title above, the column titles at 4.5 below it.
    parcelas.header.height = 9;
    parcelas.band.height = 4.5;
    const char* titulos[] = {"Sal. fixo", "Adicionais", "Renda var.", "H. extras", "Férias", "1/3 férias",
                             "13º salário", "Outros prov.", "Faltas", "Outros desc.", "Total"};
    // The month takes 16 and the ten parcels and the total share the rest equally; a width of 190
    // would give each about 15.8.
    const double w = (largura - 16) / 11;
    parcelas.header.AddText(0, 0, largura, 4.5, "Parcelas do salário de contribuição", report::ReportAlign::Left, negrito);
    parcelas.header.AddText(0, 4.5, 16, 4.5, "Mês", report::ReportAlign::Left, negrito);
    parcelas.band.AddText(0, 0, 16, 4.5, "[FormatCompetencia(ParcelasContrib.BDREF)]", report::ReportAlign::Left, texto);
    for (size_t i = 0; i < 11; ++i) {
        // The first ten fields come from the parcel columns and the eleventh is the total, in step
        // with the titles above.
        const std::string campo = i < 10 ? kColunasParcela[i] : "BDTOTVER";
        parcelas.header.AddText(16 + w * static_cast<double>(i), 4.5, w, 4.5, titulos[i], report::ReportAlign::Right, negrito);
        parcelas.band.AddText(16 + w * static_cast<double>(i), 0, w, 4.5, "[ParcelasContrib." + campo + "]",
                              report::ReportAlign::Right, texto);
    }
    r.master.details.push_back(std::move(parcelas));

    // Belongs to the employee heading although it is added last; its coordinates place it just
    // under the admission line, which ends at 29.5.
    r.master.band.AddText(0, 29.5, largura, 4.5, "Responsável: [Colaboradores.RESPONSAVELSOC]", report::ReportAlign::Left, texto);
}

}  // namespace pm
