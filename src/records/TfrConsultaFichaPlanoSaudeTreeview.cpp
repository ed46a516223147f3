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

namespace pm {

namespace {

constexpr int kNivelEmpresaPlanoSaude = 0, kNivelColaboradorPlanoSaude = 1, kNivelOperadoraPlanoSaude = 2,
              kNivelConvenioPlanoSaude = 3, kNivelPagamentoPlanoSaude = 4, kNivelCompetenciaPlanoSaude = 5;
// What the support team gets of the statements when debugging is on.
constexpr const char* kDepuracaoItens = "FichaPlanoSaudeItens.sql";
constexpr const char* kDepuracaoDados = "FichaPlanoSaude.sql";

// The key of each level below the employee the procedure narrows its rows by, in the order it takes them.
struct Nivel {
    int nivel;
    const char* chave;
};
constexpr Nivel kFiltros[] = {{kNivelOperadoraPlanoSaude, "BDCODOPERADORA"},
                              {kNivelConvenioPlanoSaude, "BDCODCONVENIO"},
                              {kNivelPagamentoPlanoSaude, "BDREFPAG"}};

// The condition of the competence when the path reaches it (the procedure narrows the levels above).
std::string Competencia(const TTreeNode& node, int ate, DbParams& params) {
    if (ate < kNivelCompetenciaPlanoSaude) return {};
    params.push_back(ChaveDoNo(node, "BDREF"));
    return " where b.bdref = ?";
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
    for (auto [campo, titulo] : {std::pair{"BDMENSALIDADE", "Mensalidade"}, std::pair{"BDCOPARTICIPACAO", "Coparticipação"},
                                 std::pair{"BDTOTAL", "Total"}}) {
        ContainerFolha->AddColuna(campo, titulo).SetDecimais(2);
        ContainerTotais->AddColuna(campo, titulo).SetDecimais(2);
    }
    grGrid->SetFieldsContainer(ContainerFolha);
    grGrid->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        if (ToUpper(coluna) != "BDTIPO" || valor.IsNull()) return;
        const int tipo = valor.AsInt32();
        if (tipo == 0) texto = "Colaborador";
        if (tipo == 1) texto = "Dependente";
        if (tipo >= kTipoFichaFinanceira) texto = "Ficha financeira";
    };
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
    return (FRefFinal == kSemFim ? Host().GetRefMicro() : FRefFinal) / 100;
}

// Every company the user sees: a company's health plans outlive its situation.
void TfrConsultaFichaPlanoSaudeTreeview::pSetGroupsInTreeview() {
    MontaArvore(EmpresasDoUsuario());
}

void TfrConsultaFichaPlanoSaudeTreeview::pLimpaGrid() {
    const SqlCommand vazia = GetSqlDados(nullptr);
    ConsultaDatasets(vazia, {}, {});
}

std::string TfrConsultaFichaPlanoSaudeTreeview::Fonte(const TTreeNode& node, int ate, DbParams& params) const {
    params.push_back(ChaveDoNo(node, "BDCODEMP"));
    params.push_back(ChaveDoNo(node, "BDCODCOL"));
    params.push_back(GetAno());
    std::string argumentos = "?, ?, ?";
    for (const Nivel& n : kFiltros) {
        if (n.nivel > ate) break;
        argumentos += ", ?";
        params.push_back(ChaveDoNo(node, n.chave));
    }
    return "SP_KPXM_FF_OP_ANO(" + argumentos + ") b";
}

SqlCommand TfrConsultaFichaPlanoSaudeTreeview::GetSqlItems(const TTreeNode& node) const {
    SqlCommand c;
    const int nivel = node.Level();
    switch (nivel) {
        case kNivelEmpresaPlanoSaude: {
            const int ano = GetAno();
            c.sql = "select a.BDCODCOL, a.BDNOMCOL from SP_KPXF_DADOS_SAUDE(?, ?, ?, ?) a";
            c.params = {ChaveDoNo(node, "BDCODEMP"), FCodCol > 0 ? DbValue(FCodCol) : DbValue(), ano * 100 + 1, ano * 100 + 12};
            break;
        }
        case kNivelColaboradorPlanoSaude:
            c.sql = "select b.bdcodoperadora, op.bddescricao from " + Fonte(node, nivel, c.params) +
                    " left join KPX_BASE_TCONVSAUDE op on (op.bdcodconvenio = b.bdcodoperadora)"
                    " group by b.bdcodoperadora, op.bddescricao order by b.bdcodoperadora";
            break;
        case kNivelOperadoraPlanoSaude:
            c.sql = "select b.bdcodconvenio, op.bddescricao from " + Fonte(node, nivel, c.params) +
                    " left join KPX_BASE_CONVENIO_OPERADORAS op on (op.bdcodemp = b.bdcodemp and op.bdcodoperadora = "
                    "b.bdcodoperadora and op.bdcodconvenio = b.bdcodconvenio and op.bdcodplaconvsau = b.bdcodplaconvsau)"
                    " group by b.bdcodconvenio, op.bddescricao order by b.bdcodconvenio";
            break;
        case kNivelConvenioPlanoSaude:
            c.sql = "select b.bdrefpag from " + Fonte(node, nivel, c.params) + " group by b.bdrefpag order by b.bdrefpag";
            break;
        case kNivelPagamentoPlanoSaude:
            c.sql = "select b.bdref from " + Fonte(node, nivel, c.params) + " group by b.bdref order by b.bdref";
            break;
        default: break;
    }
    return c;
}

// A company (or no node) has no lines of its own: the grid gets the columns and no row.
SqlCommand TfrConsultaFichaPlanoSaudeTreeview::GetSqlDados(const TTreeNode* node) const {
    SqlCommand c;
    if (node == nullptr || node->Level() == kNivelEmpresaPlanoSaude) {
        c.sql = "select first 0 b.bdtipo, b.bdnome, b.bdmensalidade, b.bdcoparticipacao, "
                "cast(0 as numeric(18,4)) bdtotal from SP_KPXM_FF_OP_ANO(0, 0, 0) b";
        return c;
    }
    if (node->Level() > kNivelCompetenciaPlanoSaude) return c;
    c.sql = "select b.bdtipo, b.bdnome, sum(b.bdmensalidade) bdmensalidade, sum(b.bdcoparticipacao) bdcoparticipacao, "
            "sum(coalesce(b.bdmensalidade, 0) + coalesce(b.bdcoparticipacao, 0)) bdtotal from " +
            Fonte(*node, node->Level(), c.params);
    c.sql += Competencia(*node, node->Level(), c.params) + " group by b.bdtipo, b.bdnome order by b.bdtipo, b.bdnome";
    return c;
}

void TfrConsultaFichaPlanoSaudeTreeview::setGroupSQL(TGroups& grupos) {
    TTreeNode* node = grupos.Node();
    if (node == nullptr || SemCalculos(grupos)) {
        pLimpaGrid();
        return;
    }
    if (!node->HasChildren() && node->Level() <= kNivelPagamentoPlanoSaude) pCarregaItems(*node);
    const SqlCommand dados = GetSqlDados(node);
    SalvaTextoArquivoProjeto(Host(), kDepuracaoDados, dados.sql);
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
    static const char* const kChaves[] = {"BDCODCOL", "BDCODOPERADORA", "BDCODCONVENIO", "BDREFPAG", "BDREF"};
    const char* chave = kChaves[node.Level()];
    for (const DbRow& l : Le(itens).rows) {
        if (l[0].IsNull()) continue;
        std::string texto;
        if (node.Level() == kNivelConvenioPlanoSaude) {
            texto = TReferencia_VEK(l[0].AsInt32()).GetParseToStr(FmtMonthYear);
        } else if (node.Level() == kNivelPagamentoPlanoSaude) {
            texto = "Competência: " + TReferencia_VEK(l[0].AsInt32()).GetParseToStr(FmtMonthYear);
        } else {
            texto = l[0].AsString() + " - " + l[1].AsString();
        }
        AddChild(&node, std::move(texto), chave, l[0]);
    }
    node.Expand();
}

}  // namespace pm
