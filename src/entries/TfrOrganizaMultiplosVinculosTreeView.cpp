/*
 * Shows the CPFs of a competence in a tree, grouped by the state of their automation, and lets the
 * links of the selected CPF be ordered, added and removed before TfrCadMVAut automates them.
 * SetListaObj sets filter and competence, FormShow builds the tree, and setGroupSQL loads a CPF's
 * links into FDaoMultVinc, from which the grid is redrawn after each change. A non-null
 * FNodeAlterando marks pending changes and holds back reloading. ExecutaImportacao takes a
 * snapshot of the stored links and opens the form; the next FormActivate reloads them and logs any
 * difference.
 */
#include "entries/TfrOrganizaMultiplosVinculosTreeView.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <tuple>

#include "entries/TConsultaMultiplosVinculos.h"
#include "entries/TfrDadosOrganizaMultiplosVinculosTreeView.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/screens/paycontrols/TDadosInconsOrgMV.h"
#include "platform/screens/staff/TEdit_CpfCnpj.h"
#include "platform/staff/events/TKPXF_MVAUTMGR.h"
#include "platform/ui/Cores.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/vekcontrols/TConsultaGrupoDAO.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"
#include "platform/vekcontrols/TVisualizaGrade.h"

namespace pm {

namespace {

std::string CompetenciaMesAno(int yyyymm) { return TReferencia_VEK(yyyymm).GetParseToStr(FmtMonthYear); }
// Reads the flag kept in a row as the text "TRUE"; null counts as not self-employed. The overload
// below decides the same from a category number.
bool Autonomo(const DbValue& v) { return !v.IsNull() && v.AsString() == "TRUE"; }
// Self-employed is whatever the list does not name: 101 gives false, 701 gives true, and so does a
// category of 0.
bool Autonomo(int categoria) {
    for (int c : {101, 102, 103, 104, 105, 106, 111, 201, 202})
        if (c == categoria) return false;
    return true;
}

// The kind of link a category may be registered as, told as the grid shows a manual row.
std::string TipoDaCategoria(bool colaborador, bool contribuinte, bool autonomo) {
    // The combinations are tested from widest to narrowest, since the first match returns; testing
    // colaborador alone first would hide every text that joins it with another kind. With no flag
    // set the text is empty.
    if (colaborador && contribuinte && autonomo) return "Colaborador, Contribuinte ou Autônomo";
    if (colaborador && contribuinte) return "Colaborador ou Contribuinte";
    if (colaborador && autonomo) return "Colaborador ou Autônomo";
    if (contribuinte && autonomo) return "Contribuinte ou Autônomo";
    if (colaborador) return "Colaborador";
    if (contribuinte) return "Contribuinte";
    if (autonomo) return "Autônomo";
    return {};
}

// The group a CPF node belongs to, kept with the node.
class TNoCPF : public TObject {
public:
    // Inside move() the name is the parameter, which hides the member of the same name.
    explicit TNoCPF(std::string cpf) : cpf(std::move(cpf)) {}
    std::string cpf;
};

}  // namespace

TfrOrganizaMultiplosVinculosTreeView::TfrOrganizaMultiplosVinculosTreeView(TComponent* owner)
    : TfrImportacao_Padrao_TreeView_VEK(owner) {
    SetCaption("Múltiplo vínculo automático (INSS)");
    spNovo->SetHint("Novo Registro...");
    spImportacao->SetHint("Automatizar...");
    // A group of its own lets the button stay down, and AllowAllUp lets this single member come up
    // again. HabilitaBotoes uses the down state to show that the CPF is automated.
    spImportacao->SetGroupIndex(1);
    spImportacao->SetAllowAllUp(true);
    spConsultaAnterior->SetHint("Move o registro selecionado para cima");
    spConsultaAnterior->SetCaption("Para cima");
    spProximaConsulta->SetHint("Move o registro selecionado para baixo");
    spProximaConsulta->SetCaption("Para baixo");
    for (TSpeedButton* oculto : {spEditar, spFiltrar, spRetirarFiltro, spExcluir, spSepInconsis, spAviso}) oculto->SetVisible(false);
    spImprimir->OnClick = [this](TObject*) { TVisualizaGrade::Visualiza(*this, *grGrid, Caption() + " - " + CPFSelecionado()); };
    spConsultaAnterior->OnClick = [this](TObject*) {
        const int linha = LinhaAtual();
        if (linha > 1) MoveRegistro(linha, linha - 1, true);
    };
    spProximaConsulta->OnClick = [this](TObject*) {
        const int linha = LinhaAtual();
        if (linha > 0 && linha < FDaoMultVinc->RecordCount()) MoveRegistro(linha, linha + 1, true);
    };
    spExcluir->OnClick = [this](TObject*) { Delete(); };
    // The delete button is not in the toolbar: Delete on the grid removes the row selected.
    grGrid->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) {
        // spNovo is enabled only with a CPF node selected, so its state stands for that condition
        // here. Setting the key to 0 keeps the grid from handling Delete as well.
        if (key != VK_DELETE || !shift.Empty() || !spNovo->Enabled()) return;
        key = 0;
        Delete();
    };
    grGrid->SetColunas({{"BDORDEM", "Ordem"},
                        {"BDCODEMP", "Empresa"},
                        {"BDNOMEMP", "Razão social"},
                        {"BDCODCOL", "Código"},
                        {"BDCONTRCOL", "Tipo"},
                        {"BDQTDVINC", "Encontrado em outros vínculos", 2, false, false}});
    FCorSemCadastro = TColor_VEK(clGray).Transparencia(90);
    grGrid->OnDrawCell = [this](TObject*, int, int row, TCellStyle& style) {
        const int registro = grGrid->RegistroDaLinha(row);
        if (registro < 0 || style.fixed) return;
        // Rows read from the database carry "TRUE" and keep the plain style. Rows added by
        // InserirNovoRegistro have no such flag, so they show in italics on the shaded background.
        if (grGrid->Valor(registro, "BDREADONLY").AsString() == "TRUE") return;
        style.italic = true;
        if (!style.selected) style.background = FCorSemCadastro;
    };
    grGrid->OnMudaRegistro = [this](TObject*, int registro) {
        // Grid records count from 0 and the rows of FDaoMultVinc from 1, so 1 is added here and in
        // the other handlers that pass from one to the other.
        if (registro >= 0) FDaoMultVinc->Posiciona(registro + 1);
    };
    // A row dragged onto another takes its place in the order; only rows of this grid are taken.
    grGrid->SetDragRows(true);
    grGrid->OnDragOver = [this](TObject*, TObject* origem, int, bool& aceita) { aceita = origem == grGrid; };
    grGrid->OnDragDrop = [this](TObject*, TObject*, int linha) {
        // A drop outside the records gives -1 + 1 = 0, which the next test turns away.
        const int destino = grGrid->RegistroDaLinha(linha) + 1;
        if (destino > 0) MoveRegistro(LinhaAtual(), destino, true);
    };
    // The name of an employer typed by hand may be corrected in the grid; the links of the
    // database are as their records say.
    grGrid->Options().editing = true;
    grGrid->OnCanEdit = [this](TObject*, int col, int row, bool& pode) {
        const int registro = grGrid->RegistroDaLinha(row);
        // Refused until proven allowed: a database row also gets a message, while a column other
        // than the name in a manual row is refused silently.
        pode = false;
        if (registro < 0) return;
        if (grGrid->Valor(registro, "BDREADONLY").AsString() == "TRUE") {
            DlgInfOk(this, "Só é permitido alterar registros manuais.");
            return;
        }
        pode = grGrid->ColunaDaCelula(col) == "BDNOMEMP";
    };
    grGrid->OnSetEditText = [this](TObject*, int, int row, const std::string& texto) {
        const int registro = grGrid->RegistroDaLinha(row);
        if (registro < 0) return;
        // The first change records the node it belongs to; from then on AtualizaGrid does not
        // reload the rows over it.
        if (FNodeAlterando == nullptr) FNodeAlterando = tvGrupos->Selected();
        FDaoMultVinc->SetValor(registro + 1, "BDNOMEMP", texto);
        MostraGrid(registro + 1);
    };
    // The automated CPFs whose links changed since in red, the others automated in blue.
    tvGrupos->OnCustomDrawItem = [](TObject*, TTreeNode* no, TNodeStyle& estilo) {
        // CPF nodes hang directly under their group, so a group node and its CPFs get the same
        // colour.
        const TTreeNode* grupo = no->Level() == 0 ? no : no->Parent();
        if (grupo == nullptr) return;
        if (grupo->Text() == kGrupoAlterado) estilo.fontColor = clRed;
        if (grupo->Text() == kGrupoAutomatizado) estilo.fontColor = clBlue;
    };
    SetRetirarFiltroExitGrid(false);
    FLogEvent = Create<TLogEvent>(this, TKPXF_MVAUTMGR::kTable, taInclusao);
    // The opener waits while the organiser is open.
    dono_ = dynamic_cast<TForm*>(owner);
    if (dono_ != nullptr) dono_->SetEnabled(false);
}

