/*
 * Shows a verba sheet through a tree of up to five levels, loaded as the user goes down.
 * MontaArvore puts the companies in the tree; for a selected node setGroupSQL first lets Filhos
 * add the missing children and then lets Dados fill the grid. The nodes' keys (BDCODEMP, BDCODCOL,
 * BDREF, TIPO, BDDATA) carry the selection from one level to the queries of the next. FDescricao
 * supplies what differs between sheets: caption, optional column, origin summing, entry form and
 * kind column.
 */
#include "records/TfrConsultaFichaVerbaTreeview.h"

#include <cstdio>

#include "platform/db/DbRows.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/ui/Cores.h"
#include "platform/ui/TelaCheia.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeView.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/TConsultaGrupoDAO.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "records/TConsultaFichaVerba.h"

namespace pm {

namespace {

constexpr int kNivelEmpresaVerba = 0, kNivelColaboradorVerba = 1, kNivelCompetenciaVerba = 2, kNivelOrigemVerba = 3, kNivelDataVerba = 4;
using ConsultaVerba = TConsultaFichaVerba;

}  // namespace

// Codes that are neither loose, complementary nor manual all read "Folha normal", so two different
// codes can give two nodes with the same label; the TIPO key still tells them apart.
const char* TfrConsultaFichaVerbaTreeview::RotuloOrigem(int tipo) {
    if (tipo == ConsultaVerba::kAvulsa) return "Folha avulsa";
    if (ConsultaVerba::Complementar(tipo)) return "Folha complementar";
    if (tipo == ConsultaVerba::kManual) return "Ficha financeira";
    return "Folha normal";
}

// Keeps a reference to the description, not a copy, so the object passed in must outlive the form.
TfrConsultaFichaVerbaTreeview::TfrConsultaFichaVerbaTreeview(TComponent* owner, const TDescricaoArvoreFichaVerba& descricao)
    : TfrConsulta_Padrao_Fichas_Treeview(owner), FDescricao(descricao) {
    SetCaption(descricao.caption);
    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    ContainerFolha->AddColuna("BDCODVER", "Cód. Verba").SetDecimais(0);
    ContainerFolha->AddColuna("BDDESCVER", "Descrição");
    if (descricao.mostraQuantidade) ContainerFolha->AddColuna("BDREFV", "Referência").SetDecimais(2);
    ContainerFolha->AddColuna("BDVALV", "Valor").SetDecimais(2);
    grGrid->SetFieldsContainer(ContainerFolha);
    grGrid->OnDrawCell = [this](TObject* s, int col, int row, TCellStyle& style) { grGridMostraDado(s, col, row, style); };
}

TConsultaGrupoDAO* TfrConsultaFichaVerbaTreeview::setDaoFactory() {
    FFichaDAO = Possui(TConsultaGrupoDAO::CreateMgr(Db(), this, false));
    // The totals strip uses the grid's own container, so both show the same columns.
    SetFieldsContainer_Totais(ContainerFolha);
    return FFichaDAO;
}

void TfrConsultaFichaVerbaTreeview::FormCreate() {
    TfrConsulta_Padrao_Fichas_Treeview::FormCreate();
    pSetGroupsInTreeview();
}

void TfrConsultaFichaVerbaTreeview::FormShow() {
    TfrConsulta_Padrao_Fichas_Treeview::FormShow();
    if (FDescricao.telaCheia) setaTamanhoTelaCheia();
}

void TfrConsultaFichaVerbaTreeview::setaTamanhoTelaCheia() { setTamanhoTelaCheia(*this); }

// The company list depends on the workstation's month and on FCodEmp, not on the description.
void TfrConsultaFichaVerbaTreeview::pSetGroupsInTreeview() {
    MontaArvore(ConsultaVerba::Empresas(Host().GetRefMicro(), FCodEmp));
}

void TfrConsultaFichaVerbaTreeview::pLimpaGrid() { ConsultaDatasets(ConsultaVerba(FDescricao).Vazia(), {}, {}); }

// Children are loaded once, when a node without any is selected; payment dates are the last level
// and are left out of the test. A company only opens its employees: its grid is cleared, so Dados
// is never called for that level.
void TfrConsultaFichaVerbaTreeview::setGroupSQL(TGroups& grupos) {
    TTreeNode* node = grupos.Node();
    if (node == nullptr || SemCalculos(grupos)) {
        pLimpaGrid();
        return;
    }
    if (!node->HasChildren() && node->Level() <= kNivelOrigemVerba) {
        Filhos(node);
        node->Expand();
    }
    if (node->Level() == kNivelEmpresaVerba) {
        pLimpaGrid();
        return;
    }
    Dados(node);
}

void TfrConsultaFichaVerbaTreeview::Filhos(TTreeNode* node) {
    const ConsultaVerba consulta(FDescricao);
    const TFiltroFicha filtro = FiltroFicha(*this);
    // A filter company of 1 or more is used as it is; with 0 or less the company comes from the
    // node's key.
    const int empresa = filtro.empresa >= 1 ? filtro.empresa : InteiroDoNo(*node, "BDCODEMP");
    switch (node->Level()) {
        case kNivelEmpresaVerba:
            for (const DbRow& l : Le(consulta.Colaboradores(filtro, empresa)).rows)
                AddChild(node, l[0].AsString() + " - " + (l[1].IsNull() ? std::string() : l[1].AsString()), "BDCODCOL", l[0]);
            break;
        case kNivelColaboradorVerba:
            for (const DbRow& l : Le(consulta.Competencias(filtro, empresa, InteiroDoNo(*node, "BDCODCOL"))).rows) {
                char texto[16];
                // Competences are numbers of the form YYYYMM: 202603 gives 202603 % 100 = 3 and
                // 202603 / 100 = 2026, shown as "03/2026". The key keeps 202603 for the queries.
                std::snprintf(texto, sizeof texto, "%02d/%04d", l[0].AsInt32() % 100, l[0].AsInt32() / 100);
                AddChild(node, texto, "BDREF", l[0]);
            }
            break;
        case kNivelCompetenciaVerba:
            for (const DbRow& l : Le(consulta.Origens(empresa, InteiroDoNo(*node, "BDCODCOL"), InteiroDoNo(*node, "BDREF"))).rows)
                AddChild(node, RotuloOrigem(l[0].AsInt32()), "TIPO", l[0]);
            break;
        case kNivelOrigemVerba: {
            // the payment dates of the competence's complementary or loose payrolls, no other's
            const int origem = InteiroDoNo(*node, "TIPO");
            // Normal and manual origins stay without children, so selecting one again comes back
            // here and adds nothing.
            if (origem != ConsultaVerba::kAvulsa && !ConsultaVerba::Complementar(origem)) break;
            for (const DbRow& l :
                 Le(consulta.Datas(empresa, InteiroDoNo(*node, "BDCODCOL"), InteiroDoNo(*node, "BDREF"), origem)).rows)
                AddChild(node, l[0].AsDate().GetParseToStr(FmtDate), "BDDATA", l[0]);
            break;
        }
        default: break;
    }
}

// Picks the query by level: an employee uses the screen's filter, a payment date its exact date
// and kind, and the competence and origin levels share the last branch.
void TfrConsultaFichaVerbaTreeview::Dados(TTreeNode* node) {
    const ConsultaVerba consulta(FDescricao);
    const int empresa = InteiroDoNo(*node, "BDCODEMP"), colaborador = InteiroDoNo(*node, "BDCODCOL");
    const int nivel = node->Level();
    if (nivel == kNivelColaboradorVerba) {
        ConsultaDatasets(consulta.DadosColaborador(FiltroFicha(*this), empresa, colaborador), {}, {});
    } else if (nivel == kNivelDataVerba) {
        ConsultaDatasets(consulta.DadosData(empresa, colaborador, InteiroDoNo(*node, "BDREF"), ChaveDoNo(*node, "BDDATA"),
                                            InteiroDoNo(*node, "TIPO")),
                         {}, {});
    } else {
        // Summing over origins applies to a competence node alone, and only if the description
        // asks for it; an origin node shows its own rows.
        const bool somaOrigens = nivel == kNivelCompetenciaVerba && FDescricao.somaOrigensNaCompetencia;
        const int origem = InteiroDoNo(*node, "TIPO");
        // A null pointer means no single origin was chosen. At the competence level the TIPO read
        // above is therefore not passed on, as that key is first given to the nodes below. The
        // pointer refers to a local and is good only during this call.
        ConsultaDatasets(consulta.DadosCompetencia(empresa, colaborador, InteiroDoNo(*node, "BDREF"),
                                                   nivel == kNivelOrigemVerba ? &origem : nullptr, somaOrigens),
                         {}, {});
    }
}

// Fixed and selected cells keep their own colours. A negative record number means the line has no
// record, and a null kind is tested before it is read as a number.
void TfrConsultaFichaVerbaTreeview::grGridMostraDado(TObject*, int, int row, TCellStyle& style) {
    if (style.fixed || style.selected) return;
    const int registro = grGrid->RegistroDaLinha(row);
    if (registro < 0) return;
    const DbValue& tipo = grGrid->Valor(registro, FDescricao.colunaTipo);
    if (!tipo.IsNull() && tipo.AsInt32() == ConsultaVerba::kManual) style.fontColor = clRed;
}

// The description names the entry form, so each sheet opens its own.
void TfrConsultaFichaVerbaTreeview::spEditarClick(TObject*) { TPackages_Padrao_VEK::CarregaForm(FDescricao.cadastro, this); }

}  // namespace pm
