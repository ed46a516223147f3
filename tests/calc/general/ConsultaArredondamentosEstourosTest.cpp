// The rounding and overflow consults opened as a person opens them: from the verbas grid of the
// normal-payroll screen (its menu) and by F9 on an employee edit of the HR kinds, on the amounts the
// stored normal payrolls carried.
#include <gmock/gmock.h>

#include "calc/general/CalculoGeralUnits.h"
#include "calc/general/TfrConsultaEstouros.h"
#include "calc/individual/FolhaNormalIndividualTest.h"
#include "platform/screens/staff/TEdit_Codigo_Search_RH.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A screen with the company and an employee edit of an HR code kind, whose F9 opens a consult.
class TfrTelaColaboradorRHTeste : public TfrSimples_VEK {
public:
    explicit TfrTelaColaboradorRHTeste(TComponent* owner) : TfrSimples_VEK(owner) {
        SetCaption("Colaborador");
        edCODEMP = Add<TEdit_Codigo_Search_VEK>("edCODEMP");
        edCODEMP->SetPesquisaEmpresas();
        edCODCOL = Add<TEdit_Codigo_Search_RH>("edCODCOL");
        edCODCOL->SetPesquisa("VW_KPX_EMP_TCOLCON_CAD", "BDCODCOL", "BDNOMCOL");
        edCODCOL->SetMultiSelecao(true);
    }
    TEdit_Codigo_Search_VEK* edCODEMP;
    TEdit_Codigo_Search_RH* edCODCOL;
};

class ConsultaArredondamentosEstourosTest : public FolhaNormalIndividualTest {
protected:
    ConsultaArredondamentosEstourosTest() {
        for (const TPackageUnit& unit : CalculoGeralUnits()) classes.RegisterUnit(unit);
        Grava(FolhaNormalFixture::Colaborador(21, "3000,00"));
        host.SetRefMicro(202603);
        // what earlier months carried: rounding, overflow, origin of the overflow
        Carregado(20, 202512, "0", "75,00", 8);
        Carregado(20, 202601, "0,37", "30,00", 7);
        Carregado(20, 202602, "0,55", "120,40", 1);
        Carregado(20, 202604, "0,80", "50,00", 0);  // after the competence consulted
        Carregado(21, 202602, "0,11", "10,00", 6);
    }

    void Carregado(int colaborador, int competencia, const char* arredondamento, const char* estouro, int origem) {
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDREFFN", competencia},
                                             {"BDVALARRE", M(arredondamento)}, {"BDVALEST", M(estouro)},
                                             {"BDTIPOEST", origem}});
    }
    // The company rounds the net up to 1,00 and carries the deductions above the earnings.
    void Regra() {
        db.Execute("insert into KPXF_BASE_TEMPCALC (BDCODEMP, BDREFEMP, BDARREDLIQEMP, BDESTOUROEMP) values (1, 202601, 1, 'TRUE')");
    }
    static Currency M(const char* v) { return Currency::Parse(v); }
};

// March takes back February's rounding (0,55) and overflow (120,40): 3.000,00 - 248,60 - 0,55 -
// 120,40 = 2.630,45, rounded up to 2.631,00 (0,55 carried to April). The grid's consults list the
// employee's amounts up to the grid's competence, whatever the workstation's.
TEST_F(ConsultaArredondamentosEstourosTest, FromTheCalculationGridTheyListTheGridsEmployeeAndCompetence) {
    Regra();
    host.SetRefMicro(202512);
    FormDriver d(Abre());
    Digita(d);
    d.Click("spOK");
    EXPECT_EQ(Valor("select BDLIQUIDO from KPXF_EMP_TFOLHANORMAL where BDCODCOL = 20 and BDREFFN = 202603"), M("2631,00"));
    EXPECT_EQ(Valor("select BDVALARRE from KPXF_EMP_TFOLHANORMAL where BDCODCOL = 20 and BDREFFN = 202603"), M("0,55"));

    Digita(d);
    d.Popup("sgVerbas", "mmArredondamentos");
    TForm& arred = Aberta("TfrConsultaArredondamentos");
    EXPECT_EQ(arred.Caption(), "Consulta de arredondamentos");
    EXPECT_EQ(FormDriver(arred).Cell("grGrid_Padrao_VEK", 0, 0), "Referência");
    EXPECT_EQ(FormDriver(arred).Cell("grGrid_Padrao_VEK", 1, 0), "Valor");
    EXPECT_THAT(LinhasDaGrade(arred), ElementsAre("03/2026 | 0,55", "02/2026 | 0,55", "01/2026 | 0,37"));
    EXPECT_FALSE(FormDriver(arred).Visible("spExcluir"));
    EXPECT_FALSE(FormDriver(arred).Visible("spExcluirTodos"));
    FormDriver(arred).Close();

    d.Popup("sgVerbas", "mmEstouros");
    TForm& est = Aberta("TfrConsultaEstouros");
    EXPECT_EQ(est.Caption(), "Consulta de estouros proventos");
    EXPECT_EQ(FormDriver(est).Cell("grGrid_Padrao_VEK", 2, 0), "Origem");
    EXPECT_THAT(LinhasDaGrade(est), ElementsAre("02/2026 | 120,40 | Folha complementar", "01/2026 | 30,00 | Não informada",
                                         "12/2025 | 75,00 | Folha complementar"));
    // the origin is found by its name
    FormDriver(est).PickIndex("cbCampoFiltro", 2).Type("edFiltro", "informada");
    EXPECT_THAT(LinhasDaGrade(est), ElementsAre("01/2026 | 30,00 | Não informada"));
    FormDriver(est).Close();
    d.Close();
}

