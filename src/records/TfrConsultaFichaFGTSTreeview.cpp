/*
 * Drives one grid of FGTS values from a tree of company, employee, year, month and allocation.
 * Creating the form fills the company nodes; setGroupSQL then sends the selected node to the
 * handler of its level, which sets the visible columns, runs the query for the grid and, above the
 * allocation level, supplies the children. Deeper handlers read the keys that AddChild stored
 * further up, so a key name has to be the same where it is written and where it is read. Empresa
 * and Ano also walk the rows just loaded in FFichaFGTSDAO, so their walk must follow the query.
 */
#include "records/TfrConsultaFichaFGTSTreeview.h"

#include <cstdio>
#include <exception>
#include <map>

#include "platform/core/TDateTime_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbDecimal.h"
#include "platform/db/DbRows.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeView.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/TConsultaGrupoDAO.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "records/TConsultaFichaFGTS.h"

namespace pm {

namespace {

// Depth of each kind of node as given by Level(). The numbers have to follow the order in which
// the handlers nest their children.
constexpr int kNivelEmpresaFGTS = 0, kNivelColaboradorFGTS = 1, kNivelAnoFGTS = 2, kNivelMesFGTS = 3, kNivelAlocacaoFGTS = 4;
// The columns that Colunas shows and hides as one group.
constexpr const char* kJamFGTS[] = {"BDINDICEJAM", "BDVALORJAM", "BDSALDOFGTS"};

}  // namespace

// Columns are created once here and the handlers later change only their visibility. BDORDEM and
// BDNOMETOM start hidden because they belong to the two allocation views.
TfrConsultaFichaFGTSTreeview::TfrConsultaFichaFGTSTreeview(TComponent* owner) : TfrConsulta_Padrao_Fichas_Treeview(owner) {
    SetCaption("Consulta Ficha de FGTS");
    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    ContainerFolha->AddColuna("BDORDEM", "Cód. C.Custos").SetDecimais(0).SetVisivel(false);
    ContainerFolha->AddColuna("BDNOMETOM", "Nome Centro de Custo/Tomador").SetVisivel(false);
    ContainerFolha->AddColuna("BDREF", "Referência").SetCompetencia();
    const std::pair<const char*, const char*> valores[] = {
        {"BDBFGTS", "Base folha mês"},      {"BDFGTS", "FGTS folha mês"},   {"BDBFGTSFC", "Base folha Comp."},
        {"BDFGTSFC", "FGTS folha Comp."},   {"BDBASEFGTSA13", "Base Ad. 13º"}, {"BDFGTSA13", "FGTS Ad. 13º"},
        {"BDBASEFGTS13", "Base 13º"},       {"BDFGTS13", "FGTS 13º"},       {"BDBASEFGTSC13", "Base Comp. 13º"},
        {"BDFGTSC13", "FGTS Comp. 13º"},    {"BDSOMAFGTS", "FGTS mês"}};
    for (const auto& [campo, titulo] : valores) ContainerFolha->AddColuna(campo, titulo).SetDecimais(2);
    // Eight decimals because the coefficient is small: 0.00246600 would read 0.00 with the two
    // decimals of the money columns.
    ContainerFolha->AddColuna("BDINDICEJAM", "Índice JAM").SetDecimais(8);
    ContainerFolha->AddColuna("BDVALORJAM", "Valor JAM").SetDecimais(2);
    ContainerFolha->AddColuna("BDSALDOFGTS", "Saldo FGTS").SetDecimais(2);
    ContainerFolha->AddColuna("BDVALORINDCOMP", "Indenização compensatória").SetDecimais(2);
    grGrid->SetFieldsContainer(ContainerFolha);
    PintaLinhasManuais("BDTIPO", [](int tipo) { return tipo == 9; });
}

// The pointer is kept because Empresa and Ano read the loaded rows back through it. The totals
// share the grid's column container, so a column switched in Colunas changes for both.
TConsultaGrupoDAO* TfrConsultaFichaFGTSTreeview::setDaoFactory() {
    FFichaFGTSDAO = Possui(TConsultaGrupoDAO::CreateMgr(Db(), this, false));
    SetFieldsContainer_Totais(ContainerFolha);
    return FFichaFGTSDAO;
}

void TfrConsultaFichaFGTSTreeview::FormCreate() {
    TfrConsulta_Padrao_Fichas_Treeview::FormCreate();
    pSetGroupsInTreeview();
}

// The filter is read at the moment of the call, so calling this again picks up a changed filter.
void TfrConsultaFichaFGTSTreeview::pSetGroupsInTreeview() { MontaArvore(TConsultaFichaFGTS::Empresas(FiltroFicha(*this))); }

// Emptying is itself a query, that of Vazia, run down the same path as a real result.
void TfrConsultaFichaFGTSTreeview::pLimpaGrid() {
    ConsultaDatasets(TConsultaFichaFGTS::Vazia(), {}, {});
}

// The query runs before this returns, which is why the callers may capture their locals by
// reference. On failure the grid is emptied before the message is added, so the rows of the node
// selected earlier do not stay under the new one.
bool TfrConsultaFichaFGTSTreeview::Guarda(const std::function<void()>& consulta) {
    try {
        consulta();
        return true;
    } catch (const std::exception& e) {
        pLimpaGrid();
        Inconsistencias_VEK_Ficha->Add_Erro(e.what());
        return false;
    }
}

// Each handler calls this before it fills the grid; otherwise the columns of the level selected
// before would carry over.
void TfrConsultaFichaFGTSTreeview::Colunas(bool alocacao, bool referencia, bool jam) {
    ContainerFolha->Campo("BDORDEM")->SetVisivel(alocacao);
    ContainerFolha->Campo("BDNOMETOM")->SetVisivel(alocacao);
    ContainerFolha->Campo("BDREF")->SetVisivel(referencia);
    for (const char* c : kJamFGTS) ContainerFolha->Campo(c)->SetVisivel(jam);
}

// Without a node, or when SemCalculos holds, the grid is emptied and the tree stays as it is. A
// level outside the five known ones also ends in an empty grid.
void TfrConsultaFichaFGTSTreeview::setGroupSQL(TGroups& grupos) {
    TTreeNode* node = grupos.Node();
    if (node == nullptr || SemCalculos(grupos)) {
        pLimpaGrid();
        return;
    }
    switch (node->Level()) {
        case kNivelEmpresaFGTS: Empresa(node); break;
        case kNivelColaboradorFGTS: Colaborador(node); break;
        case kNivelAnoFGTS: Ano(node); break;
        case kNivelMesFGTS: Mes(node); break;
        case kNivelAlocacaoFGTS: Alocacao(node); break;
        default: pLimpaGrid(); break;
    }
}

// The employees with FGTS lines (under the year filter, of that year) on the first selection;
// then the company's lines, with a note for each competence whose JAM coefficient is missing.
void TfrConsultaFichaFGTSTreeview::Empresa(TTreeNode* node) {
    Colunas(false, true, true);
    const TFiltroFicha filtro = FiltroFicha(*this);
    // A company in the filter takes precedence over the node's key, and the employee filter counts
    // only together with it. With no company in the filter and a node key of 12, the query gets
    // company 12 and employee 0.
    const int empresa = filtro.empresa > 0 ? filtro.empresa : InteiroDoNo(*node, "BDCODEMP");
    const int colaborador = filtro.empresa > 0 ? filtro.colaborador : 0;
    // Employees are read while the node has no children, so selecting the company again does not
    // add them twice.
    if (!node->HasChildren()) {
        for (const DbRow& l : Le(TConsultaFichaFGTS::Colaboradores(filtro, empresa, colaborador)).rows)
            AddChild(node, l[0].AsString() + " - " + l[1].AsString(), "BDCODCOL", l[0]);
        node->Expand();
    }
    // No row from DireitoEmpresa means an empty grid, though the employees are already in the tree
    // by then.
    if (Le(TConsultaFichaFGTS::DireitoEmpresa(empresa)).rows.empty()) {
        pLimpaGrid();
        return;
    }
    const SqlCommand grade = TConsultaFichaFGTS::LinhasEmpresa(filtro, empresa, colaborador);
    Guarda([&] {
        ConsultaDatasets(grade, {}, {});
        // the competences whose coefficient no line found, from the lines just read
        std::map<int, bool> comIndice;
        TConsultaGrupoDAO& dao = *FFichaFGTSDAO;
        const int campoRef = dao.IndexOfField("BDREF"), campoIndice = dao.IndexOfField("BDINDICEJAM");
        for (dao.First(); !dao.Eof(); dao.Next()) {
            const int ref = dao.FieldAt(campoRef).AsInteger();
            const DbValue& indice = dao.FieldAt(campoIndice).Value();
            const bool tem = !indice.IsNull() && indice.AsDecimal().raw != 0;
            // One line with a coefficient is enough for its competence. Lines of 202403 holding
            // null and then 0.0025 give false, then true, and no note is written; null and zero
            // both count as missing.
            comIndice[ref] = comIndice[ref] || tem;
        }
        // The walk above left the cursor past the last row.
        dao.First();
        for (const auto& [ref, tem] : comIndice) {
            if (tem) continue;
            char nota[64];
            // The competence is year times 100 plus month: 202403 gives 3 and 2024, shown as
            // 03/2024. The map is ordered by key, so the notes come out from the oldest competence
            // to the newest.
            std::snprintf(nota, sizeof nota, kSemIndiceJAM, ref % 100, ref / 100);
            Inconsistencias_VEK_Ficha->Add_Informativo(nota);
        }
    });
}

// One line per origin of the employee's range; the years, newest first, rebuilt each time.
void TfrConsultaFichaFGTSTreeview::Colaborador(TTreeNode* node) {
    // A line per origin sums several competences, so the reference column has nothing to show
    // here.
    Colunas(false, false, true);
    node->DeleteChildren();
    // The filter's company and employee, when set, win over the keys of the node.
    const int empresa = FCodEmp > 0 ? FCodEmp : InteiroDoNo(*node, "BDCODEMP");
    const int colaborador = FCodCol > 0 ? FCodCol : InteiroDoNo(*node, "BDCODCOL");
    const TFiltroFicha filtro = FiltroFicha(*this);
    const SqlCommand anos = TConsultaFichaFGTS::Anos(filtro, empresa, colaborador);
    const SqlCommand grade = TConsultaFichaFGTS::Origens(filtro, empresa, colaborador);
    Guarda([&] {
        // The years are read first but added after the grid query has worked. If either query
        // fails, the node is left without children, since the old ones are already gone.
        const DbRows r = Le(anos);
        ConsultaDatasets(grade, {}, {});
        for (const DbRow& l : r.rows) AddChild(node, l[0].AsString(), "ANO", l[0]);
        node->Expand();
    });
}

// The year's lines, newest first; a child per month met, in words.
void TfrConsultaFichaFGTSTreeview::Ano(TTreeNode* node) {
    Colunas(false, true, true);
    node->DeleteChildren();
    const int ano = InteiroDoNo(*node, "ANO");
    const SqlCommand c =
        TConsultaFichaFGTS::LinhasAno(FiltroFicha(*this), InteiroDoNo(*node, "BDCODEMP"), InteiroDoNo(*node, "BDCODCOL"), ano);
    Guarda([&] {
        ConsultaDatasets(c, {}, {});
        // the months from the lines just read
        TConsultaGrupoDAO& dao = *FFichaFGTSDAO;
        const int campoRef = dao.IndexOfField("BDREF");
        int ultimo = 0;
        for (dao.First(); !dao.Eof(); dao.Next()) {
            const int ref = dao.FieldAt(campoRef).AsInteger();
            // Lines of one month stand together, so comparing with the previous one is enough:
            // 202403, 202403, 202402 give two children. Starting from 0 lets the first real
            // competence through.
            if (ref == ultimo) continue;
            ultimo = ref;
            AddChild(node, GetMesExtenso(ref % 100), "BDREF", DbValue(ref));
        }
        dao.First();
        node->Expand();
    });
}

// The month's lines per allocation, a child each; without allocations the month's own lines.
void TfrConsultaFichaFGTSTreeview::Mes(TTreeNode* node) {
    node->DeleteChildren();
    const int empresa = InteiroDoNo(*node, "BDCODEMP"), colaborador = InteiroDoNo(*node, "BDCODCOL"), mes = InteiroDoNo(*node, "BDREF");
    // The null pointer asks for the allocations of the whole month; Alocacao passes the address of
    // one key instead.
    const SqlCommand alocacoes = TConsultaFichaFGTS::Alocacoes(empresa, colaborador, mes, nullptr);
    const DbRows r = Le(alocacoes);
    if (r.rows.empty()) {
        Colunas(false, true, true);
        const SqlCommand c = TConsultaFichaFGTS::LinhasMes(empresa, colaborador, mes);
        Guarda([&] { ConsultaDatasets(c, {}, {}); });
        return;
    }
    Colunas(true, false, false);
    // The same command runs a second time to fill the grid; the rows read above serve for the
    // children.
    ConsultaDatasets(alocacoes, {}, {});
    std::string ultimo;
    for (size_t i = 0; i < r.rows.size(); ++i) {
        const DbValue& ordem = r.At(i, "BDORDEM");
        const std::string nome(Trim(r.At(i, "BDNOMETOM").AsString()));
        // Code 15 with the name Obra A gives "15 - Obra A"; with a null code the label is the name
        // alone and the child carries a null key.
        const std::string rotulo = ordem.IsNull() ? nome : std::string(Trim(ordem.AsString())) + " - " + nome;
        // Merges neighbouring rows with the same label. A first row whose label is empty equals
        // the initial value and gets no child.
        if (rotulo == ultimo) continue;
        ultimo = rotulo;
        AddChild(node, rotulo, "BDORDEM", ordem);
    }
    node->Expand();
}

void TfrConsultaFichaFGTSTreeview::Alocacao(TTreeNode* node) {
    Colunas(true, false, false);
    // Kept as a DbValue and not an integer, because Mes may have stored a null key. The command is
    // built from its address, so it has to be alive at that call.
    const DbValue ordem = ChaveDoNo(*node, "BDORDEM");
    const SqlCommand c = TConsultaFichaFGTS::Alocacoes(InteiroDoNo(*node, "BDCODEMP"), InteiroDoNo(*node, "BDCODCOL"), InteiroDoNo(*node, "BDREF"), &ordem);
    ConsultaDatasets(c, {}, {});
}

void TfrConsultaFichaFGTSTreeview::spEditarClick(TObject*) { TPackages_Padrao_VEK::CarregaForm("TfrCadFichaFGTS", this); }

}  // namespace pm
