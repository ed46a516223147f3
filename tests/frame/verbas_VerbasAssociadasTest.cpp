// The associated-verbas report of two employees read back from its PDF, as a person reads it.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/verbas/TfrRelatorioVerbasAssociadas.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/report/ReportFiles.h"
#include "support/DbScreenTest.h"

namespace pm {
namespace {

// Each verba seeded here has its own description and code, so a text missing from the PDF shows
// which link to an employee was lost. The tests fill the screen's filters, export, and search the
// text of the PDF. Row order and dates matter: most expectations below rest on the periods given
// in SetUp.
class VerbasAssociadasTest : public test::DbScreenTest {
protected:
    VerbasAssociadasTest() : DbScreenTest(test::TestDatabase::Content::Seeded) {}
    void SetUp() override {
        Grant("TfrRelatorioVerbasAssociadas", TPermissoes::Todas());
        test::EmpresaDeTeste(db, 1, "Padaria Pão Quente");
        db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 5}, {"BDDESCSINTRAB", "Sindicato dos padeiros"}});
        db.Insert("KPX_BASE_TFUNCOES", {{"BDCODPLAFUC", 1}, {"BDNOMPLAFUC", "Funções da padaria"}});
        db.Insert("KPX_FUNCOES_TFUC", {{"BDCODPLAFUC", 1}, {"BDCODTFUC", 3}, {"BDDESCTFUC", "Padeiro"}});
        // The last part of BDCLAVER is the code less 8900, so 9010 gives 0.500.9.1.110 and 9014
        // gives 0.500.9.1.114, a different key for each verba.
        for (int codigo : {9010, 9011, 9012, 9013, 9014})
            db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", codigo},
                                           {"BDDESCVER", "Verba de teste " + std::to_string(codigo)},
                                           {"BDCLAVER", "0.500.9.1." + std::to_string(codigo - 8900)}});
        // Union 5 and function 3 of plan 1 must match the rows inserted above; verbas 9012 and
        // 9014 reach Ana only through them.
        auto ana = test::FolhaNormalFixture::Colaborador(1, "3000,00");
        ana.nome = "Ana Souza";
        ana.sindicato = 5;
        ana.planoFuncao = 1;
        ana.funcao = 3;
        auto bruno = test::FolhaNormalFixture::Colaborador(2, "2500,00");
        bruno.nome = "Bruno Lima";
        for (const auto& c : {ana, bruno}) {
            Transaction t(db.Context().Connection(), db.Context().WriteOptions());
            // Both employees are written as of January 2020, ahead of every dated verba below, and
            // each in a transaction that has to be committed before the screen can read the row.
            TEmployeeWriter(t).Write(c, TReferencia_VEK(202001));
            t.Commit();
        }
        // Ana's own verba sim from January 2026; Bruno's ended with 2025; the function, the
        // company and the union give one each.
        VerbaSim("KPXF_EMP_TVSCOL", "COL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}}, 9010, {0, 1, 2026}, {0, 0, 0});
        // A full date prints with its day, as 01/01/2025. The row before has day 0 and prints as
        // month and year, 01/2026.
        VerbaSim("KPXF_EMP_TVSCOL", "COL", {{"BDCODEMP", 1}, {"BDCODCOL", 2}}, 9011, {1, 1, 2025}, {31, 12, 2025});
        VerbaSim("KPXF_FUNCOES_TVSFUC", "FUC", {{"BDCODPLAFUC", 1}, {"BDCODTFUC", 3}}, 9012, {0, 0, 0}, {0, 0, 0});
        // This table has a start and a reference but no end, and its columns are named
        // differently, so VerbaSim cannot build the insert. It is the one verba "não" of the seed,
        // which the type filter test relies on.
        db.Insert("KPXF_EMP_TVNEMP", {{"BDCODEMP", 1}, {"BDCODVER", 9013}, {"BDDIAINIVNEMP", 0}, {"BDMESINIVNEMP", 0},
                                      {"BDANOINIVNEMP", 0}, {"BDREFINIVNEMP", 0}});
        // The March 2026 start keeps this verba out of competence 02/2026 and brings it into
        // 03/2026.
        VerbaSim("KPXF_BASE_TVSSIND", "SIND", {{"BDCODSINTRAB", 5}}, 9014, {0, 3, 2026}, {0, 0, 0});
        pasta = test::MakeTempFolder();
    }
    void TearDown() override { std::filesystem::remove_all(pasta); }

    // Day, month and year as stored, in three integer columns. All zeros stand for no date, as in
    // a verba with no end.
    struct Data {
        int dia, mes, ano;
    };
    // Inserts into any of the verba sim tables, whose date columns differ only by suffix: "COL"
    // gives BDDIAINIVSCOL, "SIND" gives BDDIAINIVSSIND. The key columns of the entity come in
    // chaves.
    void VerbaSim(const std::string& tabela, const std::string& sufixo, std::vector<std::pair<std::string, int>> chaves,
                  int verba, Data ini, Data fim) {
        std::string colunas = "BDCODVER, BDDIAINIVS" + sufixo + ", BDMESINIVS" + sufixo + ", BDANOINIVS" + sufixo +
                              ", BDDIAFIMVS" + sufixo + ", BDMESFIMVS" + sufixo + ", BDANOFIMVS" + sufixo;
        DbParams valores{verba, ini.dia, ini.mes, ini.ano, fim.dia, fim.mes, fim.ano};
        std::string marcas = "?, ?, ?, ?, ?, ?, ?";
        // Column, mark and value are appended together, so the three lists stay in the same order.
        // Two keys make nine of each: the seven fixed ones and the two added.
        for (const auto& [coluna, valor] : chaves) {
            colunas += ", " + coluna;
            marcas += ", ?";
            valores.push_back(valor);
        }
        db.Execute("insert into " + tabela + " (" + colunas + ") values (" + marcas + ")", valores);
    }
    // Exports and returns the text of the PDF. The screen picks the file name itself; nome is what
    // the caller expects it to be, without the extension. The dialog has to be announced before
    // the click that raises it.
    std::string ExportaPdf(FormDriver& d, const std::string& nome) {
        d.Fill("edDiretorioExportacao", pasta.string());
        const auto arquivo = pasta / (nome + ".pdf");
        dialogs.ExpectList({"Arquivo gerado: " + arquivo.string()});
        d.Click("spExportaPDF");
        dialogs.VerifyAllShown();
        // EXPECT and not ASSERT, because a fatal assertion can only return from a function that
        // returns void.
        EXPECT_TRUE(std::filesystem::exists(arquivo)) << arquivo;
        return test::PdfText(arquivo, 0, false);
    }

    std::filesystem::path pasta;
};

