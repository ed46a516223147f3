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
#include "records/TConsultaFichaIR_Sql.h"
#include "records/TTiposCalculoFichaIR.h"

namespace pm {

namespace {

using Sql = TConsultaFichaIR_Sql;

constexpr const char* kUsuarioIR = " inner join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = FFIR.BDCODEMP";
constexpr int kNivelEmpresaIR = 0, kNivelColaboradorIR = 1, kNivelReferenciaIR = 2, kNivelTipoIR = 3, kNivelDataIR = 4,
              kNivelCompetenciaIR = 5;
// From this payment reference on, a termination is paid in the month of its payroll's IR.
constexpr int kInicioIRRFESocial = 202401;

const TTipoCalculoFichaIR& Tipo(const TTreeNode& node) {
    return TiposCalculoFichaIR().at(static_cast<size_t>(InteiroDoNo(node, "TIPOFICHA")));
}

std::string MesDaReferencia(int referencia) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02d/%04d", referencia % 100, referencia / 100);
    return texto;
}

// The rows of one kind of one employee's payment reference.
struct Ramo {
    int empresa, colaborador, referencia;
    const TTipoCalculoFichaIR& tipo;
    std::string Fonte(DbParams& params) const {
        return Sql::Chamada(NomeProcedimentoIR(tipo.procedimento), empresa, colaborador, referencia, referencia, params);
    }
};
Ramo RamoDe(const TTreeNode& node) {
    return {InteiroDoNo(node, "BDCODEMP"), InteiroDoNo(node, "BDCODCOL"), InteiroDoNo(node, "BDREFFIR"), Tipo(node)};
}

std::string CondicaoData(const DbValue& data, DbParams& params) {
    if (data.IsNull()) return " and FFIR.BDDATAPGTO is null";
    params.push_back(data);
    return " and FFIR.BDDATAPGTO = ?";
}

// One statement over a kind's rows: `colunas` after the keys, the value columns by `modo`, the
// kind's condition and `condicao`, grouped by the keys, `colunas` and the demonstrative.
SqlCommand DoTipo(const Ramo& r, const std::string& colunas, const std::string& agrupa, Sql::TModo modo,
                  const std::function<std::string(DbParams&)>& condicao, bool maiorMesesRRA = false) {
    SqlCommand c;
    const std::string fonte = r.Fonte(c.params);
    const std::string filtro = condicao ? condicao(c.params) : std::string();
    c.sql = "select FFIR.BDCODEMP, FFIR.BDCODCOL, " + colunas + "FFIR.BDREFPAG BDREFFIR, FFIR.BDTIPO BDTIPOCALCFIR, " +
            Sql::Valores(modo, maiorMesesRRA) + "FFIR.BDDEMDEV from " + fonte + " FFIR" + kUsuarioIR + " where FFIR.BDTIPO" +
            Sql::CondicaoTipo(r.tipo) + filtro + " group by FFIR.BDCODEMP, FFIR.BDCODCOL, " + agrupa +
            "FFIR.BDREFPAG, FFIR.BDTIPO, FFIR.BDVERCALCRRA, FFIR.BDDEMDEV order by 1, 2, 3";
    return c;
}

}  // namespace

TfrConsultaFichaIRTreeview::TfrConsultaFichaIRTreeview(TComponent* owner) : TfrConsulta_Padrao_Fichas_Treeview(owner) {
    SetCaption("Consulta Ficha de IR");
    spImportaFichaIR5002 = Add<TToolButton>("spImportaFichaIR5002", tbBarraRazao);
    spImportaFichaIR5002->SetCaption("S-5002");
    spImportaFichaIR5002->SetHint("Importação da ficha financeira IRRF do S-5002");
    spImportaFichaIR5002->OnClick = Method(this, &TfrConsultaFichaIRTreeview::spImportaFichaIR5002Click);

    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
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
    PintaLinhasManuais("BDTIPOCALCFIR", [](int tipo) { return tipo >= 9000; });
}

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

