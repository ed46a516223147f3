/*
 * Shows INSS values in one grid, driven by a tree of company, employee and year. The tree is built
 * when the form is created and again on activation if the base allows it. setGroupSQL adds the
 * children of a node that has none and then loads the grid: sums for a company or an employee,
 * lines for a year. The reference column is switched along with that choice, so a new kind of
 * query has to set its visibility too.
 */
#include "records/TfrConsultaFichaINSSTreeview.h"

#include "platform/db/DbRows.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeView.h"
#include "platform/vekcontrols/TConsultaGrupoDAO.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "records/TConsultaFichaINSS.h"

namespace pm {

namespace {

// Depth of each kind of node as given by Level(); years are the leaves.
constexpr int kNivelEmpresaINSS = 0, kNivelColaboradorINSS = 1, kNivelAnoINSS = 2;

}  // namespace

TfrConsultaFichaINSSTreeview::TfrConsultaFichaINSSTreeview(TComponent* owner) : TfrConsulta_Padrao_Fichas_Treeview(owner) {
    SetCaption("Consulta Ficha de INSS");
    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    ContainerFolha->AddColuna("BDREF", "Referência").SetCompetencia();
    // The two Ad. 13º columns exist in the container but start hidden, and nothing in this class
    // shows them later.
    const struct {
        const char* campo;
        const char* titulo;
        bool visivel;
    } valores[] = {{"BDBINSS", "Base folha mês", true},     {"BDINSS", "INSS folha mês", true},
                   {"BDBASEINSSA13", "Base Ad. 13º", false}, {"BDINSSA13", "INSS Ad. 13º", false},
                   {"BDBASEINSS13", "Base 13º", true},       {"BDINSS13", "INSS 13º", true},
                   {"BDBASEINSSC13", "Base Comp. 13º", true}, {"BDINSSC13", "INSS Comp. 13º", true}};
    for (const auto& v : valores) ContainerFolha->AddColuna(v.campo, v.titulo).SetDecimais(2).SetVisivel(v.visivel);
    grGrid->SetFieldsContainer(ContainerFolha);
    // Rows with BDTIPO 9 are the ones marked as kept by hand.
    PintaLinhasManuais("BDTIPO", [](int tipo) { return tipo == 9; });
}

TConsultaGrupoDAO* TfrConsultaFichaINSSTreeview::setDaoFactory() {
    FFichaINSSDAO = Possui(TConsultaGrupoDAO::CreateMgr(Db(), this, false));
    // The totals use the grid's own column container, so hiding BDREF affects both.
    SetFieldsContainer_Totais(ContainerFolha);
    return FFichaINSSDAO;
}

void TfrConsultaFichaINSSTreeview::FormCreate() {
    TfrConsulta_Padrao_Fichas_Treeview::FormCreate();
    pSetGroupsInTreeview();
}

void TfrConsultaFichaINSSTreeview::FormActivate() {
    TfrConsulta_Padrao_Fichas_Treeview::FormActivate();
    // The tree is rebuilt on activation only while wPodeMontarTreewiew is set; otherwise the nodes
    // already opened stay.
    if (wPodeMontarTreewiew) pSetGroupsInTreeview();
}

void TfrConsultaFichaINSSTreeview::pSetGroupsInTreeview() {
    MontaArvore(EmpresasDoUsuario());
}

void TfrConsultaFichaINSSTreeview::pLimpaGrid() {
    ConsultaDatasets(TConsultaFichaINSS::Vazia(), {}, {});
}

// The sums run over several competences, so the reference column is hidden; the year branch of
// setGroupSQL shows it again.
void TfrConsultaFichaINSSTreeview::Totais(int empresa, int colaborador) {
    ContainerFolha->Campo("BDREF")->SetVisivel(false);
    ConsultaDatasets(TConsultaFichaINSS::Totais(FiltroFicha(*this), empresa, colaborador), {}, {});
}

void TfrConsultaFichaINSSTreeview::setGroupSQL(TGroups& grupos) {
    TTreeNode* node = grupos.Node();
    if (node == nullptr || SemCalculos(grupos)) {
        pLimpaGrid();
        return;
    }
    // Read before the switch because every level needs it: employee and year nodes give the
    // company of their branch as well.
    const int empresa = InteiroDoNo(*node, "BDCODEMP");
    switch (node->Level()) {
        case kNivelEmpresaINSS:
            // Children are added once; later selections of the same node just refresh the totals.
            if (!node->HasChildren()) {
                const SqlCommand c = TConsultaFichaINSS::Colaboradores(FiltroFicha(*this), empresa);
                for (const DbRow& l : Le(c).rows)
                    AddChild(node, l[0].AsString() + " - " + (l[1].IsNull() ? std::string() : l[1].AsString()), "BDCODCOL", l[0]);
                node->Expand();
            }
            Totais(empresa, 0);
            break;
        case kNivelColaboradorINSS: {
            const int colaborador = InteiroDoNo(*node, "BDCODCOL");
            if (!node->HasChildren()) {
                // With a filter type set, the one year offered is that of the final reference,
                // with no query: 202403 / 100 gives 2024. Without it, the years come from the
                // database.
                if (FTipoFiltro != 0) {
                    AddChild(node, std::to_string(FRefFinal / 100), "ANO", DbValue(FRefFinal / 100));
                } else {
                    for (const DbRow& l : Le(TConsultaFichaINSS::Anos(empresa, colaborador)).rows) AddChild(node, l[0].AsString(), "ANO", l[0]);
                }
                node->Expand();
            }
            Totais(empresa, colaborador);
            break;
        }
        case kNivelAnoINSS: {
            ContainerFolha->Campo("BDREF")->SetVisivel(true);
            const int ano = InteiroDoNo(*node, "ANO");
            ConsultaDatasets(TConsultaFichaINSS::LinhasAno(empresa, InteiroDoNo(*node, "BDCODCOL"), ano), {}, {});
            break;
        }
        default: pLimpaGrid(); break;
    }
}

void TfrConsultaFichaINSSTreeview::spEditarClick(TObject*) { TPackages_Padrao_VEK::CarregaForm("TfrCadFichaINSS", this); }

}  // namespace pm
