/*
 * Shows a tree of companies beside the lines of the selected node, with two strips of sums under
 * them. The filter buttons set the company, the employee and the competence range, then call
 * pSetGroupsInTreeview for a new tree. Nodes carry their keys in a TNoGrupo; a selection points
 * FGroups at the node and calls setGroupSQL, after which the grid reads FDao and the strips are
 * summed through their TFieldsContainer. FormCreate has to set FDao before any selection, because
 * the selection uses it without a check.
 */
#include "platform/screens/paycontrols/TfrConsulta_Padrao_Fichas_Treeview.h"

#include <string>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/screens/paycontrols/TConsultaLinhas.h"
#include "platform/ui/Cores.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TStringGrid.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeView.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/TConsultaGrupoDAO.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TFieldsContainer.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"

namespace pm {

TfrConsulta_Padrao_Fichas_Treeview::TfrConsulta_Padrao_Fichas_Treeview(TComponent* owner) : TfrSimples_VEK(owner) {
    tbBarraRazao = Add<TToolBar>("tbBarraRazao");
    auto botao = [this](const char* nome, const char* legenda, const char* dica) {
        auto* b = Add<TSpeedButton>(nome, tbBarraRazao);
        b->SetCaption(legenda);
        b->SetHint(dica);
        return b;
    };
    spEditar = botao("spEditar", "Editar", "Abrir o cadastro da ficha do colaborador selecionado");
    spEditar->OnClick = [this](TObject* s) { spEditarClick(s); };
    spFiltrar = botao("spFiltrar", "Filtrar", "Filtrar pela empresa, colaborador e ano informados");
    spFiltrar->OnClick = Method(this, &TfrConsulta_Padrao_Fichas_Treeview::spFiltrarClick);
    spRetirarFiltro = botao("spRetirarFiltro", "Retirar filtro", "Retirar o filtro de empresa, colaborador e ano");
    spRetirarFiltro->OnClick = Method(this, &TfrConsulta_Padrao_Fichas_Treeview::spRetirarFiltroClick);

    pnFiltro = Add<TPanel>("pnFiltro");
    lbFiltroEmpresa = Add<TLabel>("lbFiltroEmpresa", pnFiltro);
    lbFiltroEmpresa->SetCaption("Empresa:");
    edFiltroEmpresa = Add<TEdit_Codigo_Search_VEK>("edFiltroEmpresa", pnFiltro);
    edFiltroEmpresa->SetPesquisaEmpresas();
    lbFiltroColaborador = Add<TLabel>("lbFiltroColaborador", pnFiltro);
    lbFiltroColaborador->SetCaption("Colaborador:");
    edFiltroColaborador = Add<TEdit_Codigo_Search_VEK>("edFiltroColaborador", pnFiltro);
    edFiltroColaborador->SetPesquisa("VW_KPX_EMP_TCOLCON_CAD", "BDCODCOL", "BDNOMCOL");
    // The employee search hangs on the company edit, in line with spFiltrarClick, which ignores an
    // employee given without a company.
    edFiltroColaborador->SetMasterEdit(edFiltroEmpresa);
    lbFiltroAno = Add<TLabel>("lbFiltroAno", pnFiltro);
    lbFiltroAno->SetCaption("Ano:");
    edFiltroAno = Add<TEdit_Numerico_Padrao_VEK>("edFiltroAno", pnFiltro);
    edFiltroAno->SetDigitos(4);
    edFiltroAno->SetDecimais(0);
    // An empty year is a valid entry: it means no year filter, and spFiltrarClick then goes back
    // to the default range.
    edFiltroAno->SetAceitaVazio(true);
    edFiltroAno->SetText("");

    pnCadastro_Padrao = Add<TPanel>("pnCadastro_Padrao");
    Label1 = Add<TLabel>("Label1", pnCadastro_Padrao);
    tvGrupos = Add<TTreeView>("tvGrupos", pnCadastro_Padrao);
    tvGrupos->OnChange = [this](TObject*, TTreeNode* node) { Selecionou(node); };
    Splitter1 = Add<TPanel>("Splitter1");
    pnGrid = Add<TPanel>("pnGrid");
    grGrid = Add<TGrid_Padrao_VEK>("grGrid", pnGrid);
    // a few lines at the least, so that the tree and both strips keep to a notebook's screen; the
    // grid takes whatever room the window has beyond them
    grGrid->SetHeight(130);
    Splitter2 = Add<TPanel>("Splitter2", pnGrid);
    pnBottom = Add<TPanel>("pnBottom", pnGrid);
    sgeTotais = Add<TStringGrid>("sgeTotais", pnBottom);
    sgeTotais13 = Add<TStringGrid>("sgeTotais13", pnBottom);
    // the splitters only part the panels: nothing of theirs shows
    Splitter1->SetVisible(false);
    // the tree's caption line stays empty: no line of the window for it
    Label1->SetVisible(false);
    Splitter2->SetVisible(false);
    for (TStringGrid* s : {sgeTotais, sgeTotais13}) {
        s->SetFixedCols(0);
        s->SetFixedRows(1);
        // Row 0 holds the titles and row 1 the sums, the two rows that Exibe writes.
        s->SetRowCount(2);
        // a strip of one line of sums: a short grid, leaving the height to the tree and the lines
        s->SetHeight(1);
    }
    pmArvore = Add<TPopupMenu>("pmArvore");
    pmExpTodos = Add<TMenuItem>("pmExpTodos");
    pmExpTodos->SetCaption("Expandir todos");
    pmExpTodos->OnClick = [this](TObject*) { tvGrupos->FullExpand(); };
    pmArvore->Items()->Add(pmExpTodos);
    Inconsistencias_VEK_Ficha = Add<TInconsistencias_VEK>("Inconsistencias_VEK_Ficha");
}

TfrConsulta_Padrao_Fichas_Treeview::~TfrConsulta_Padrao_Fichas_Treeview() = default;

DbContext& TfrConsulta_Padrao_Fichas_Treeview::Db() const { return Servico<DbContext>(); }

void TfrConsulta_Padrao_Fichas_Treeview::FormCreate() {
    TfrSimples_VEK::FormCreate();
    AtribuiReferencias();
    // Selection, clearing and totals all use FDao without testing it, so a screen that supplies
    // none stops here instead of failing at the first click.
    FDao = setDaoFactory();
    if (FDao == nullptr) throw Error("a consulta de fichas não tem o dataset da grade");
}

void TfrConsulta_Padrao_Fichas_Treeview::FormActivate() { TfrSimples_VEK::FormActivate(); }

// Sets the competence range as YYYYMM bounds. With FTipoFiltro 0 it starts from the open range, 0
// to kSemFim; with a year filter the bounds already set are kept. AfterAtribuiReferencias may then
// change either bound, so wCompIni is taken from FRefInicial only after that call.
void TfrConsulta_Padrao_Fichas_Treeview::AtribuiReferencias() {
    if (FTipoFiltro == 0) {
        FRefInicial = 0;
        FRefFinal = kSemFim;
    }
    AfterAtribuiReferencias(FRefInicial, FRefFinal);
    wCompIni = std::to_string(FRefInicial);
}

// Narrows the range to one calendar year taken from the station's reference. A year chosen in the
// filter wins, and a reference of zero or less leaves both bounds as they came.
void TfrConsulta_Padrao_Fichas_Treeview::AnoCalendarioDaEstacao(int& inicial, int& final) const {
    if (FTipoFiltro != 0) return;
    const int referencia = Host().GetRefMicro();
    if (referencia <= 0) return;
    // January and February still count for the year before: 202402 gives 2023, so 202301 to
    // 202312, while 202403 gives 2024, so 202401 to 202412.
    const int ano = referencia / 100 - (referencia % 100 <= 2 ? 1 : 0);
    inicial = ano * 100 + 1;
    final = ano * 100 + 12;
}

// Without a dataset Soma returns the titles with zero sums, so the strip has its columns before
// the first selection. The container is kept as a plain pointer and read again at each selection,
// so it must outlive its use here.
void TfrConsulta_Padrao_Fichas_Treeview::SetFieldsContainer_Totais(TFieldsContainer* container) {
    FContainerTotais = container;
    Exibe(*sgeTotais, Soma(nullptr, container));
}

void TfrConsulta_Padrao_Fichas_Treeview::SetFieldsContainer_Totais13(TFieldsContainer* container) {
    FContainerTotais13 = container;
    Exibe(*sgeTotais13, Soma(nullptr, container));
}

// Declares a single level, the company. MontaArvore calls this on an emptied FGroups, so the
// levels do not pile up from one rebuild to the next.
void TfrConsulta_Padrao_Fichas_Treeview::setGroups(TGroups& grupos, std::string& groupSQL) {
    TGroupItem& empresa = grupos.Add();
    empresa.SetFieldName("BDCODEMP");
    empresa.SetFieldType(TTipoCampoGrupo::Inteiro);
    empresa.SetFieldDisplay("BDNOMEMP");
    groupSQL.clear();
}

DbRows TfrConsulta_Padrao_Fichas_Treeview::Le(const SqlCommand& consulta) const {
    return TConsultaLinhas::LeDoUsuario(Db(), Host().Usuario().codigo, consulta);
}

// Rebuilds the tree from the companies query, whose rows must hold BDCODEMP and BDNOMEMP, and ends
// with a node selected even when there are no rows.
void TfrConsulta_Padrao_Fichas_Treeview::MontaArvore(const SqlCommand& empresas) {
    // FGroups lets go of its node before the tree destroys it; otherwise it would point at a
    // deleted node during the rebuild.
    FGroups.SetNode(nullptr);
    tvGrupos->Items().Clear();
    FGroups.Clear();
    setGroups(FGroups, FGroupSQL);
    const DbRows linhas = Le(empresas);
    for (size_t r = 0; r < linhas.rows.size(); ++r) {
        const DbValue& codigo = linhas.At(r, "BDCODEMP");
        const DbValue& nome = linhas.At(r, "BDNOMEMP");
        auto no = std::make_shared<TNoGrupo>(TNoGrupo::Chaves{{"BDCODEMP", codigo}});
        tvGrupos->Items().AddChildObject(nullptr, codigo.AsString() + " - " + (nome.IsNull() ? std::string() : nome.AsString()),
                                         std::move(no));
    }
    if (tvGrupos->Items().GetFirstNode() == nullptr) {
        // The placeholder has no keys and is known only by its text, which SemCalculos compares.
        // No real node may carry the text kSemCalculos, or its lines would not be loaded.
        TTreeNode* vazio = tvGrupos->Items().AddChildObject(nullptr, kSemCalculos, std::make_shared<TNoGrupo>(TNoGrupo::Chaves{}));
        tvGrupos->SetSelected(vazio);
        return;
    }
    // Expands before looking for the leaf, so that the descent below sees the nodes as they stand
    // once opened.
    pmExpTodos->Click();
    TTreeNode* folha = tvGrupos->Items().GetFirstNode();
    while (folha->GetFirstChild() != nullptr) folha = folha->GetFirstChild();
    // The first leaf is the first company itself when it has no children.
    tvGrupos->SetSelected(folha);
}

// Colours the grid's rows by the value in `coluna`: red where `manual` accepts it, kAzulEscuro
// elsewhere. A null value counts as not manual and never reaches the predicate. Fixed and selected
// cells, and rows without a record, keep the grid's own style. The handler owns its copies of both
// arguments, and setting it replaces any earlier OnDrawCell.
void TfrConsulta_Padrao_Fichas_Treeview::PintaLinhasManuais(std::string coluna, std::function<bool(int)> manual) {
    constexpr int32_t kAzulEscuro = 0x000080;
    grGrid->OnDrawCell = [this, coluna = std::move(coluna), manual = std::move(manual)](TObject*, int, int row, TCellStyle& style) {
        if (style.fixed || style.selected) return;
        const int registro = grGrid->RegistroDaLinha(row);
        if (registro < 0) return;
        const DbValue& tipo = grGrid->Valor(registro, coluna);
        style.fontColor = !tipo.IsNull() && manual(tipo.AsInt32()) ? clRed : kAzulEscuro;
    };
}

SqlCommand TfrConsulta_Padrao_Fichas_Treeview::EmpresasDoUsuario() const { return TConsultaLinhas::EmpresasDoUsuario(FCodEmp); }

// The new node gets its parent's keys plus its own, so it can be queried without walking up the
// tree: employee 27 under company 3 holds BDCODEMP 3 and BDCODCOL 27. Each call also appends an
// entry to FGroups, which grows until MontaArvore clears it.
TTreeNode* TfrConsulta_Padrao_Fichas_Treeview::AddChild(TTreeNode* pai, std::string texto, const std::string& campo,
                                                         DbValue chave) {
    const auto* doPai = pai != nullptr ? dynamic_cast<const TNoGrupo*>(pai->Data()) : nullptr;
    TNoGrupo::Chaves chaves = doPai != nullptr ? doPai->Com(campo, chave) : TNoGrupo::Chaves{{campo, chave}};
    TGroupItem& item = FGroups.Add();
    item.SetFieldName(campo);
    // The key is moved only here, after the node's key list has taken its copy.
    item.SetValue(std::move(chave));
    return tvGrupos->Items().AddChildObject(pai, std::move(texto), std::make_shared<TNoGrupo>(std::move(chaves)));
}

const DbValue& ChaveDoNo(const TTreeNode& node, std::string_view campo) {
    // Static because a reference is returned: the null value must outlive the call when the node
    // has no TNoGrupo.
    static const DbValue nulo;
    const auto* no = dynamic_cast<const TNoGrupo*>(node.Data());
    return no != nullptr ? no->Chave(campo) : nulo;
}

// A missing key gives 0, the same convention Selecionou uses for FCodEmpSel and FCodColSel.
int InteiroDoNo(const TTreeNode& node, std::string_view campo) {
    const DbValue& v = ChaveDoNo(node, campo);
    return v.IsNull() ? 0 : v.AsInt32();
}

bool TfrConsulta_Padrao_Fichas_Treeview::SemCalculos(const TGroups& grupos) {
    return grupos.Node() != nullptr && grupos.Node()->Text() == kSemCalculos;
}

// Runs on each change of the tree's selection. The order matters: the node goes into FGroups
// before its keys are read, the datasets are filled or emptied before the grid loads, and the
// totals come after the grid because summing may walk FDao itself.
void TfrConsulta_Padrao_Fichas_Treeview::Selecionou(TTreeNode* node) {
    FGroups.SetNode(node);
    const auto inteiro = [this](const char* campo) {
        const DbValue& v = FGroups.Chave(campo);
        return v.IsNull() ? 0 : v.AsInt32();
    };
    FCodEmpSel = inteiro("BDCODEMP");
    FCodColSel = inteiro("BDCODCOL");
    // Cleared before the queries run, so the messages shown at the end belong to this selection
    // alone.
    Inconsistencias_VEK_Ficha->Clear();
    if (node == nullptr || SemCalculos(FGroups)) {
        pLimpaGrid();
    } else {
        setGroupSQL(FGroups);
    }
    GetGrid()->Carrega(*FDao);
    MostraTotais();
    // what the selection found wrong or worth noting (a failed query, a month without its index)
    if (Inconsistencias_VEK_Ficha->Count() > 0) Inconsistencias_VEK_Ficha->Execute();
}

// Opens the grid's query and those of the two strips. A strip without a dataset is skipped, and an
// empty SQL closes the strip's dataset, so that its sums fall to zero instead of keeping those of
// the previous node.
void TfrConsulta_Padrao_Fichas_Treeview::ConsultaDatasets(const SqlCommand& grade, const SqlCommand& totais,
                                                          const SqlCommand& totais13) {
    FDao->Consulta(grade.sql, grade.params);
    const auto abre = [](TDAOFactory* dao, const SqlCommand& c) {
        if (dao == nullptr) return;
        if (c.sql.empty()) {
            dao->Close();
        } else {
            dao->CommandText(c.sql, CommandMode::Open, c.params);
        }
    };
    abre(FDaoTotais, totais);
    abre(FDaoTotais13, totais13);
}

// Empties the grid through a query without rows, which leaves FDao usable by Carrega, and closes
// the strips' datasets, which Soma then reads as zeros.
void TfrConsulta_Padrao_Fichas_Treeview::pLimpaGrid() {
    FDao->Consulta(TConsultaLinhas::kSemLinhas);
    for (TDAOFactory* dao : {FDaoTotais, FDaoTotais13})
        if (dao != nullptr) dao->Close();
}

// Gives one title and sum per visible column that is not a competence, in the container's order.
// No container gives an empty list; a missing or closed dataset gives zeros. The dataset is read
// from first to last row and is left at its end.
TTotaisFicha TfrConsulta_Padrao_Fichas_Treeview::Soma(TDAOFactory* dao, const TFieldsContainer* container) {
    TTotaisFicha totais;
    if (container == nullptr) return totais;
    const std::vector<TColunaGrid> colunas = container->ColunasGrid();
    for (const TColunaGrid& c : colunas) {
        if (c.competencia || !c.visivel) continue;
        totais.emplace_back(c.titulo.empty() ? c.coluna : c.titulo, Currency());
    }
    if (dao == nullptr || !dao->Active()) return totais;
    std::vector<int> campos;  // per total, its column in the dataset (-1: none)
    // The filter must stay the same as in the loop that fills totais, since both lists are matched
    // by position.
    for (const TColunaGrid& c : colunas)
        if (!c.competencia && c.visivel) campos.push_back(dao->IndexOfField(c.coluna));
    for (dao->First(); !dao->Eof(); dao->Next()) {
        for (size_t i = 0; i < campos.size(); ++i) {
            if (campos[i] < 0) continue;
            const DbValue& v = dao->FieldAt(campos[i]).Value();
            const auto kind = v.GetKind();
            // Only numeric kinds are added; a value of another kind in a summed column leaves the
            // total as it is.
            if (kind == DbValue::Kind::Currency || kind == DbValue::Kind::Decimal || kind == DbValue::Kind::Integer)
                totais[i].second += v.AsCurrency();
        }
    }
    return totais;
}

void TfrConsulta_Padrao_Fichas_Treeview::Exibe(TStringGrid& grade, const TTotaisFicha& totais) {
    // At least one column is kept, even with nothing to sum.
    grade.SetColCount(static_cast<int>(std::max<size_t>(totais.size(), 1)));
    for (size_t i = 0; i < totais.size(); ++i) {
        grade.SetCells(static_cast<int>(i), 0, totais[i].first);
        grade.SetCells(static_cast<int>(i), 1, totais[i].second.ToString(2));
    }
}

void TfrConsulta_Padrao_Fichas_Treeview::MostraTotais() {
    // without a dataset of its own the strip sums the grid's rows, read once
    FTotais = Soma(FDaoTotais != nullptr ? FDaoTotais : FDao, FContainerTotais);
    // Unlike the first strip, this one has no fallback to FDao: without its own dataset it shows
    // zeros.
    FTotais13 = Soma(FDaoTotais13, FContainerTotais13);
    Exibe(*sgeTotais, FTotais);
    Exibe(*sgeTotais13, FTotais13);
}

// Rebuilds the tree and opens the whole branch of the selected node, then empties the grid and
// both strips, so lines read before the edit do not stay on screen.
void TfrConsulta_Padrao_Fichas_Treeview::AtualizaAposCadastro() {
    pSetGroupsInTreeview();
    if (TTreeNode* selecionado = tvGrupos->Selected()) selecionado->Expand(true);
    pLimpaGrid();
    GetGrid()->Carrega(*FDao);
    MostraTotais();
}

void TfrConsulta_Padrao_Fichas_Treeview::spFiltrarClick(TObject*) {
    FCodEmp = edFiltroEmpresa->ValorInformado() ? edFiltroEmpresa->ValorInteger() : 0;
    // An employee code counts only together with a company: employee 27 with the company left
    // empty gives FCodCol 0.
    FCodCol = FCodEmp > 0 && edFiltroColaborador->ValorInformado() ? edFiltroColaborador->ValorInteger() : 0;
    // Raw holds the value scaled by 10000, so 2024 is stored as 20240000 and the division brings
    // back the year.
    const int ano = edFiltroAno->ValidaValor() ? static_cast<int>(edFiltroAno->GetValor().Raw() / 10000) : 0;
    if (ano > 0) {
        // FTipoFiltro 1 makes AtribuiReferencias keep these bounds. The year 2024 becomes 202401
        // to 202412, and AfterAtribuiReferencias is not called on this path.
        FTipoFiltro = 1;
        FRefInicial = ano * 100 + 1;
        FRefFinal = ano * 100 + 12;
        wCompIni = std::to_string(FRefInicial);
    } else {
        FTipoFiltro = 0;
        AtribuiReferencias();
    }
    pSetGroupsInTreeview();
}

void TfrConsulta_Padrao_Fichas_Treeview::spRetirarFiltroClick(TObject*) {
    edFiltroEmpresa->SetText("");
    edFiltroColaborador->SetText("");
    edFiltroAno->SetText("");
    FCodEmp = 0;
    FCodCol = 0;
    // Must come before AtribuiReferencias, which resets the range only when FTipoFiltro is 0;
    // otherwise the old year would remain.
    FTipoFiltro = 0;
    AtribuiReferencias();
    pSetGroupsInTreeview();
}

void TfrConsulta_Padrao_Fichas_Treeview::spEditarClick(TObject*) {}

}  // namespace pm