void TfrConsultaFichaIRTreeview::pLimpaGrid() {
    const std::string vazia = Sql::Vazia();
    ConsultaDatasets({vazia, {}}, {vazia, {}}, {vazia, {}});
}

void TfrConsultaFichaIRTreeview::setGroupSQL(TGroups& grupos) {
    TTreeNode* node = grupos.Node();
    if (node == nullptr || SemCalculos(grupos)) {
        pLimpaGrid();
        return;
    }
    const int nivel = node->Level();
    if (nivel < kNivelCompetenciaIR && !node->HasChildren()) {
        Expande(node);
        node->Expand();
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
    SqlCommand c;
    const std::string pagamentoRescisao =
        FRefInicial < kInicioIRRFESocial
            ? std::string("X.BDREFPAGRESCISAO")
            : std::string("coalesce((select first 1 F.BDREFIRFIR from KPXF_EMP_TFICHAIRRF F where F.BDCODEMP = X.BDCODEMP "
                          "and F.BDCODCOL = X.BDCODCOL and F.BDREFFIR = X.BDREFRESCISAO and F.BDTIPOCALCFIR = 100), "
                          "X.BDREFPAGRESCISAO)");
    c.sql = "select FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDNOMCOL from VW_KPX_EMP_TCOLCON_CAD FOL "
            "inner join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = FOL.BDCODEMP where FOL.BDCODEMP = ?";
    c.params.push_back(InteiroDoNo(*node, "BDCODEMP"));
    if (FCodCol > 0) {
        c.sql += " and FOL.BDCODCOL = ?";
        c.params.push_back(FCodCol);
    }
    c.sql += " and (not exists (select 1 from KPX_EMP_TRESCISAO X join KPX_BASE_TPREPRESC PRESC on PRESC.BDCODPRES = X.BDCODPRES "
             "where X.BDCODEMP = FOL.BDCODEMP and X.BDCODCOL = FOL.BDCODCOL and COALESCE(PRESC.BDTIPOMOV, 0) = 0 and " +
             pagamentoRescisao + " < ?)";
    c.params.push_back(FRefInicial);
    for (const char* tabela : {"KPXF_EMP_TFOLHACOMP", "KPXF_EMP_TFOLTOMCOMP"}) {
        c.sql += std::string(" or exists (select 1 from ") + tabela +
                 " C where C.BDCODEMP = FOL.BDCODEMP and C.BDCODCOL = FOL.BDCODCOL and C.BDREFCOMP between ? and ?)";
        c.params.push_back(FRefInicial);
        c.params.push_back(FRefFinal);
    }
    c.sql += " or exists (select 1 from KPXF_EMP_TFICHAIRRF FC where FC.BDCODEMP = FOL.BDCODEMP and FC.BDCODCOL = FOL.BDCODCOL "
             "and FC.BDREFIRFIR between ? and ? and FC.BDTIPOCALCFIR in (9010, 9011, 9012))) order by FOL.BDCODEMP, FOL.BDCODCOL";
    c.params.push_back(FRefInicial);
    c.params.push_back(FRefFinal);
    const DbRows linhas = Le(c);
    for (size_t r = 0; r < linhas.rows.size(); ++r) {
        const DbValue& codigo = linhas.At(r, "BDCODCOL");
        const DbValue& nome = linhas.At(r, "BDNOMCOL");
        AddChild(node, codigo.AsString() + " - " + (nome.IsNull() ? std::string() : nome.AsString()), "BDCODCOL", codigo);
    }
}

void TfrConsultaFichaIRTreeview::ExpandeColaborador(TTreeNode* node) {
    SqlCommand c;
    const std::string linhas = Sql::Todas(InteiroDoNo(*node, "BDCODEMP"), InteiroDoNo(*node, "BDCODCOL"), FRefInicial, FRefFinal, c.params);
    c.sql = "select FFIR.BDREFPAG from (" + linhas + ") FFIR" + kUsuarioIR +
            " group by FFIR.BDREFPAG order by FFIR.BDREFPAG desc";
    const DbRows r = Le(c);
    for (const DbRow& linha : r.rows)
        if (!linha[0].IsNull()) AddChild(node, MesDaReferencia(linha[0].AsInt32()), "BDREFFIR", linha[0]);
}

void TfrConsultaFichaIRTreeview::ExpandeReferencia(TTreeNode* node) {
    SqlCommand c;
    const int referencia = InteiroDoNo(*node, "BDREFFIR");
    const std::string linhas =
        Sql::Todas(InteiroDoNo(*node, "BDCODEMP"), InteiroDoNo(*node, "BDCODCOL"), referencia, referencia, c.params);
    c.sql = "select FFIR.BDTIPO, FFIR.BDVERCALCRRA from (" + linhas + ") FFIR" + kUsuarioIR +
            " group by FFIR.BDTIPO, FFIR.BDVERCALCRRA order by FFIR.BDTIPO";
    std::vector<int> indices;
    for (const DbRow& linha : Le(c).rows) {
        const TTipoCalculoFichaIR& tipo = TipoCalculoFichaIR(linha[0].AsInt32(), linha[1].IsNull() ? 0 : linha[1].AsInt32());
        const int indice = IndiceTipoCalculoFichaIR(tipo);
        if (std::find(indices.begin(), indices.end(), indice) == indices.end()) indices.push_back(indice);
    }
    std::sort(indices.begin(), indices.end());
    for (int indice : indices)
        AddChild(node, TiposCalculoFichaIR()[static_cast<size_t>(indice)].rotulo, "TIPOFICHA", DbValue(indice));
}

void TfrConsultaFichaIRTreeview::ExpandeTipo(TTreeNode* node) {
    const Ramo r = RamoDe(*node);
    SqlCommand c;
    const std::string fonte = r.Fonte(c.params);
    if (r.tipo.FolhaAvulsa()) {
        c.sql = "select distinct FFIR.BDCODTCA, TCA.BDDESCTCA from " + fonte +
                " FFIR join KPX_BASE_TTIPOCALCAVUL TCA on (TCA.BDCODTCA = FFIR.BDCODTCA)" + kUsuarioIR + " where FFIR.BDTIPO" +
                Sql::CondicaoTipo(r.tipo) + " order by FFIR.BDCODTCA";
        for (const DbRow& l : Le(c).rows)
            AddChild(node, l[0].AsString() + "-" + (l[1].IsNull() ? std::string() : l[1].AsString()), "BDCODTCA", l[0]);
        return;
    }
    c.sql = "select distinct FFIR.BDDATAPGTO from " + fonte + " FFIR" + kUsuarioIR + " where FFIR.BDTIPO" +
            Sql::CondicaoTipo(r.tipo) + " order by FFIR.BDDATAPGTO";
    for (const DbRow& l : Le(c).rows)
        AddChild(node, l[0].IsNull() ? std::string("Sem data") : l[0].AsDate().GetParseToStr(FmtDate), "BDDATAFIR", l[0]);
}

void TfrConsultaFichaIRTreeview::ExpandeData(TTreeNode* node) {
    const Ramo r = RamoDe(*node);
    SqlCommand c;
    const std::string fonte = r.Fonte(c.params);
    if (r.tipo.FolhaAvulsa()) {
        c.sql = "select distinct FFIR.BDDATAPGTO from " + fonte + " FFIR" + kUsuarioIR + " where FFIR.BDTIPO" +
                Sql::CondicaoTipo(r.tipo) + " and FFIR.BDCODTCA = ? order by FFIR.BDDATAPGTO";
        c.params.push_back(ChaveDoNo(*node, "BDCODTCA"));
        for (const DbRow& l : Le(c).rows)
            AddChild(node, l[0].IsNull() ? std::string("Sem data") : l[0].AsDate().GetParseToStr(FmtDate), "BDDATAFIR", l[0]);
        return;
    }
    c.sql = "select distinct FFIR.BDREF, FFIR.BDCODACCONV from " + fonte + " FFIR" + kUsuarioIR + " where FFIR.BDTIPO" +
            Sql::CondicaoTipo(r.tipo) + CondicaoData(ChaveDoNo(*node, "BDDATAFIR"), c.params) + " order by FFIR.BDREF";
    for (const DbRow& l : Le(c).rows) {
        if (l[0].IsNull()) continue;
        std::string texto = "Competência: " + MesDaReferencia(l[0].AsInt32());
        const int acordo = l[1].IsNull() ? 0 : l[1].AsInt32();
        if (r.tipo.RRA() && acordo > 0) texto += " - ADC " + std::to_string(acordo);
        TTreeNode* filho = AddChild(node, std::move(texto), "BDREF", l[0]);
        if (acordo > 0) {
            auto* no = dynamic_cast<TNoGrupo*>(filho->Data());
            filho->SetData(std::make_shared<TNoGrupo>(no->Com("BDCODACCONV", l[1])));
        }
    }
}

void TfrConsultaFichaIRTreeview::Detalhe(TTreeNode* node) {
    const int empresa = InteiroDoNo(*node, "BDCODEMP");
    switch (node->Level()) {
        case kNivelEmpresaIR: {
            auto* status = Create<TfrStatusProcesso>(this, 1);
            status->SetCaption(Caption());
            status->SetTexto(0, "Calculando total, aguarde...");
            status->Inicia();
            status->Update();
            struct Fecha {
                TfrStatusProcesso* s;
                ~Fecha() {
                    s->Finaliza();
                    s->Release();
                }
            } fecha{status};
            ConsultaDatasets(Sql::GetSQLEmpresa(empresa, FRefInicial, FRefFinal, Sql::Grade),
                             Sql::GetSQLEmpresa(empresa, FRefInicial, FRefFinal, Sql::Totais),
                             Sql::GetSQLEmpresa(empresa, FRefInicial, FRefFinal, Sql::Totais13));
            return;
        }
        case kNivelColaboradorIR:
        case kNivelReferenciaIR: {
            const int colaborador = InteiroDoNo(*node, "BDCODCOL");
            const int de = node->Level() == kNivelReferenciaIR ? InteiroDoNo(*node, "BDREFFIR") : FRefInicial;
            const int ate = node->Level() == kNivelReferenciaIR ? de : FRefFinal;
            auto ordenado = [&](Sql::TModo modo) {
                SqlCommand c = Sql::GetSQLFichaIR(empresa, colaborador, de, ate, modo);
                c.sql += " order by 3 desc, 4";
                return c;
            };
            ConsultaDatasets(ordenado(Sql::Grade), ordenado(Sql::Totais), ordenado(Sql::Totais13));
            return;
        }
        case kNivelTipoIR: DetalheTipo(*node); return;
        case kNivelDataIR: DetalheData(*node); return;
        default: DetalheCompetencia(*node); return;
    }
}

void TfrConsultaFichaIRTreeview::DetalheTipo(const TTreeNode& node) {
    const Ramo r = RamoDe(node);
    const bool decimo = r.tipo.DecimoTerceiro();
    ConsultaDatasets(DoTipo(r, "", "", Sql::Grade, nullptr), decimo ? SqlCommand{} : DoTipo(r, "", "", Sql::Totais, nullptr),
                     decimo && !r.tipo.RRA() ? DoTipo(r, "", "", Sql::Totais13, nullptr) : SqlCommand{});
}

void TfrConsultaFichaIRTreeview::DetalheData(const TTreeNode& node) {
    const Ramo r = RamoDe(node);
    const bool decimo = r.tipo.DecimoTerceiro();
    const int codigo = r.tipo.Codigo();
    const std::string colunas = r.tipo.FolhaAvulsa() ? "FFIR.BDCODTCA, " : "FFIR.BDDATAPGTO BDDATAFIR, ";
    const std::string agrupa = r.tipo.FolhaAvulsa() ? "FFIR.BDCODTCA, " : "FFIR.BDDATAPGTO, ";
    // the typed 13th salary and its advance are read for the whole reference, and the loose
    // payroll by its types
    const bool semData = r.tipo.FolhaAvulsa() || codigo == 9100 || codigo == 9099;
    const DbValue data = ChaveDoNo(node, "BDDATAFIR");
    const auto condicao = [semData, data](DbParams& p) { return semData ? std::string() : CondicaoData(data, p); };
    ConsultaDatasets(DoTipo(r, colunas, agrupa, Sql::Grade, condicao),
                     decimo ? SqlCommand{} : DoTipo(r, colunas, agrupa, Sql::Totais, condicao),
                     decimo && !r.tipo.RRA() ? DoTipo(r, colunas, agrupa, Sql::Totais13, condicao) : SqlCommand{});
}

void TfrConsultaFichaIRTreeview::DetalheCompetencia(const TTreeNode& node) {
    const Ramo r = RamoDe(node);
    const std::string colunas = "FFIR.BDREF, FFIR.BDDATAPGTO BDDATAFIR, ";
    const std::string agrupa = "FFIR.BDREF, FFIR.BDDATAPGTO, ";
    const DbValue data = ChaveDoNo(node, "BDDATAFIR");
    if (r.tipo.FolhaAvulsa()) {
        const DbValue tipo = ChaveDoNo(node, "BDCODTCA");
        const auto condicao = [data, tipo](DbParams& p) {
            p.push_back(tipo);
            return " and FFIR.BDCODTCA = ?" + CondicaoData(data, p);
        };
        ConsultaDatasets(DoTipo(r, colunas, agrupa, Sql::Grade, condicao), DoTipo(r, colunas, agrupa, Sql::Totais, condicao),
                         SqlCommand{});
        return;
    }
    const DbValue competencia = ChaveDoNo(node, "BDREF");
    const auto comCompetencia = [data, competencia](DbParams& p) {
        std::string s = CondicaoData(data, p) + " and FFIR.BDREF = ?";
        p.push_back(competencia);
        return s;
    };
    if (r.tipo.DecimoTerceiro()) {
        ConsultaDatasets(DoTipo(r, colunas, agrupa, Sql::Grade, comCompetencia), SqlCommand{},
                         DoTipo(r, colunas, agrupa, Sql::Totais13, comCompetencia));
        return;
    }
    if (r.tipo.RRA()) {
        // the grid shows the competence, the totals every competence of the payment date (and of
        // the node's agreement, for the calculated ones)
        const DbValue acordo = r.tipo.FichaFinanceira() ? DbValue() : ChaveDoNo(node, "BDCODACCONV");
        const auto doPagamento = [data, acordo](DbParams& p) {
            std::string s = CondicaoData(data, p);
            if (!acordo.IsNull()) {
                s += " and FFIR.BDCODACCONV = ?";
                p.push_back(acordo);
            }
            return s;
        };
        ConsultaDatasets(DoTipo(r, colunas, agrupa, Sql::Grade, comCompetencia),
                         DoTipo(r, "FFIR.BDDATAPGTO BDDATAFIR, ", "FFIR.BDDATAPGTO, ", Sql::Totais, doPagamento, true),
                         SqlCommand{});
        return;
    }
    ConsultaDatasets(DoTipo(r, colunas, agrupa, Sql::Grade, comCompetencia), DoTipo(r, colunas, agrupa, Sql::Totais, comCompetencia),
                     SqlCommand{});
}

void TfrConsultaFichaIRTreeview::spEditarClick(TObject*) {
    TListaObj lista;
    TTreeNode* node = tvGrupos->Selected();
    lista.AddInteger(node != nullptr ? InteiroDoNo(*node, "BDCODEMP") : 0);
    lista.AddInteger(node != nullptr ? InteiroDoNo(*node, "BDCODCOL") : 0);
    TPackages_Padrao_VEK::CarregaFormParamsObj("TfrCadFichaIR", this, lista);
}

void TfrConsultaFichaIRTreeview::spImportaFichaIR5002Click(TObject*) { ImportaFichaIR5002(*this); }

}  // namespace pm
