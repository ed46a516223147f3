/*
 * Shows an FGTS comparison as a tree of companies and establishments with the rows of the selected
 * node. SetListaObj must run between FormCreate, which creates the row manager it fills, and
 * FormShow, which aborts when no model was received. It loads all rows once; after that a change
 * of node goes through setGroupSQL to AtualizaGrid, which filters the grid and has CarregarCab
 * rewrite the header. Tree, grid and drawing share arvore_ and linhas_ by position, so the order
 * of those vectors must stay as loaded.
 */
#include "obligations/monthly/TfrImportacaoFGTSDigitalTreeView.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TStringGrid.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeNodes.h"
#include "platform/vekcontrols/TConsultaGrupoDAO.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TVisualizaGrade.h"

namespace pm {

using fgtsdigital::TLinhaRelatorio;

namespace {

constexpr int32_t kCinzaClaro = 0xE1E1E1;
constexpr int32_t kCinza = 0xC1C1C1;
constexpr int32_t kVermelho = 0x0000FF;  // BGR, as the screens' colours are kept
constexpr int32_t kAzul = 0xFF0000;

// Names for BDCAMPO[0] to BDCAMPO[7] in index order, so BDCAMPO07 is element 6. The constructor's
// column list and grGridDrawCell spell the same names and must change together with these.
const char* const kCampos[] = {"BDCAMPO01", "BDCAMPO02", "BDCAMPO03", "BDCAMPO04",
                               "BDCAMPO05", "BDCAMPO06", "BDCAMPO07", "BDCAMPO08"};

}  // namespace

TfrImportacaoFGTSDigitalTreeView::TfrImportacaoFGTSDigitalTreeView(TComponent* owner)
    : TfrImportacao_Padrao_TreeView_VEK(owner) {
    SetCaption("Comparativo FGTS ^Digital");
    GridCab = Add<TStringGrid>("GridCab");
    GridCab->SetColCount(9);
    GridCab->SetRowCount(6);
    // Nine columns match the grid below: the title plus eight values, so header column n stands
    // over BDCAMPO0n.
    GridCab->SetDefaultColWidth(125);
    for (TSpeedButton* b : {spNovo, spEditar, spFiltrar, spRetirarFiltro, spExcluir, spImportacao, spAviso, spSepInconsis,
                            spConsultaAnterior, spProximaConsulta})
        b->SetVisible(false);
    // The printed report of the node selected: its rows under the establishment's title.
    spImprimir->OnClick = [this](TObject*) {
        // The title is built at each click, so it follows the node selected at that moment; with
        // no selection it is the caption alone.
        std::string titulo = Caption();
        if (TTreeNode* no = tvGrupos->Selected()) titulo += " - " + no->Text();
        TVisualizaGrade::Visualiza(*this, *grGrid, titulo);
    };
    grGrid->SetColunas({{"BDTITULO", "Colaborador ", 287},
                        {"BDCAMPO01", " ", 126},
                        {"BDCAMPO02", " ", 126},
                        {"BDCAMPO03", " Zorel", 126},
                        {"BDCAMPO04", " Zorel", 126},
                        {"BDCAMPO05", "FGTS Dig.", 126},
                        {"BDCAMPO06", "FGTS Dig.", 126},
                        {"BDCAMPO07", "Diferença", 126},
                        {"BDCAMPO08", "Diferença ", 126}});
    grGrid->OnDrawCell = [this](TObject* s, int c, int r, TCellStyle& st) { grGridDrawCell(s, c, r, st); };
    // On a 1366x768 screen: the tree and the header short, the rows below them taking the rest.
    SetWidth(1340);
    tvGrupos->SetHeight(110);
    GridCab->SetHeight(6 * 22 + 4);
    grGrid->SetAlign(TAlign::alClient);
}

void TfrImportacaoFGTSDigitalTreeView::FormCreate() {
    TfrImportacao_Padrao_TreeView_VEK::FormCreate();
    FImportacaoColDAO = Possui(TConsultaGrupoDAO::CreateMgr(Servico<DbContext>(), this));
}

void TfrImportacaoFGTSDigitalTreeView::FormShow() {
    TfrImportacao_Padrao_TreeView_VEK::FormShow();
    if (wRelatorio == nullptr) {
        // Abort leaves by exception after the message, so the rest of the opening does not go on
        // without a model.
        DlgInfOk(this, kSemComparativo);
        Abort();
    }
}

void TfrImportacaoFGTSDigitalTreeView::SetListaObj(const TListaObj& lista) {
    TfrImportacao_Padrao_TreeView_VEK::SetListaObj(lista);
    auto* relatorio = lista.As<fgtsdigital::TRelatorio>(0);
    // Without a model the method stops here and wRelatorio stays as it was; on a new screen that
    // is null, which FormShow tests.
    if (relatorio == nullptr) return;
    wRelatorio = relatorio;
    relatorio->MostraConsulta(arvore_, linhas_);
    tvGrupos->Items().Clear();
    TTreeNode* raiz = nullptr;
    // Level 0 starts a new root and any other level hangs under the latest root, so a company must
    // come before its establishments in arvore_. The comma expression adds the child but hands
    // raiz back unchanged. Items therefore follow the order of arvore_, on which AtualizaGrid
    // relies.
    for (const fgtsdigital::TNoRelatorio& no : arvore_)
        raiz = no.nivel == 0 ? tvGrupos->Items().Add(nullptr, no.texto) : (tvGrupos->Items().AddChild(raiz, no.texto), raiz);
    tvGrupos->FullExpand();
    FImportacaoColDAO->Consulta(fgtsdigital::kColunasLinhaRelatorio);
    // Records are appended in the order of linhas_, so record i of the manager is linhas_[i].
    // Filtering and cell drawing both use that index; sorting or skipping rows here would show the
    // wrong ones.
    for (const TLinhaRelatorio& l : linhas_) {
        std::vector<std::pair<std::string, DbValue>> valores{
            {"BDNODE", l.BDNODE}, {"BDLINHA", l.BDLINHA}, {"BDTITULO", l.BDTITULO}, {"BDHIGHLIGHT", l.BDHIGHLIGHT},
            {"BDBOLD", l.BDBOLD}, {"BDDIFFERENCE", l.BDDIFFERENCE}, {"BDCOLABNAOCADASTRADO", l.BDCOLABNAOCADASTRADO},
            {"BDZEBRA", l.BDZEBRA}, {"BDTOTAL", l.BDTOTAL}};
        for (size_t i = 0; i < 8; ++i) valores.emplace_back(kCampos[i], l.BDCAMPO[i]);
        FImportacaoColDAO->AppendHeld(valores);
    }
    grGrid->Carrega(*FImportacaoColDAO);
    // The first node is selected before AtualizaGrid, which reads the selection; in the reverse
    // order the grid would be filtered for no node.
    if (TTreeNode* primeiro = tvGrupos->Items().GetFirstNode()) tvGrupos->SetSelected(primeiro);
    AtualizaGrid();
}

void TfrImportacaoFGTSDigitalTreeView::setGroupSQL(TTreeNode* node) {
    TfrImportacao_Padrao_TreeView_VEK::setGroupSQL(node);
    AtualizaGrid();
}

// Finds the selected node's position by a linear search and stores it counted from 1, with 0 for
// no selection. The third item gives fNode 3, which picks the rows whose BDNODE is 3 and the entry
// arvore_[2].
void TfrImportacaoFGTSDigitalTreeView::AtualizaGrid() {
    TTreeNode* selecionado = tvGrupos->Selected();
    int absoluto = 0;
    for (int i = 0; selecionado != nullptr && i < tvGrupos->Items().Count(); ++i)
        if (tvGrupos->Items().Item(i) == selecionado) absoluto = i + 1;
    fNode = absoluto;
    std::vector<int> registros;
    for (size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].BDNODE == fNode) registros.push_back(static_cast<int>(i));
    // The filter takes record indexes, not copies, so the grid can still map a visible row back to
    // linhas_.
    grGrid->FiltraRegistros(registros);
    CarregarCab(absoluto > 0 && arvore_[static_cast<size_t>(absoluto - 1)].nivel == 1 ? 1 : 0);
}

