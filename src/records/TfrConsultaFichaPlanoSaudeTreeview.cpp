/*
 * Fills a tree level by level and shows the health-plan amounts of the selected node in a grid.
 * Selecting a node enters setGroupSQL, which loads the children when there are none yet and then
 * runs the grid statement for that node. Both statements are built from the keys gathered along
 * the node's path and from the year given by GetAno, so tree and grid describe the same period.
 * The keys stored on the nodes by pCarregaItems are the ones read back for the next level.
 */
#include "records/TfrConsultaFichaPlanoSaudeTreeview.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbRows.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeView.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/ProjetoDebug.h"
#include "platform/vekcontrols/TConsultaGrupoDAO.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "records/TConsultaFichaPlanoSaude.h"

namespace pm {

namespace {

using PlanoSaude = TConsultaFichaPlanoSaude;
// What the support team gets of the statements when debugging is on.
constexpr const char* kDepuracaoItens = "FichaPlanoSaudeItens.sql";
constexpr const char* kDepuracaoDados = "FichaPlanoSaude.sql";

// The node's level and the keys of its path.
TNoFichaPlanoSaude ChavesDoNoPlanoSaude(const TTreeNode& node) {
    // The values fill the structure by position, so their order must follow its fields: level
    // first, then the keys from company down to competence.
    return {node.Level(),
            ChaveDoNo(node, "BDCODEMP"),
            ChaveDoNo(node, "BDCODCOL"),
            ChaveDoNo(node, "BDCODOPERADORA"),
            ChaveDoNo(node, "BDCODCONVENIO"),
            ChaveDoNo(node, "BDREFPAG"),
            ChaveDoNo(node, "BDREF")};
}

}  // namespace

TfrConsultaFichaPlanoSaudeTreeview::TfrConsultaFichaPlanoSaudeTreeview(TComponent* owner)
    : TfrConsulta_Padrao_Fichas_Treeview(owner) {
    SetCaption("Consulta ficha de planos de saúde ");
    spEditar->SetVisible(false);
    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    ContainerTotais = Add<TFieldsContainerFolha>("ContainerTotais");
    ContainerFolha->AddColuna("BDTIPO", "Tipo").SetDecimais(0);
    ContainerFolha->AddColuna("BDNOME", "Nome");
    // The money columns go into both containers, while type and name stay in the grid's alone, so
    // the totals strip has nothing but amounts to sum.
    for (auto [campo, titulo] : {std::pair{"BDMENSALIDADE", "Mensalidade"}, std::pair{"BDCOPARTICIPACAO", "Coparticipação"},
                                 std::pair{"BDTOTAL", "Total"}}) {
        ContainerFolha->AddColuna(campo, titulo).SetDecimais(2);
        ContainerTotais->AddColuna(campo, titulo).SetDecimais(2);
    }
    grGrid->SetFieldsContainer(ContainerFolha);
    // A null type, or one between 2 and 8999, keeps the text it came with; 0, 1 and 9000 upwards
    // are replaced by a label.
    grGrid->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        if (ToUpper(coluna) != "BDTIPO" || valor.IsNull()) return;
        const int tipo = valor.AsInt32();
        if (tipo == 0) texto = "Colaborador";
        if (tipo == 1) texto = "Dependente";
        if (tipo >= kTipoFichaFinanceira) texto = "Ficha financeira";
    };
    // Uses the same threshold as the label above, so a row reading "Ficha financeira" is also the
    // one painted.
    PintaLinhasManuais("BDTIPO", [](int tipo) { return tipo >= kTipoFichaFinanceira; });
}

TConsultaGrupoDAO* TfrConsultaFichaPlanoSaudeTreeview::setDaoFactory() {
    FFichaPlanoDAO = Possui(TConsultaGrupoDAO::CreateMgr(Db(), this, false));
    SetFieldsContainer_Totais(ContainerTotais);
    return FFichaPlanoDAO;
}

void TfrConsultaFichaPlanoSaudeTreeview::FormCreate() {
    TfrConsulta_Padrao_Fichas_Treeview::FormCreate();
    pSetGroupsInTreeview();
}

