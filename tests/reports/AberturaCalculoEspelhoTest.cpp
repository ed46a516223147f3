// The mirror's drill-down: a click on an employee's line of the preview opens his individual
// calculation of the kind printed; the tags the lines carry read as a table of cases.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calc/individual/CalculoIndividualUnits.h"
#include "platform/core/Texts.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TPackageUnit.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "reports/RelatoriosUnits.h"
#include "reports/TAberturaCalculoEspelho.h"
#include "reports/TfrRelatorioEspelhoResumoFolha.h"
#include "support/DbScreenTest.h"

namespace pm::test {
namespace local_reports_AberturaCalculoEspelhoTest {
namespace {

using Abertura = TAberturaCalculoEspelho;

TEST(AberturaCalculoEspelhoTag, TwelveFieldsReadAsNumbersAndDatesOrZero) {
    EXPECT_FALSE(Abertura::LeTag("1|0|5|0|x|||0||0|0"));        // eleven
    EXPECT_FALSE(Abertura::LeTag("1|0|5|0|x|||0||0|0|2|3"));    // thirteen
    const auto c = Abertura::LeTag("3|1|42|7|ABCDEFGH20260305|01/02/2025|31/01/2026|2|10/04/2026|5|9|202603");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->empresa, 3);
    EXPECT_EQ(c->tipoTrabalhador, 1);
    EXPECT_EQ(c->Codigo(), 42);
    EXPECT_EQ(c->contrato, 7);
    EXPECT_EQ(c->auxiliar, 20260305) << "ten characters from the ninth";
    EXPECT_EQ(c->inicioAquisitivo, TDateTime_VEK::FromYmd(2025, 2, 1));
    EXPECT_EQ(c->fimAquisitivo, TDateTime_VEK::FromYmd(2026, 1, 31));
    EXPECT_EQ(c->ferias, 2);
    EXPECT_EQ(c->pagamento, TDateTime_VEK::FromYmd(2026, 4, 10));
    EXPECT_EQ(c->tipoAvulsa, 5);
    EXPECT_EQ(c->acordo, 9);
    EXPECT_EQ(c->competenciaFolha, 202603);
    const auto lixo = Abertura::LeTag("a|b|c|d|e|f|g|h|i|j|k|l");
    ASSERT_TRUE(lixo);
    EXPECT_EQ(lixo->empresa, 0);
    EXPECT_EQ(lixo->Codigo(), 0);
    EXPECT_TRUE(lixo->pagamento.IsEmpty());
}

class AberturaCalculo : public DbScreenTest {
protected:
    AberturaCalculo() : DbScreenTest(TestDatabase::Content::Seeded) {
        Grant("TfrRelatorioEspelhoResumoFolha", TPermissoes::Todas());
        for (const char* classe :
             {"TfrCalculoIndividualFolhaNormal", "TfrCalculoIndividualIntermitente", "TfrCalculoIndividualAutonomo",
              "TfrCalculoIndividualFerias", "TfrCalculoIndividualAd13Salario", "TfrCalculoIndividual13Salario",
              "TfrCalculoIndividualComp13Salario", "TfrCalculoIndividualAdiantamentoSalarial", "TfrCalculoIndividualFolhaComp",
              "TfrCalculoIndFolhaCompInterm", "TfrCalculoIndividualFolhaAvulsa", "TfrRelatorioNFFunrural",
              "TfrCalculoIndividualAdiantamentoSalarial"})
            Grant(classe, TPermissoes::Todas());
        for (const TPackageUnit& unit : RelatoriosUnits()) classes.RegisterUnit(unit);
        for (const TPackageUnit& unit : CalculoIndividualUnits()) classes.RegisterUnit(unit);
    }
    void SetUp() override {
        EmpresaDeTeste(db, 1, "Padaria Pão Quente");
        RegistroGPS(db, 1);
        ContratoDaPessoa(db, 1, 1, FolhaNormalFixture::Cpf(1), "3000,00", "Ana Souza");
        // Bruno's intermittent contract 4; Carlos, a self-employed contributor with his service 12.
        TColaboradorContrato bruno = FolhaNormalFixture::Colaborador(2, "2000,00");
        bruno.nome = "Bruno Lima";
        bruno.categoriaESocial = 111;
        GravaColaborador(db, bruno);
        db.Insert("KPX_EMP_TINTERMITENTE", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDCODCONTTI", 4},
                                            {"BDDATACONVTI", TDateTime_VEK::FromYmd(2026, 3, 2)}});
        db.Insert("KPX_BASE_TTIPOCALCAVUL", {{"BDCODTCA", 7}, {"BDDESCTCA", "Participação nos lucros"}});
        db.Insert("TTERCEIROS", {{"BDCODTER", 3}, {"BDNOMTER", "Carlos Reis"}});
        db.Insert("KPX_BASE_TSERVTERC", {{"BDCODEMP", 1}, {"BDCODTER", 3}, {"BDCODSERV", 12}, {"BDNRDOC", "NF 12"},
                                         {"BDDATASERV", TDateTime_VEK::FromYmd(2026, 3, 5)}, {"BDHORASERV", "08:00"},
                                         {"BDDATAPAGSERV", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDVALORSERV", M("1000,00")}});
    }
    TfrRelatorioEspelhoResumoFolha& Espelho(const char* tipo, const char* competencia = "032026") {
        auto* tela = Open<TfrRelatorioEspelhoResumoFolha>();
        driver = std::make_unique<FormDriver>(*tela);
        driver->Pick("cbTipoFolha", tipo);
        driver->Fill("edREFFN", competencia);
        return *tela;
    }
    // The screens of the class open now.
    int Abertas(const char* classe) const {
        int n = 0;
        for (TForm* f : app->OpenForms())
            if (ToUpper(f->ClassName()) == ToUpper(classe)) ++n;
        return n;
    }
    std::string Texto(TForm& f, const char* controle) const {
        auto* c = dynamic_cast<TControl*>(f.FindComponent(controle));
        return c != nullptr ? c->Text() : "<" + std::string(controle) + " missing>";
    }
    std::unique_ptr<FormDriver> driver;
};

// Each kind opens its screen on the line's company, employee and competence or period.
TEST_F(AberturaCalculo, EachKindOpensItsCalculationScreenFilledFromTheLine) {
    struct Caso {
        const char* tipo;
        const char* tag;
        const char* classe;  // nullptr: nothing opens
        std::vector<std::pair<const char*, const char*>> campos;
        const char* foco;
    } casos[] = {
        {"Folha normal", "1|0|1|0|x|||0||0|0|202603", "TfrCalculoIndividualFolhaNormal",
         {{"edCODEMP", "1"}, {"edCODCOL", "1"}, {"edREFFN", "03/2026"}}, "edREFFN"},
        // a contract opens the intermittent payroll, even for a contributor
        {"Folha normal", "1|1|2|4|x|||0||0|0|202603", "TfrCalculoIndividualIntermitente",
         {{"edCODEMP", "1"}, {"edCODCOL", "2"}, {"edREFFN", "03/2026"}, {"edCODCONTTI", "4"}}, "dtPagto"},
        {"Folha normal", "1|1|3|0|000000000000000012|||0||0|0|202603", "TfrCalculoIndividualAutonomo",
         {{"edCODEMP", "1"}, {"edCODCOL", "3"}, {"edCodServ", "12"}}, "edCodServ"},
        {"Folha normal", "1|2|1|0|x|||0||0|0|202603", nullptr, {}, nullptr},
        {"Férias", "1|0|1|0|x|03/02/2025|02/02/2026|2||0|0|202603", "TfrCalculoIndividualFerias",
         {{"edCODEMP", "1"}, {"edCODCOL", "1"}, {"edINIPERAQUISFE", "03/02/2025"}, {"edFIMPERAQUISFE", "02/02/2026"},
          {"edCODFE", "2"}},
         "edCODFE"},
        {"Adiantamento 13º salário", "1|0|1|0|x|||0||0|0|202603", "TfrCalculoIndividualAd13Salario",
         {{"edCODEMP", "1"}, {"edCODCOL", "1"}, {"edREFFN", "03/2026"}}, "edREFFN"},
        // the advance's start, YYYYMMDD from the auxiliary key's ninth character
        {"Adiantamento salarial", "1|0|1|0|0000000020260305|||0||0|0|202603", "TfrCalculoIndividualAdiantamentoSalarial",
         {{"edCODEMP", "1"}, {"edCODCOL", "1"}, {"edREFFN", "05/03/2026"}}, "edREFFN"},
        {"Folha avulsa", "1|0|1|0|x|||0|20/03/2026|7|0|202603", "TfrCalculoIndividualFolhaAvulsa",
         {{"edCODEMP", "1"}, {"edCODCOL", "1"}, {"edCODTCA", "7"}, {"edREFFN", "20/03/2026"}}, "edREFFN"},
        {"13º salário", "1|0|1|0|x|||0||0|0|202603", "TfrCalculoIndividual13Salario",
         {{"edCODEMP", "1"}, {"edCODCOL", "1"}, {"edREFFN", "03/2026"}}, "edREFFN"},
        {"Complemento 13º salário", "1|0|1|0|x|||0||0|0|202603", "TfrCalculoIndividualComp13Salario",
         {{"edCODEMP", "1"}, {"edCODCOL", "1"}, {"edREFFN", "2026"}}, nullptr},
        {"Folha complementar", "1|0|1|0|x|||0|15/04/2026|0|0|202602", "TfrCalculoIndividualFolhaComp",
         {{"edCODEMP", "1"}, {"edCODCOL", "1"}, {"edREFFN", "02/2026"}, {"edREFFNFim", "02/2026"},
          {"edDataPagFolhaComp", "15/04/2026"}},
         "edDataPagFolhaComp"},
        {"Folha complementar", "1|0|2|4|x|||0|15/04/2026|0|0|202602", "TfrCalculoIndFolhaCompInterm",
         {{"edCODEMP", "1"}, {"edCODCOL", "2"}, {"edREFFN", "03/2026"}, {"edCODCONTTI", "4"},
          {"edDataPagFolhaComp", "15/04/2026"}},
         nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.tag);
        const bool periodo = std::string(c.tipo) == "Adiantamento salarial" || std::string(c.tipo) == "Folha avulsa";
        auto& espelho = Espelho(c.tipo, periodo ? "01032026" : "032026");
        const int antes = c.classe != nullptr ? Abertas(c.classe) : 0;
        if (std::string(c.tipo) == "Complemento 13º salário")
            dialogs.Expect(TMsgDlgType::mtInformation, "Não existe 13º salário calculado para esse colaborador/contribuinte, no ano de 2026");
        espelho.pOnClickResumo("Memo17", c.tag);
        if (c.classe == nullptr) {
            for (TForm* f : app->OpenForms()) EXPECT_EQ(ToUpper(f->ClassName()).find("TFRCALCULO"), std::string::npos) << f->ClassName();
            espelho.Close();
            continue;
        }
        ASSERT_EQ(Abertas(c.classe), antes + 1);
        TForm* aberta = app->FindOpenForm(c.classe);
        ASSERT_NE(aberta, nullptr);
        EXPECT_EQ(aberta->Owner(), &espelho) << "owned by the mirror";
        for (const auto& [controle, valor] : c.campos) EXPECT_EQ(Texto(*aberta, controle), valor) << controle;
        if (c.foco != nullptr) {
            ASSERT_NE(aberta->FocusedControl(), nullptr);
            EXPECT_EQ(aberta->FocusedControl()->Name(), c.foco);
        }
        espelho.Close();
    }
    dialogs.VerifyAllShown();
}

TEST_F(AberturaCalculo, OtherObjectsAndWrongTagsOpenNothingAndAMissingReportIsTold) {
    auto& espelho = Espelho("Folha normal");
    const size_t abertas = app->OpenForms().size();
    espelho.pOnClickResumo("Memo18", "1|0|1|0|x|||0||0|0|202603");
    espelho.pOnClickResumo("MEMO41", "1|0|1|0|x|||0||0|0");
    espelho.pOnClickResumo("MEMO41", "1|0|1|0|x|||0||0|0|202603|9");
    EXPECT_EQ(app->OpenForms().size(), abertas);
    // The IRRF bases report is the HR platform's, not part of this installation.
    dialogs.Expect(TMsgDlgType::mtError, TPackages_Padrao_VEK::kFuncaoIndisponivel);
    espelho.pOnClickResumo("mmRelBasesIR", "");
    dialogs.VerifyAllShown();
    // The FunRural invoices of the mirror's company and competence: none in this month.
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    espelho.pOnClickResumo("MMGPSFUNRURAL", "");
    EXPECT_NE(app->FindOpenForm("TfrRelatorioNFFunrural"), nullptr);
}

// The printed employee's line carries his keys: a click on it in the preview opens his payroll.
TEST_F(AberturaCalculo, AClickOnTheEmployeesLineOfThePreviewOpensHisMonthsPayroll) {
    EXPECT_THAT(CalculaFolhaNormal(db, 1, 1), ::testing::IsEmpty());
    auto& espelho = Espelho("Folha normal");
    driver->Fill("edCODEMP", "1");
    driver->Click("spPreviaImpressao");
    ASSERT_EQ(espelho.Previa().size(), 1u);
    const auto& pontos = espelho.Previa().front().hotspots;
    ASSERT_EQ(pontos.size(), 1u);
    EXPECT_EQ(pontos[0].name, "MEMO17");
    const auto chaves = Abertura::LeTag(pontos[0].tag);
    ASSERT_TRUE(chaves) << pontos[0].tag;
    EXPECT_EQ(chaves->empresa, 1);
    EXPECT_EQ(chaves->tipoTrabalhador, 0);
    EXPECT_EQ(chaves->Codigo(), 1);
    EXPECT_EQ(chaves->competenciaFolha, 202603);
    EXPECT_FALSE(espelho.ClicaNaPrevia(0, pontos[0].x - 1, pontos[0].y)) << "beside the line: nothing";
    EXPECT_TRUE(espelho.ClicaNaPrevia(0, pontos[0].x + 2, pontos[0].y + 1));
    TForm* folha = app->FindOpenForm("TfrCalculoIndividualFolhaNormal");
    ASSERT_NE(folha, nullptr);
    EXPECT_EQ(Texto(*folha, "edCODCOL"), "1");
    EXPECT_EQ(Texto(*folha, "edREFFN"), "03/2026");
}


// The vacation, the complement by agreement and the loose payroll carry which one they are: a
// click on each in the preview opens its screen on that item, not on the employee's first.
TEST_F(AberturaCalculo, AClickOnAVacationAnAgreementsComplementOrALoosePayrollOpensThatItem) {
    db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", 9901}, {"BDDESCVER", "Prêmio"}, {"BDCLAVER", "0.001.0.1"},
                                   {"BDTIPOCODVER", 0}, {"BDORDEMVER", 1}});
    // Two vacations of Ana's: the second one (code 2, period 2025/2026) is paid in March.
    for (const auto& [inicio, fim, codigo, mes] : {std::tuple{2024, 2025, 1, 202503}, std::tuple{2025, 2026, 2, 202603}}) {
        db.Insert("KPX_EMP_TFERIAS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDINIPERAQUISFE", TDateTime_VEK::FromYmd(inicio, 2, 3)},
                                      {"BDCODFE", codigo}, {"BDFIMPERAQUISFE", TDateTime_VEK::FromYmd(fim, 2, 2)},
                                      {"BDINIPERGOZOFE", TDateTime_VEK::FromYmd(fim, 3, 23)},
                                      {"BDFIMPERGOZOFE", TDateTime_VEK::FromYmd(fim, 4, 1)}, {"BDQTDGOZOFE", M("10")},
                                      {"BDDATAPAGFE", TDateTime_VEK::FromYmd(fim, 3, 20)}, {"BDREFPAGFE", mes}});
        db.Insert("KPXF_EMP_TVERBAFE", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDINIPERAQUISFE", TDateTime_VEK::FromYmd(inicio, 2, 3)},
                                        {"BDCODFE", codigo}, {"BDCODVER", 9901}, {"BDVALVFE", M("1000,00")}});
    }
    // Agreement 5's complement of February, paid on 15/04/2026.
    db.Insert("KPX_EMP_TACCONV", {{"BDCODEMP", 1}, {"BDCODACCONV", 5}, {"BDDESCACCONV", "Dissídio 2026"}, {"BDTIPOFC", 3},
                                  {"BDDTEFACCONV", TDateTime_VEK::FromYmd(2026, 2, 1)},
                                  {"BDDTEFACCONVFIM", TDateTime_VEK::FromYmd(2026, 2, 28)}, {"BDPAGAMENTO", 0}});
    db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202602}, {"BDREFFC", 20260415},
                                      {"BDREFCOMP", 202604}, {"BDCODACCONV", 5}, {"BDCODTIPOFC", 3},
                                      {"BDDATAPAGFC", TDateTime_VEK::FromYmd(2026, 4, 15)}, {"BDSALBASEFC", M("3000,00")}});
    db.Insert("KPXF_EMP_TVERBAFC", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202602}, {"BDREFFC", 20260415},
                                    {"BDCODVER", 9901}, {"BDVALVFC", M("150,00")}});
    // A loose payroll of type 7 on 20/03/2026.
    db.Insert("KPXF_EMP_TFOLHAAVULSA", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODTCA", 7},
                                        {"BDDATAFA", TDateTime_VEK::FromYmd(2026, 3, 20)}, {"BDREF", 202603}, {"BDORDEM", 1},
                                        {"BDSALBASEFA", M("3000,00")}});
    db.Insert("KPXF_EMP_TVERBAFA", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODTCA", 7},
                                    {"BDDATAFA", TDateTime_VEK::FromYmd(2026, 3, 20)}, {"BDCODVER", 9901}, {"BDVALVFA", M("500,00")}});
    struct Caso {
        const char* tipo;
        const char* competencia;
        const char* pagamento;  // the payment's competence or the period's end, where the kind asks
        const char* classe;
        std::vector<std::pair<const char*, const char*>> campos;
        int competencia12;  // the tag's last field: the complement's the competence it complements
    } casos[] = {
        {"Férias", "032026", nullptr, "TfrCalculoIndividualFerias",
         {{"edCODCOL", "1"}, {"edINIPERAQUISFE", "03/02/2025"}, {"edFIMPERAQUISFE", "02/02/2026"}, {"edCODFE", "2"}},
         202603},
        {"Folha complementar", "022026", "042026", "TfrCalculoIndividualFolhaComp",
         {{"edCODCOL", "1"}, {"edCODACCONV", "5"}, {"edREFFN", "02/2026"}, {"edDataPagFolhaComp", "15/04/2026"}},
         202602},
        {"Folha avulsa", "01032026", "31032026", "TfrCalculoIndividualFolhaAvulsa",
         {{"edCODCOL", "1"}, {"edCODTCA", "7"}, {"edREFFN", "20/03/2026"}},
         202603},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        auto& espelho = Espelho(c.tipo, c.competencia);
        driver->Fill("edCODEMP", "1");
        if (c.pagamento != nullptr) driver->Fill("edRefPagamento", c.pagamento);
        driver->Click("spPreviaImpressao");
        ASSERT_EQ(espelho.Previa().size(), 1u);
        const auto& pontos = espelho.Previa().front().hotspots;
        ASSERT_EQ(pontos.size(), 1u);
        const auto chaves = Abertura::LeTag(pontos[0].tag);
        ASSERT_TRUE(chaves) << pontos[0].tag;
        EXPECT_EQ(chaves->competenciaFolha, c.competencia12) << pontos[0].tag;
        EXPECT_TRUE(espelho.ClicaNaPrevia(0, pontos[0].x + 2, pontos[0].y + 1)) << pontos[0].tag;
        TForm* aberta = app->FindOpenForm(c.classe);
        ASSERT_NE(aberta, nullptr) << pontos[0].tag;
        for (const auto& [controle, valor] : c.campos) EXPECT_EQ(Texto(*aberta, controle), valor) << controle << " " << pontos[0].tag;
        espelho.Close();
    }
    dialogs.VerifyAllShown();
}

}  // namespace
}  // namespace
}  // namespace pm::test