TfrOrganizaMultiplosVinculosTreeView::~TfrOrganizaMultiplosVinculosTreeView() {
    // Undoes what the constructor did; without it the opener would stay disabled after this form
    // is gone.
    if (dono_ != nullptr) dono_->SetEnabled(true);
}

void TfrOrganizaMultiplosVinculosTreeView::FormCreate() {
    TfrImportacao_Padrao_TreeView_VEK::FormCreate();
    DbContext& db = Servico<DbContext>();
    FDaoMultVinc = Possui(TConsultaGrupoDAO::CreateMgr(db, this));
    // The key is the position itself, so OrdenaPelaChave in MoveRegistro puts the rows in their
    // new order.
    FDaoMultVinc->SetPrimaryKey("BDORDEM");
    // Three helpers beside the grid's data: FDaoMVLog holds the links as they were before an
    // automation, FDaoMVAut the automations of the competence, and FDaoTemMVAut tells whether the
    // CPF already had one starting in it.
    FDaoMVLog = Possui(TConsultaGrupoDAO::CreateMgr(db, this));
    FDaoMVAut = Possui(TKPXF_MVAUTMGR::CreateMgr(db, this, false));
    FDaoTemMVAut = Possui(TKPXF_MVAUTMGR::CreateMgr(db, this, false));
    FReferencia = Host().WP_REFERENCIA();
}

