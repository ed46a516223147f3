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

namespace pm {

namespace {

constexpr int kNivelEmpresaRAIS = 0, kNivelColaboradorRAIS = 1, kNivelComissoesRAIS = 2;
constexpr int kOrigemManual = 1;

// The lines of a year (the procedures' own arguments: company, employee, year), with the overtime
// hours of the overtime verbas per competence.
std::string Linhas(bool vazia) {
    const std::string primeiro = vazia ? "first 0 " : "";
    const std::string args = vazia ? "(0, 0, 0)" : "(?, ?, ?)";
    return "select " + primeiro +
           "ffr.BDORIGEM, ffr.BDREF as BDREF, coalesce(ffr.BDBASEFN, 0) as BDBRAIS, coalesce(ffr.BDBASE13, 0) as BDB13, "
           "coalesce(ffr.BDBASEA13, 0) as BDBA13, coalesce(ffr.BDBASEC13, 0) as BDBC13, coalesce(HE.BDHE, 0) as BDHE, "
           "coalesce(ffr.BDAVPREV, 0) as BDAVPREV, coalesce(ffr.BDFERIND, 0) as BDFERIND, coalesce(ffr.BDGRATIF, 0) as BDGRATIF, "
           "coalesce(ffr.BDMULTA, 0) as BDMULTA, coalesce(ffr.BDSINDICAL, 0) as BDSINDICAL, "
           "coalesce(ffr.BDASSISTENCIAL, 0) as BDASSISTENCIAL, coalesce(ffr.BDCONFEDERATIVA, 0) as BDCONFEDERATIVA, "
           "coalesce(ffr.BDMENSALIDADE, 0) as BDMENSALIDADE "
           "from SP_VAL_RAIS_FF" + args + " ffr "
           "left join (select " + primeiro + "H.BDCODEMP, H.BDCODCOL, H.BDREF, sum(H.BDHE) as BDHE "
           "from SP_VAL_HE_RAIS_FF" + args + " H join KPX_BASE_TVERBAS VER on VER.BDCODVER = H.BDCODVER "
           "join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = H.BDCODEMP "
           "where VER.BDCLAVER like '0.006.0%' group by H.BDCODEMP, H.BDCODCOL, H.BDREF) HE on HE.BDREF = ffr.BDREF "
           "order by ffr.BDREF, ffr.BDORIGEM";
}

// The sources of the commissions check: table, reference column, value column, and whether a row
// counts only in a competence without any payroll of the employee.
struct FonteComissao {
    const char* tabela;
    const char* referencia;
    const char* valor;
    bool semFolha;
};
constexpr FonteComissao kFontesComissao[] = {
    {"KPXF_EMP_TVERBAFN", "BDREFFN", "BDVALVFN", false},
    {"KPXF_EMP_TVERBAINT", "BDREFFN", "BDVALVFN", false},
    {"KPXF_EMP_TVERBATOMADOR", "BDREFTOMADOR", "BDVALVFT", false},
    {"KPXF_EMP_TVERBATOMINT", "BDREFTOMADOR", "BDVALVFT", false},
    // the complementary payrolls keep the competence they complement in these columns
    {"KPXF_EMP_TVERBAFC", "BDREFFN", "BDVALVFC", false},
    {"KPXF_EMP_TVERBAFCTOMADOR", "BDREFTOMADOR", "BDVALVFC", false},
    {"KPXF_EMP_TFICHARV", "BDREFFRV", "BDVVALFRV", true},
};
constexpr struct {
    const char* tabela;
    const char* referencia;
} kFolhas[] = {{"KPXF_EMP_TFOLHANORMAL", "BDREFFN"}, {"KPXF_EMP_TFOLHATOMADOR", "BDREFTOMADOR"},
               {"KPXF_EMP_TFOLHACOMP", "BDREFFN"},   {"KPXF_EMP_TFOLTOMCOMP", "BDREFTOMADOR"},
               {"KPXF_EMP_TFOLHAINT", "BDREFFN"},    {"KPXF_EMP_TFOLHATOMINT", "BDREFTOMADOR"}};

// The workstation's reference; the system date's before one is chosen.
int ReferenciaDaEstacao(const THostContext& host) {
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
    PintaLinhasManuais("BDORIGEM", [](int origem) { return origem == kOrigemManual; });
    grGrid->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        if (ToUpper(coluna) == "BDHE" && !valor.IsNull()) texto = FormataHorasMinutos(ValorToHoras(valor.AsCurrency()));
    };
}

TConsultaGrupoDAO* TfrConsultaFichaRAISTreeview::setDaoFactory() {
    FFichaRAISDAO = Possui(TConsultaGrupoDAO::CreateMgr(Db(), this, false));
    SetFieldsContainer_Totais(ContainerFolha);
    return FFichaRAISDAO;
}

void TfrConsultaFichaRAISTreeview::FormCreate() {
    TfrConsulta_Padrao_Fichas_Treeview::FormCreate();
    pSetGroupsInTreeview();
}

void TfrConsultaFichaRAISTreeview::FormActivate() {
    TfrConsulta_Padrao_Fichas_Treeview::FormActivate();
    if (wPodeMontarTreewiew) pSetGroupsInTreeview();
}

// RAIS is declared in the first months for the year before.
void TfrConsultaFichaRAISTreeview::AfterAtribuiReferencias(int& inicial, int& final) {
    const int referencia = ReferenciaDaEstacao(Host());
    int ano = referencia / 100;
    if (referencia % 100 < 4) --ano;
    inicial = ano * 100 + 1;
    final = ano * 100 + 12;
}

int TfrConsultaFichaRAISTreeview::GetAno() const { return (FRefFinal == kSemFim ? ReferenciaDaEstacao(Host()) : FRefFinal) / 100; }

TTreeNode* TfrConsultaFichaRAISTreeview::GetNodeAux(TTreeNode* node, int nivel) {
    while (node != nullptr && node->Level() > nivel) node = node->Parent();
    return node != nullptr && node->Level() == nivel ? node : nullptr;
}

std::string TfrConsultaFichaRAISTreeview::CodigoDoNivel(int nivel) const {
    const TTreeNode* no = GetNodeAux(tvGrupos->Selected(), nivel);
    if (no == nullptr) return "0";
    const std::string& texto = no->Text();
    return std::string(Trim(std::string_view(texto).substr(0, texto.find('-'))));
}

std::string TfrConsultaFichaRAISTreeview::GetCodEmpAtu() const { return CodigoDoNivel(kNivelEmpresaRAIS); }
std::string TfrConsultaFichaRAISTreeview::getCodColAtu() const { return CodigoDoNivel(kNivelColaboradorRAIS); }

void TfrConsultaFichaRAISTreeview::pSetGroupsInTreeview() {
    const int ano = GetAno();
    SqlCommand empresas;
    empresas.sql = "select distinct A.BDCODEMP, EMPR.BDNOMEMP from SP_SOMENTE_ATIVOS(?, ?";
    empresas.params = {TDateTime_VEK::FromYmd(ano, 1, 1), TDateTime_VEK::FromYmd(ano, 12, 31)};
    if (FCodEmp != 0) {
        empresas.sql += ", ?";
        empresas.params.push_back(FCodEmp);
    }
    empresas.sql += ") A join VW_TEMPRESAS_REF_JOIN EMPR on EMPR.BDCODEMP = A.BDCODEMP "
                    "join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = A.BDCODEMP";
    if (FCodEmp > 0) {
        empresas.sql += " where A.BDCODEMP = ?";
        empresas.params.push_back(FCodEmp);
    }
    empresas.sql += " order by A.BDCODEMP";
    MontaArvore(empresas);
}

void TfrConsultaFichaRAISTreeview::pLimpaGrid() {
    SqlCommand c;
    c.sql = Linhas(true);
    ConsultaDatasets(c, {}, {});
}

bool TfrConsultaFichaRAISTreeview::TemComissoes(int empresa, int colaborador) const {
    const int ano = GetAno();
    SqlCommand c;
    std::string uniao;
    for (const FonteComissao& f : kFontesComissao) {
        if (!uniao.empty()) uniao += " union all ";
        uniao += std::string("select X.BDCODEMP, X.BDCODCOL, X.") + f.referencia + " as BDREF, X.BDCODVER, X." + f.valor +
                 " as BDVALOR from " + f.tabela + " X where X.BDCODEMP = ? and X.BDCODCOL = ? and X." + f.referencia +
                 " between ? and ?";
        c.params.insert(c.params.end(), {empresa, colaborador, ano * 100 + 1, ano * 100 + 12});
        if (f.semFolha)
            for (const auto& folha : kFolhas)
                uniao += std::string(" and not exists (select 1 from ") + folha.tabela +
                         " P where P.BDCODEMP = X.BDCODEMP and P.BDCODCOL = X.BDCODCOL and P." + folha.referencia + " = X." +
                         f.referencia + ")";
    }
    c.sql = "select U.BDCODEMP, U.BDCODCOL, sum(U.BDVALOR) as BDBRAIS, 0 as BDBA13, 0 as BDB13, 0 as BDBC13, 0 as BDHE, "
            "0 as BDAVPREV, 0 as BDFERIND, 0 as BDGRATIF, 0 as BDMULTA, 0 as BDSINDICAL, 0 as BDMENSALIDADE, "
            "0 as BDASSISTENCIAL, 0 as BDCONFEDERATIVA from (" +
            uniao +
            ") U join KPX_BASE_TVERBAS V on V.BDCODVER = U.BDCODVER "
            "where upper(COALESCE(V.BDRAISVER, 'FALSE')) = 'TRUE' group by U.BDCODEMP, U.BDCODCOL";
    return !Le(c).rows.empty();
}

void TfrConsultaFichaRAISTreeview::LinhasDoAno(int empresa, int colaborador) {
    SqlCommand c;
    c.sql = Linhas(false);
    const int ano = GetAno();
    c.params = {empresa, colaborador, ano, empresa, colaborador, ano};
    ConsultaDatasets(c, {}, {});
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
                const int ano = GetAno();
                SqlCommand c;
                c.sql = "select A.BDCODCOL, A.BDNOMCOL from SP_SOMENTE_ATIVOS_RAIS(?, ?, ?) A "
                        "left join VW_KPX_EMP_TCOLCON_CAD COL on COL.BDCODEMP = A.BDCODEMP and COL.BDCODCOL = A.BDCODCOL "
                        "join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = A.BDCODEMP "
                        "left join VW_KPX_EMP_TCOLCON_VINC VINC on VINC.BDCODEMP = A.BDCODEMP and VINC.BDCODCOL = A.BDCODCOL "
                        "left join KPX_BASE_TCLASSE CLASS on CLASS.BDCODCLA = VINC.BDCODCLA "
                        "where not (COL.BDCONTRCOL = 1 AND CLASS.BDGRUPOCLA = 12)";
                c.params = {TDateTime_VEK::FromYmd(ano, 1, 1), TDateTime_VEK::FromYmd(ano, 12, 31), empresa};
                if (FCodCol > 0) {
                    c.sql += " and A.BDCODCOL = ?";
                    c.params.push_back(FCodCol);
                }
                c.sql += " order by A.BDCODCOL, A.BDNOMCOL";
                for (const DbRow& l : Le(c).rows)
                    AddChild(node, l[0].AsString() + " - " + (l[1].IsNull() ? std::string() : l[1].AsString()), "BDCODCOL", l[0]);
                node->Expand();
            }
            pLimpaGrid();
            break;
        case kNivelColaboradorRAIS:
        case kNivelComissoesRAIS: {
            pLimpaGrid();
            const int colaborador = InteiroDoNo(*node, "BDCODCOL");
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
