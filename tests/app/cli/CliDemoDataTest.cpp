/*
 * Fills databases through the demo-data command and then reads them back with SQL to check what
 * was written. Most tests share a fixture that supplies a fresh database and a one-value query
 * helper. The lock test builds its own file instead, because it needs a second program holding a
 * row in it. Refused runs are checked twice: by their message, and by row counts showing that
 * nothing was added.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/cli/CliRun.h"
#include "platform/core/CpfCnpj.h"
#include "platform/db/DbRows.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "support/ClassicEngine.h"
#include "support/OtherProgram.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// Members are initialised in declaration order, so the database must stay ahead of the folder and
// path taken from it.
class CliDemoData : public ::testing::Test {
protected:
    // Returns the first column of the first row, or a default value when the query finds no rows.
    // Each call opens its own connection and drops it on return, so it sees what the last run
    // committed and leaves nothing open during the next run.
    DbValue Valor(const std::string& sql) {
        ConnectionSettings settings;
        settings.database = file;
        DbContext db(settings);
        Transaction t(db.Connection(), DbContext::ReadOptions());
        DbRows rows = t.Query(sql);
        return rows.rows.empty() ? DbValue() : rows.rows[0][0];
    }

    // An existing database, as `db create` leaves it: the demo goes onto it.
    test::TestDatabase database;
    fs::path folder = database.Folder();
    std::string file = database.Path();
};

// Enough employees for every salary band and every case of the month; the thousand of a real
// demo are timed in bench/.
TEST_F(CliDemoData, OneCompanyWithTheCasesOfTheMonthAndASecondRunRefused) {
    test::CliRun run = test::RunCli({"demo-data", "--db", file, "--employees", "60", "--competence", "03/2026"}, folder);
    // Stops here on failure, since every count below depends on this run's data.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("60 colaboradores"), std::string::npos) << run.output;

    EXPECT_EQ(Valor("select count(*) from TEMPRESAS").AsInt32(), 1);
    EXPECT_TRUE(IsValidCnpj(Valor("select BDCNPJEMP from TEMPRESAS").AsString()));
    EXPECT_EQ(Valor("select count(*) from KPX_EMP_TCOLCON where BDCODEMP = 1").AsInt32(), 60);
    // The distinct count equals the number of employees, so no CPF is repeated.
    EXPECT_EQ(Valor("select count(distinct BDCPFCOL) from KPX_EMP_TCOLCON").AsInt32(), 60);
    {
        ConnectionSettings settings;
        settings.database = file;
        DbContext db(settings);
        Transaction t(db.Connection(), DbContext::ReadOptions());
        // Bad numbers are counted and checked once, which gives one failure instead of up to
        // sixty. The length test also demands the bare 11 digits, so a CPF stored with punctuation
        // would count as invalid.
        int invalidos = 0;
        for (const auto& row : t.Query("select BDCPFCOL from KPX_EMP_TCOLCON").rows)
            if (!IsValidCpf(row[0].AsString()) || row[0].AsString().size() != 11) ++invalidos;
        EXPECT_EQ(invalidos, 0);
    }
    EXPECT_EQ(Valor("select count(*) from VW_COLABORADORES_REF_ATUAL where BDNOMCOL is not null").AsInt32(), 60);
    // Competences are stored as YYYYMM, so 03/2026 on the command line is 202603 here.
    EXPECT_GE(Valor("select count(*) from KPX_EMP_TCOLCON where BDREFADMCOL = 202603").AsInt32(), 1) << "an admission in the month";
    EXPECT_EQ(Valor("select count(*) from KPX_EMP_TRESCISAO where BDREFRESCISAO = 202603 and BDCODPRES = 1").AsInt32(), 1);
    EXPECT_EQ(Valor("select count(*) from KPXF_EMP_TCOLCON_FGTSGPS where BDCATEGORIAESOCIAL = 103").AsInt32(), 1) << "the apprentice";
    // The join counts a leave only if its code exists in the table of kinds, and the dates keep it
    // to those starting in March.
    EXPECT_EQ(Valor("select count(*) from KPX_EMP_TSITCOL S join KPX_BASE_TPREPSIT P on P.BDCODSIT = S.BDCODSIT "
                    "where S.BDDATAINISEFIP between '2026-03-01' and '2026-03-31'").AsInt32(), 1)
        << "a leave of a seeded kind";
    EXPECT_GT(Valor("select count(*) from KPX_EMP_TDEP_REF").AsInt32(), 0);
    EXPECT_GT(Valor("select count(*) from KPXF_EMP_TCOL_CALC where BDTIPOCOL = 2").AsInt32(), 0) << "hourly employees";
    // From the minimum wage of the month to above the INSS ceiling.
    EXPECT_EQ(Valor("select min(BDSALBASECOL) from KPX_EMP_TCOLCON_CALCDIA D join KPXF_EMP_TCOL_CALC C on C.BDCODEMP = D.BDCODEMP "
                    "and C.BDCODCOL = D.BDCODCOL and C.BDTIPOCOL = 0 join KPXF_EMP_TCOLCON_FGTSGPS F on F.BDCODEMP = D.BDCODEMP "
                    "and F.BDCODCOL = D.BDCODCOL and F.BDCATEGORIAESOCIAL = 101").AsCurrency(),
              Valor("select BDSALMIN from KPXF_TABELAS_TSALMIN where BDREFSM = 202601").AsCurrency());
    // Strictly above the highest band limit, so at least one employee earns more than the INSS
    // ceiling.
    EXPECT_GT(Valor("select max(BDSALBASECOL) from KPX_EMP_TCOLCON_CALCDIA").AsCurrency(),
              Valor("select max(BDFAIXAINSS) from KPXF_TABELAS_TINSSFAIXAS").AsCurrency());

    // Asks for 10 employees rather than 60, so the final count would reveal a run that added to
    // the first company or replaced it.
    test::CliRun again = test::RunCli({"demo-data", "--db", file, "--employees", "10", "--competence", "03/2026"}, folder);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.output.find("A empresa de demonstração (48.271.936/0001-83) já existe neste banco com o código 1: nada foi gravado."),
              std::string::npos)
        << again.output;
    EXPECT_EQ(Valor("select count(*) from KPX_EMP_TCOLCON").AsInt32(), 60);
}

TEST_F(CliDemoData, BadOptionsAreRefusedWithTheirReasonAndAMissingFileIsCreated) {
    struct Caso {
        std::vector<std::string> opcoes;
        std::string mensagem;
    };
    // One value below the accepted range and one month that does not exist; each message must
    // repeat what the person needs to correct it.
    const Caso casos[] = {
        {{"--employees", "3"}, "--employees: informe de 5 a 100000 colaboradores"},
        {{"--competence", "13/2026"}, "competência inválida: 13/2026 (use MM/AAAA)"},
    };
    for (const auto& caso : casos) {
        // The bad option is added to an otherwise plain command, so it alone can explain the
        // refusal.
        std::vector<std::string> argumentos{"demo-data", "--db", file};
        argumentos.insert(argumentos.end(), caso.opcoes.begin(), caso.opcoes.end());
        test::CliRun run = test::RunCli(argumentos, folder);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(caso.mensagem), std::string::npos) << run.output;
    }
    // Both refusals must come before anything is written to the existing database.
    EXPECT_EQ(Valor("select count(*) from TEMPRESAS").AsInt32(), 0);

    // Without a database file, the demo starts one.
    const std::string novo = (folder / "novo.fdb").string();
    // Five is the smallest number the range message allows, so this also covers the lower limit.
    test::CliRun run = test::RunCli({"demo-data", "--db", novo, "--employees", "5", "--competence", "01/2026"}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Banco de dados criado: " + novo), std::string::npos) << run.output;
    // The line break is part of the search: without it, "1 dependentes" would match as well.
    EXPECT_NE(run.output.find("5 colaboradores e 1 dependente\n"), std::string::npos) << "one is singular: " << run.output;
}

// A row another workstation holds is waited for only as long as PM_DB_LOCK_TIMEOUT says; the holder
// lets it go before the engine's default wait would have ended, so a run that ignored the setting
// would end up writing.
TEST(CliDemoDataLocks, AHeldRowMakesItFailAfterTheSetLockTimeoutAndWriteNothing) {
    const fs::path folder = test::MakeTempFolder();
    const std::string file = (folder / "demo.fdb").string();
    ASSERT_EQ(test::RunCli({"db", "create", "--seed", file}, folder).exitCode, 0);
    // Both engines in classic mode, so that two programs have the file open at once as workstations do.
    const std::string engine = "FIREBIRD=" + test::ClassicEngineRoot().string();
    // Inserts a class with code 1 and keeps it uncommitted for 6 seconds, against the 1 second the
    // demo is told to wait.
    test::ChildProcess holder = test::StartOtherProgram(
        {.database = file,
         .sql = "insert into KPX_BASE_TCLASSE (BDCODCLA, BDDESCCLA, BDGRUPOCLA) values (1, 'Em edição', 1)",
         .holdSeconds = 6},
        {engine});
    // Blocks until the other program reports that it holds the row. Starting the demo earlier
    // could let it write first and meet no lock.
    ASSERT_EQ(holder.ReadLine(), "ready") << holder.Output();
    // The engine setting has to match the holder's, or the two programs could not have the file
    // open together.
    test::CliRun run = test::RunCli({"demo-data", "--db", file, "--employees", "5", "--competence", "03/2026"}, folder,
                                    test::CliOptions{.environment = {engine, "PM_DB_LOCK_TIMEOUT=1"}});
    holder.CloseInput();
    // The holder must have ended before the file is opened again, so that the count is taken with
    // no other program in it.
    holder.Wait();
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("paymodule: registro em uso por outro usuário"), std::string::npos) << run.output;
    ConnectionSettings settings;
    settings.database = file;
    DbContext db(settings);
    Transaction t(db.Connection(), DbContext::ReadOptions());
    // The company count shows that the failed run left no partial demo behind.
    EXPECT_EQ(t.Query("select count(*) from TEMPRESAS").rows[0][0].AsInt64(), 0);
    t.Commit();
    // The connection object outlives the next line, so it is detached explicitly before its file
    // is deleted.
    db.Connection().Detach();
    fs::remove_all(folder);
}

}  // namespace
}  // namespace pm