void TfrOrganizaMultiplosVinculosTreeView::SetListaObj(const TListaObj& lista) {
    TfrImportacao_Padrao_TreeView_VEK::SetListaObj(lista);
    FFiltroCPF.clear();
    FReferencia = Host().WP_REFERENCIA();
    auto filtra = [this](const std::string& cpf) {
        // A text with nothing left once its mask is removed is dropped. The others are kept
        // masked, the form in which CPFs are compared here.
        if (!StripDocumentMask(cpf).empty()) FFiltroCPF.push_back(TKPXF_MVAUTMGR::CpfMascarado(cpf));
    };
    // One inconsistency alone brings both CPF and competence. Any other list is read by position:
    // CPFs first, as an edit or a string, then the competence, as a date or a number.
    if (auto* item = lista.As<TDadosInconsOrgMV>(0); item != nullptr && lista.Count() == 1) {
        filtra(item->FNumCPF);
        if (item->FReferencia > 0) FReferencia = item->FReferencia;
    } else {
        if (auto* edit = lista.As<TEdit_CpfCnpj>(0)) {
            // The filter's CPFs: one or several.
            for (const std::string& cpf : edit->Documentos()) filtra(cpf);
        } else if (auto* cpf = lista.As<TString_Padrao_VEK>(0)) {
            filtra(cpf->GetValor());
        }
        // An empty or invalid date is passed over, and a number counts only above zero; failing
        // both, the competence of the host set above remains.
        if (auto* data = lista.As<TEdit_Date_Padrao_VEK>(1); data != nullptr && !data->IsEmpty() && data->ValidaData())
            FReferencia = data->GetData_AnoMesBD();
        else if (auto* competencia = lista.As<TInteger_VEK>(1); competencia != nullptr && competencia->GetValor() > 0)
            FReferencia = static_cast<int>(competencia->GetValor());
    }
    FDaoMVAut->Select_Ref(FReferencia);
}

