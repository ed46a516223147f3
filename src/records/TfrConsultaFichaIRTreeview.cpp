/*
 * Shows the IR sheet as a tree of company, employee, payment reference, calculation type, date and
 * competence, with a grid and two sets of totals beside it. setGroupSQL first has Expande add the
 * children of a node that has none, then Detalhe loads the three datasets for the node's level.
 * Each child carries a key that the deeper levels read back, and RamoDe gathers the common ones.
 * Types with FolhaAvulsa take a different path below the type, so the expanding methods and
 * Detalhe have to agree on which keys each path holds.
 */
#include "records/TfrConsultaFichaIRTreeview.h"

#include <algorithm>
#include <cstdio>

#include "platform/db/DbRows.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/ui/TStringGrid.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TToolButton.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeView.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/TConsultaGrupoDAO.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "records/ImportacaoFichaIR5002.h"
#include "records/TConsultaArvoreFichaIR.h"
#include "records/TConsultaFichaIR_Sql.h"
#include "records/TTiposCalculoFichaIR.h"

namespace pm {

namespace {

using ArvoreIR = TConsultaArvoreFichaIR;

// The last two depths hold different things by type. Normally level 4 is a date and level 5 a
// competence; for a FolhaAvulsa type level 4 is the payroll type (BDCODTCA) and level 5 the date.
constexpr int kNivelEmpresaIR = 0, kNivelColaboradorIR = 1, kNivelReferenciaIR = 2, kNivelTipoIR = 3, kNivelDataIR = 4,
              kNivelCompetenciaIR = 5;

// TIPOFICHA holds a position in the table of types, not a calculation code. A position outside the
// table makes at() throw; a negative one becomes a huge size_t and is refused as well.
const TTipoCalculoFichaIR& Tipo(const TTreeNode& node) {
    return TiposCalculoFichaIR().at(static_cast<size_t>(InteiroDoNo(node, "TIPOFICHA")));
}

// 202403 gives 3 and 2024, written as 03/2024.
std::string MesDaReferencia(int referencia) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02d/%04d", referencia % 100, referencia / 100);
    return texto;
}

// Needs a node at the type level or below, because TIPOFICHA is first set on the children made by
// ExpandeReferencia.
ArvoreIR::Ramo RamoDe(const TTreeNode& node) {
    return {InteiroDoNo(node, "BDCODEMP"), InteiroDoNo(node, "BDCODCOL"), InteiroDoNo(node, "BDREFFIR"), Tipo(node)};
}

}  // namespace

TfrConsultaFichaIRTreeview::TfrConsultaFichaIRTreeview(TComponent* owner) : TfrConsulta_Padrao_Fichas_Treeview(owner) {
    SetCaption("Consulta Ficha de IR");
    spImportaFichaIR5002 = Add<TToolButton>("spImportaFichaIR5002", tbBarraRazao);
    spImportaFichaIR5002->SetCaption("S-5002");
    spImportaFichaIR5002->SetHint("Importação da ficha financeira IRRF do S-5002");
    spImportaFichaIR5002->OnClick = Method(this, &TfrConsultaFichaIRTreeview::spImportaFichaIR5002Click);

    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    // Decimals are given per column because the list mixes amounts (2) with a month count and
    // texts (0).
    struct Coluna {
        const char* campo;
        const char* titulo;
        int decimais;
    };
    static const Coluna kColunas[] = {
        {"BDMESESRRA", "Quantidade de meses RRA", 0},
        {"BDBASEIRFIR", "Rendimento tributável", 2},
        {"BDVALDEPFIR", "Dependentes", 2},
        {"BDVALINSSFIR", "Previdência oficial", 2},
        {"BDVALIRFIR", "Imposto retido", 2},
        {"BDDESPMEDFIR", "Despesas médicas", 2},
        {"BDAJUDACUSTOFIR", "Ajuda de custos", 2},
        {"BDDESPJUDFIR", "Despesas judiciais", 2},
        {"BDDISTRLUCROFIR", "Lucros e dividendos apurados a partir de 1996", 2},
        {"BDPENALIMFIR", "Pensão alimentícia", 2},
        {"BDPREVPRIVFIR", "Previdência complementar", 2},
        {"BDVALINDFIR", "Indenizações por rescisão de contrato", 2},
        {"BDDESCRENDISENTOSFIR", "Descrição rendimentos isentos (outros)", 0},
        {"BDRENDISENTOSFIR", "Valor rendimentos isentos (outros)", 2},
        {"BDVALABOFIR", "Abono pecuniário", 2},
        {"BDVALORDESCONTOSIMPLIFICADO", "Desconto simplificado (Migração/Manual)", 2},
        {"BDAUXILIOMORADIAFIR", "Auxílio moradia", 2},
        {"BDDIARIAFIR", "Diárias", 2},
        {"BDBOLSAMEDICOFIR", "Bolsa médico residente", 2},
        {"BDJUROSMORAFIR", "Juros de mora recebidos", 2},
        {"BDDEMDEV", "Demonstrativo", 0},
    };
    ContainerFolha->AddColuna("BDREFFIR", "Referência").SetCompetencia();
    for (const Coluna& c : kColunas) ContainerFolha->AddColuna(c.campo, c.titulo).SetDecimais(c.decimais);
    grGrid->SetFieldsContainer(ContainerFolha);
    // Calculation types from 9000 up are the ones marked as entered by hand: 9000 is painted, 8999
    // is not.
    PintaLinhasManuais("BDTIPOCALCFIR", [](int tipo) { return tipo >= 9000; });
}