TEST_F(VerbasAssociadasTest, EveryVerbaReachingEachEmployeeIsListedUnderItsEntityAndItsDescription) {
    auto* tela = Open<TfrRelatorioVerbasAssociadas>();
    FormDriver d(*tela);
    // With the box clear no competence applies, so its field starts disabled and the report brings
    // in 9011, already ended, as well as 9014.
    EXPECT_FALSE(d.Checked("ckVerbasAtivas"));
    EXPECT_FALSE(d.Enabled("edREFFN"));
    EXPECT_FALSE(d.Enabled("lbREFFN"));
    EXPECT_EQ(d.Text("cbTipoVerba"), "Todas");
    d.Fill("edCODEMP", "1").Focus("edCODCOLCON");
    EXPECT_EQ(tela->Caption(), "Relação de verbas associadas da empresa 1 - ^Padaria ^Pão ^Quente");
    // One company typed gives a name starting with its code in five digits; the other tests, with
    // none or several, get EMPRESAS.
    const std::string texto = ExportaPdf(d, "E00001_VERBASASSOCIADAS_032026");
    for (const char* esperado : {"Relação de Verbas Associadas", "Empresa: 1 - Padaria Pão Quente", "Colaborador: 1 - Ana Souza",
                                 "Colaborador: 2 - Bruno Lima", "Sindicato:", "Sindicato dos padeiros", "Função:", "Padeiro",
                                 "Verbas do colaborador", "Verbas da função", "Verbas da empresa", "Verbas do sindicato",
                                 "Verba de teste 9010", "Verba de teste 9011", "Verba de teste 9012", "Verba de teste 9013",
                                 "Verba de teste 9014", "01/2026", "01/01/2025", "31/12/2025", "Não"})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
    // Each employee's own verba under him alone: Ana's before Bruno's name, Bruno's after it.
    EXPECT_LT(texto.find("Verba de teste 9010"), texto.find("Colaborador: 2 - Bruno Lima"));
    // find returns the first occurrence, so 9011 printed under Ana as well would fail here. A
    // missing text would give npos, larger than any position, but the loop above has already
    // required both texts.
    EXPECT_GT(texto.find("Verba de teste 9011"), texto.find("Colaborador: 2 - Bruno Lima"));
    // The company's verba não reaches both.
    EXPECT_NE(texto.find("Verba de teste 9013", texto.find("Colaborador: 2 - Bruno Lima")), std::string::npos);
}