void TfrOrganizaMultiplosVinculosTreeView::FormShow() {
    TfrImportacao_Padrao_TreeView_VEK::FormShow();
    FDaoMVAut->Select_Ref(FReferencia);
    // Built before the grid query because ConsultaGrade looks at the node selected in the tree.
    MontaArvore();
    ConsultaGrade(*FDaoMultVinc, std::string());
    // Zero loads the grid without selecting a row.
    MostraGrid(0);
    HabilitaBotoes();
    // A single CPF asked for: its node at once.
    if (FFiltroCPF.size() == 1)
        for (TTreeNode* n = tvGrupos->Items().Count() > 0 ? tvGrupos->Items().Item(0) : nullptr; n != nullptr; n = n->GetNext())
            if (n->Level() == 1) {
                tvGrupos->SetSelected(n);
                break;
            }
}

// --- tree ---

void TfrOrganizaMultiplosVinculosTreeView::setGroups() { TfrImportacao_Padrao_TreeView_VEK::setGroups(); }

// The CPFs of the sources (contracts of active companies with FGTS/GPS data not terminated before
// the competence, and third parties with a CPF), each under its automation group.
std::vector<TfrOrganizaMultiplosVinculosTreeView::TGrupoCPF> TfrOrganizaMultiplosVinculosTreeView::GruposDeCPF(
    DbContext& db, int referencia, const std::vector<std::string>& cpfsFiltro) {
    TConsultaMultiplosVinculos::CPFsPorAutomacao porAutomacao =
        TConsultaMultiplosVinculos::CPFsDosVinculos(db, referencia, cpfsFiltro);
    // The order of this list is the order of the groups in the tree: changed, automated, not
    // automated.
    return {{kGrupoAlterado, std::move(porAutomacao.alterados)},
            {kGrupoAutomatizado, std::move(porAutomacao.automatizados)},
            {kGrupoFalta, std::move(porAutomacao.semAutomacao)}};
}

void TfrOrganizaMultiplosVinculosTreeView::MontaArvore() {
    setGroups();
    tvGrupos->Items().Clear();
    for (const auto& [grupo, membros] : GruposDeCPF(Servico<DbContext>(), FReferencia, FFiltroCPF)) {
        // A group without CPFs gets no node.
        if (membros.empty()) continue;
        TTreeNode* no = tvGrupos->Items().AddChild(nullptr, grupo);
        // Each CPF read becomes the group's first child: the last read stands first.
        for (const auto& [cpf, nome] : membros)
            tvGrupos->Items().AddChildFirst(no, cpf + " - " + nome)->SetData(std::make_shared<TNoCPF>(cpf));
        no->Expand();
    }
}

std::string TfrOrganizaMultiplosVinculosTreeView::CPFSelecionado() const {
    TTreeNode* no = tvGrupos->Selected();
    // The CPF is read from the node's data because its text also holds the name. A group node or
    // no selection gives an empty string.
    auto* cpf = no != nullptr && no->Level() == 1 ? dynamic_cast<TNoCPF*>(no->Data()) : nullptr;
    return cpf != nullptr ? cpf->cpf : std::string();
}

void TfrOrganizaMultiplosVinculosTreeView::setGroupSQL(TTreeNode* node) {
    TfrImportacao_Padrao_TreeView_VEK::setGroupSQL(node);
    AtualizaGrid();
}

// --- grid ---

