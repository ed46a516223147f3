/*
 * Shows the monthly RAIS amounts of one base year, reached through a tree of companies and
 * employees. The default range set by AfterAtribuiReferencias yields the year that GetAno passes
 * to the statements. Selecting a company loads its employees and leaves the grid empty; selecting
 * an employee, or the commissions node under him, lists his lines. Children are added on demand in
 * setGroupSQL, and their "code - name" texts are what GetCodEmpAtu and getCodColAtu later take the
 * codes from.
 */
#include "records/TfrConsultaFichaRAISTreeview.h"

#include "platform/core/Texts.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbRows.h"
#include "platform/paycontrols/verbas/HorasMinutos.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeView.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/TConsultaGrupoDAO.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "records/TConsultaFichaRAIS.h"

namespace pm {

namespace {

// Node levels in the tree; setGroupSQL branches on them, and CodigoDoNivel climbs to them.
constexpr int kNivelEmpresaRAIS = 0, kNivelColaboradorRAIS = 1, kNivelComissoesRAIS = 2;
constexpr int kOrigemManual = 1;

// The workstation's reference; the system date's before one is chosen.
int ReferenciaDaEstacao(const THostContext& host) {
    // Zero or a negative value counts as no reference chosen, and the current month takes its
    // place.
    const int referencia = host.GetRefMicro();
    return referencia > 0 ? referencia : TReferencia_VEK::OfDate(TDateTime_VEK::SystemDate()).GetAnoMesDB();
}

}  // namespace

TfrConsultaFichaRAISTreeview::TfrConsultaFichaRAISTreeview(TComponent* owner) : TfrConsulta_Padrao_Fichas_Treeview(owner) {
    SetCaption("Consulta Ficha de RAIS");
    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    ContainerFolha->AddColuna("BDREF", "Referência").SetCompetencia();
    const struct {
        const char* campo;
        const char* titulo;
    } valores[] = {{"BDBRAIS", "Base folha mês"},
                   {"BDBA13", "Base Ad. 13º"},
                   {"BDB13", "Base 13º"},
                   {"BDBC13", "Base Comp. 13º"},
                   {"BDHE", "Horas extras"},
                   {"bdavprev", "Aviso prévio indenizado"},
                   {"bdferind", "Férias indenizadas"},
                   {"bdgratif", "Gratificações"},
                   {"bdmulta", "Multa rescisória"},
                   {"bdsindical", "Contribuição sindical"},
                   {"BDMENSALIDADE", "Mensalidade sindical"},
                   {"bdassistencial", "Contribuição assistencial"},
                   {"bdconfederativa", "Contribuição confederativa"}};
    for (const auto& v : valores) ContainerFolha->AddColuna(v.campo, v.titulo).SetDecimais(2);
    grGrid->SetFieldsContainer(ContainerFolha);
    // BDORIGEM has no column in the grid, so the colouring depends on the statement returning it.
    PintaLinhasManuais("BDORIGEM", [](int origem) { return origem == kOrigemManual; });
    grGrid->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        // Overtime is shown as hours and minutes instead of the two decimals set for the column.
        // The name is compared in upper case because the fields above mix both cases; a null stays
        // as it came.
        if (ToUpper(coluna) == "BDHE" && !valor.IsNull()) texto = FormataHorasMinutos(ValorToHoras(valor.AsCurrency()));
    };
}

TConsultaGrupoDAO* TfrConsultaFichaRAISTreeview::setDaoFactory() {
    FFichaRAISDAO = Possui(TConsultaGrupoDAO::CreateMgr(Db(), this, false));
    // Grid and totals share one container here, so a column added in the constructor reaches both.
    SetFieldsContainer_Totais(ContainerFolha);
    return FFichaRAISDAO;
}

void TfrConsultaFichaRAISTreeview::FormCreate() {
    TfrConsulta_Padrao_Fichas_Treeview::FormCreate();
    pSetGroupsInTreeview();
}

void TfrConsultaFichaRAISTreeview::FormActivate() {
    TfrConsulta_Padrao_Fichas_Treeview::FormActivate();
    // Coming back to the form rebuilds the tree from the companies down, but only while the flag
    // allows it.
    if (wPodeMontarTreewiew) pSetGroupsInTreeview();
}

// RAIS is declared in the first months for the year before.
void TfrConsultaFichaRAISTreeview::AfterAtribuiReferencias(int& inicial, int& final) {
    const int referencia = ReferenciaDaEstacao(Host());
    int ano = referencia / 100;
    // The remainder is the month: 202403 gives 3, so the range is 202301 to 202312, while 202404
    // gives 202401 to 202412.
    if (referencia % 100 < 4) --ano;
    inicial = ano * 100 + 1;
    final = ano * 100 + 12;
}