// Employee 21 with 2.900,00 of transport voucher and February's 0,11 and 10,00 taken back: deductions
// 248,60 + 2.900,00 + 0,11 + 10,00 = 3.158,71 above 3.000,00 by 158,71, paid as a balance owed and
// carried; the employee edit lists it at the workstation's competence.
TEST_F(ConsultaArredondamentosEstourosTest, FromAnEmployeeEditOfTheHRKindsWithItsCompany) {
    Regra();
    db.Insert("KPXF_EMP_TPLANLANC", {{"BDCODEMP", 1}, {"BDCODCOL", 21}, {"BDCODVER", 71},
                                     {"BDDATALANC", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDCOMPLANC", 202603},
                                     {"BDVALLANC", M("2900,00")}});
    {
        FormDriver d(Abre());
        Digita(d, "21");
        d.Click("spOK");
        d.Close();
    }
    EXPECT_EQ(Valor("select BDVALEST from KPXF_EMP_TFOLHANORMAL where BDCODCOL = 21 and BDREFFN = 202603"), M("158,71"));
    EXPECT_EQ(Valor("select BDLIQUIDO from KPXF_EMP_TFOLHANORMAL where BDCODCOL = 21 and BDREFFN = 202603"), Currency());

    struct Caso {
        int tipoCodigo;
        bool comEmpresa;
        const char* colaboradores;
        std::vector<std::string> estouros;
    };
    const Caso casos[] = {
        {15, true, "21", {"03/2026 | 158,71 | Folha normal", "02/2026 | 10,00 | Férias"}},
        {16, true, "20;21",
         {"03/2026 | 158,71 | Folha normal", "02/2026 | 120,40 | Folha complementar", "02/2026 | 10,00 | Férias",
          "01/2026 | 30,00 | Não informada", "12/2025 | 75,00 | Folha complementar"}},
        {17, true, "20", {"02/2026 | 120,40 | Folha complementar", "01/2026 | 30,00 | Não informada",
                          "12/2025 | 75,00 | Folha complementar"}},
        {14, true, "21", {}},   // not an employee code: nothing
        {15, false, "21", {}},  // no company edit: nothing
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipoCodigo) + (c.comEmpresa ? " com empresa " : " sem empresa ") + c.colaboradores);
        auto* tela = Open<TfrTelaColaboradorRHTeste>();
        Grant(tela->ClassName(), TPermissoes::Todas());
        tela->edCODCOL->FTipoCodigo = c.tipoCodigo;
        if (c.comEmpresa) tela->edCODCOL->SetMasterEdit(tela->edCODEMP);
        tela->edCODCOL->SetConsulta("TfrConsultaEstouros");
        FormDriver d(*tela);
        d.Fill("edCODEMP", "1").Fill("edCODCOL", c.colaboradores);
        bool abriu = false;
        modals.On("TfrConsultaEstouros", [&](FormDriver& consulta) {
            abriu = true;
            EXPECT_EQ(LinhasDaGrade(consulta.Form()), c.estouros);
            consulta.Close();
        });
        d.Focus("edCODCOL").Key(VK_F9);
        EXPECT_TRUE(abriu);
        d.Close();
    }

    // the rounding consult from the same edit: employee 20's up to 03/2026, not April's
    auto* tela = Open<TfrTelaColaboradorRHTeste>();
    Grant(tela->ClassName(), TPermissoes::Todas());
    tela->edCODCOL->FTipoCodigo = 15;
    tela->edCODCOL->SetMasterEdit(tela->edCODEMP);
    tela->edCODCOL->SetConsulta("TfrConsultaArredondamentos");
    FormDriver d(*tela);
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "20");
    modals.On("TfrConsultaArredondamentos", [&](FormDriver& consulta) {
        EXPECT_THAT(LinhasDaGrade(consulta.Form()), ElementsAre("02/2026 | 0,55", "01/2026 | 0,37"));
        consulta.Close();
    });
    d.Focus("edCODCOL").Key(VK_F9);
    d.Close();
}

TEST(ConsultaEstouros, TheOriginTextOfEachStoredKind) {
    const std::pair<const char*, const char*> casos[] = {
        {"", "Folha normal"},           {"0", "Folha normal"},           {" 1 ", "Folha complementar"},
        {"2", "Adiantamento salarial"}, {"3", "Adiantamento 13º salário"}, {"4", "13º salário"},
        {"5", "Complemento 13º salário"}, {"6", "Férias"},                 {"7", "Não informada"},
        {"8", "Folha complementar"},    {"9", "Não informada"},          {"-1", "Não informada"},
    };
    for (const auto& [conteudo, texto] : casos) EXPECT_EQ(TfrConsultaEstouros::TextoOrigem(conteudo), texto) << conteudo;
}

}  // namespace
}  // namespace pm::test