// Fills the header for fNode, with tipo 1 for an establishment and 0 for a company, so fNode must
// be set first. Cells are cleared before the row count changes: going from five rows to three,
// rows 3 and 4 are blanked while they still exist.
void TfrImportacaoFGTSDigitalTreeView::CarregarCab(int tipo) {
    for (int r = 0; r < GridCab->RowCount(); ++r)
        for (int c = 0; c < GridCab->ColCount(); ++c) GridCab->SetCells(c, r, "");
    GridCab->SetColWidths(0, 287);
    GridCab->SetCells(0, 0, "Dados da Empresa/Estabelecimento");
    if (fNode == 0 || wRelatorio == nullptr) return;
    const fgtsdigital::TNoRelatorio& no = arvore_[static_cast<size_t>(fNode - 1)];
    const fgtsdigital::TEstabelecimento* e = nullptr;
    // An establishment is found by its key. A company is represented by the establishment whose
    // branch code equals the company code.
    for (const auto& [chave, estab] : wRelatorio->EstabelecimentosPorCnpj())
        if ((tipo == 1 && chave == no.chaveEstabelecimento) || (tipo == 0 && estab->FCodEmpresa == no.codEmpresa &&
                                                                 estab->FCodFilial == no.codEmpresa))
            e = estab.get();
    // When neither test matched, an establishment of the same company stands in; as the loop does
    // not stop, the last one met is taken.
    if (e == nullptr)
        for (const auto& [chave, estab] : wRelatorio->EstabelecimentosPorCnpj())
            if (estab->FCodEmpresa == no.codEmpresa) e = estab.get();
    if (e == nullptr) return;
    if (tipo == 1) {
        GridCab->SetRowCount(5);
        GridCab->SetCells(0, 1, std::to_string(e->FCodFilial) + "-" + e->FNome);
        GridCab->SetCells(0, 2, "CNPJ: " + e->FNrInscricao);
        GridCab->SetCells(1, 4, "Categoria - CPF");
        for (int c : {3, 5, 7}) GridCab->SetCells(c, 4, "Base");
        for (int c : {4, 6, 8}) GridCab->SetCells(c, 4, "Valor");
    } else {
        GridCab->SetRowCount(3);
        GridCab->SetCells(0, 1, e->FNomeMatriz);
        // The first ten characters of a formatted CNPJ are the part shared by all branches:
        // 12.345.678/0001-90 gives 12.345.678.
        GridCab->SetCells(0, 2, "CNPJ: " + e->FNrInscricao.substr(0, 10));
    }
    GridCab->SetCells(7, 1, "Competência:");
    // An annual comparison shows four characters from position 3, so 05/2024 becomes 2024.
    GridCab->SetCells(8, 1, wRelatorio->Anual() ? e->FCompRef.substr(3, 4) : e->FCompRef);
}