void TfrOrganizaMultiplosVinculosTreeView::ConsultaGrade(TConsultaGrupoDAO& grade, const std::string& cpf) const {
    // Whether the CPF lacks an automation is read from the group of the selected node, not from
    // the cpf argument, so the call must be for the node selected at that moment.
    const bool falta = tvGrupos->Selected() != nullptr && tvGrupos->Selected()->Parent() != nullptr &&
                       tvGrupos->Selected()->Parent()->Text() == kGrupoFalta;
    const SqlCommand c = TConsultaMultiplosVinculos::VinculosDoCPF(cpf, FReferencia, falta);
    grade.SetCompentencia(FReferencia);
    grade.Consulta(c.sql, c.params);
}

void TfrOrganizaMultiplosVinculosTreeView::AtualizaGrid() {
    // Comes before the early return, so the buttons follow the selection even while changes are
    // pending.
    HabilitaBotoes();
    if (FNodeAlterando != nullptr) return;  // pending changes stay as they are
    ConsultaGrade(*FDaoMultVinc, CPFSelecionado());
    // Numbers the rows 1 to n whatever the query gave. MoveRegistro relies on this: it takes a
    // row's index and its BDORDEM to be the same.
    for (int linha = FDaoMultVinc->RecordCount(); linha >= 1; --linha) FDaoMultVinc->SetValor(linha, "BDORDEM", linha);
    MostraGrid(1);
}

void TfrOrganizaMultiplosVinculosTreeView::MostraGrid(int linha) {
    grGrid->Carrega(*FDaoMultVinc);
    if (linha > 0) {
        // The grid takes the index from 0 and FDaoMultVinc from 1; both are set so that they stay
        // on the same record.
        grGrid->SelecionaRegistro(linha - 1);
        FDaoMultVinc->Posiciona(linha);
    }
    spImprimir->SetEnabled(FDaoMultVinc->RecordCount() > 0);
}

int TfrOrganizaMultiplosVinculosTreeView::LinhaAtual() const {
    const int registro = grGrid->RegistroAtual();
    // Row numbers start at 1, so 0 is free to mean that nothing is selected, and the callers test
    // for it.
    return registro >= 0 ? registro + 1 : 0;
}

bool TfrOrganizaMultiplosVinculosTreeView::AutomatizadoNaReferencia(const std::string& cpf) const {
    return !cpf.empty() && CodigoEmVigor(cpf) > 0;
}

int TfrOrganizaMultiplosVinculosTreeView::CodigoEmVigor(const std::string& cpf) const {
    // SearchKey leaves FDaoMVAut on the row it finds, which GetCODMVAUT then reads. It searches
    // only what Select_Ref last loaded, so that must be current; 0 means no automation.
    return FDaoMVAut->SearchKey({"BDCPF"}, {cpf}) ? FDaoMVAut->GetCODMVAUT() : 0;
}

void TfrOrganizaMultiplosVinculosTreeView::HabilitaBotoes() {
    const std::string cpf = CPFSelecionado();
    const bool temCPF = tvGrupos->Selected() != nullptr && tvGrupos->Selected()->Level() == 1;
    for (TSpeedButton* b : {spNovo, spExcluir, spImportacao}) b->SetEnabled(temCPF);
    // Also puts back the state that a click on the button itself has toggled.
    spImportacao->SetDown(AutomatizadoNaReferencia(cpf));
}

// --- moving the links ---

