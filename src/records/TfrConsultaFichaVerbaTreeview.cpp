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

namespace pm {

namespace {

constexpr int kNivelEmpresaVerba = 0, kNivelColaboradorVerba = 1, kNivelCompetenciaVerba = 2, kNivelOrigemVerba = 3, kNivelDataVerba = 4;
constexpr int kManualVerba = 9999, kAvulsa = 200;

bool Complementar(int tipo) { return tipo == 1 || tipo == 101; }
bool Normal(int tipo) { return tipo != kAvulsa && tipo != kManualVerba && !Complementar(tipo); }

}  // namespace

const char* TfrConsultaFichaVerbaTreeview::RotuloOrigem(int tipo) {
    if (tipo == kAvulsa) return "Folha avulsa";
    if (Complementar(tipo)) return "Folha complementar";
    if (tipo == kManualVerba) return "Ficha financeira";
    return "Folha normal";
}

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

void TfrConsultaFichaVerbaTreeview::pSetGroupsInTreeview() {
    // a company without a situation is an active one
    SqlCommand empresas;
    empresas.sql = "select EMPR.BDCODEMP, EMPR.BDNOMEMP from VW_TEMPRESAS_REF EMPR "
                   "join TEMPRESAS EMP on EMP.BDCODEMP = EMPR.BDCODEMP "
                   "join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = EMPR.BDCODEMP "
                   "where coalesce(EMPR.BDSITEMP, 'FALSE') <> 'TRUE'";
    const int referencia = Host().GetRefMicro();
    if (referencia > 0) {
        empresas.sql += " and (EMP.BDDATAFIMATIVEMP is null or EMP.BDDATAFIMATIVEMP >= ?)";
        empresas.params.push_back(DbValue(TDateTime_VEK::FromYmd(referencia / 100, referencia % 100, 1)));
    }
    if (FCodEmp > 0) {
        empresas.sql += " and EMPR.BDCODEMP = ?";
        empresas.params.push_back(FCodEmp);
    }
    empresas.sql += " order by EMPR.BDCODEMP";
    MontaArvore(empresas);
}

void TfrConsultaFichaVerbaTreeview::pLimpaGrid() {
    SqlCommand c;
    c.sql = std::string("select HE.BDCODEMP, HE.BDCODCOL, HE.BDCODVER, V.BDDESCVER, HE.") + FDescricao.colunaQtd +
            " as BDREFV, HE." + FDescricao.colunaValor + " as BDVALV, HE." + FDescricao.colunaTipo + " from " +
            FDescricao.visao + " HE join KPX_BASE_TVERBAS V on V.BDCODVER = HE.BDCODVER where 1 = 0";
    ConsultaDatasets(c, {}, {});
}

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
    const std::string ref = FDescricao.colunaRef, tipo = FDescricao.colunaTipo, data = FDescricao.colunaData;
    const int empresa = FCodEmp >= 1 ? FCodEmp : InteiroDoNo(*node, "BDCODEMP");
    SqlCommand c;
    c.params.push_back(empresa);
    const std::string fonte = std::string(" from ") + FDescricao.visao +
                              " HE join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = HE.BDCODEMP where HE.BDCODEMP = ?";
    const auto periodo = [&] {
        if (FTipoFiltro == 0) return std::string();
        c.params.push_back(FRefInicial);
        c.params.push_back(FRefFinal);
        return " and HE." + ref + " between ? and ?";
    };
    switch (node->Level()) {
        case kNivelEmpresaVerba: {
            c.sql = std::string("select HE.BDCODCOL, COL.BDNOMCOL from ") + FDescricao.uniao +
                    " HE join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = HE.BDCODEMP where HE.BDCODEMP = ?";
            if (FCodCol > 0) {
                c.sql += " and HE.BDCODCOL = ?";
                c.params.push_back(FCodCol);
            }
            c.sql += periodo();
            c.sql = c.sql.replace(c.sql.find(" join VW_EMPRESAS_USU"), 0,
                                  " join VW_KPX_EMP_TCOLCON_CAD COL on COL.BDCODEMP = HE.BDCODEMP and COL.BDCODCOL = HE.BDCODCOL");
            c.sql += " group by HE.BDCODCOL, COL.BDNOMCOL order by HE.BDCODCOL";
            for (const DbRow& l : Le(c).rows)
                AddChild(node, l[0].AsString() + " - " + (l[1].IsNull() ? std::string() : l[1].AsString()), "BDCODCOL", l[0]);
            break;
        }
        case kNivelColaboradorVerba: {
            c.sql = "select distinct HE." + ref + fonte + " and HE.BDCODCOL = ?";
            c.params.push_back(InteiroDoNo(*node, "BDCODCOL"));
            c.sql += periodo() + " order by 1 desc";
            for (const DbRow& l : Le(c).rows) {
                char texto[16];
                std::snprintf(texto, sizeof texto, "%02d/%04d", l[0].AsInt32() % 100, l[0].AsInt32() / 100);
                AddChild(node, texto, "BDREF", l[0]);
            }
            break;
        }
        case kNivelCompetenciaVerba: {
            c.sql = "select HE." + tipo + fonte + " and HE.BDCODCOL = ? and HE." + ref + " = ? group by HE." + tipo +
                    " order by HE." + tipo;
            c.params.push_back(InteiroDoNo(*node, "BDCODCOL"));
            c.params.push_back(InteiroDoNo(*node, "BDREF"));
            for (const DbRow& l : Le(c).rows) AddChild(node, RotuloOrigem(l[0].AsInt32()), "TIPO", l[0]);
            break;
        }
        case kNivelOrigemVerba: {
            // the payment dates of the competence's complementary or loose payrolls, no other's
            const int origem = InteiroDoNo(*node, "TIPO");
            if (origem != kAvulsa && !Complementar(origem)) break;
            c.sql = "select distinct HE." + data + fonte + " and HE.BDCODCOL = ? and HE." + ref + " = ? and HE." + tipo +
                    " = ? and HE." + data + " is not null order by 1";
            c.params.push_back(InteiroDoNo(*node, "BDCODCOL"));
            c.params.push_back(InteiroDoNo(*node, "BDREF"));
            c.params.push_back(origem);
            for (const DbRow& l : Le(c).rows) AddChild(node, l[0].AsDate().GetParseToStr(FmtDate), "BDDATA", l[0]);
            break;
        }
        default: break;
    }
}