// Styles are layered and the later assignment wins: blue replaces red, and the highlight or total
// background replaces the zebra one. A selected row gets just the bold and zebra settings.
void TfrImportacaoFGTSDigitalTreeView::grGridDrawCell(TObject*, int col, int row, TCellStyle& style) {
    const int registro = grGrid->RegistroDaLinha(row);
    if (registro < 0 || static_cast<size_t>(registro) >= linhas_.size() || style.fixed) return;
    const TLinhaRelatorio& l = linhas_[static_cast<size_t>(registro)];
    style.bold = l.BDBOLD;
    if (l.BDZEBRA) style.background = kCinzaClaro;
    if (style.selected) return;
    const std::string coluna = grGrid->ColunaDaCelula(col);
    // The flag marks the whole row, so each difference column is also tested against the text 0,00
    // and a zero difference is not turned red.
    if (l.BDDIFFERENCE && ((coluna == "BDCAMPO07" && l.BDCAMPO[6] != "0,00") || (coluna == "BDCAMPO08" && l.BDCAMPO[7] != "0,00")))
        style.fontColor = kVermelho;
    if (l.BDCOLABNAOCADASTRADO) style.fontColor = kAzul;
    if (l.BDHIGHLIGHT) style.background = kCinzaClaro;
    else if (l.BDTOTAL) style.background = kCinza;
}

// Counts through the combinations of five flags, bit f standing for kFlags[f]. Combination 5 has
// bits 0 and 2, so its condition joins BDHIGHLIGHT and BDCOLABNAOCADASTRADO with and, and it sets
// fundoClaro and azul. Combination 0 has an empty condition and no style. The order of kFlags must
// match the masks below.
std::vector<TfrImportacaoFGTSDigitalTreeView::TRegraDestaque> TfrImportacaoFGTSDigitalTreeView::AddHighlight() {
    static const char* const kFlags[] = {"BDHIGHLIGHT", "BDBOLD", "BDCOLABNAOCADASTRADO", "BDDIFFERENCE", "BDTOTAL"};
    std::vector<TRegraDestaque> regras;
    for (int combinacao = 0; combinacao < 32; ++combinacao) {
        TRegraDestaque r;
        for (int f = 0; f < 5; ++f) {
            if ((combinacao & (1 << f)) == 0) continue;
            if (!r.condicao.empty()) r.condicao += " and ";
            r.condicao += std::string("(<Dados.\"") + kFlags[f] + "\"> = 'T')";
        }
        r.fundoClaro = combinacao & 1;
        r.negrito = combinacao & 2;
        r.azul = combinacao & 4;
        r.vermelho = combinacao & 8;
        r.fundoTotal = combinacao & 16;
        regras.push_back(r);
    }
    return regras;
}

bool TfrImportacaoFGTSDigitalTreeView::PodeFecharForm() {
    return DlgConfSimNao(this, "Deseja realmente sair da tela de consulta?") == mrYes;
}

}  // namespace pm
