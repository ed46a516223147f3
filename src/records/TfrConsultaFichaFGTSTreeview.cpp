#include "records/TfrConsultaFichaFGTSTreeview.h"

#include <cstdio>
#include <exception>
#include <map>

#include "platform/core/TDateTime_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbDecimal.h"
#include "platform/db/DbRows.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeView.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/TConsultaGrupoDAO.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm {

namespace {

constexpr int kNivelEmpresaFGTS = 0, kNivelColaboradorFGTS = 1, kNivelAnoFGTS = 2, kNivelMesFGTS = 3, kNivelAlocacaoFGTS = 4;
constexpr const char* kUsuarioFGTS = " join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = EMPF.BDCODEMP";
constexpr const char* kJamFGTS[] = {"BDINDICEJAM", "BDVALORJAM", "BDSALDOFGTS"};
constexpr const char* kValoresFGTS[] = {"BDBFGTS",      "BDFGTS",        "BDBFGTSFC",    "BDFGTSFC",     "BDBASEFGTSA13",
                                    "BDFGTSA13",    "BDBASEFGTS13",  "BDFGTS13",     "BDBASEFGTSC13", "BDFGTSC13",
                                    "BDSOMAFGTS"};

// The procedure of one company and one employee (null: all) up to a competence.
std::string Procedimento(SqlCommand& c, int empresa, int colaborador, int ate) {
    c.params.push_back(empresa);
    c.params.push_back(colaborador > 0 ? DbValue(colaborador) : DbValue());
    c.params.push_back(ate);
    return "KPXF_SP_FICHAFGTS2(?, ?, ?) EMPF";
}

// The allocations of a month: per taker or cost centre of the employee's allocation, named by the
// taker, else the centre's account, else the company.
SqlCommand Alocacoes(int empresa, int colaborador, int mes, const DbValue* ordem) {
    SqlCommand c;
    c.sql = "select cast(0 as numeric(18,4)) as BDVALORINDCOMP, TEMP.BDREF, Y.BDCODTPCC as BDORDEM, "
            "coalesce(Z.BDNOMETOM, W.BDNOMCTA, K.BDNOMEMP) as BDNOMETOM, TEMP.BDBFGTS, TEMP.BDFGTSFN as BDFGTS, "
            "TEMP.BDBFGTSFC, TEMP.BDFGTSFC, TEMP.BDBASEFGTS13, TEMP.BDFGTS13, TEMP.BDBASEFGTSA13, TEMP.BDFGTSA13, "
            "TEMP.BDBASEFGTSC13, TEMP.BDFGTSC13, "
            "TEMP.BDFGTSFN + TEMP.BDFGTSFC + TEMP.BDFGTS13 + TEMP.BDFGTSA13 + TEMP.BDFGTSC13 as BDSOMAFGTS "
            "from VW_FGTS_FOLHA_TOMADOR_AGR TEMP "
            "join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = TEMP.BDCODEMP "
            "join VW_KPXF_EMP_TPREPFN Y on Y.BDCODEMP = TEMP.BDCODEMP and Y.BDCODCOL = TEMP.BDCODCOL and Y.BDORDEM = TEMP.BDORDEM "
            "left join CENTROS_TPCC W on W.BDCODCENTRO = Y.BDCODCENTRO and W.BDCODTPCC = Y.BDCODTPCC "
            "left join KPX_BASE_TCUSTOM Z on Z.BDCODCENTRO = Y.BDCODCENTRO and Z.BDCODTPCC = Y.BDCODTPCC "
            "left join VW_TEMPRESAS_REF K on K.BDCODEMP = TEMP.BDCODEMP "
            "where TEMP.BDCODEMP = ? and TEMP.BDCODCOL = ? and TEMP.BDREF = ?";
    c.params = {empresa, colaborador, mes};
    if (ordem != nullptr) {
        if (ordem->IsNull()) {
            c.sql += " and Y.BDCODTPCC is null";
        } else {
            c.sql += " and Y.BDCODTPCC = ?";
            c.params.push_back(*ordem);
        }
    }
    c.sql += " order by TEMP.BDREF desc, Y.BDCODTPCC";
    return c;
}

}  // namespace

