#include "records/TfrConsultaFichaINSSTreeview.h"

#include "platform/db/DbRows.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeView.h"
#include "platform/vekcontrols/TConsultaGrupoDAO.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm {

namespace {

constexpr int kNivelEmpresaINSS = 0, kNivelColaboradorINSS = 1, kNivelAnoINSS = 2;
constexpr const char* kUsuarioINSS = " join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = X.BDCODEMP";
constexpr const char* kSomas =
    "sum(X.BDBINSS) as BDBINSS, sum(X.BDINSS) as BDINSS, sum(X.BDBASEINSS13) as BDBASEINSS13, sum(X.BDINSS13) as BDINSS13, "
    "sum(X.BDBASEINSSC13) as BDBASEINSSC13, sum(X.BDINSSC13) as BDINSSC13";

}  // namespace

TfrConsultaFichaINSSTreeview::TfrConsultaFichaINSSTreeview(TComponent* owner) : TfrConsulta_Padrao_Fichas_Treeview(owner) {
    SetCaption("Consulta Ficha de INSS");
    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    ContainerFolha->AddColuna("BDREF", "Referência").SetCompetencia();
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
    PintaLinhasManuais("BDTIPO", [](int tipo) { return tipo == 9; });
}

TConsultaGrupoDAO* TfrConsultaFichaINSSTreeview::setDaoFactory() {
    FFichaINSSDAO = Possui(TConsultaGrupoDAO::CreateMgr(Db(), this, false));
    SetFieldsContainer_Totais(ContainerFolha);
    return FFichaINSSDAO;
}

void TfrConsultaFichaINSSTreeview::FormCreate() {
    TfrConsulta_Padrao_Fichas_Treeview::FormCreate();
    pSetGroupsInTreeview();
}

void TfrConsultaFichaINSSTreeview::FormActivate() {
    TfrConsulta_Padrao_Fichas_Treeview::FormActivate();
    if (wPodeMontarTreewiew) pSetGroupsInTreeview();
}

void TfrConsultaFichaINSSTreeview::pSetGroupsInTreeview() {
    MontaArvore(EmpresasDoUsuario());
}

void TfrConsultaFichaINSSTreeview::pLimpaGrid() {
    SqlCommand c;
    c.sql = "select X.* from KPXF_SP_FICHAINSS(null, null, null, null) X order by X.BDCODEMP, X.BDCODCOL";
    ConsultaDatasets(c, {}, {});
}

void TfrConsultaFichaINSSTreeview::Totais(int empresa, int colaborador) {
    ContainerFolha->Campo("BDREF")->SetVisivel(false);
    SqlCommand c;
    const int ano = FRefInicial / 100;
    c.params = {empresa, colaborador > 0 ? DbValue(colaborador) : DbValue(),
                FTipoFiltro != 0 ? DbValue(ano * 100 + 1) : DbValue(), FTipoFiltro != 0 ? DbValue(ano * 100 + 12) : DbValue()};
    const std::string chaves = colaborador > 0 ? "X.BDCODEMP, X.BDCODCOL" : "X.BDCODEMP";
    c.sql = "select " + chaves + (colaborador > 0 ? ", max(X.BDREF) as BDREF, " : ", ");
    c.sql.append(kSomas).append(" from KPXF_SP_FICHAINSS(?, ?, ?, ?) X").append(kUsuarioINSS);
    c.sql.append(" group by ").append(chaves);
    ConsultaDatasets(c, {}, {});
}

void TfrConsultaFichaINSSTreeview::setGroupSQL(TGroups& grupos) {
    TTreeNode* node = grupos.Node();
    if (node == nullptr || SemCalculos(grupos)) {
        pLimpaGrid();
        return;
    }
    const int empresa = InteiroDoNo(*node, "BDCODEMP");
    switch (node->Level()) {
        case kNivelEmpresaINSS:
            if (!node->HasChildren()) {
                SqlCommand c;
                c.sql = "select Y.BDCODCOL, Y.BDNOMCOL from VW_KPX_EMP_TCOLCON_CAD Y "
                        "join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = Y.BDCODEMP "
                        "left join VW_KPX_EMP_TCOLCON_VINC V on V.BDCODEMP = Y.BDCODEMP and V.BDCODCOL = Y.BDCODCOL "
                        "left join KPX_BASE_TCLASSE CLASS on CLASS.BDCODCLA = V.BDCODCLA "
                        "where not (coalesce(Y.BDCONTRCOL, 0) = 1 and coalesce(CLASS.BDGRUPOCLA, 0) = 12) and Y.BDCODEMP = ?";
                c.params.push_back(empresa);
                if (FCodCol >= 1) {
                    c.sql += " and Y.BDCODCOL = ?";
                    c.params.push_back(FCodCol);
                }
                c.sql += " order by Y.BDCODEMP, Y.BDCODCOL";
                for (const DbRow& l : Le(c).rows)
                    AddChild(node, l[0].AsString() + " - " + (l[1].IsNull() ? std::string() : l[1].AsString()), "BDCODCOL", l[0]);
                node->Expand();
            }
            Totais(empresa, 0);
            break;
        case kNivelColaboradorINSS: {
            const int colaborador = InteiroDoNo(*node, "BDCODCOL");
            if (!node->HasChildren()) {
                if (FTipoFiltro != 0) {
                    AddChild(node, std::to_string(FRefFinal / 100), "ANO", DbValue(FRefFinal / 100));
                } else {
                    SqlCommand c;
                    c.sql = "select distinct cast(X.BDREF / 100 as integer) from KPXF_SP_FICHAINSS(?, ?, null, null) X" +
                            std::string(kUsuarioINSS) + " order by 1 desc";
                    c.params = {empresa, colaborador};
                    for (const DbRow& l : Le(c).rows) AddChild(node, l[0].AsString(), "ANO", l[0]);
                }
                node->Expand();
            }
            Totais(empresa, colaborador);
            break;
        }
        case kNivelAnoINSS: {
            ContainerFolha->Campo("BDREF")->SetVisivel(true);
            const int ano = InteiroDoNo(*node, "ANO");
            SqlCommand c;
            c.sql = "select X.* from KPXF_SP_FICHAINSS(?, ?, ?, ?) X" + std::string(kUsuarioINSS) +
                    " order by X.BDCODEMP, X.BDCODCOL, X.BDREF, X.BDTIPO";
            c.params = {empresa, InteiroDoNo(*node, "BDCODCOL"), ano * 100 + 1, ano * 100 + 12};
            ConsultaDatasets(c, {}, {});
            break;
        }
        default: pLimpaGrid(); break;
    }
}

void TfrConsultaFichaINSSTreeview::spEditarClick(TObject*) { TPackages_Padrao_VEK::CarregaForm("TfrCadFichaINSS", this); }

}  // namespace pm