void TfrConsultaFichaVerbaTreeview::Dados(TTreeNode* node) {
    const std::string ref = FDescricao.colunaRef, tipo = FDescricao.colunaTipo;
    const std::string qtd = std::string("HE.") + FDescricao.colunaQtd, valor = std::string("HE.") + FDescricao.colunaValor;
    SqlCommand c;
    const std::string juncao = std::string(" from ") + FDescricao.visao +
                               " HE join KPX_BASE_TVERBAS V on V.BDCODVER = HE.BDCODVER "
                               "join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = HE.BDCODEMP where HE.BDCODEMP = ? and HE.BDCODCOL = ?";
    c.params = {InteiroDoNo(*node, "BDCODEMP"), InteiroDoNo(*node, "BDCODCOL")};
    const int nivel = node->Level();
    if (nivel == kNivelColaboradorVerba) {
        // calculated normal and complementary rows together, loose payroll rows, rows by hand
        const std::string grupo = "case when HE." + tipo + " in (0, 1, 100, 101) then 0 when HE." + tipo +
                                  " = 200 then 2 else 9999 end";
        c.sql = "select HE.BDCODEMP, HE.BDCODCOL, HE.BDCODVER, " + grupo + " as " + tipo + ", V.BDDESCVER, sum(" + qtd +
                ") as BDREFV, sum(" + valor + ") as BDVALV" + juncao;
        if (FTipoFiltro != 0) {
            c.sql += " and HE." + ref + " between ? and ?";
            c.params.push_back(FRefInicial);
            c.params.push_back(FRefFinal);
        }
        c.sql += " group by HE.BDCODEMP, HE.BDCODCOL, HE.BDCODVER, " + grupo + ", V.BDDESCVER order by 1, 2, 3, 4";
    } else if (nivel == kNivelDataVerba) {
        c.sql = "select HE.BDCODEMP, HE.BDCODCOL, HE.BDCODVER, V.BDDESCVER, " + qtd + " as BDREFV, " + valor +
                " as BDVALV, HE." + tipo + juncao + " and HE." + ref + " = ? and HE." + FDescricao.colunaData + " = ?";
        c.params.push_back(InteiroDoNo(*node, "BDREF"));
        c.params.push_back(ChaveDoNo(*node, "BDDATA"));
        const int origem = InteiroDoNo(*node, "TIPO");
        c.sql += Complementar(origem) ? " and HE." + tipo + " in (1, 101)" : " and HE." + tipo + " = 200";
        c.sql += " order by HE.BDCODVER";
    } else {
        const bool somaOrigens = nivel == kNivelCompetenciaVerba && FDescricao.somaOrigensNaCompetencia;
        c.sql = "select HE.BDCODEMP, HE.BDCODCOL, HE." + ref + ", HE.BDCODVER, V.BDDESCVER, sum(" + qtd + ") as BDREFV, sum(" +
                valor + ") as BDVALV, " + (somaOrigens ? "max(HE." + tipo + ") as " + tipo : "HE." + tipo) + juncao +
                " and HE." + ref + " = ?";
        c.params.push_back(InteiroDoNo(*node, "BDREF"));
        if (nivel == kNivelOrigemVerba) {
            const int origem = InteiroDoNo(*node, "TIPO");
            if (origem == kAvulsa) c.sql += " and HE." + tipo + " = 200";
            else if (Complementar(origem)) c.sql += " and HE." + tipo + " in (1, 101)";
            else if (origem == kManualVerba) c.sql += " and HE." + tipo + " = 9999";
            else c.sql += " and HE." + tipo + " in (0, 100)";
            (void)Normal;
        }
        c.sql += " group by HE.BDCODEMP, HE.BDCODCOL, HE." + ref + ", HE.BDCODVER, V.BDDESCVER" +
                 (somaOrigens ? std::string() : ", HE." + tipo) + " order by 1, 2, 3, 4";
    }
    ConsultaDatasets(c, {}, {});
}

void TfrConsultaFichaVerbaTreeview::grGridMostraDado(TObject*, int, int row, TCellStyle& style) {
    if (style.fixed || style.selected) return;
    const int registro = grGrid->RegistroDaLinha(row);
    if (registro < 0) return;
    const DbValue& tipo = grGrid->Valor(registro, FDescricao.colunaTipo);
    if (!tipo.IsNull() && tipo.AsInt32() == kManualVerba) style.fontColor = clRed;
}

void TfrConsultaFichaVerbaTreeview::spEditarClick(TObject*) { TPackages_Padrao_VEK::CarregaForm(FDescricao.cadastro, this); }

}  // namespace pm