TfrConsultaFichaFGTSTreeview::TfrConsultaFichaFGTSTreeview(TComponent* owner) : TfrConsulta_Padrao_Fichas_Treeview(owner) {
    SetCaption("Consulta Ficha de FGTS");
    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    ContainerFolha->AddColuna("BDORDEM", "Cód. C.Custos").SetDecimais(0).SetVisivel(false);
    ContainerFolha->AddColuna("BDNOMETOM", "Nome Centro de Custo/Tomador").SetVisivel(false);
    ContainerFolha->AddColuna("BDREF", "Referência").SetCompetencia();
    const std::pair<const char*, const char*> valores[] = {
        {"BDBFGTS", "Base folha mês"},      {"BDFGTS", "FGTS folha mês"},   {"BDBFGTSFC", "Base folha Comp."},
        {"BDFGTSFC", "FGTS folha Comp."},   {"BDBASEFGTSA13", "Base Ad. 13º"}, {"BDFGTSA13", "FGTS Ad. 13º"},
        {"BDBASEFGTS13", "Base 13º"},       {"BDFGTS13", "FGTS 13º"},       {"BDBASEFGTSC13", "Base Comp. 13º"},
        {"BDFGTSC13", "FGTS Comp. 13º"},    {"BDSOMAFGTS", "FGTS mês"}};
    for (const auto& [campo, titulo] : valores) ContainerFolha->AddColuna(campo, titulo).SetDecimais(2);
    ContainerFolha->AddColuna("BDINDICEJAM", "Índice JAM").SetDecimais(8);
    ContainerFolha->AddColuna("BDVALORJAM", "Valor JAM").SetDecimais(2);
    ContainerFolha->AddColuna("BDSALDOFGTS", "Saldo FGTS").SetDecimais(2);
    ContainerFolha->AddColuna("BDVALORINDCOMP", "Indenização compensatória").SetDecimais(2);
    grGrid->SetFieldsContainer(ContainerFolha);
    PintaLinhasManuais("BDTIPO", [](int tipo) { return tipo == 9; });
}

TConsultaGrupoDAO* TfrConsultaFichaFGTSTreeview::setDaoFactory() {
    FFichaFGTSDAO = Possui(TConsultaGrupoDAO::CreateMgr(Db(), this, false));
    SetFieldsContainer_Totais(ContainerFolha);
    return FFichaFGTSDAO;
}

void TfrConsultaFichaFGTSTreeview::FormCreate() {
    TfrConsulta_Padrao_Fichas_Treeview::FormCreate();
    pSetGroupsInTreeview();
}

void TfrConsultaFichaFGTSTreeview::pSetGroupsInTreeview() {
    SqlCommand empresas;
    empresas.sql = "select EMPR.BDCODEMP, EMPR.BDNOMEMP from VW_TEMPRESAS_REF EMPR "
                   "join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = EMPR.BDCODEMP "
                   "where exists (select 1 from KPX_EMP_TCOLCON C where C.BDCODEMP = EMPR.BDCODEMP";
    if (FCodEmp > 0 && FCodCol > 0) {
        empresas.sql += " and C.BDCODCOL = ?";
        empresas.params.push_back(FCodCol);
    }
    empresas.sql += ")";
    if (FCodEmp > 0) {
        empresas.sql += " and EMPR.BDCODEMP = ?";
        empresas.params.push_back(FCodEmp);
    }
    empresas.sql += " order by EMPR.BDCODEMP";
    MontaArvore(empresas);
}

void TfrConsultaFichaFGTSTreeview::pLimpaGrid() {
    SqlCommand c;
    c.sql = "select EMPF.* from KPXF_SP_FICHAFGTS2(null, null, null) EMPF";
    ConsultaDatasets(c, {}, {});
}

bool TfrConsultaFichaFGTSTreeview::Guarda(const std::function<void()>& consulta) {
    try {
        consulta();
        return true;
    } catch (const std::exception& e) {
        pLimpaGrid();
        Inconsistencias_VEK_Ficha->Add_Erro(e.what());
        return false;
    }
}

void TfrConsultaFichaFGTSTreeview::Colunas(bool alocacao, bool referencia, bool jam) {
    ContainerFolha->Campo("BDORDEM")->SetVisivel(alocacao);
    ContainerFolha->Campo("BDNOMETOM")->SetVisivel(alocacao);
    ContainerFolha->Campo("BDREF")->SetVisivel(referencia);
    for (const char* c : kJamFGTS) ContainerFolha->Campo(c)->SetVisivel(jam);
}

void TfrConsultaFichaFGTSTreeview::setGroupSQL(TGroups& grupos) {
    TTreeNode* node = grupos.Node();
    if (node == nullptr || SemCalculos(grupos)) {
        pLimpaGrid();
        return;
    }
    switch (node->Level()) {
        case kNivelEmpresaFGTS: Empresa(node); break;
        case kNivelColaboradorFGTS: Colaborador(node); break;
        case kNivelAnoFGTS: Ano(node); break;
        case kNivelMesFGTS: Mes(node); break;
        case kNivelAlocacaoFGTS: Alocacao(node); break;
        default: pLimpaGrid(); break;
    }
}