// Three separate DAOs, for the grid, the totals and the 13th salary totals, so that the three
// results can be held at once. They share one column container and therefore the same columns.
TConsultaGrupoDAO* TfrConsultaFichaIRTreeview::setDaoFactory() {
    FFichaIRDAO = Possui(TConsultaGrupoDAO::CreateMgr(Db(), this, false));
    FFichaIRTotDAO = Possui(TFichaIRRFMGR::CreateMgr(Db(), this, false));
    FFichaIRTot13DAO = Possui(TFichaIRRFMGR::CreateMgr(Db(), this, false));
    SetDAOFactory_Totais(FFichaIRTotDAO);
    SetDAOFactory_Totais13(FFichaIRTot13DAO);
    SetFieldsContainer_Totais(ContainerFolha);
    SetFieldsContainer_Totais13(ContainerFolha);
    return FFichaIRDAO;
}

void TfrConsultaFichaIRTreeview::FormCreate() {
    TfrConsulta_Padrao_Fichas_Treeview::FormCreate();
    pSetGroupsInTreeview();
}

void TfrConsultaFichaIRTreeview::AfterAtribuiReferencias(int& inicial, int& final) { AnoCalendarioDaEstacao(inicial, final); }

// The base handles the list first, whatever its size. A list of exactly three items also opens the
// entry form; an item that is not an integer object is passed on as 0.
void TfrConsultaFichaIRTreeview::SetListaObj(const TListaObj& lista) {
    TfrConsulta_Padrao_Fichas_Treeview::SetListaObj(lista);
    if (lista.Count() != 3) return;
    TListaObj cadastro;
    for (int i = 0; i < 3; ++i) {
        const auto* valor = lista.As<TInteger_VEK>(i);
        cadastro.AddInteger(valor != nullptr ? valor->GetValor() : 0);
    }
    TPackagesUtil::CarregaFormParamsObj("TfrCadFichaIR", this, cadastro);
}

void TfrConsultaFichaIRTreeview::pSetGroupsInTreeview() {
    MontaArvore(EmpresasDoUsuario());
}

// All three datasets get the empty query, otherwise old totals would remain under an empty grid.
void TfrConsultaFichaIRTreeview::pLimpaGrid() {
    const std::string vazia = TConsultaFichaIR_Sql::Vazia();
    ConsultaDatasets({vazia, {}}, {vazia, {}}, {vazia, {}});
}

void TfrConsultaFichaIRTreeview::setGroupSQL(TGroups& grupos) {
    TTreeNode* node = grupos.Node();
    if (node == nullptr || SemCalculos(grupos)) {
        pLimpaGrid();
        return;
    }
    const int nivel = node->Level();
    // A competence node is a leaf and goes straight to its details. A node above it is expanded
    // while it has no children.
    if (nivel < kNivelCompetenciaIR && !node->HasChildren()) {
        Expande(node);
        node->Expand();
        // Removes what the node selected before had left. Below the company level, Detalhe fills
        // the datasets again in this same call.
        pLimpaGrid();
        // a company lists its employees first; its totals come from its next selection on
        if (nivel == kNivelEmpresaIR) return;
    }
    Detalhe(node);
}

void TfrConsultaFichaIRTreeview::Expande(TTreeNode* node) {
    switch (node->Level()) {
        case kNivelEmpresaIR: ExpandeEmpresa(node); break;
        case kNivelColaboradorIR: ExpandeColaborador(node); break;
        case kNivelReferenciaIR: ExpandeReferencia(node); break;
        case kNivelTipoIR: ExpandeTipo(node); break;
        case kNivelDataIR: ExpandeData(node); break;
        default: break;
    }
}

