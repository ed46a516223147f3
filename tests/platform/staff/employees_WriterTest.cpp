/*
 * Runs TEmployeeWriter against a test database and reads the tables back with SQL. The tests start
 * from the record built by Maria, employee 7 of company 1, alter a few fields and mostly send it
 * through the fixture's Write, which commits one record for one competence. From there they follow
 * the rows of an admission, a change spreading to later competences, the refusal of invalid
 * records, the match between WriteNew and Write, and the removal of a dependant. Reads use
 * transactions of their own, so they see what was committed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/db/DbContext.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/Transaction.h"
#include "platform/staff/employees/EColaboradorInvalido.h"
#include "platform/staff/employees/TEmployeeWriter.h"
#include "support/TestDatabase.h"
#include "platform/db/DbRows.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

TReferencia_VEK Ref(int yyyymm) { return TReferencia_VEK(yyyymm); }

// GoogleTest builds a new fixture, and with it a new db member, for each test, which is why the
// tests can expect exact row counts.
class EmployeeWriterTest : public ::testing::Test {
protected:
    // The record is valid as it stands and returned by value, so a test can break or extend one
    // field without touching the others.
    static TColaboradorContrato Maria() {
        TColaboradorContrato c;
        c.empresa = 1;
        c.codigo = 7;
        c.nome = "Maria Quitéria Lacerda";
        // The check digits are right: weights 10 down to 2 over the first nine digits give 295,
        // and 2950 mod 11 is 2; weights 11 down to 2 over ten digits give 347, and 3470 mod 11 is
        // 5.
        c.cpf = "529.982.247-25";
        c.admissao = TDateTime_VEK::FromYmd(2026, 1, 12);
        c.salario = Currency::FromInteger(2000);
        return c;
    }
    // Commit is reached only when the writer returns, so a record it refuses by throwing is never
    // committed.
    void Write(const TColaboradorContrato& c, int ref) {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(c, Ref(ref));
        t.Commit();
    }
    // "ref:value" of a per-competence column, by competence.
    std::vector<std::string> PorReferencia(const std::string& tabela, const std::string& coluna) {
        // Table and column names cannot be bound as SQL parameters, so they are joined into the
        // text; callers pass literals. The order by lets the tests compare the result by position.
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows rows = t.Query("select BDREFCOL, " + coluna + " from " + tabela + " where BDCODEMP = 1 and BDCODCOL = 7 order by BDREFCOL");
        std::vector<std::string> out;
        for (const auto& row : rows.rows) out.push_back(row[0].AsString() + ":" + row[1].AsString());
        return out;
    }
    // Counts the rows of the whole table, whoever they belong to, so an expected number must cover
    // every employee the test has written.
    int Conta(const std::string& tabela) { return db.QueryValue("select count(*) from " + tabela).AsInt32(); }

    test::TestDatabase db;
};

TEST_F(EmployeeWriterTest, AnAdmissionWritesTheContractTheCalculationsRead) {
    TColaboradorContrato c = Maria();
    c.tipoSalario = TTipoSalario::Horista;
    // Currency::Parse reads a decimal comma. The checks below parse \"12,5\", so they compare
    // amounts and not the way they were typed.
    c.salario = Currency::Parse("12,50");
    c.categoriaESocial = 103;
    c.classe = 2;
    c.sindicato = 4;
    c.planoCentro = 3;
    c.centroCusto = 12;
    TDependenteColaborador filho;
    filho.codigo = 1;
    filho.nome = "Davi Lacerda";
    filho.nascimento = TDateTime_VEK::FromYmd(2019, 5, 2);
    filho.parentesco = 3;
    filho.irrf = true;
    filho.salarioFamilia = true;
    c.dependentes.push_back(filho);
    Write(c, 202601);

    // The CPF is typed with punctuation but stored as its eleven digits, in both tables.
    EXPECT_EQ(db.QueryValue("select BDCPFCOL from KPX_EMP_TCOLCON where BDCODCOL = 7").AsString(), "52998224725");
    EXPECT_EQ(db.QueryValue("select BDCPFCOL from KPX_EMP_TCOLCON_DOC where BDCODCOL = 7").AsString(), "52998224725");
    // The admission competence is derived from the date: 12/01/2026 gives 202601.
    EXPECT_EQ(db.QueryValue("select BDREFADMCOL from KPX_EMP_TCOLCON where BDCODCOL = 7").AsInt32(), 202601);
    // No dataAlteracao was set, so the salary is dated by the admission day itself, not by the
    // first of the month.
    EXPECT_EQ(db.QueryValue("select BDSALBASECOL from KPX_EMP_TCOLCON_CALCDIA where BDDATACOL = '2026-01-12'").AsCurrency(),
              Currency::Parse("12,5"));
    EXPECT_EQ(db.QueryValue("select BDSALINICOL from KPX_EMP_TCOL_ADM").AsCurrency(), Currency::Parse("12,5"));
    EXPECT_THAT(PorReferencia("KPXF_EMP_TCOL_CALC", "BDTIPOCOL"), ElementsAre("202601:2"));
    EXPECT_THAT(PorReferencia("KPXF_EMP_TCOLCON_FGTSGPS", "BDCATEGORIAESOCIAL"), ElementsAre("202601:103"));
    // The record names no date for this column; the admission date is expected in it.
    EXPECT_EQ(db.QueryValue("select BDDATAOPCAOFGTSCOL from KPXF_EMP_TCOLCON_FGTSGPS").AsString(), "12/01/2026");
    EXPECT_THAT(PorReferencia("KPX_EMP_TCOLCON_VINC", "BDCODCLA"), ElementsAre("202601:2"));
    EXPECT_THAT(PorReferencia("KPX_EMP_TCOL_VINC", "BDCODSINTRAB"), ElementsAre("202601:4"));
    // The date is joined to text inside the SQL and comes out year first, unlike the day-first
    // text that AsString gives in the other checks.
    EXPECT_EQ(db.QueryValue("select BDCODCENTRO || '/' || BDCODTPCC || ' ' || BDDATAENTRADA from KPXF_EMP_TPREPFN").AsString(),
              "3/12 2026-01-12");
    // One string covers three flags: irrf and salarioFamilia were set on the dependant, and the
    // third was left at its default.
    EXPECT_EQ(db.QueryValue("select BDDEPIRDPN || BDSALFAMDPN || BDINVALIDODPN from KPX_EMP_TDEP_REF where BDREFDPN = 202601").AsString(),
              "TRUETRUEFALSE");
    // Only the birth date was given for the dependant, and it is what the entry date holds.
    EXPECT_EQ(db.QueryValue("select BDDATAENTREDPN from KPX_EMP_TDEP").AsString(), "02/05/2019");
    EXPECT_EQ(Conta("KPX_EMP_THIST_AUM"), 0) << "an admission is no raise";
}

// The later competences the employee already has take the change too; the earlier keep theirs.
TEST_F(EmployeeWriterTest, AChangeAppliesFromItsCompetenceOnAndARaiseIsKept) {
    // The writes go January, March, February on purpose: the last one then finds a later
    // competence already stored and has to carry its change into it.
    Write(Maria(), 202601);
    TColaboradorContrato marco = Maria();
    marco.nome = "Maria Quitéria Lacerda Nogueira";
    marco.dataAlteracao = TDateTime_VEK::FromYmd(2026, 3, 1);
    marco.salario = Currency::FromInteger(2200);
    Write(marco, 202603);
    TColaboradorContrato fevereiro = Maria();
    fevereiro.nome = "Maria Q. Lacerda";
    fevereiro.dataAlteracao = TDateTime_VEK::FromYmd(2026, 2, 1);
    fevereiro.salario = Currency::FromInteger(2100);
    Write(fevereiro, 202602);

    // The February name replaces \"Nogueira\" in 202603 because that competence comes after the
    // change, while January lies before it and keeps the first name.
    EXPECT_THAT(PorReferencia("KPX_EMP_TCOLCON_CAD", "BDNOMCOL"),
                ElementsAre("202601:Maria Quitéria Lacerda", "202602:Maria Q. Lacerda", "202603:Maria Q. Lacerda"));
    // Three competences give three rows: February's pass over March updated the existing row and
    // did not add a second.
    EXPECT_THAT(PorReferencia("KPX_EMP_TCOLCON_REF", "BDCONTRCOL"), ElementsAre("202601:0", "202602:0", "202603:0"));
    // Salaries are dated: the later raise keeps its own value.
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    DbRows salarios = t.Query("select BDDATACOL, BDSALBASECOL from KPX_EMP_TCOLCON_CALCDIA order by BDDATACOL");
    // An assertion, because the lines below index into the rows and must not run if one is
    // missing.
    ASSERT_EQ(salarios.rows.size(), 3u);
    EXPECT_EQ(salarios.rows[1][1].AsCurrency(), Currency::FromInteger(2100));
    EXPECT_EQ(salarios.rows[2][1].AsCurrency(), Currency::FromInteger(2200));
    DbRows aumentos = t.Query("select BDDATAHAUM, BDSALBASEANTHAUM, BDSALBASEHAUM from KPX_EMP_THIST_AUM order by BDDATAHAUM");
    // One raise per change and none for the admission. February's write came later, yet it leaves
    // the earlier March entry with 2000 as its previous salary and does not turn it into 2100.
    ASSERT_EQ(aumentos.rows.size(), 2u);
    EXPECT_EQ(aumentos.rows[0][0].AsString(), "01/02/2026");
    EXPECT_EQ(aumentos.rows[0][1].AsCurrency(), Currency::FromInteger(2000));
    EXPECT_EQ(aumentos.rows[1][0].AsString(), "01/03/2026");
    EXPECT_EQ(aumentos.rows[1][1].AsCurrency(), Currency::FromInteger(2000)) << "the salary in force on 01/03 when it was written";

    // The same record again changes nothing more.
    t.Commit();
    // The salary dated 01/03 is already 2200, so no third raise is recorded, and the row of 202603
    // is reused.
    Write(marco, 202603);
    EXPECT_EQ(Conta("KPX_EMP_THIST_AUM"), 2);
    EXPECT_EQ(Conta("KPX_EMP_TCOLCON_CAD"), 3);
}

TEST_F(EmployeeWriterTest, ARecordThatCannotBeWrittenSaysWhyAndWritesNothing) {
    // One way of spoiling a valid record. muda is a plain function pointer, so its lambdas cannot
    // capture anything; mensagem is the complete text expected, compared word for word.
    struct Caso {
        const char* quebra;
        void (*muda)(TColaboradorContrato&);
        std::string mensagem;
    };
    // Messages quote the CPF as it was typed, not reduced to digits. A name of blanks counts as
    // missing, and that message falls back on the employee's code because there is no name to
    // show.
    const Caso casos[] = {
        {"CPF check digit", [](TColaboradorContrato& c) { c.cpf = "529.982.247-26"; },
         "O CPF 529.982.247-26 é inválido: confira os dígitos verificadores."},
        {"CPF too short", [](TColaboradorContrato& c) { c.cpf = "5299822"; }, "O CPF 5299822 é inválido: informe os 11 dígitos."},
        {"no name", [](TColaboradorContrato& c) { c.nome = "  "; }, "Informe o nome do colaborador 7."},
        {"no admission", [](TColaboradorContrato& c) { c.admissao = {}; }, "Informe a data de admissão de Maria Quitéria Lacerda."},
        {"change before admission", [](TColaboradorContrato& c) { c.dataAlteracao = TDateTime_VEK::FromYmd(2025, 12, 1); },
         "A alteração de Maria Quitéria Lacerda em 01/12/2025 é anterior à admissão em 12/01/2026."},
        {"negative salary", [](TColaboradorContrato& c) { c.salario = -Currency::FromInteger(1); },
         "O salário de Maria Quitéria Lacerda não pode ser negativo."},
        {"dependant's CPF",
         [](TColaboradorContrato& c) {
             // The braces fill the dependant's fields by position, so a field added or moved in
             // the struct shifts these values. The CPF goes through the same digit check as the
             // employee's, with the dependant's name appended to the message.
             c.dependentes.push_back({1, "Davi", "111.444.777-00", TDateTime_VEK::FromYmd(2019, 5, 2), 3, true, false, false, {}});
         },
         "O CPF 111.444.777-00 é inválido: confira os dígitos verificadores. (dependente Davi)"},
    };
    for (const auto& caso : casos) {
        // Each case starts from an unspoiled record, so the message can only come from its own
        // change.
        TColaboradorContrato c = Maria();
        caso.muda(c);
        try {
            Write(c, 202601);
            // ADD_FAILURE records the fault and lets the loop go on; FAIL would end the test and
            // hide the remaining cases.
            ADD_FAILURE() << caso.quebra << ": written";
        } catch (const EColaboradorInvalido& e) {
            EXPECT_EQ(e.what(), caso.mensagem) << caso.quebra;
        }
    }
    EXPECT_EQ(Conta("KPX_EMP_TCOLCON"), 0);
    EXPECT_EQ(Conta("KPX_EMP_TCOLCON_REF"), 0);
}

// What a new employee's record writes is the same by plain inserts (WriteNew) as by the statements
// that match what exists (Write): every row of every employee table, but for the employee's code.
TEST_F(EmployeeWriterTest, ANewEmployeeWrittenByInsertsHoldsTheRowsOfAnEdit) {
    // Optional parts such as cost centre, function and bank account are filled in so that more
    // tables receive rows to compare.
    TColaboradorContrato c = Maria();
    c.pis = "120.5437.857-0";
    c.planoCentro = 3;
    c.centroCusto = 12;
    c.planoFuncao = 1;
    c.funcao = 2;
    c.banco = 1;
    c.conta = "12345";
    // The two dependants differ on purpose: Davi has neither a CPF nor a last date, Alice has
    // both, and their flags are opposite.
    c.dependentes.push_back({1, "Davi Lacerda", "", TDateTime_VEK::FromYmd(2019, 5, 2), 3, true, true, false, {}});
    c.dependentes.push_back({2, "Alice Lacerda", "111.444.777-35", TDateTime_VEK::FromYmd(2021, 8, 9), 3, false, false, true,
                             TDateTime_VEK::FromYmd(2026, 1, 20)});
    Write(c, 202601);
    // Only the code changes between the two writes, so any other difference found below comes from
    // the way of writing.
    c.codigo = 8;
    {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).WriteNew(c, Ref(202601));
        t.Commit();
    }

    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    // The tables are taken from Firebird's system catalogue: those with a BDCODCOL column, leaving
    // out views, whose RDB$VIEW_BLR is not null. A table added to the schema later is therefore
    // compared without changing this test. The trim removes the padding of catalogue names.
    DbRows tabelas = t.Query(
        "select trim(F.RDB$RELATION_NAME) from RDB$RELATION_FIELDS F join RDB$RELATIONS R on R.RDB$RELATION_NAME = "
        "F.RDB$RELATION_NAME where F.RDB$FIELD_NAME = 'BDCODCOL' and R.RDB$VIEW_BLR is null order by 1");
    int escritas = 0;
    for (const DbRow& tabela : tabelas.rows) {
        const std::string nome = tabela[0].AsString();
        // Turns an employee's rows in the current table into comparable text. The table name is
        // joined into the SQL, while the code is bound as a parameter.
        auto linhas = [&](int codigo) {
            DbRows rows = t.Query("select * from " + nome + " where BDCODCOL = ?", {codigo});
            std::vector<std::string> out;
            for (const DbRow& row : rows.rows) {
                std::string linha;
                // Column names go into the text so that a mismatch shows where it is; BDCODCOL is
                // skipped because it must differ between 7 and 8.
                for (size_t i = 0; i < row.size(); ++i)
                    if (rows.columns[i].name != "BDCODCOL") linha += rows.columns[i].name + "=" + row[i].AsString() + " ";
                out.push_back(linha);
            }
            // The query sets no order, so the rows are sorted before the two lists are compared.
            std::sort(out.begin(), out.end());
            return out;
        };
        const std::vector<std::string> edicao = linhas(7);
        EXPECT_EQ(linhas(8), edicao) << nome;
        // Two empty lists are equal as well, so only tables that hold rows are counted; the
        // minimum below keeps the test from passing on empty tables alone.
        if (!edicao.empty()) ++escritas;
    }
    EXPECT_GE(escritas, 20) << "the record's tables";
}

TEST_F(EmployeeWriterTest, ANewEmployeeThatExistsAlreadyIsRefusedByTheDatabase) {
    Write(Maria(), 202601);
    Transaction t(db.Context().Connection(), db.Context().WriteOptions());
    try {
        // The competence differs from the first write, yet the employee's key is the same. Plain
        // inserts look for nothing beforehand, so the duplicate shows up as a database error and
        // not as EColaboradorInvalido.
        TEmployeeWriter(t).WriteNew(Maria(), Ref(202602));
        ADD_FAILURE() << "an employee written twice";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.IsDuplicateKey()) << e.what();
    }
}

TEST_F(EmployeeWriterTest, ADependantRemovedTakesHisRowsPerCompetence) {
    TColaboradorContrato c = Maria();
    c.dependentes.push_back({1, "Davi Lacerda", "", TDateTime_VEK::FromYmd(2019, 5, 2), 3, true, false, false, {}});
    Write(c, 202601);
    Write(c, 202602);
    EXPECT_EQ(Conta("KPX_EMP_TDEP_REF"), 2);
    // Only the dependant's main row is deleted, by direct SQL and without the writer. The rows of
    // 202601 and 202602 must go with it, so the schema itself has to remove them.
    db.Execute("delete from KPX_EMP_TDEP where BDCODEMP = 1 and BDCODCOL = 7 and BDCODDPN = 1");
    EXPECT_EQ(Conta("KPX_EMP_TDEP_REF"), 0);
}

}  // namespace
}  // namespace pm