// The employees with FGTS lines (under the year filter, of that year) on the first selection;
// then the company's lines, with a note for each competence whose JAM coefficient is missing.
void TfrConsultaFichaFGTSTreeview::Empresa(TTreeNode* node) {
    Colunas(false, true, true);
    const int empresa = FCodEmp > 0 ? FCodEmp : InteiroDoNo(*node, "BDCODEMP");
    const int colaborador = FCodEmp > 0 ? FCodCol : 0;
    if (!node->HasChildren()) {
        SqlCommand c;
        c.sql = "select TEMP.BDCODCOL, TEMP.BDNOMCOL from VW_KPX_EMP_TCOLCON_CAD TEMP "
                "join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = TEMP.BDCODEMP "
                "left join VW_KPX_EMP_TCOLCON_VINC V on V.BDCODEMP = TEMP.BDCODEMP and V.BDCODCOL = TEMP.BDCODCOL "
                "left join KPX_BASE_TCLASSE CLASS on CLASS.BDCODCLA = V.BDCODCLA "
                "where TEMP.BDCODEMP = ? and exists (select 1 from VW_UNION_FGTS X where X.BDCODEMP = TEMP.BDCODEMP "
                "and X.BDCODCOL = TEMP.BDCODCOL";
        c.params.push_back(empresa);
        if (FTipoFiltro != 0) {
            c.sql += " and X.BDREF between ? and ?";
            c.params.push_back(FRefFinal / 100 * 100 + 1);
            c.params.push_back(FRefFinal / 100 * 100 + 12);
        }
        c.sql += ") and not (coalesce(TEMP.BDCONTRCOL, 0) = 1 and coalesce(CLASS.BDGRUPOCLA, 0) = 12)";
        if (colaborador > 0) {
            c.sql += " and TEMP.BDCODCOL = ?";
            c.params.push_back(colaborador);
        }
        c.sql += " order by TEMP.BDCODEMP, TEMP.BDCODCOL";
        for (const DbRow& l : Le(c).rows) AddChild(node, l[0].AsString() + " - " + l[1].AsString(), "BDCODCOL", l[0]);
        node->Expand();
    }
    // The company's right checked once instead of a join on every line; the procedure gives its
    // lines by employee, competence and kind, so a company's many lines need no sort here.
    SqlCommand direito;
    direito.sql = "select 1 from VW_EMPRESAS_USU TEMP_U where TEMP_U.BDCODEMP = ?";
    direito.params.push_back(empresa);
    if (Le(direito).rows.empty()) {
        pLimpaGrid();
        return;
    }
    SqlCommand grade;
    grade.sql = "select EMPF.* from " + Procedimento(grade, empresa, colaborador, FRefFinal);
    if (FTipoFiltro != 0) {
        grade.sql += " where EMPF.BDREF between ? and ?";
        grade.params.push_back(FRefFinal / 100 * 100 + 1);
        grade.params.push_back(FRefFinal);
    }
    Guarda([&] {
        ConsultaDatasets(grade, {}, {});
        // the competences whose coefficient no line found, from the lines just read
        std::map<int, bool> comIndice;
        TConsultaGrupoDAO& dao = *FFichaFGTSDAO;
        const int campoRef = dao.IndexOfField("BDREF"), campoIndice = dao.IndexOfField("BDINDICEJAM");
        for (dao.First(); !dao.Eof(); dao.Next()) {
            const int ref = dao.FieldAt(campoRef).AsInteger();
            const DbValue& indice = dao.FieldAt(campoIndice).Value();
            const bool tem = !indice.IsNull() && indice.AsDecimal().raw != 0;
            comIndice[ref] = comIndice[ref] || tem;
        }
        dao.First();
        for (const auto& [ref, tem] : comIndice) {
            if (tem) continue;
            char nota[64];
            std::snprintf(nota, sizeof nota, kSemIndiceJAM, ref % 100, ref / 100);
            Inconsistencias_VEK_Ficha->Add_Informativo(nota);
        }
    });
}

