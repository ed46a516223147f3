/*
 * Fills a tree form's grid with contributor sheets, running queries for the node that is selected.
 * MontaArvore puts the companies in the tree; setGroupSQL then hands the selected node to
 * Seleciona, which loads contributors or references under a node that has no children yet and runs
 * the query of its level. FImpostoRenda, fixed at construction, chooses the columns and goes to
 * TConsultaFichaTerceiros with every statement. Column visibility outlives a selection, so the
 * code of a level sets the columns it depends on before it fills the grid.
 */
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
#include "records/TConsultaFichaTerceiros.h"

namespace pm {

namespace {

constexpr int kNivelEmpresa = 0, kNivelTerceiro = 1, kNivelReferencia = 2;
// The kind of a service's row kept by hand in the sheet.
constexpr int kManual = 9999;
// What the support team gets of the income-tax tree's last statement when debugging is on.
constexpr const char* kArquivoDepuracao = "ConsultaFichaIRTerceiros.sql";

}  // namespace

TfrConsultaFichaTerceirosTreeview::TfrConsultaFichaTerceirosTreeview(TComponent* owner, bool impostoRenda)
    : TfrConsulta_Padrao_Fichas_Treeview(owner), FImpostoRenda(impostoRenda) {
    // the filter's second code is a contributor's, of any company
    lbFiltroColaborador->SetCaption("Autônomo:");
    edFiltroColaborador->SetPesquisa("TTERCEIROS", "BDCODTER", "BDNOMTER");
    edFiltroColaborador->SetMasterEdit(nullptr);

    // Both containers have to exist before setDaoFactory runs, since it hands ContainerTotais to
    // the totals strip.
    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    ContainerTotais = Add<TFieldsContainerFolha>("ContainerTotais");
    ContainerFolha->AddColuna("BDCODSERV", "Cód.Serv").SetDecimais(0);
    // BDREFPAG and BDDATAPAGSERV exist in the income-tax sheet alone, so the code that shows or
    // hides them asks FImpostoRenda first.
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
    // Adds each money column to both containers from one table row, which keeps the grid and the
    // totals strip on the same fields while their titles may differ: BDBASEIR is "Bruto" in the
    // grid and "Base folha mês" in the totals. The generic parameter keeps the array's length, so
    // the same loop serves the five income-tax columns and the two of INSS.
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

// The member is a plain pointer that this class never deletes; it is set here and returned to the
// base form.
TConsultaGrupoDAO* TfrConsultaFichaTerceirosTreeview::setDaoFactory() {
    FFichaIRDAO = Possui(TConsultaGrupoDAO::CreateMgr(Db(), this, false));
    SetFieldsContainer_Totais(ContainerTotais);
    return FFichaIRDAO;
}

void TfrConsultaFichaTerceirosTreeview::FormCreate() {
    TfrConsulta_Padrao_Fichas_Treeview::FormCreate();
    pSetGroupsInTreeview();
}

// Rebuilds the company level on activation, but only while wPodeMontarTreewiew is set; otherwise
// the tree stays as it was.
void TfrConsultaFichaTerceirosTreeview::FormActivate() {
    TfrConsulta_Padrao_Fichas_Treeview::FormActivate();
    if (wPodeMontarTreewiew) pSetGroupsInTreeview();
}

// Reads the filter anew at each call, as the loaders below do, so a changed filter takes effect
// with the next query.
void TfrConsultaFichaTerceirosTreeview::pSetGroupsInTreeview() {
    MontaArvore(TConsultaFichaTerceiros(FImpostoRenda).Empresas(FiltroFicha(*this)));
}

// Clears the grid by running the statement of Vazia through the same ConsultaDatasets call the
// levels use, not by touching the grid itself.
void TfrConsultaFichaTerceirosTreeview::pLimpaGrid() { ConsultaDatasets(TConsultaFichaTerceiros(FImpostoRenda).Vazia(), {}, {}); }

// A column the current sheet does not have makes Campo return null, and the call then does
// nothing.
void TfrConsultaFichaTerceirosTreeview::Mostra(const char* coluna, bool visivel) {
    if (TCampoContainer* campo = ContainerFolha->Campo(coluna)) campo->SetVisivel(visivel);
}

// Entry point for a selected node. Without a node, or when SemCalculos says so, the grid is
// cleared and neither a level's query nor the dump runs.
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
        // Runs on a normal return and also while an exception leaves Seleciona. It reads sql by
        // reference, so sql must be declared before this object and outlive it. Nothing may escape
        // from here: a destructor that throws ends the program.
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

// Puts the income-tax columns back to the services layout first, because a contributor selected
// earlier may have left them switched; pTotIRColaborador then changes them again for its own
// level. Each step below stores its statement in sql before running it, so the dump holds the
// failing one after an error.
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
            // The totals run before the references are loaded, so on a contributor's first opening
            // sql ends with the references statement, and on later ones with the totals.
            pTotIRColaborador(empresa, InteiroDoNo(node, "BDCODTER"), sql);
            if (!node.HasChildren()) CarregaReferencias(node, sql);
            break;
        case kNivelReferencia:
            Servicos(empresa, InteiroDoNo(node, "BDCODTER"), InteiroDoNo(node, "BDREF"), sql);
            break;
        default: pLimpaGrid(); break;
    }
}

