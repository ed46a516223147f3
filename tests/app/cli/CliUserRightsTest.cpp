// `paymodule user grant / revoke / list` run as an administrator runs them from a shell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli/CliRun.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

// Walks one database through a single sequence of grants, listings and revocations, each step
// being a separate run of the program. The steps depend on what earlier ones stored, so adding,
// removing or moving one can change what later steps find.
TEST(CliUserRights, GrantsAreGivenListedAndTakenBackAndMistakesRefused) {
    test::TestDatabase db;
    const std::string file = db.Path();
    db.CloseContext();  // the embedded engine: each run opens the file on its own
    // The last argument is the password, fed as the run's input. User 7 is an administrator and
    // user 8 is not, which the grant messages and the listings below tell apart.
    ASSERT_EQ(test::RunCli({"user", "add", "7", "Ana Souza", "--admin", "--db", file}, db.Folder(), "senha-da-ana\n").exitCode, 0);
    ASSERT_EQ(test::RunCli({"user", "add", "8", "Bruno Lima", "--db", file}, db.Folder(), "senha-do-bruno\n").exitCode, 0);

    // `expected` is only a part of the output, so a step can match one message out of several the
    // run prints. `succeeds` stands for exit status 0.
    struct Step {
        std::vector<std::string> arguments;
        bool succeeds;
        const char* expected;
    };
    // Rights are kept per user, class and company. User 8 gets "ca" and then "C" on
    // TfrConsultaTabInss for company 2, and the second listing shows just "c" there. Revoking that
    // class without --company is refused, as the only grant is for company 2; the same revocation
    // with --company 2 succeeds, even with the class name in capitals.
    const Step steps[] = {
        {{"user", "list"}, true, "8  Bruno Lima  administrador: não  ativo: sim\n    nenhum direito concedido\n"},
        // The class by its name in any case; all rights when none are given.
        {{"user", "grant", "8", "tfrcadcolaboradores"}, true,
         "Usuário 8 (Bruno Lima): TfrCadColaboradores (Cadastro de colaboradores), todas as empresas: consultar, incluir, "
         "alterar, excluir, imprimir, executar.\n"},
        {{"user", "grant", "8", "TfrConsultaTabInss", "ca", "--company", "2"}, true,
         "TfrConsultaTabInss (Consulta de tabelas do INSS), empresa 2: consultar, alterar."},
        // A second grant replaces the first.
        {{"user", "grant", "8", "TfrConsultaTabInss", "C", "--company", "2"}, true, "empresa 2: consultar."},
        // The consult opens to whoever holds its register's right: the grant is kept, and the person told.
        {{"user", "grant", "8", "TfrConsultaTabInss", "C", "--company", "2"}, true,
         "TfrConsultaTabInss segue o direito de TfrCadTabInss: conceda-o com paymodule user grant 8 TfrCadTabInss.\n"},
        {{"user", "grant", "7", "TfrCadEmpresas", "c"}, true, "O usuário é administrador: já tem todos os direitos."},
        {{"user", "list"}, true,
         "7  Ana Souza  administrador: sim  ativo: sim\n"
         "    TfrCadEmpresas  todas as empresas  c (consultar)\n"
         "8  Bruno Lima  administrador: não  ativo: sim\n"
         "    TfrCadColaboradores  todas as empresas  ciaepx (consultar, incluir, alterar, excluir, imprimir, executar)\n"
         "    TfrConsultaTabInss  empresa 2  c (consultar)\n"},
        {{"user", "grant", "9", "TfrCadEmpresas"}, false, "paymodule: O usuário 9 não está cadastrado.\n"},
        {{"user", "grant", "8", "TfrNaoExiste"}, false, "paymodule: A classe TfrNaoExiste não está registrada no módulo"},
        // Data modules are the module's own, not something a person opens.
        {{"user", "grant", "8", "TdmFolhaCadastro"}, false, "A classe TdmFolhaCadastro não está registrada no módulo"},
        {{"user", "grant", "8", "TfrCadEmpresas", "cz"}, false, "paymodule: Direitos inválidos: \"cz\". Use letras de c (consultar)"},
        {{"user", "grant", "8", "TfrCadEmpresas", "cc"}, false, "Direitos inválidos: \"cc\""},
        {{"user", "grant", "8", "TfrCadEmpresas", "incluir"}, false, "Direitos inválidos: \"incluir\""},
        {{"user", "revoke", "8", "TfrConsultaTabInss"}, false,
         "O usuário 8 não tem direitos em TfrConsultaTabInss para todas as empresas."},
        {{"user", "revoke", "8", "TfrNaoExiste"}, false, "A classe TfrNaoExiste não está registrada no módulo"},
        {{"user", "revoke", "9", "TfrCadEmpresas"}, false, "O usuário 9 não está cadastrado."},
        {{"user", "revoke", "8", "TFRCONSULTATABINSS", "--company", "2"}, true,
         "Usuário 8 (Bruno Lima): direitos em TfrConsultaTabInss (empresa 2) retirados.\n"},
        {{"user", "list"}, true,
         "8  Bruno Lima  administrador: não  ativo: sim\n"
         "    TfrCadColaboradores  todas as empresas  ciaepx (consultar, incluir, alterar, excluir, imprimir, executar)\n"},
    };
    // The checks are EXPECTs, so a failed step does not stop the loop and the following ones run
    // on whatever it left. The first failure reported is the one to look at first.
    for (const Step& step : steps) {
        // A copy, since the steps are const and each run needs the database path added at the end.
        std::vector<std::string> arguments = step.arguments;
        arguments.insert(arguments.end(), {"--db", file});
        std::string command;
        for (const auto& a : arguments) command += a + " ";
        const test::CliRun run = test::RunCli(arguments, db.Folder());
        EXPECT_EQ(run.exitCode == 0, step.succeeds) << command << "\n" << run.output;
        EXPECT_NE(run.output.find(step.expected), std::string::npos) << command << ": no \"" << step.expected << "\" in\n"
                                                                     << run.output;
        // Checked on every step, refusals included: stored hashes begin with this word, so finding
        // it means the password column reached the output.
        EXPECT_EQ(run.output.find("pbkdf2"), std::string::npos) << "a password hash shown: " << run.output;
    }
}

// Covers what a person sees before any user exists: the help for the rights letters, and a listing
// of an empty user table, which counts as a success.
TEST(CliUserRights, TheRightsSyntaxIsInTheHelpAndAnEmptyInstallationSaysWhoHoldsTheRights) {
    test::TestDatabase db;
    const std::string file = db.Path();
    // The path is taken first and the test's own connection closed after it, so that the run can
    // open the file by itself.
    db.CloseContext();
    // The help is asked for without --db, so it has to work with no database named.
    const test::CliRun help = test::RunCli({"user", "grant", "--help"}, db.Folder());
    // The letters come in the order c, i, a, e, p, x, the same one the listing uses when it writes
    // full rights as "ciaepx".
    EXPECT_NE(help.output.find("c (consultar), i (incluir), a (alterar), e (excluir), p (imprimir) e x (executar)"), std::string::npos)
        << help.output;
    const test::CliRun list = test::RunCli({"user", "list", "--db", file}, db.Folder());
    EXPECT_EQ(list.exitCode, 0) << list.output;
    // Compared whole, unlike the steps above: any extra line, such as a heading for an empty list,
    // would fail here.
    EXPECT_EQ(list.output, "Nenhum usuário cadastrado: quem usa a estação de trabalho tem todos os direitos.\n");
}

}  // namespace
}  // namespace pm