// The employees with IR rows to show in the range: not terminated before it, or with a
// complementary payroll or a typed complementary row in it.
void TfrConsultaFichaIRTreeview::ExpandeEmpresa(TTreeNode* node) {
    const DbRows linhas = Le(ArvoreIR::Colaboradores(InteiroDoNo(*node, "BDCODEMP"), FCodCol, FRefInicial, FRefFinal));
    for (size_t r = 0; r < linhas.rows.size(); ++r) {
        // Code 12 with the name Ana gives "12 - Ana"; a null name leaves the part after the dash
        // empty.
        const DbValue& codigo = linhas.At(r, "BDCODCOL");
        const DbValue& nome = linhas.At(r, "BDNOMCOL");
        AddChild(node, codigo.AsString() + " - " + (nome.IsNull() ? std::string() : nome.AsString()), "BDCODCOL", codigo);
    }
}

void TfrConsultaFichaIRTreeview::ExpandeColaborador(TTreeNode* node) {
    // References come from the form's current range, and a row with a null reference gets no node.
    const DbRows r = Le(ArvoreIR::Referencias(InteiroDoNo(*node, "BDCODEMP"), InteiroDoNo(*node, "BDCODCOL"), FRefInicial, FRefFinal));
    for (const DbRow& linha : r.rows)
        if (!linha[0].IsNull()) AddChild(node, MesDaReferencia(linha[0].AsInt32()), "BDREFFIR", linha[0]);
}

void TfrConsultaFichaIRTreeview::ExpandeReferencia(TTreeNode* node) {
    const int referencia = InteiroDoNo(*node, "BDREFFIR");
    std::vector<int> indices;
    for (const DbRow& linha : Le(ArvoreIR::Tipos(InteiroDoNo(*node, "BDCODEMP"), InteiroDoNo(*node, "BDCODCOL"), referencia)).rows) {
        // Code and second column together pick the type, with a null second column read as 0.
        // Different rows can lead to the same table entry, so positions already found are left
        // out.
        const TTipoCalculoFichaIR& tipo = TipoCalculoFichaIR(linha[0].AsInt32(), linha[1].IsNull() ? 0 : linha[1].AsInt32());
        const int indice = IndiceTipoCalculoFichaIR(tipo);
        if (std::find(indices.begin(), indices.end(), indice) == indices.end()) indices.push_back(indice);
    }
    // Puts the children in the order of the type table, not of the query: positions 4, 1, 4 become
    // 1 and 4.
    std::sort(indices.begin(), indices.end());
    for (int indice : indices)
        AddChild(node, TiposCalculoFichaIR()[static_cast<size_t>(indice)].rotulo, "TIPOFICHA", DbValue(indice));
}

void TfrConsultaFichaIRTreeview::ExpandeTipo(TTreeNode* node) {
    const ArvoreIR::Ramo r = RamoDe(*node);
    // A FolhaAvulsa type gets one more grouping, by payroll type, before its dates; ExpandeData
    // adds those.
    if (r.tipo.FolhaAvulsa()) {
        for (const DbRow& l : Le(ArvoreIR::TiposAvulsa(r)).rows)
            AddChild(node, l[0].AsString() + "-" + (l[1].IsNull() ? std::string() : l[1].AsString()), "BDCODTCA", l[0]);
        return;
    }
    // Rows without a date keep a node of their own with a null key, so they can still be reached.
    for (const DbRow& l : Le(ArvoreIR::Datas(r, nullptr)).rows)
        AddChild(node, l[0].IsNull() ? std::string("Sem data") : l[0].AsDate().GetParseToStr(FmtDate), "BDDATAFIR", l[0]);
}