void TfrOrganizaMultiplosVinculosTreeView::MoveRegistro(int de, int para, bool mensagem) {
    if (FNodeAlterando == nullptr) FNodeAlterando = tvGrupos->Selected();
    const int n = FDaoMultVinc->RecordCount();
    // A move to the same place or outside 1 to n changes no order.
    if (de == para || de <= 0 || para <= 0 || de > n || para > n) return;
    // Read once before any position changes. The vector counts from 0, hence linha - 1 in the
    // tests below.
    std::vector<bool> autonomo;
    for (int linha = 1; linha <= n; ++linha) autonomo.push_back(Autonomo(FDaoMultVinc->Valor(linha, "BDAUTONOMO")));
    const bool movidoAutonomo = autonomo[static_cast<size_t>(de - 1)];
    bool bloqueado = false;
    // The rows are in order: the one at `de` moves, those between shift by one, unless a row of the
    // other kind stands in the way (a link that is not self-employed stays above the self-employed).
    if (de < para) {
        // Looks for the obstacle before renumbering. With rows 1 and 2 not self-employed and row 3
        // self-employed, moving 1 to 3 meets row 3 and stops at para = 2; then row 2 becomes 1 and
        // row 1 becomes 2.
        for (int linha = de + 1; linha <= para; ++linha)
            if (!movidoAutonomo && autonomo[static_cast<size_t>(linha - 1)]) {
                para = linha - 1;
                bloqueado = true;
                break;
            }
        for (int linha = de + 1; linha <= para; ++linha) FDaoMultVinc->SetValor(linha, "BDORDEM", linha - 1);
    } else {
        // The mirror case: with row 1 not self-employed and rows 2 and 3 self-employed, moving 3
        // to 1 passes row 2, meets row 1 and stops at para = 2. If the nearest row already blocks,
        // para equals de and the order stays as it was.
        for (int linha = de - 1; linha >= para; --linha)
            if (movidoAutonomo && !autonomo[static_cast<size_t>(linha - 1)]) {
                para = linha + 1;
                bloqueado = true;
                break;
            }
        for (int linha = de - 1; linha >= para; --linha) FDaoMultVinc->SetValor(linha, "BDORDEM", linha + 1);
    }
    FDaoMultVinc->SetValor(de, "BDORDEM", para);
    // Sorted only after all the new positions are set, because until then the loops address rows
    // by their old index.
    FDaoMultVinc->OrdenaPelaChave();
    MostraGrid(para);
    if (bloqueado && mensagem) DlgInfOk(this, kMsgBloqueio);
}

void TfrOrganizaMultiplosVinculosTreeView::InserirNovoRegistro() {
    TfrImportacao_Padrao_TreeView_VEK::InserirNovoRegistro();
    auto* dialogo = Create<TfrDadosOrganizaMultiplosVinculosTreeView>(this);
    // Frees the dialog on each way out of the method, on cancel and on an exception too.
    struct Libera {
        TfrDadosOrganizaMultiplosVinculosTreeView* d;
        ~Libera() { d->Free(); }
    } libera{dialogo};
    TListaObj lista;
    lista.Add(static_cast<TObject*>(FDaoMultVinc));
    dialogo->SetListaObj(lista);
    // Cancelling leaves before FNodeAlterando is set, so it does not count as a change.
    if (dialogo->ShowModal() != mrOk) return;

    if (FNodeAlterando == nullptr) FNodeAlterando = tvGrupos->Selected();
    const std::string cnpj = dialogo->edCNPJRESP->Text();
    const int categoria = dialogo->Categoria();
    DbContext& db = Servico<DbContext>();
    const std::optional<std::string> empresa =
        TConsultaMultiplosVinculos::NomeEmpresaAtiva(db, FReferencia, StripDocumentMask(cnpj));
    // The name holds the CNPJ as typed, followed by the active company found for its digits or by
    // the text for one not registered.
    const std::string nome = cnpj + " - " + (empresa ? *empresa : std::string("Empresa não cadastrada"));
    const TConsultaMultiplosVinculos::CadastrosDaCategoria cadastros = TConsultaMultiplosVinculos::Cadastros(db, categoria);
    const std::string tipo = TipoDaCategoria(cadastros.colaborador, cadastros.prolabore, cadastros.autonomo);
    const bool autonomo = Autonomo(categoria);
    const int n = FDaoMultVinc->RecordCount() + 1;
    // The figures typed go with the row, for the automation to write into this employer's entries.
    FDaoMultVinc->Acrescenta({{"BDORDEM", n},
                              {"BDNOMEMP", nome},
                              {"BDCONTRCOL", tipo},
                              {"BDAUTONOMO", autonomo ? "TRUE" : "FALSE"},
                              {"BDCNPJRESP", cnpj},
                              {"BDCATEGORIAESOCIAL", categoria},
                              {"BDBASEINSSN", (dialogo->edBASEINSSN->ValidaValor() ? dialogo->edBASEINSSN->GetValor() : Currency())},
                              {"BDVALORINSSN", (dialogo->edVALORINSSN->ValidaValor() ? dialogo->edVALORINSSN->GetValor() : Currency())}});
    // Self-employed links come last, and the row was appended at the end, so it is already in
    // place.
    if (autonomo) {
        MostraGrid(n);
        return;
    }
    // To the end of the links that are not self-employed.
    MoveRegistro(n, 1, false);
    MoveRegistro(1, n, false);
}