void TfrConsultaFichaPlanoSaudeTreeview::AfterAtribuiReferencias(int& inicial, int& final) {
    AnoCalendarioDaEstacao(inicial, final);
}

int TfrConsultaFichaPlanoSaudeTreeview::GetAno() const {
    // References are year and month in one integer, so 202402 / 100 gives 2024. The end of the
    // range decides: 202311 to 202402 shows 2024. An open end falls back to the workstation's
    // reference.
    return (FRefFinal == kSemFim ? Host().GetRefMicro() : FRefFinal) / 100;
}

// Every company the user sees: a company's health plans outlive its situation.
void TfrConsultaFichaPlanoSaudeTreeview::pSetGroupsInTreeview() {
    MontaArvore(EmpresasDoUsuario());
}

void TfrConsultaFichaPlanoSaudeTreeview::pLimpaGrid() {
    // Clearing is a query as well: the statement built for a null node replaces whatever the grid
    // showed.
    const SqlCommand vazia = GetSqlDados(nullptr);
    ConsultaDatasets(vazia, {}, {});
}

SqlCommand TfrConsultaFichaPlanoSaudeTreeview::GetSqlItems(const TTreeNode& node) const {
    return PlanoSaude::Itens(ChavesDoNoPlanoSaude(node), GetAno(), FCodCol);
}

SqlCommand TfrConsultaFichaPlanoSaudeTreeview::GetSqlDados(const TTreeNode* node) const {
    if (node == nullptr) return PlanoSaude::Dados(nullptr, GetAno());
    const TNoFichaPlanoSaude no = ChavesDoNoPlanoSaude(*node);
    return PlanoSaude::Dados(&no, GetAno());
}

void TfrConsultaFichaPlanoSaudeTreeview::setGroupSQL(TGroups& grupos) {
    TTreeNode* node = grupos.Node();
    if (node == nullptr || SemCalculos(grupos)) {
        pLimpaGrid();
        return;
    }
    // Children are loaded on first selection; a node that yielded none is asked again each time.
    // The level limit leaves competence nodes as leaves and keeps the index into kChaves within
    // its five entries.
    if (!node->HasChildren() && node->Level() <= PlanoSaude::kNivelPagamento) pCarregaItems(*node);
    const SqlCommand dados = GetSqlDados(node);
    SalvaTextoArquivoProjeto(Host(), kDepuracaoDados, dados.sql);
    // A node without a grid statement clears the grid, so the rows of the previous selection don't
    // stay under it.
    if (dados.sql.empty()) {
        pLimpaGrid();
        return;
    }
    ConsultaDatasets(dados, {}, {});
}

void TfrConsultaFichaPlanoSaudeTreeview::pCarregaItems(TTreeNode& node) {
    const SqlCommand itens = GetSqlItems(node);
    SalvaTextoArquivoProjeto(Host(), kDepuracaoItens, itens.sql);
    if (itens.sql.empty()) return;
    // Indexed by the parent's level, giving the key of the child: a company (0) gets BDCODCOL
    // children, a payment reference (4) gets BDREF ones. The names must match those read by
    // ChavesDoNoPlanoSaude.
    static const char* const kChaves[] = {"BDCODCOL", "BDCODOPERADORA", "BDCODCONVENIO", "BDREFPAG", "BDREF"};
    const char* chave = kChaves[node.Level()];
    for (const DbRow& l : Le(itens).rows) {
        // A row without a key could not be narrowed further down, so it gets no node.
        if (l[0].IsNull()) continue;
        std::string texto;
        // The level is the parent's: below an agreement come payment references, below these
        // competences, both shown as month and year. The other levels show code and name, from the
        // first two columns.
        if (node.Level() == PlanoSaude::kNivelConvenio) {
            texto = TReferencia_VEK(l[0].AsInt32()).GetParseToStr(FmtMonthYear);
        } else if (node.Level() == PlanoSaude::kNivelPagamento) {
            texto = "Competência: " + TReferencia_VEK(l[0].AsInt32()).GetParseToStr(FmtMonthYear);
        } else {
            texto = l[0].AsString() + " - " + l[1].AsString();
        }
        AddChild(&node, std::move(texto), chave, l[0]);
    }
    node.Expand();
}

}  // namespace pm