void TfrConsultaFichaIRTreeview::ExpandeData(TTreeNode* node) {
    const ArvoreIR::Ramo r = RamoDe(*node);
    if (r.tipo.FolhaAvulsa()) {
        // The node's key narrows the dates to one payroll type; ExpandeTipo passes null for the
        // dates of the other types.
        const DbValue tipoAvulsa = ChaveDoNo(*node, "BDCODTCA");
        for (const DbRow& l : Le(ArvoreIR::Datas(r, &tipoAvulsa)).rows)
            AddChild(node, l[0].IsNull() ? std::string("Sem data") : l[0].AsDate().GetParseToStr(FmtDate), "BDDATAFIR", l[0]);
        return;
    }
    for (const DbRow& l : Le(ArvoreIR::Competencias(r, ChaveDoNo(*node, "BDDATAFIR"))).rows) {
        if (l[0].IsNull()) continue;
        std::string texto = "Competência: " + MesDaReferencia(l[0].AsInt32());
        // A null agreement number counts as 0, meaning none. For an RRA type, 202403 with
        // agreement 5 reads "Competência: 03/2024 - ADC 5".
        const int acordo = l[1].IsNull() ? 0 : l[1].AsInt32();
        if (r.tipo.RRA() && acordo > 0) texto += " - ADC " + std::to_string(acordo);
        TTreeNode* filho = AddChild(node, std::move(texto), "BDREF", l[0]);
        // The key is added for any positive agreement, even when the label does not show it,
        // because Detalhe reads BDCODACCONV and not the label. The child's data is replaced by a
        // version that also holds this key.
        if (acordo > 0) {
            auto* no = dynamic_cast<TNoGrupo*>(filho->Data());
            filho->SetData(std::make_shared<TNoGrupo>(no->Com("BDCODACCONV", l[1])));
        }
    }
}

// The order matters: grid, totals, 13th salary totals, as in setDaoFactory.
void TfrConsultaFichaIRTreeview::Mostra(const TConsultaArvoreFichaIR::Conjunto& c) { ConsultaDatasets(c.grade, c.totais, c.totais13); }

void TfrConsultaFichaIRTreeview::Detalhe(TTreeNode* node) {
    const int empresa = InteiroDoNo(*node, "BDCODEMP");
    switch (node->Level()) {
        case kNivelEmpresaIR: {
            // The company's totals can take long, so the message is put up and updated before the
            // query starts.
            auto* status = Create<TfrStatusProcesso>(this, 1);
            status->SetCaption(Caption());
            status->SetTexto(0, "Calculando total, aguarde...");
            status->Inicia();
            status->Update();
            // Closes and releases the status window when the block is left, also when the query
            // throws.
            struct Fecha {
                TfrStatusProcesso* s;
                ~Fecha() {
                    s->Finaliza();
                    s->Release();
                }
            } fecha{status};
            Mostra(ArvoreIR::DaEmpresa(empresa, FRefInicial, FRefFinal));
            return;
        }
        case kNivelColaboradorIR:
        case kNivelReferenciaIR: {
            const int colaborador = InteiroDoNo(*node, "BDCODCOL");
            // One query serves both levels. A reference node narrows the range to itself, so
            // 202403 runs from 202403 to 202403; an employee node takes the form's whole range.
            const int de = node->Level() == kNivelReferenciaIR ? InteiroDoNo(*node, "BDREFFIR") : FRefInicial;
            const int ate = node->Level() == kNivelReferenciaIR ? de : FRefFinal;
            Mostra(ArvoreIR::DoColaborador(empresa, colaborador, de, ate));
            return;
        }
        case kNivelTipoIR: Mostra(ArvoreIR::DoTipo(RamoDe(*node))); return;
        case kNivelDataIR: Mostra(ArvoreIR::DaData(RamoDe(*node), ChaveDoNo(*node, "BDDATAFIR"))); return;
        default:
            // Both paths end here, so keys of both are read: a FolhaAvulsa branch has BDCODTCA but
            // no BDREF, the other has BDREF but no BDCODTCA. BDCODACCONV is there only when
            // ExpandeData found an agreement.
            Mostra(ArvoreIR::DaCompetencia(RamoDe(*node), ChaveDoNo(*node, "BDDATAFIR"), ChaveDoNo(*node, "BDCODTCA"),
                                           ChaveDoNo(*node, "BDREF"), ChaveDoNo(*node, "BDCODACCONV")));
            return;
    }
}

// Hands the entry form two integers, company and employee, while SetListaObj passes three. With
// nothing selected both are 0.
void TfrConsultaFichaIRTreeview::spEditarClick(TObject*) {
    TListaObj lista;
    TTreeNode* node = tvGrupos->Selected();
    lista.AddInteger(node != nullptr ? InteiroDoNo(*node, "BDCODEMP") : 0);
    lista.AddInteger(node != nullptr ? InteiroDoNo(*node, "BDCODCOL") : 0);
    TPackages_Padrao_VEK::CarregaFormParamsObj("TfrCadFichaIR", this, lista);
}

void TfrConsultaFichaIRTreeview::spImportaFichaIR5002Click(TObject*) { ImportaFichaIR5002(*this); }

}  // namespace pm
