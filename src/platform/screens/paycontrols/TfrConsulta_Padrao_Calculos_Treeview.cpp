/*
 * Lists payroll calculations as a tree and shows the verbas of the selected node in a grid, with
 * totals below. On show, the window gets a calculation descriptor (FDados), which declares the
 * grouping levels and supplies the SQL; Carrega then turns the edits and menu choices into a
 * filter, runs the root query and builds the nodes. Selecting a node puts it in FGroups, from
 * which the descriptor makes the grid's query, and the totals are computed from the grid's rows.
 * FTotais and FBases are shared state that must be cleared before each new selection, and the
 * descriptor must exist before anything can load.
 */
#include "platform/screens/paycontrols/TfrConsulta_Padrao_Calculos_Treeview.h"

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/screens/paycontrols/TConsultaLinhas.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TTreeView.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/TConsultaGrupoDAO.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"

namespace pm {

namespace {

// The visible columns of every calculation consult, then those the totals and the keys read.
constexpr const char* kVisiveis[] = {"BDCODVER", "BDDESCVER", "BDREFV", "BDREFAUXV", "BDPROVENTO", "BDDESCONTO"};
// pMontaBasesTotais reads the verba type, the RAIS, IR and salário-família marks and the company,
// employee and competence keys from these columns by name, so they have to stay in the grid
// although they are not displayed.
constexpr const char* kOcultas[] = {"BDIGNREFV", "BDIGNVALV", "BDTIPOCODVER", "BDFGTSVER", "BDINSSVER", "BDIRVER",
                                    "BDTIPOREFVER", "BDBASESFVER", "BDPISVER", "BDBASEHEVER", "BDBASEMAIORVER",
                                    "BDRAISVER", "BDBASEGPSVER", "BDCLAVER", "BDREF", "BDCODEMP", "BDCODCOL",
                                    "BDREFHOREMP"};

// The flag is stored as the text TRUE; null counts as not marked.
bool Marcado(const DbValue& v) { return !v.IsNull() && SameIdentifier(v.AsString(), "TRUE"); }
// Null becomes 0, which has a meaning for the verba type: a row with a null BDTIPOCODVER is added
// up as type 0, an earning.
int Inteiro(const DbValue& v) { return v.IsNull() ? 0 : v.AsInt32(); }
Currency Valor(const DbValue& v) { return v.IsNull() ? Currency() : v.AsCurrency(); }

// The value of a key as the node's text shows it.
std::string TextoChave(const DbValue& v) {
    if (v.IsNull()) return {};
    // Date keys are formatted explicitly with FmtDate; other kinds use their plain text.
    if (v.GetKind() == DbValue::Kind::Date) return v.AsDate().GetParseToStr(FmtDate);
    return v.AsString();
}

}  // namespace

// Builds the controls and wires their events, without reading data. The grid's columns come in
// FormCreate, and the descriptor and first load in FormShow, so a handler that reached Carrega
// before then would return without doing anything.
TfrConsulta_Padrao_Calculos_Treeview::TfrConsulta_Padrao_Calculos_Treeview(TComponent* owner) : TfrSimples_VEK(owner) {
    tbConsulta = Add<TToolBar>("tbConsulta");
    auto botao = [this](const char* nome, const char* legenda, const char* dica) {
        auto* b = Add<TSpeedButton>(nome, tbConsulta);
        b->SetCaption(legenda);
        b->SetHint(dica);
        return b;
    };
    spFiltrar = botao("spFiltrar", "Filtrar", "Filtrar pela empresa, colaborador e competência informados");
    spFiltrar->OnClick = Method(this, &TfrConsulta_Padrao_Calculos_Treeview::spFiltrarClick);
    spRetirarFiltro = botao("spRetirarFiltro", "Retirar filtro", "Retirar o filtro de empresa e colaborador");
    spRetirarFiltro->OnClick = Method(this, &TfrConsulta_Padrao_Calculos_Treeview::spRetirarFiltroClick);
    spReferencia = botao("spReferencia", "Competências", "Competências listadas");
    spSituacao = botao("spSituacao", "Situação", "Situação dos colaboradores");
    spOrdem = botao("spOrdem", "Ordem", "Ordem dos colaboradores");

    lbCODEMP = Add<TLabel>("lbCODEMP");
    lbCODEMP->SetCaption("Empresa:");
    edCODEMP = Add<TEdit_Codigo_Search_VEK>("edCODEMP");
    edCODEMP->SetPesquisa("VW_TEMPRESAS_REF", "BDCODEMP", "BDNOMEMP");
    // Both code edits accept several codes, which is why LeFiltro takes their selections and not a
    // single value.
    edCODEMP->SetMultiSelecao(true);
    lbCODCOL = Add<TLabel>("lbCODCOL");
    lbCODCOL->SetCaption("Colaborador:");
    edCODCOL = Add<TEdit_Codigo_Search_VEK>("edCODCOL");
    edCODCOL->SetPesquisa("VW_KPX_EMP_TCOLCON_CAD", "BDCODCOL", "BDNOMCOL");
    edCODCOL->SetMasterEdit(edCODEMP);
    edCODCOL->SetMultiSelecao(true);
    lbReferencia = Add<TLabel>("lbReferencia");
    lbReferencia->SetCaption("Competência:");
    edReferencia = Add<TEdit_Competencia_VEK>("edReferencia");
    // A blank competence is allowed because LeFiltro replaces it with the host's.
    edReferencia->SetAceitaVazio(true);

    tvGrupos = Add<TTreeView>("tvGrupos");
    // Each change of node reloads the grid and totals through Selecionou, which also accepts a
    // null node.
    tvGrupos->OnChange = [this](TObject*, TTreeNode* node) { Selecionou(node); };
    grGrid = Add<TGrid_Padrao_VEK>("grGrid");
    // The totals in two lines (the month's sums, then its taxes and bases), so that the window
    // keeps to a laptop's width.
    TPanel* linhaTotais = Add<TPanel>("pnLinhaTotais");
    TPanel* linhaBases = Add<TPanel>("pnLinhaBases");
    auto painel = [this](const char* nome, TPanel* linha) { return Add<TPanel>(nome, linha); };
    pnProventos = painel("pnProventos", linhaTotais);
    pnDescontos = painel("pnDescontos", linhaTotais);
    pnTotal = painel("pnTotal", linhaTotais);
    pnSalario = painel("pnSalario", linhaTotais);
    pnFGTS = painel("pnFGTS", linhaTotais);
    pnINSS = painel("pnINSS", linhaBases);
    pnIRRF = painel("pnIRRF", linhaBases);
    pnBaseIRRF = painel("pnBaseIRRF", linhaBases);
    pnRAIS = painel("pnRAIS", linhaBases);
    pnSalFamilia = painel("pnSalFamilia", linhaBases);

    // The item is created as a component of the form and then added to the menu, so it can be
    // found by name and still appears in its popup.
    auto item = [this](TPopupMenu* menu, const char* nome, const char* legenda) {
        auto* i = Add<TMenuItem>(nome);
        i->SetCaption(legenda);
        menu->Items()->Add(i);
        return i;
    };
    pmReferencia = Add<TPopupMenu>("pmReferencia");
    pmiMesAtual = item(pmReferencia, "pmiMesAtual", "Mês atual");
    pmiMesAtual->OnClick = [this](TObject*) { EscolheReferencia(TReferenciaConsultaCalculo::rccMesAtual); };
    pmiAnoAtual = item(pmReferencia, "pmiAnoAtual", "Ano atual");
    pmiAnoAtual->OnClick = [this](TObject*) { EscolheReferencia(TReferenciaConsultaCalculo::rccAnoAtual); };
    pmiTodosOsMeses = item(pmReferencia, "pmiTodosOsMeses", "Todos os meses");
    pmiTodosOsMeses->OnClick = [this](TObject*) { EscolheReferencia(TReferenciaConsultaCalculo::rccTodosOsMeses); };
    spReferencia->SetDropdownMenu(pmReferencia);

    pmSituacao = Add<TPopupMenu>("pmSituacao");
    // Each entry ties a menu item's field to its name, caption and situation through a pointer to
    // member, so one loop can create the item, store it in the right field and wire its click. A
    // new situation needs an entry here and a field in the class.
    struct Situacao {
        TMenuItem* TfrConsulta_Padrao_Calculos_Treeview::*item;
        const char* nome;
        const char* legenda;
        TSituacaoFuncionario situacao;
    };
    const Situacao situacoes[] = {
        {&TfrConsulta_Padrao_Calculos_Treeview::miSelecionaSomenteFuncionariosAtivos, "miSelecionaSomenteFuncionariosAtivos",
         "Somente colaboradores ativos", TSituacaoFuncionario::tcSomenteAtivos},
        {&TfrConsulta_Padrao_Calculos_Treeview::miSelecionaSomenteFuncionariosDemitidos,
         "miSelecionaSomenteFuncionariosDemitidos", "Somente colaboradores demitidos", TSituacaoFuncionario::tcSomenteDemitidos},
        {&TfrConsulta_Padrao_Calculos_Treeview::miSelecionaSomenteFuncionariosAdmitidosNoMs,
         "miSelecionaSomenteFuncionariosAdmitidosNoMs", "Somente colaboradores admitidos no mês",
         TSituacaoFuncionario::tcSomenteAdmMes},
        {&TfrConsulta_Padrao_Calculos_Treeview::miSelecionaSomenteFuncionariosDemitidosNoMs,
         "miSelecionaSomenteFuncionariosDemitidosNoMs", "Somente colaboradores demitidos no mês",
         TSituacaoFuncionario::tcSomenteDemMes},
        {&TfrConsulta_Padrao_Calculos_Treeview::miSomenteAfastado, "miSomenteAfastado",
         "Somente colaboradores afastados no mês inteiro", TSituacaoFuncionario::tcAfastadosMesInteiro},
    };
    for (const Situacao& s : situacoes) {
        TMenuItem* mi = item(pmSituacao, s.nome, s.legenda);
        this->*s.item = mi;
        // The handler runs long after this local table is gone, so it captures copies of the
        // situation and the item pointer, not the loop's reference.
        const TSituacaoFuncionario situacao = s.situacao;
        mi->OnClick = [this, mi, situacao](TObject*) { EscolheSituacao(mi, situacao); };
    }
    spSituacao->SetDropdownMenu(pmSituacao);

    pmOrdem = Add<TPopupMenu>("pmOrdem");
    miOrdemCodigo = item(pmOrdem, "miOrdemCodigo", "Ordem por código");
    miOrdemCodigo->OnClick = [this](TObject*) { EscolheOrdem(TTipoComboOrdenacao::coCodigo); };
    miOrdemAlfabetica = item(pmOrdem, "miOrdemAlfabetica", "Ordem alfabética");
    miOrdemAlfabetica->OnClick = [this](TObject*) { EscolheOrdem(TTipoComboOrdenacao::coAlfabetica); };
    spOrdem->SetDropdownMenu(pmOrdem);
}

TfrConsulta_Padrao_Calculos_Treeview::~TfrConsulta_Padrao_Calculos_Treeview() = default;

DbContext& TfrConsulta_Padrao_Calculos_Treeview::Db() const { return Servico<DbContext>(); }

DbRows TfrConsulta_Padrao_Calculos_Treeview::Le(const SqlCommand& consulta) const {
    return TConsultaLinhas::Le(Db(), consulta);
}

// The DAO created here serves the grid query of each node selected later. The columns are set
// before any load, and MostraTotais gives the panels their zero captions until a calculation is
// selected.
void TfrConsulta_Padrao_Calculos_Treeview::FormCreate() {
    TfrSimples_VEK::FormCreate();
    FDaoGrade = Possui(TConsultaGrupoDAO::CreateMgr(Db(), this));
    MontaGrade();
    MostraTotais();
}

// Defines the grid's columns, pairing titles with kVisiveis by position. If TitulosGrade gave only
// four titles, BDPROVENTO and BDDESCONTO would be headed by their column names.
void TfrConsulta_Padrao_Calculos_Treeview::MontaGrade() {
    const std::vector<std::string> titulos = TitulosGrade();
    std::vector<TColunaGrid> colunas;
    for (size_t i = 0; i < std::size(kVisiveis); ++i) {
        TColunaGrid c;
        c.coluna = kVisiveis[i];
        c.titulo = i < titulos.size() ? titulos[i] : kVisiveis[i];
        // BDREFAUXV sits among the visible columns and has a title, but starts hidden.
        c.visivel = std::string_view(kVisiveis[i]) != "BDREFAUXV";
        colunas.push_back(std::move(c));
    }
    for (const char* oculta : kOcultas) {
        TColunaGrid c;
        c.coluna = oculta;
        c.visivel = false;
        colunas.push_back(std::move(c));
    }
    grGrid->SetColunas(std::move(colunas));
}

// The order must match kVisiveis. The fourth title belongs to the hidden BDREFAUXV; dropping it
// would put "Proventos" over that column and shift the ones after it.
std::vector<std::string> TfrConsulta_Padrao_Calculos_Treeview::TitulosGrade() const {
    return {"Verba", "Descrição", "Referência", "Ref. Auxiliar", "Proventos", "Descontos"};
}

// Reads the competence from position 2 of the opener's list. Zero means there is none to use: no
// such edit, a blank one or an invalid date. SetListaObj then leaves the consult's own edit alone.
int TfrConsulta_Padrao_Calculos_Treeview::CompetenciaDaLista() const {
    const auto* edit = FListaObj.As<TEdit_Date_Padrao_VEK>(2);
    if (edit == nullptr || edit->IsEmpty() || !edit->ValidaData()) return 0;
    return edit->GetData_AnoMesBD();
}

// Must run before FormShow to have effect on the first load: FormShow fills in a default
// competence only when the edit is still empty, so the opener's wins, and it hands FListaObj on to
// the descriptor.
void TfrConsulta_Padrao_Calculos_Treeview::SetListaObj(const TListaObj& lista) {
    TfrSimples_VEK::SetListaObj(lista);
    FListaObj = lista;
    // The opener's company and employee (a code or a multi-selection) become the consult's filter.
    auto copia = [&lista](int posicao, TEdit_Codigo_Search_VEK& destino) {
        if (const auto* edit = lista.As<TEdit_Codigo_Padrao>(posicao)) {
            // A search edit may hold several codes, so the text of its whole selection is copied.
            // A plain code edit gives its value, or blank when nothing was entered. A position
            // without a code edit leaves the target as it is.
            const auto* busca = dynamic_cast<const TEdit_Codigo_Search_VEK*>(edit);
            destino.SetText(busca != nullptr ? busca->Selecao().Texto() : (edit->ValorInformado() ? edit->Valor() : ""));
        }
    };
    copia(0, *edCODEMP);
    copia(1, *edCODCOL);
    if (const int competencia = CompetenciaDaLista(); competencia > 0) edReferencia->SetData_AnoMesBD(competencia);
}

// Prepares the consult in a fixed order: competence, descriptor, grouping levels, menu checks,
// then the load, which depends on all of the earlier steps. The descriptor is obtained anew each
// time the window is shown.
void TfrConsulta_Padrao_Calculos_Treeview::FormShow() {
    TfrSimples_VEK::FormShow();
    // the workstation's competence is the consult's default
    if (edReferencia->IsEmpty() && Host().GetRefMicro() > 0) edReferencia->SetData_AnoMesBD(Host().GetRefMicro());
    // Last resort, when neither the opener nor the workstation gave a competence.
    if (edReferencia->IsEmpty()) IniciaCompetenciaDaSessao(*edReferencia);
    FDados = GetDadosConsultaCalculo();
    // Without a descriptor there would be no levels and no SQL, so showing the window fails here
    // instead of presenting an empty tree.
    if (!FDados) throw Error("a consulta não tem descritor do cálculo");
    FDados->FListaObj = FListaObj;
    FDados->FOwner = this;
    // Cleared before the descriptor declares its levels, so that a window shown again does not
    // keep those of the previous showing.
    FGroups.Clear();
    FDados->SetGroups(FGroups, FGroupSQL);
    FDicionario = GetDicionario();
    pmiMesAtual->SetChecked(FFiltroConsulta == TReferenciaConsultaCalculo::rccMesAtual);
    pmiAnoAtual->SetChecked(FFiltroConsulta == TReferenciaConsultaCalculo::rccAnoAtual);
    pmiTodosOsMeses->SetChecked(FFiltroConsulta != TReferenciaConsultaCalculo::rccMesAtual &&
                                FFiltroConsulta != TReferenciaConsultaCalculo::rccAnoAtual);
    miOrdemCodigo->SetChecked(FOrdem == TTipoComboOrdenacao::coCodigo);
    miOrdemAlfabetica->SetChecked(FOrdem == TTipoComboOrdenacao::coAlfabetica);
    Carrega();
}

// The descriptor points back to this form and to the opener's objects, so it is released before
// the base class tears the form down.
void TfrConsulta_Padrao_Calculos_Treeview::FormDestroy() {
    FDados.reset();
    TfrSimples_VEK::FormDestroy();
}

// Takes a snapshot of the edits and menu choices for the descriptor's queries. Scope, situation
// and order come from fields, so the menu handlers must set those before they call Carrega.
TFiltroConsultaCalculo TfrConsulta_Padrao_Calculos_Treeview::LeFiltro() const {
    TFiltroConsultaCalculo f;
    f.empresas = edCODEMP->Selecao();
    f.colaboradores = edCODCOL->Selecao();
    // A blank or invalid competence falls back to the host's, so bad input does not stop the load.
    f.anoMes = edReferencia->IsEmpty() || !edReferencia->ValidaData() ? Host().GetRefMicro() : edReferencia->GetData_AnoMesBD();
    f.escopo = FFiltroConsulta;
    f.situacao = FSituacao;
    f.ordem = FOrdem;
    return f;
}

// Rebuilds the tree from the root query under the current filter, leaving the grid and totals
// empty until a node is selected. Does nothing before FormShow has set the descriptor.
void TfrConsulta_Padrao_Calculos_Treeview::Carrega() {
    if (!FDados) return;
    FFiltro = LeFiltro();
    int de = 0, ate = 0;
    // UsaLimitesFolhaNormal fills de and ate when it answers true, and the query that takes those
    // limits is then used; otherwise they are not passed on.
    const SqlCommand raiz = UsaLimitesFolhaNormal(de, ate) ? FDados->SelectListaObjComp(FFiltro, de, ate)
                                                            : FDados->SelectListaObj(FFiltro);
    // The rows are read before anything is cleared, so a query that throws leaves the current tree
    // and grid on screen.
    const DbRows linhas = Le(raiz);

    // FGroups lets go of its node first, since clearing the tree destroys the node it refers to.
    FGroups.SetNode(nullptr);
    tvGrupos->Items().Clear();
    grGrid->Limpa();
    FTotais = {};
    FBases.Clear();
    MostraTotais();
    // Consecutive rows of one key make a node of each declared level; the last level's node keeps
    // every column of its first row among its keys.
    std::vector<TTreeNode*> caminho(static_cast<size_t>(FGroups.Count()), nullptr);
    // With levels company and employee, rows (1,10), (1,11), (2,11) give company 1 with employees
    // 10 and 11, then company 2 with its own 11. Only neighbouring rows are compared, so the query
    // must return equal keys together; a key that comes back later starts another node.
    for (size_t r = 0; r < linhas.rows.size(); ++r) {
        bool novo = false;
        for (int nivel = 0; nivel < FGroups.Count(); ++nivel) {
            const TGroupItem& item = FGroups.getItems(nivel);
            const DbValue& chave = linhas.At(r, item.GetFieldName());
            const size_t n = static_cast<size_t>(nivel);
            // Once a level has changed, the levels below it are made new even if their keys are
            // equal: in row (2,11) above, employee 11 must not stay under company 1.
            if (!novo && caminho[n] != nullptr && VerificaNodeParent(caminho[n], nivel, linhas, r)) continue;
            novo = true;
            TNoGrupo::Chaves doNo;
            // A node starts with its parent's keys and adds its own, so it carries the full path,
            // for example company and then employee. Nodes made by AdicionaNo carry a TNoGrupo,
            // which is what the cast expects of the parent.
            if (nivel > 0) doNo = dynamic_cast<const TNoGrupo*>(caminho[n - 1]->Data())->GetChaves();
            doNo.emplace_back(item.GetFieldName(), chave);
            if (nivel + 1 == FGroups.Count())
                for (size_t c = 0; c < linhas.columns.size(); ++c) {
                    // Columns already present as keys of the path are skipped, so that each name
                    // appears once in the node.
                    bool jaTem = false;
                    for (const auto& par : doNo) jaTem = jaTem || SameIdentifier(par.first, linhas.columns[c].name);
                    if (!jaTem) doNo.emplace_back(linhas.columns[c].name, linhas.rows[r][c]);
                }
            std::string texto = TextoChave(chave);
            // A level with a display field reads as key and description, such as "12 - " followed
            // by the name.
            if (!item.GetFieldDisplay().empty()) texto += " - " + TextoChave(linhas.At(r, item.GetFieldDisplay()));
            caminho[n] = AdicionaNo(n == 0 ? nullptr : caminho[n - 1], std::move(texto), std::move(doNo), item.GetFieldName());
        }
    }
}

// Tells whether the row still belongs to the node, comparing the key of this level alone; Carrega
// has already dealt with the levels above. A node without a TNoGrupo counts as different, which
// makes the caller create a new one.
bool TfrConsulta_Padrao_Calculos_Treeview::VerificaNodeParent(TTreeNode* node, int nivel, const DbRows& linhas,
                                                              size_t linha) const {
    const std::string& campo = FGroups.getItems(nivel).GetFieldName();
    const auto* no = dynamic_cast<const TNoGrupo*>(node->Data());
    return no != nullptr && no->Chave(campo) == linhas.At(linha, campo);
}

// Leaves the text unchanged. AdicionaNo passes the text by reference before the node is created,
// so a change made at this point is what the tree would show.
void TfrConsulta_Padrao_Calculos_Treeview::fOnFieldDisplay(const std::string&, std::string&, const TNoGrupo&) {}

// Adds a node outside the declared levels. The last key is taken as the node's own field and
// passed to fOnFieldDisplay, so callers must put that key last; with no keys the field name is
// empty.
TTreeNode* TfrConsulta_Padrao_Calculos_Treeview::AddChild(TTreeNode* pai, std::string texto, TNoGrupo::Chaves chaves) {
    const std::string campo = chaves.empty() ? std::string() : chaves.back().first;
    return AdicionaNo(pai, std::move(texto), std::move(chaves), campo);
}

// Common path for creating nodes. The keys go into a shared TNoGrupo that the tree node holds as
// its data, from which VerificaNodeParent and child nodes read them. A null parent makes a
// top-level node.
TTreeNode* TfrConsulta_Padrao_Calculos_Treeview::AdicionaNo(TTreeNode* pai, std::string texto, TNoGrupo::Chaves chaves,
                                                           const std::string& campo) {
    auto no = std::make_shared<TNoGrupo>(std::move(chaves));
    fOnFieldDisplay(campo, texto, *no);
    return tvGrupos->Items().AddChildObject(pai, std::move(texto), std::move(no));
}

// Loads the grid for the node and recomputes the totals. The node goes into FGroups before the
// descriptor builds the query from it, and the grid is filled before the totals, which are read
// from its rows.
void TfrConsulta_Padrao_Calculos_Treeview::Selecionou(TTreeNode* node) {
    FGroups.SetNode(node);
    FTotais = {};
    FBases.Clear();
    // No node, no descriptor or a descriptor that returns empty SQL all lead to the same result:
    // an empty grid and zero totals.
    const SqlCommand grade = node != nullptr && FDados ? FDados->SelectSetGroupSQL(FGroups, *this) : SqlCommand{};
    if (grade.sql.empty()) {
        grGrid->Limpa();
    } else {
        FDaoGrade->Consulta(grade.sql, grade.params);
        grGrid->Carrega(*FDaoGrade);
    }
    pMontaBasesTotais();
    MostraTotais();
}

// Adds up the grid's rows into FTotais, which the caller must have reset. For an earning of 1000
// and a deduction of 200, both marked for IR, proventos is 1000, descontos 200, total 800 and the
// IR base 800; an informative verba of 50 changes none of them.
void TfrConsulta_Padrao_Calculos_Treeview::pMontaBasesTotais() {
    // An empty grid keeps the zeros set by the caller; the code further down reads row 0 and needs
    // at least one row.
    if (grGrid->RegistroCount() == 0) return;
    Currency baseRais, baseIR, baseSF;
    for (int r = 0; r < grGrid->RegistroCount(); ++r) {
        const int tipo = Inteiro(grGrid->Valor(r, "BDTIPOCODVER"));
        const Currency provento = Valor(grGrid->Valor(r, "BDPROVENTO")), desconto = Valor(grGrid->Valor(r, "BDDESCONTO"));
        // informative verbas (2 and 3) are listed, never added up
        if (tipo == 0) FTotais.proventos += provento;
        if (tipo == 1) FTotais.descontos += desconto;
        if (tipo != 0 && tipo != 1) continue;
        // Deductions enter with a negative sign, so a marked deduction lowers the bases it belongs
        // to.
        const Currency liquido = provento - desconto;
        if (Marcado(grGrid->Valor(r, "BDRAISVER"))) baseRais += liquido;
        if (Inteiro(grGrid->Valor(r, "BDIRVER")) > 0) baseIR += liquido;
        if (Inteiro(grGrid->Valor(r, "BDBASESFVER")) > 0) baseSF += liquido;
    }
    FTotais.total = FTotais.proventos - FTotais.descontos;
    // Takes the highest value of a column instead of its sum, so an amount repeated on several
    // rows counts once: 1500 on three rows gives 1500, not 4500. The search starts from zero, and
    // a column the query does not have gives zero.
    auto coluna = [this](const char* nome) {
        Currency maior;
        if (!grGrid->TemColuna(nome)) return maior;
        for (int r = 0; r < grGrid->RegistroCount(); ++r) maior = std::max(maior, Valor(grGrid->Valor(r, nome)));
        return maior;
    };
    FTotais.salario = coluna("BDSALBASE");
    FTotais.fgts = coluna("BDFGTS");
    // The month's INSS and that of the 13th salary are separate columns, so each one's highest
    // value is taken before adding.
    FTotais.inss = coluna("BDINSS") + coluna("BDINSS13");
    FTotais.irrf = coluna("BDIRRF");
    FTotais.rais = baseRais;
    FTotais.salarioFamilia = baseSF;
    // The keys of the first row stand for the whole grid; a null key is passed on as 0.
    const DbValue& empresa = grGrid->Valor(0, "BDCODEMP");
    const DbValue& colaborador = grGrid->Valor(0, "BDCODCOL");
    const DbValue& competencia = grGrid->Valor(0, "BDREF");
    // This step receives FBases to fill, so the IRRF base has to be computed after it: 800 from
    // the rows plus 300 recorded there under IRRF would show 1100.
    AfterCarregaVerbas(Inteiro(empresa), Inteiro(colaborador), Inteiro(competencia), FBases);
    FTotais.baseIrrf = baseIR + FBases.fGetBase(TTipoBaseDetalhe::IRRF);
}

// Rewrites the panel captions from FTotais without computing anything, so it must be called again
// after each change or reset of the totals.
void TfrConsulta_Padrao_Calculos_Treeview::MostraTotais() {
    const std::pair<TPanel*, std::pair<const char*, Currency>> paineis[] = {
        {pnProventos, {"Proventos: ", FTotais.proventos}},   {pnDescontos, {"Descontos: ", FTotais.descontos}},
        {pnTotal, {"Total: ", FTotais.total}},               {pnSalario, {"Salário: ", FTotais.salario}},
        {pnFGTS, {"FGTS: ", FTotais.fgts}},                  {pnINSS, {"INSS: ", FTotais.inss}},
        {pnIRRF, {"IRRF: ", FTotais.irrf}},                  {pnBaseIRRF, {"Base IRRF: ", FTotais.baseIrrf}},
        {pnRAIS, {"RAIS: ", FTotais.rais}},                  {pnSalFamilia, {"Salário-família: ", FTotais.salarioFamilia}}};
    for (const auto& [painel, texto] : paineis) painel->SetCaption(texto.first + texto.second.ToString(2));
}

void TfrConsulta_Padrao_Calculos_Treeview::spFiltrarClick(TObject*) { Carrega(); }

// Clears the company and employee alone; competence, scope, situation and order still apply to the
// reload.
void TfrConsulta_Padrao_Calculos_Treeview::spRetirarFiltroClick(TObject*) {
    edCODEMP->SetText("");
    edCODCOL->SetText("");
    Carrega();
}

// The scope is stored before Carrega, because LeFiltro reads it from the field.
void TfrConsulta_Padrao_Calculos_Treeview::EscolheReferencia(TReferenciaConsultaCalculo escopo) {
    FFiltroConsulta = escopo;
    pmiMesAtual->SetChecked(escopo == TReferenciaConsultaCalculo::rccMesAtual);
    pmiAnoAtual->SetChecked(escopo == TReferenciaConsultaCalculo::rccAnoAtual);
    pmiTodosOsMeses->SetChecked(escopo == TReferenciaConsultaCalculo::rccTodosOsMeses);
    Carrega();
}

// A situation chosen again is taken off: every employee is listed.
void TfrConsulta_Padrao_Calculos_Treeview::EscolheSituacao(TMenuItem* item, TSituacaoFuncionario situacao) {
    // Read before the loop below unchecks the whole menu; afterwards a second click on the same
    // item could no longer be told from a first one.
    const bool tira = item->Checked();
    for (int i = 0; i < pmSituacao->Items()->Count(); ++i) pmSituacao->Items()->Items(i)->SetChecked(false);
    item->SetChecked(!tira);
    FSituacao = tira ? TSituacaoFuncionario::tcTodosFuncionarios : situacao;
    Carrega();
}

// Unlike the situations, an order cannot be taken off: choosing the same one again keeps it and
// reloads the tree.
void TfrConsulta_Padrao_Calculos_Treeview::EscolheOrdem(TTipoComboOrdenacao ordem) {
    FOrdem = ordem;
    miOrdemCodigo->SetChecked(ordem == TTipoComboOrdenacao::coCodigo);
    miOrdemAlfabetica->SetChecked(ordem == TTipoComboOrdenacao::coAlfabetica);
    Carrega();
}

}  // namespace pm