// Adds one node per contributor, "code - name", with the code as its BDCODTER key. Seleciona reads
// that key by the same name further down, so the two must stay equal.
void TfrConsultaFichaTerceirosTreeview::CarregaTerceiros(TTreeNode& node, std::string& sql) {
    const SqlCommand c = TConsultaFichaTerceiros(FImpostoRenda).Terceiros(FiltroFicha(*this), InteiroDoNo(node, "BDCODEMP"));
    sql = c.sql;
    for (const DbRow& l : Le(c).rows)
        AddChild(&node, l[0].AsString() + " - " + l[1].AsString(), "BDCODTER", l[0]);
    node.Expand();
}

// Rows with a null reference get no node, since there is no month to show or to query by. The
// label is formatted text, while the BDREF key keeps the number from the database for Servicos.
void TfrConsultaFichaTerceirosTreeview::CarregaReferencias(TTreeNode& node, std::string& sql) {
    const SqlCommand c = TConsultaFichaTerceiros(FImpostoRenda)
                             .Referencias(FiltroFicha(*this), InteiroDoNo(node, "BDCODEMP"), InteiroDoNo(node, "BDCODTER"));
    sql = c.sql;
    for (const DbRow& l : Le(c).rows)
        if (!l[0].IsNull()) AddChild(&node, TReferencia_VEK(l[0].AsInt32()).GetParseToStr(FmtMonthYear), "BDREF", l[0]);
    node.Expand();
}

// In the INSS sheet a total belongs to no single service, so the service code and date are hidden.
// The income-tax sheet needs no change here, as Seleciona has just set its columns.
void TfrConsultaFichaTerceirosTreeview::pTotIREmpresa(int empresa, std::string& sql) {
    if (!FImpostoRenda) {
        Mostra("BDCODSERV", false);
        Mostra("BDDATASERV", false);
    }
    const SqlCommand c = TConsultaFichaTerceiros(FImpostoRenda).TotaisEmpresa(FiltroFicha(*this), empresa);
    sql = c.sql;
    ConsultaDatasets(c, {}, {});
}

// Income tax swaps the two dates for the payment competence, because its totals come one row per
// reference. INSS hides the service columns as it does for a company.
void TfrConsultaFichaTerceirosTreeview::pTotIRColaborador(int empresa, int terceiro, std::string& sql) {
    if (FImpostoRenda) {
        Mostra("BDREFPAG", true);
        Mostra("BDDATASERV", false);
        Mostra("BDDATAPAGSERV", false);
    } else {
        Mostra("BDCODSERV", false);
        Mostra("BDDATASERV", false);
    }
    const SqlCommand c = TConsultaFichaTerceiros(FImpostoRenda).TotaisTerceiro(FiltroFicha(*this), empresa, terceiro);
    sql = c.sql;
    ConsultaDatasets(c, {}, {});
}

// Shows the INSS service columns again, which the company and contributor levels hide. The filter
// is not used: company, contributor and reference alone select the rows.
void TfrConsultaFichaTerceirosTreeview::Servicos(int empresa, int terceiro, int referencia, std::string& sql) {
    if (!FImpostoRenda) {
        Mostra("BDCODSERV", true);
        Mostra("BDDATASERV", true);
    }
    const SqlCommand c = TConsultaFichaTerceiros(FImpostoRenda).Servicos(empresa, terceiro, referencia);
    sql = c.sql;
    ConsultaDatasets(c, {}, {});
}

}  // namespace pm
