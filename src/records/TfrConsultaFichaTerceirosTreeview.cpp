#include "records/TfrConsultaFichaTerceirosTreeview.h"

#include "platform/db/DbRows.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeView.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/ProjetoDebug.h"
#include "platform/vekcontrols/TConsultaGrupoDAO.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"

namespace pm {

namespace {

constexpr int kNivelEmpresa = 0, kNivelTerceiro = 1, kNivelReferencia = 2;
// The kind of a service's row kept by hand in the sheet.
constexpr int kManual = 9999;
constexpr const char* kUsuario = " join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = EMPIR.BDCODEMP";
constexpr const char* kSomasIR =
    "sum(EMPIR.BDBASEIR) BDBASEIR, sum(EMPIR.BDVALORIR) BDVALORIR, sum(EMPIR.BDVALORDEP) BDVALORDEP, "
    "sum(EMPIR.BDVALORINSS) BDVALORINSS, sum(EMPIR.BDBASEIRTOT) BDBASEIRTOT";
constexpr const char* kSomasINSS = "sum(EMPIR.BDBASEINSS) BDBASEINSS, sum(EMPIR.BDVALORINSS) BDVALORINSS";
// What the support team gets of the income-tax tree's last statement when debugging is on.
constexpr const char* kArquivoDepuracao = "ConsultaFichaIRTerceiros.sql";

DbValue CodigoOuNulo(int codigo) { return codigo > 0 ? DbValue(codigo) : DbValue(); }

}  // namespace

TfrConsultaFichaTerceirosTreeview::TfrConsultaFichaTerceirosTreeview(TComponent* owner, bool impostoRenda)
    : TfrConsulta_Padrao_Fichas_Treeview(owner), FImpostoRenda(impostoRenda) {
    // the filter's second code is a contributor's, of any company
    lbFiltroColaborador->SetCaption("Autônomo:");
    edFiltroColaborador->SetPesquisa("TTERCEIROS", "BDCODTER", "BDNOMTER");
    edFiltroColaborador->SetMasterEdit(nullptr);

    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    ContainerTotais = Add<TFieldsContainerFolha>("ContainerTotais");
    ContainerFolha->AddColuna("BDCODSERV", "Cód.Serv").SetDecimais(0);
    if (impostoRenda) ContainerFolha->AddColuna("BDREFPAG", "Competência").SetCompetencia();
    ContainerFolha->AddColuna("BDDATASERV", "Data serviço");
    if (impostoRenda) ContainerFolha->AddColuna("BDDATAPAGSERV", "Data pgto.");
    struct Valor {
        const char* campo;
        const char* titulo;
        const char* tituloTotal;
    };
    static const Valor kIR[] = {{"BDBASEIR", "Bruto", "Base folha mês"},
                                {"BDVALORDEP", "Dependentes", "Dependentes"},
                                {"BDVALORINSS", "Valor INSS", "Valor INSS"},
                                {"BDVALORIR", "Valor IR", "Valor IR"},
                                {"BDBASEIRTOT", "Base isenta", "Base isenta"}};
    static const Valor kINSS[] = {{"BDBASEINSS", "Base INSS", "Base folha mês"}, {"BDVALORINSS", "Valor INSS", "Valor INSS"}};
    const auto adiciona = [this](const auto& valores) {
        for (const Valor& v : valores) {
            ContainerFolha->AddColuna(v.campo, v.titulo).SetDecimais(2);
            ContainerTotais->AddColuna(v.campo, v.tituloTotal).SetDecimais(2);
        }
    };
    if (impostoRenda) {
        adiciona(kIR);
    } else {
        adiciona(kINSS);
    }
    grGrid->SetFieldsContainer(ContainerFolha);
    PintaLinhasManuais("BDTIPO", [](int tipo) { return tipo == kManual; });
}

TConsultaGrupoDAO* TfrConsultaFichaTerceirosTreeview::setDaoFactory() {
    FFichaIRDAO = Possui(TConsultaGrupoDAO::CreateMgr(Db(), this, false));
    SetFieldsContainer_Totais(ContainerTotais);
    return FFichaIRDAO;
}

void TfrConsultaFichaTerceirosTreeview::FormCreate() {
    TfrConsulta_Padrao_Fichas_Treeview::FormCreate();
    pSetGroupsInTreeview();
}

void TfrConsultaFichaTerceirosTreeview::FormActivate() {
    TfrConsulta_Padrao_Fichas_Treeview::FormActivate();
    if (wPodeMontarTreewiew) pSetGroupsInTreeview();
}

std::string TfrConsultaFichaTerceirosTreeview::Fonte(int empresa, int terceiro, int inicial, int final, DbParams& params) const {
    params.push_back(CodigoOuNulo(empresa));
    params.push_back(CodigoOuNulo(terceiro));
    params.push_back(inicial);
    params.push_back(final);
    return FImpostoRenda ? "KPXF_SP_CONS_IR_TERCEIROS(?, ?, ?, ?, 'TRUE') EMPIR" : "KPXF_SP_CONS_IR_TERCEIROS(?, ?, ?, ?) EMPIR";
}

// A contributor is looked for only within a company.
void TfrConsultaFichaTerceirosTreeview::pSetGroupsInTreeview() {
    SqlCommand empresas;
    const int empresa = FCodEmp > 0 ? FCodEmp : 0;
    const int terceiro = empresa > 0 && FCodCol > 0 ? FCodCol : 0;
    empresas.sql = "select distinct EMPIR.BDCODEMP, EMPIR.BDNOMEMP from " +
                   Fonte(empresa, terceiro, FRefInicial, FRefFinal, empresas.params) + kUsuario + " order by EMPIR.BDCODEMP";
    MontaArvore(empresas);
}

// The procedure's columns and no row (of company 0, which none has).
void TfrConsultaFichaTerceirosTreeview::pLimpaGrid() {
    SqlCommand c;
    c.sql = "select first 0 EMPIR.*, EMPIR.BDREF BDREFPAG from " + Fonte(0, 0, 0, 0, c.params);
    c.params[0] = 0;
    ConsultaDatasets(c, {}, {});
}

void TfrConsultaFichaTerceirosTreeview::Mostra(const char* coluna, bool visivel) {
    if (TCampoContainer* campo = ContainerFolha->Campo(coluna)) campo->SetVisivel(visivel);
}

void TfrConsultaFichaTerceirosTreeview::setGroupSQL(TGroups& grupos) {
    TTreeNode* node = grupos.Node();
    if (node == nullptr || SemCalculos(grupos)) {
        pLimpaGrid();
        return;
    }
    std::string sql;
    // the support team sees the statement that ran last, also when it failed
    struct Depuracao {
        const TfrConsultaFichaTerceirosTreeview& tela;
        const std::string& sql;
        ~Depuracao() {
            if (!tela.FImpostoRenda) return;
            try {
                SalvaTextoArquivoProjeto(tela.Host(), kArquivoDepuracao, sql);
            } catch (...) {
                // a dump that cannot be written must not hide the consult's own failure
            }
        }
    } depuracao{*this, sql};
    Seleciona(*node, sql);
}

void TfrConsultaFichaTerceirosTreeview::Seleciona(TTreeNode& node, std::string& sql) {
    if (FImpostoRenda) {
        Mostra("BDREFPAG", false);
        Mostra("BDDATASERV", true);
        Mostra("BDDATAPAGSERV", true);
    }
    const int empresa = InteiroDoNo(node, "BDCODEMP");
    switch (node.Level()) {
        case kNivelEmpresa:
            if (!node.HasChildren()) CarregaTerceiros(node, sql);
            pTotIREmpresa(empresa, sql);
            break;
        case kNivelTerceiro:
            pTotIRColaborador(empresa, InteiroDoNo(node, "BDCODTER"), sql);
            if (!node.HasChildren()) CarregaReferencias(node, sql);
            break;
        case kNivelReferencia:
            Servicos(empresa, InteiroDoNo(node, "BDCODTER"), InteiroDoNo(node, "BDREF"), sql);
            break;
        default: pLimpaGrid(); break;
    }
}

void TfrConsultaFichaTerceirosTreeview::CarregaTerceiros(TTreeNode& node, std::string& sql) {
    SqlCommand c;
    c.sql = "select EMPIR.BDCODTER, EMPIR.BDNOMTER from " +
            Fonte(InteiroDoNo(node, "BDCODEMP"), FCodCol >= 1 ? FCodCol : 0, FRefInicial, FRefFinal, c.params) + kUsuario +
            " group by EMPIR.BDCODTER, EMPIR.BDNOMTER order by EMPIR.BDCODTER, EMPIR.BDNOMTER";
    sql = c.sql;
    for (const DbRow& l : Le(c).rows)
        AddChild(&node, l[0].AsString() + " - " + l[1].AsString(), "BDCODTER", l[0]);
    node.Expand();
}

void TfrConsultaFichaTerceirosTreeview::CarregaReferencias(TTreeNode& node, std::string& sql) {
    SqlCommand c;
    c.sql = "select distinct EMPIR.BDREF from " +
            Fonte(InteiroDoNo(node, "BDCODEMP"), InteiroDoNo(node, "BDCODTER"), FRefInicial, FRefFinal, c.params) + kUsuario +
            " order by EMPIR.BDREF";
    sql = c.sql;
    for (const DbRow& l : Le(c).rows)
        if (!l[0].IsNull()) AddChild(&node, TReferencia_VEK(l[0].AsInt32()).GetParseToStr(FmtMonthYear), "BDREF", l[0]);
    node.Expand();
}

void TfrConsultaFichaTerceirosTreeview::pTotIREmpresa(int empresa, std::string& sql) {
    if (!FImpostoRenda) {
        Mostra("BDCODSERV", false);
        Mostra("BDDATASERV", false);
    }
    SqlCommand c;
    c.sql = std::string("select EMPIR.BDCODEMP, ") + (FImpostoRenda ? kSomasIR : kSomasINSS) + " from " +
            Fonte(empresa, 0, FRefInicial, FRefFinal, c.params) + kUsuario + " group by EMPIR.BDCODEMP order by EMPIR.BDCODEMP";
    sql = c.sql;
    ConsultaDatasets(c, {}, {});
}

void TfrConsultaFichaTerceirosTreeview::pTotIRColaborador(int empresa, int terceiro, std::string& sql) {
    SqlCommand c;
    if (FImpostoRenda) {
        // one line per reference of payment
        c.sql = std::string("select EMPIR.BDCODEMP, EMPIR.BDCODTER, EMPIR.BDREF BDREFPAG, ") + kSomasIR + " from " +
                Fonte(empresa, terceiro, FRefInicial, FRefFinal, c.params) + kUsuario +
                " group by EMPIR.BDCODEMP, EMPIR.BDCODTER, EMPIR.BDREF order by EMPIR.BDCODEMP, EMPIR.BDCODTER, EMPIR.BDREF";
        Mostra("BDREFPAG", true);
        Mostra("BDDATASERV", false);
        Mostra("BDDATAPAGSERV", false);
    } else {
        c.sql = std::string("select EMPIR.BDCODEMP, EMPIR.BDCODTER, ") + kSomasINSS + " from " +
                Fonte(empresa, terceiro, FRefInicial, FRefFinal, c.params) + kUsuario +
                " group by EMPIR.BDCODEMP, EMPIR.BDCODTER order by EMPIR.BDCODEMP, EMPIR.BDCODTER";
        Mostra("BDCODSERV", false);
        Mostra("BDDATASERV", false);
    }
    sql = c.sql;
    ConsultaDatasets(c, {}, {});
}

void TfrConsultaFichaTerceirosTreeview::Servicos(int empresa, int terceiro, int referencia, std::string& sql) {
    if (!FImpostoRenda) {
        Mostra("BDCODSERV", true);
        Mostra("BDDATASERV", true);
    }
    SqlCommand c;
    c.sql = "select EMPIR.*, EMPIR.BDREF BDREFPAG from " + Fonte(empresa, terceiro, referencia, referencia, c.params) + kUsuario +
            " order by EMPIR.BDCODEMP, EMPIR.BDCODTER, EMPIR.BDCODSERV, EMPIR.BDDATASERV";
    sql = c.sql;
    ConsultaDatasets(c, {}, {});
}

}  // namespace pm