void TfrOrganizaMultiplosVinculosTreeView::Delete() {
    const int linha = LinhaAtual();
    if (linha <= 0) return;
    if (FDaoMultVinc->Valor(linha, "BDREADONLY").AsString() == "TRUE") {
        if (FNodeAlterando == nullptr) FNodeAlterando = tvGrupos->Selected();
        FDaoMultVinc->Remove(linha);
    } else {
        if (MessageDlgVEK(this, "Deseja excluir o registro selecionado?", TMsgDlgType::mtConfirmation,
                          {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) != mrYes)
            return;
        const int n = FDaoMultVinc->RecordCount();
        MoveRegistro(linha, n, true);
        // MoveRegistro may stop short of n above a self-employed row, so the row to remove is
        // taken from the current selection, which the move leaves on it.
        FDaoMultVinc->Remove((FDaoMultVinc->Valor(LinhaAtual(), "BDORDEM")).AsInt32());
    }
    // Closes the gap left by the removal: positions 1, 3, 4 become 1, 2, 3.
    for (int l = 1; l <= FDaoMultVinc->RecordCount(); ++l) FDaoMultVinc->SetValor(l, "BDORDEM", l);
    // Keeps the selection at the same position, or on the new last row when the last was removed.
    // With no rows left it is 0 and nothing is selected.
    MostraGrid(std::min(linha, FDaoMultVinc->RecordCount()));
}

bool TfrOrganizaMultiplosVinculosTreeView::PodeSairGrid() {
    if (FNodeAlterando == nullptr) return true;
    const int resposta = MessageDlgVEK(this, "Deseja confirmar as alterações?", TMsgDlgType::mtConfirmation,
                                       {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel});
    if (resposta == mrNo) {
        // Dropping the mark discards the changes: the next AtualizaGrid reads the links from the
        // database again.
        FNodeAlterando = nullptr;
        return true;
    }
    // Confirming also answers false, since the automation form opens and the grid must stay for
    // its return. Cancelling answers false with the changes still pending.
    if (resposta == mrYes) ExecutaImportacao();
    return false;
}

void TfrOrganizaMultiplosVinculosTreeView::FormClose(TCloseAction& action) {
    // Set before the base class handles the close, so it finds the import marked as concluded.
    SetImportacaoConcluida(true);
    TfrImportacao_Padrao_TreeView_VEK::FormClose(action);
}

// --- automating ---

void TfrOrganizaMultiplosVinculosTreeView::ExecutaImportacao() {
    // Cleared first, so that AtualizaGrid reloads the links when the form is activated again; left
    // set, the rows from before the automation would remain.
    FNodeAlterando = nullptr;
    Inconsistencias_VEK->Clear();
    const std::string cpf = CPFSelecionado();
    // Its destructor refreshes the buttons on each return, including the one for a blank CPF,
    // since the click has already changed the down state of spImportacao.
    struct Estado {
        TfrOrganizaMultiplosVinculosTreeView* tela;
        ~Estado() { tela->HabilitaBotoes(); }
    } estado{this};
    if (StripDocumentMask(cpf).empty()) {
        DlgInfOk(this, "Não é permitido automatizar múltiplos vínculos de CPF em branco.");
        return;
    }
    // The links as stored before the automation, for the change log when it returns.
    ConsultaGrade(*FDaoMVLog, cpf);
    // Must be read before the automation form can write: RegistraAlteracoes uses it to tell a
    // first automation in this competence from a change to one.
    FDaoTemMVAut->Select(Filter().Where("BDCPF", cpf).Where("BDREFINI", FReferencia));
    FChamouCadMV = true;
    TListaObj lista;
    // The receiver gets these by position: automation code (0 when there is none), CPF,
    // competence, the links in their new order and the list for inconsistencies.
    lista.AddInteger(CodigoEmVigor(cpf));
    lista.AddString(cpf);
    lista.AddInteger(FReferencia);
    lista.Add(static_cast<TObject*>(FDaoMultVinc));
    lista.Add(static_cast<TObject*>(Inconsistencias_VEK));
    TPackages_Padrao_VEK::CarregaFormParamsObj("TfrCadMVAut", this, lista);
}

void TfrOrganizaMultiplosVinculosTreeView::FormActivate() {
    TfrImportacao_Padrao_TreeView_VEK::FormActivate();
    if (tvGrupos->Selected() == nullptr) return;
    // The order matters: the automations are read before HabilitaBotoes shows their state, and the
    // grid is reloaded before RegistraAlteracoes compares it with the snapshot.
    FDaoMVAut->Select_Ref(FReferencia);
    HabilitaBotoes();
    AtualizaGrid();
    RegistraAlteracoes();
}

// The order as it stands after the automation, logged when it differs from the one before.
void TfrOrganizaMultiplosVinculosTreeView::RegistraAlteracoes() {
    // The flag lets one activation after each automation through; activating the window at other
    // times logs nothing.
    if (!FChamouCadMV) return;
    FChamouCadMV = false;
    // A different count is already a change. With equal counts, company and employee code are
    // compared position by position, so two links that swapped places differ, while a change in
    // another column alone is not noticed.
    bool mudou = FDaoMVLog->RecordCount() != FDaoMultVinc->RecordCount();
    for (int linha = 1; !mudou && linha <= FDaoMultVinc->RecordCount(); ++linha)
        mudou = FDaoMVLog->Valor(linha, "BDCODEMP") != FDaoMultVinc->Valor(linha, "BDCODEMP") ||
                FDaoMVLog->Valor(linha, "BDCODCOL") != FDaoMultVinc->Valor(linha, "BDCODCOL");
    if (!mudou) return;
    const std::string cpf = CPFSelecionado();
    std::vector<std::string> linhas{"CPF: " + cpf + " - Referência: " + CompetenciaMesAno(FReferencia)};
    for (int linha = 1; linha <= FDaoMultVinc->RecordCount(); ++linha) {
        const int empresa = FDaoMultVinc->Valor(linha, "BDCODEMP").AsInt32();
        // Gives lines such as "Ordem: 1 - Empresa: 3 - Colaborador: 25"; a link without a company
        // code leaves that part out, as in "Ordem: 2 - Autônomo: 7".
        linhas.push_back("Ordem: " + std::to_string(linha) + " - " +
                         (empresa > 0 ? "Empresa: " + std::to_string(empresa) + " - " : std::string()) +
                         std::string(Trim(FDaoMultVinc->Valor(linha, "BDCONTRCOL").AsString())) + ": " +
                         FDaoMultVinc->Valor(linha, "BDCODCOL").AsString());
    }
    FLogEvent->InicializaVariaveis(true);
    FLogEvent->SetTabela(TKPXF_MVAUTMGR::kTable);
    // FDaoTemMVAut still holds the answer from before the automation, so empty means that this one
    // was the first for the CPF starting in the competence.
    FLogEvent->SetTipoAcao(FDaoTemMVAut->IsEmpty() ? taInclusao : taAlteracao);
    FLogEvent->SetDadosPrincipais("BDCPF", DbValue(cpf));
    FLogEvent->AddAcao(linhas);
    FLogEvent->Logger();
    // Emptied after writing, so the next automation logged does not repeat these lines.
    FLogEvent->ClearAcao();
}

}  // namespace pm
