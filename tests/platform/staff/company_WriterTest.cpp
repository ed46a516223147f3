/*
 * Checks how a company is written by competence and read back in force. GravaEmpresa saves one
 * company for one month, and the tests look at the result in three ways: the tables themselves,
 * the views that pick the row for the competence set on the connection, and TEmpresasMGR.
 * Competences are numbers of year and month, such as 202604, so comparing them as numbers follows
 * the calendar. Each fixture has its own database, which the tests fill through the writer, mostly
 * with company 5.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/CpfCnpj.h"
#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/staff/company/TGravadorEmpresa.h"
#include "platform/staff/company/TEmpresasMGR.h"
#include "support/TestDatabase.h"
#include "platform/db/DbRows.h"

namespace pm {
namespace {

class CompanyWriterTest : public ::testing::Test {
protected:
    // A complete company that the writer accepts; each test changes just what it is about. The
    // document has its mask on purpose, since the writer has to store bare digits.
    static TEmpresaDados Empresa(int codigo, std::string nome) {
        TEmpresaDados dados;
        dados.codigo = codigo;
        dados.nome = std::move(nome);
        dados.apelido = "Padaria";
        dados.documento = "11.222.333/0001-81";
        dados.cidade = 3550308;
        dados.pagEmp = rpUltimoDiaUtil;
        dados.pagEmpContr = rpQuintoDiaUtil;
        dados.codInss = 1;
        dados.codIr = 2;
        return dados;
    }
    // One value of a view of the rows in force, read at the competence set on the connection.
    std::string NaCompetencia(const char* competencia, const std::string& sql) {
        // The competence and the query go through the same transaction, hence the same connection:
        // a USER_SESSION variable in Firebird belongs to the connection, and the views would not
        // see it from another.
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        t.Query("select rdb$set_context('USER_SESSION', 'W_ANOMES', ?) as FEITO from RDB$DATABASE", {competencia});
        DbRows rows = t.Query(sql);
        t.Commit();
        return rows.rows.empty() ? "<nenhuma linha>" : rows.rows[0][0].AsString();
    }
    // Counts the rows of company 5 alone. The table name is joined into the text because SQL takes
    // no parameter in its place.
    int Linhas(const char* tabela) {
        return db.QueryValue(std::string("select count(*) from ") + tabela + " where BDCODEMP = 5").AsInt32();
    }

    test::TestDatabase db;
};

TEST_F(CompanyWriterTest, WritesTheCompanyAndItsCompetenceRowsThatTheViewsReadInForce) {
    GravaEmpresa(db.Context(), Empresa(5, "Padaria Pão Quente Ltda"), 202601);
    TEmpresaDados depois = Empresa(5, "Padaria Pão Quente S.A.");
    depois.pagEmp = rpQuintoDiaUtil;
    depois.codInss = 3;
    GravaEmpresa(db.Context(), depois, 202604);

    EXPECT_EQ(db.QueryValue("select BDCNPJEMP from TEMPRESAS where BDCODEMP = 5").AsString(), "11222333000181")
        << "stored digits only";
    const std::string empresa = "select BDNOMEMP || '|' || BDAPEEMP || '|' || BDCNPJEMP || '|' || BDCODCID "
                                "from VW_TEMPRESAS_REF where BDCODEMP = 5";
    const std::string calculo = "select BDREFEMP || '|' || BDPAGEMP || '|' || BDPAGEMPCONTR from VW_KPXF_BASE_TEMPCALC "
                                "where BDCODEMP = 5";
    const std::string vinculos = "select BDREFEMP || '|' || BDCODINSS || '|' || BDCODIR from VW_KPXF_BASE_TEMPVINC "
                                 "where BDCODEMP = 5";
    // With rows at 202601 and 202604, the month 202603 still reads the first and 202604 already
    // reads the second: a row holds from its own month until the next one.
    EXPECT_EQ(NaCompetencia("202603", empresa), "Padaria Pão Quente Ltda|Padaria|11222333000181|3550308");
    EXPECT_EQ(NaCompetencia("202604", empresa), "Padaria Pão Quente S.A.|Padaria|11222333000181|3550308");
    EXPECT_EQ(NaCompetencia("202512", empresa), "Padaria Pão Quente Ltda|Padaria|11222333000181|3550308")
        << "before its first competence a company shows its earliest data";
    // The two numbers are the payment rules, 1 for rpUltimoDiaUtil and 2 for rpQuintoDiaUtil. The
    // second save moved pagEmp from 1 to 2, so from 202604 on both columns read 2.
    EXPECT_EQ(NaCompetencia("202603", calculo), "202601|1|2");
    EXPECT_EQ(NaCompetencia("202612", calculo), "202604|2|2");
    EXPECT_EQ(NaCompetencia("202603", vinculos), "202601|1|2");
    EXPECT_EQ(NaCompetencia("202604", vinculos), "202604|3|2");
}

TEST_F(CompanyWriterTest, ANewCompetenceKeepsWhatTheWriterDoesNotKnowAndRewritingChangesOnlyThatCompetence) {
    GravaEmpresa(db.Context(), Empresa(5, "Padaria"), 202601);
    // These two columns are filled by SQL because TEmpresaDados is not used to set them. The next
    // save opens 202605 and has to carry them over from 202601 instead of starting blank.
    db.Execute("update KPXF_BASE_TEMPCALC set BDREFHOREMP = 'TRUE' where BDCODEMP = 5");
    db.Execute("update TEMPRESAS_REF set BDEMAILEMP = 'rh@padaria.com.br' where BDCODEMP = 5");
    GravaEmpresa(db.Context(), Empresa(5, "Padaria"), 202605);
    TEmpresaDados corrigida = Empresa(5, "Padaria Central");
    // Goes back to the first month after a later one exists: the correction must change the row of
    // 202601 and leave the name in 202605 as it was.
    GravaEmpresa(db.Context(), corrigida, 202601);

    EXPECT_EQ(db.QueryValue("select BDREFHOREMP from KPXF_BASE_TEMPCALC where BDCODEMP = 5 and BDREFEMP = 202605")
                  .AsString(),
              "TRUE");
    EXPECT_EQ(db.QueryValue("select BDEMAILEMP from TEMPRESAS_REF where BDCODEMP = 5 and BDREFEMP = 202605").AsString(),
              "rh@padaria.com.br");
    EXPECT_EQ(db.QueryValue("select BDNOMEMP from TEMPRESAS_REF where BDCODEMP = 5 and BDREFEMP = 202605").AsString(),
              "Padaria");
    EXPECT_EQ(db.QueryValue("select BDNOMEMP from TEMPRESAS_REF where BDCODEMP = 5 and BDREFEMP = 202601").AsString(),
              "Padaria Central");
    // Three saves but two months: saving a month again updates its row, and the company itself
    // keeps a single row in TEMPRESAS.
    EXPECT_EQ(Linhas("TEMPRESAS_REF"), 2);
    EXPECT_EQ(Linhas("TEMPRESAS"), 1);
}

TEST_F(CompanyWriterTest, DataThatCannotBeWrittenIsRefusedAndLeavesNothing) {
    struct Caso {
        const char* descricao;
        // Each case spoils one thing in good data. The competence comes as a second reference
        // because it is an argument of GravaEmpresa and not a field of the company.
        void (*muda)(TEmpresaDados&, int&);
    };
    const std::vector<Caso> casos = {
        {"sem nome", [](TEmpresaDados& d, int&) { d.nome = "  "; }},
        {"sem código", [](TEmpresaDados& d, int&) { d.codigo = 0; }},
        {"CNPJ com dígito errado", [](TEmpresaDados& d, int&) { d.documento = "11.222.333/0001-80"; }},
        {"CPF com dígito errado", [](TEmpresaDados& d, int&) { d.documento = "123.456.789-00"; }},
        {"sem documento", [](TEmpresaDados& d, int&) { d.documento.clear(); }},
        {"competência inválida", [](TEmpresaDados&, int& c) { c = 202613; }},
        {"regra de pagamento desconhecida", [](TEmpresaDados& d, int&) { d.pagEmp = 7; }},
        // Refused by the table after the company row was written: the transaction takes it back.
        {"nome maior que a coluna", [](TEmpresaDados& d, int&) { d.nome = std::string(151, 'X'); }},
    };
    // Every case starts from fresh data, so a refusal can come only from its own change. Both
    // tables are counted whole, which works because no company has been saved before in this test.
    for (const auto& caso : casos) {
        TEmpresaDados dados = Empresa(5, "Padaria");
        int competencia = 202601;
        caso.muda(dados, competencia);
        EXPECT_THROW(GravaEmpresa(db.Context(), dados, competencia), Error) << caso.descricao;
        EXPECT_EQ(db.QueryValue("select count(*) from TEMPRESAS").AsInt32(), 0) << caso.descricao;
        EXPECT_EQ(db.QueryValue("select count(*) from TEMPRESAS_REF").AsInt32(), 0) << caso.descricao;
    }
    TEmpresaDados cpf = Empresa(5, "José da Silva");
    // MakeCpf adds the two check digits to the nine given, so the same checks that refused a wrong
    // CPF above let this one pass.
    cpf.documento = MakeCpf("123456789");
    EXPECT_NO_THROW(GravaEmpresa(db.Context(), cpf, 202601)) << "an employer with a CPF";
}

TEST_F(CompanyWriterTest, TheManagerFindsCompaniesAndTheirDataInForce) {
    GravaEmpresa(db.Context(), Empresa(5, "Padaria Ltda"), 202601);
    TEmpresaDados semApelido = Empresa(5, "Padaria Nova Ltda");
    semApelido.apelido = "";
    GravaEmpresa(db.Context(), semApelido, 202606);
    TEmpresaDados outra = Empresa(2, "Mercado");
    outra.documento = MakeCnpj("112223330002");
    GravaEmpresa(db.Context(), outra, 202601);

    TEmpresasMGR empresas(db.Context(), nullptr, false);
    EXPECT_TRUE(empresas.fExisteEmpresa(5));
    EXPECT_FALSE(empresas.fExisteEmpresa(6));
    empresas.SetCompentencia(202603);
    EXPECT_EQ(empresas.getApelidoEmpresa(5), "Padaria");
    // The month asked for is the argument, not the one set above: at 202605 the row of 202601 is
    // still in force, since the next one starts at 202606.
    EXPECT_EQ(empresas.CompetenciaVigente(5, 202605), 202601);
    empresas.SetCompentencia(202606);
    EXPECT_EQ(empresas.getApelidoEmpresa(5), "Padaria Nova Ltda") << "no trade name: the company name";
    // A company that doesn't exist gives an empty name, not an error.
    EXPECT_EQ(empresas.getApelidoEmpresa(6), "");
    ASSERT_TRUE(empresas.SelectConsultaSituacao(5));
    EXPECT_EQ(empresas.GetNOMEMP(), "Padaria Nova Ltda");
    EXPECT_EQ(empresas.FN("BDREFEMP").AsInteger(), 202606);

    // Moving the manager back to an earlier month brings back the older name, so the list shows
    // "Padaria Ltda" although newer data exists.
    empresas.SetCompentencia(202603);
    empresas.getConsultaEmpresas();
    std::vector<std::string> linhas;
    for (empresas.First(); !empresas.Eof(); empresas.Next())
        linhas.push_back(std::to_string(empresas.GetCODEMP()) + " " + empresas.GetNOMEMP() + " " + empresas.GetCNPJEMP());
    // One line for each company, in order of code: company 2 was saved last but comes first, and
    // company 5 appears once despite its two months.
    EXPECT_THAT(linhas, ::testing::ElementsAre("2 Mercado " + MakeCnpj("112223330002"), "5 Padaria Ltda 11222333000181"));
    // The next code is one above the highest, 5 + 1; the free codes 3 and 4 are not filled in.
    EXPECT_EQ(empresas.ProximoCodigo(), 6);
    EXPECT_EQ(empresas.QuantidadeCompetencias(5), 2);
}

}  // namespace
}  // namespace pm