TEST_F(VerbasAssociadasTest, OnlyTheVerbasInForceInTheCompetenceWhenActiveOnesAreAsked) {
    FormDriver d(*Open<TfrRelatorioVerbasAssociadas>());
    d.Check("ckVerbasAtivas", true);
    EXPECT_TRUE(d.Enabled("edREFFN"));
    // Month then year. 9010 began in 01/2026 and stays; 9011 ended on 31/12/2025 and 9014 begins
    // in 03/2026, so both drop out.
    d.Fill("edREFFN", "022026");
    std::string texto = ExportaPdf(d, "EMPRESAS_VERBASASSOCIADAS_022026");
    EXPECT_NE(texto.find("Verba de teste 9010"), std::string::npos);
    EXPECT_EQ(texto.find("Verba de teste 9011"), std::string::npos) << "ended in 2025";
    EXPECT_EQ(texto.find("Verba de teste 9014"), std::string::npos) << "starts in March";
    d.Fill("edREFFN", "032026");
    texto = ExportaPdf(d, "EMPRESAS_VERBASASSOCIADAS_032026");
    EXPECT_NE(texto.find("Verba de teste 9014"), std::string::npos);
    // Only the verbas não.
    d.Pick("cbTipoVerba", "Verbas associadas Não");
    // The name is the same as in the export before, so the absence of 9010 also shows that the
    // file was written again.
    texto = ExportaPdf(d, "EMPRESAS_VERBASASSOCIADAS_032026");
    EXPECT_EQ(texto.find("Verba de teste 9010"), std::string::npos);
    EXPECT_NE(texto.find("Verba de teste 9013"), std::string::npos);
}

// Several companies typed: each selected company's employees under its own heading with its own
// company verbas; a company left out of the selection prints nothing.
TEST_F(VerbasAssociadasTest, SeveralCompaniesTypedPrintEachUnderItsHeadingAndNoOther) {
    // Company 2 lies between the two that are typed, so reading "1;3" as a range would bring it
    // in.
    test::EmpresaDeTeste(db, 2, "Mercado Central");
    test::EmpresaDeTeste(db, 3, "Oficina do Bairro");
    auto davi = test::FolhaNormalFixture::Colaborador(7, "2000,00");
    davi.empresa = 2;
    davi.nome = "Davi Rocha";
    auto carla = test::FolhaNormalFixture::Colaborador(8, "2200,00");
    carla.empresa = 3;
    carla.nome = "Carla Dias";
    for (const auto& c : {davi, carla}) {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(c, TReferencia_VEK(202001));
        t.Commit();
    }
    // 9012 is also the verba of Ana's function, so it can appear in the text before Carla's name.
    for (const auto& [empresa, verba] : {std::pair{2, 9011}, std::pair{3, 9012}})
        db.Insert("KPXF_EMP_TVNEMP", {{"BDCODEMP", empresa}, {"BDCODVER", verba}, {"BDDIAINIVNEMP", 0}, {"BDMESINIVNEMP", 0},
                                      {"BDANOINIVNEMP", 0}, {"BDREFINIVNEMP", 0}});
    FormDriver d(*Open<TfrRelatorioVerbasAssociadas>());
    d.Fill("edCODEMP", "1;3").Focus("edCODCOLCON");
    const std::string texto = ExportaPdf(d, "EMPRESAS_VERBASASSOCIADAS_032026");
    const size_t padaria = texto.find("Empresa: 1 - Padaria Pão Quente");
    const size_t oficina = texto.find("Empresa: 3 - Oficina do Bairro");
    // These positions are compared below, and npos would satisfy a "less than" check, so the test
    // stops here if a heading is missing.
    ASSERT_NE(padaria, std::string::npos) << texto;
    ASSERT_NE(oficina, std::string::npos) << texto;
    EXPECT_EQ(texto.find("Mercado Central"), std::string::npos) << "not selected";
    EXPECT_EQ(texto.find("Davi Rocha"), std::string::npos) << "not selected";
    // Searches for her verbas start from this position, since company 1 prints 9012 and 9013
    // earlier in the text.
    const size_t carlaNoTexto = texto.find("Colaborador: 8 - Carla Dias");
    ASSERT_NE(carlaNoTexto, std::string::npos) << texto;
    EXPECT_GT(carlaNoTexto, oficina) << "under her company's heading";
    EXPECT_LT(texto.find("Colaborador: 1 - Ana Souza"), oficina);
    // Carla gets the verba of her company, and not the other company's.
    EXPECT_NE(texto.find("Verba de teste 9012", carlaNoTexto), std::string::npos);
    EXPECT_EQ(texto.find("Verba de teste 9013", carlaNoTexto), std::string::npos);
}

TEST_F(VerbasAssociadasTest, NoEmployeeIsToldAndTheDescriptionFunctionAnswersAnyCode) {
    auto* tela = Open<TfrRelatorioVerbasAssociadas>();
    FormDriver d(*tela);
    // Union 5 was given to Ana, and the employee typed next is Bruno, so the two filters together
    // leave nobody.
    d.Fill("edCODSINTRAB", "5");
    d.Fill("edCODCOLCON", "2");
    dialogs.Expect(TMsgDlgType::mtInformation, TfrRelatorioVerbasAssociadas::kSemDados);
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    // The function name is matched whatever its case. An unknown code answers an empty text, while
    // an unknown function answers no value at all.
    EXPECT_EQ(tela->UserFunction("getdescricaoverba", {DbValue(9012)})->AsString(), "Verba de teste 9012");
    EXPECT_EQ(tela->UserFunction("GetDescricaoVerba", {DbValue(999)})->AsString(), "");
    EXPECT_FALSE(tela->UserFunction("OutraFuncao", {}).has_value());
}

}  // namespace
}  // namespace pm