int TfrConsultaFichaRAISTreeview::GetAno() const { return (FRefFinal == kSemFim ? ReferenciaDaEstacao(Host()) : FRefFinal) / 100; }

// Climbs from the node to its ancestor at the wanted level. A node above that level gives null:
// with a company selected there is no employee to return.
TTreeNode* TfrConsultaFichaRAISTreeview::GetNodeAux(TTreeNode* node, int nivel) {
    while (node != nullptr && node->Level() > nivel) node = node->Parent();
    return node != nullptr && node->Level() == nivel ? node : nullptr;
}

std::string TfrConsultaFichaRAISTreeview::CodigoDoNivel(int nivel) const {
    const TTreeNode* no = GetNodeAux(tvGrupos->Selected(), nivel);
    if (no == nullptr) return "0";
    const std::string& texto = no->Text();
    // Takes what stands before the first dash, so "12 - Name" gives "12"; a text without a dash is
    // taken whole. The texts built in setGroupSQL must therefore keep the code in front.
    return std::string(Trim(std::string_view(texto).substr(0, texto.find('-'))));
}

std::string TfrConsultaFichaRAISTreeview::GetCodEmpAtu() const { return CodigoDoNivel(kNivelEmpresaRAIS); }
std::string TfrConsultaFichaRAISTreeview::getCodColAtu() const { return CodigoDoNivel(kNivelColaboradorRAIS); }

void TfrConsultaFichaRAISTreeview::pSetGroupsInTreeview() {
    const int ano = GetAno();
    MontaArvore(TConsultaFichaRAIS::Empresas(ano, FCodEmp));
}

void TfrConsultaFichaRAISTreeview::pLimpaGrid() {
    ConsultaDatasets(TConsultaFichaRAIS::Linhas(true), {}, {});
}

bool TfrConsultaFichaRAISTreeview::TemComissoes(int empresa, int colaborador) const {
    // One returned row is enough; the contents of the rows are not used.
    return !Le(TConsultaFichaRAIS::Comissoes(GetAno(), empresa, colaborador)).rows.empty();
}

void TfrConsultaFichaRAISTreeview::LinhasDoAno(int empresa, int colaborador) {
    ConsultaDatasets(TConsultaFichaRAIS::Linhas(false, empresa, colaborador, GetAno()), {}, {});
}

void TfrConsultaFichaRAISTreeview::setGroupSQL(TGroups& grupos) {
    TTreeNode* node = grupos.Node();
    if (node == nullptr || SemCalculos(grupos)) {
        pLimpaGrid();
        return;
    }
    const int empresa = InteiroDoNo(*node, "BDCODEMP");
    switch (node->Level()) {
        case kNivelEmpresaRAIS:
            if (!node->HasChildren()) {
                // A null name leaves just the code and the dash, which CodigoDoNivel can still
                // read.
                for (const DbRow& l : Le(TConsultaFichaRAIS::Colaboradores(GetAno(), empresa, FCodCol)).rows)
                    AddChild(node, l[0].AsString() + " - " + (l[1].IsNull() ? std::string() : l[1].AsString()), "BDCODCOL", l[0]);
                node->Expand();
            }
            pLimpaGrid();
            break;
        case kNivelColaboradorRAIS:
        case kNivelComissoesRAIS: {
            // The grid is emptied before the queries, so if one of them throws, the lines of the
            // previous node are already gone.
            pLimpaGrid();
            // Serves both levels: the commissions node is keyed COMISSOES, so its employee code
            // has to come from the parent.
            const int colaborador = InteiroDoNo(*node, "BDCODCOL");
            // The cheap tests come first, so the commissions query runs only for an employee node
            // without children. An employee without commissions is queried again at each
            // selection.
            if (node->Level() == kNivelColaboradorRAIS && !node->HasChildren() && TemComissoes(empresa, colaborador)) {
                AddChild(node, kComissoes, "COMISSOES", DbValue(1));
                node->Expand();
            }
            LinhasDoAno(empresa, colaborador);
            break;
        }
        default: pLimpaGrid(); break;
    }
}

void TfrConsultaFichaRAISTreeview::spEditarClick(TObject*) { TPackages_Padrao_VEK::CarregaForm("TfrCadFichaRAIS", this); }

}  // namespace pm