// One line per origin of the employee's range; the years, newest first, rebuilt each time.
void TfrConsultaFichaFGTSTreeview::Colaborador(TTreeNode* node) {
    Colunas(false, false, true);
    node->DeleteChildren();
    const int empresa = FCodEmp > 0 ? FCodEmp : InteiroDoNo(*node, "BDCODEMP");
    const int colaborador = FCodCol > 0 ? FCodCol : InteiroDoNo(*node, "BDCODCOL");
    SqlCommand anos;
    anos.sql = "select distinct cast(EMPF.BDREF / 100 as integer) from " +
               Procedimento(anos, empresa, colaborador, FRefFinal) + kUsuarioFGTS + " where EMPF.BDREF between ? and ? order by 1 desc";
    anos.params.push_back(FRefInicial);
    anos.params.push_back(FRefFinal);
    SqlCommand grade;
    std::string somas;
    for (const char* v : kValoresFGTS) somas += std::string("sum(EMPF.") + v + ") as " + v + ", ";
    // the balance is the last one reached, not a sum of balances
    grade.sql = "select EMPF.BDTIPO, " + somas + "sum(EMPF.BDVALORJAM) as BDVALORJAM, max(EMPF.BDSALDOFGTS) as BDSALDOFGTS, "
                "sum(EMPF.BDVALORINDCOMP) as BDVALORINDCOMP from " + Procedimento(grade, empresa, colaborador, FRefFinal) +
                kUsuarioFGTS + " where EMPF.BDREF between ? and ? group by EMPF.BDTIPO order by EMPF.BDTIPO";
    grade.params.push_back(FRefInicial);
    grade.params.push_back(FRefFinal);
    Guarda([&] {
        const DbRows r = Le(anos);
        ConsultaDatasets(grade, {}, {});
        for (const DbRow& l : r.rows) AddChild(node, l[0].AsString(), "ANO", l[0]);
        node->Expand();
    });
}

// The year's lines, newest first; a child per month met, in words.
void TfrConsultaFichaFGTSTreeview::Ano(TTreeNode* node) {
    Colunas(false, true, true);
    node->DeleteChildren();
    const int ano = InteiroDoNo(*node, "ANO");
    SqlCommand c;
    c.sql = "select EMPF.* from " + Procedimento(c, InteiroDoNo(*node, "BDCODEMP"), InteiroDoNo(*node, "BDCODCOL"), FRefFinal) +
            kUsuarioFGTS + " where EMPF.BDREF between ? and ? order by EMPF.BDREF desc, EMPF.BDTIPO";
    c.params.push_back(ano * 100 + 1);
    c.params.push_back(ano * 100 + 12);
    Guarda([&] {
        ConsultaDatasets(c, {}, {});
        // the months from the lines just read
        TConsultaGrupoDAO& dao = *FFichaFGTSDAO;
        const int campoRef = dao.IndexOfField("BDREF");
        int ultimo = 0;
        for (dao.First(); !dao.Eof(); dao.Next()) {
            const int ref = dao.FieldAt(campoRef).AsInteger();
            if (ref == ultimo) continue;
            ultimo = ref;
            AddChild(node, GetMesExtenso(ref % 100), "BDREF", DbValue(ref));
        }
        dao.First();
        node->Expand();
    });
}

// The month's lines per allocation, a child each; without allocations the month's own lines.
void TfrConsultaFichaFGTSTreeview::Mes(TTreeNode* node) {
    node->DeleteChildren();
    const int empresa = InteiroDoNo(*node, "BDCODEMP"), colaborador = InteiroDoNo(*node, "BDCODCOL"), mes = InteiroDoNo(*node, "BDREF");
    const SqlCommand alocacoes = Alocacoes(empresa, colaborador, mes, nullptr);
    const DbRows r = Le(alocacoes);
    if (r.rows.empty()) {
        Colunas(false, true, true);
        SqlCommand c;
        c.sql = "select EMPF.* from " + Procedimento(c, empresa, colaborador, mes) + kUsuarioFGTS +
                " where EMPF.BDREF = ? order by EMPF.BDTIPO";
        c.params.push_back(mes);
        Guarda([&] { ConsultaDatasets(c, {}, {}); });
        return;
    }
    Colunas(true, false, false);
    ConsultaDatasets(alocacoes, {}, {});
    std::string ultimo;
    for (size_t i = 0; i < r.rows.size(); ++i) {
        const DbValue& ordem = r.At(i, "BDORDEM");
        const std::string nome(Trim(r.At(i, "BDNOMETOM").AsString()));
        const std::string rotulo = ordem.IsNull() ? nome : std::string(Trim(ordem.AsString())) + " - " + nome;
        if (rotulo == ultimo) continue;
        ultimo = rotulo;
        AddChild(node, rotulo, "BDORDEM", ordem);
    }
    node->Expand();
}

void TfrConsultaFichaFGTSTreeview::Alocacao(TTreeNode* node) {
    Colunas(true, false, false);
    const DbValue ordem = ChaveDoNo(*node, "BDORDEM");
    const SqlCommand c = Alocacoes(InteiroDoNo(*node, "BDCODEMP"), InteiroDoNo(*node, "BDCODCOL"), InteiroDoNo(*node, "BDREF"), &ordem);
    ConsultaDatasets(c, {}, {});
}

void TfrConsultaFichaFGTSTreeview::spEditarClick(TObject*) { TPackages_Padrao_VEK::CarregaForm("TfrCadFichaFGTS", this); }

}  // namespace pm
