// `paymodule run`: a registered process run unattended from a shell, its controls filled from a
// JSON file of named values.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "app/cli/CliRun.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/autonomo_Fixture.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/staff/employees/TEmployeeWriter.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProcesso = "TfrProcessoLancaVerbasSimEmp";
constexpr const char* kTodasEmpresas =
    "Nenhuma empresa informada: a verba será lançada em todas as empresas cadastradas. Deseja continuar?";

// A database with the shipped pay items (verba 20 is "Adicional noturno", 61 a consigned loan the
// process refuses) and companies 1 to 3, that the installation keeps no users for: whoever runs
// the command holds every right.
class CliRunProcess : public ::testing::Test {
protected:
    CliRunProcess() {
        const char* nomes[] = {"Alfa Comércio Ltda", "Beta Serviços Gerais", "Gama Indústria"};
        for (int e = 1; e <= 3; ++e) {
            db.Insert("TEMPRESAS", {{"BDCODEMP", e}});
            db.Insert("TEMPRESAS_REF", {{"BDCODEMP", e}, {"BDREFEMP", 202001}, {"BDNOMEMP", nomes[e - 1]}});
        }
        db.CloseContext();  // the embedded engine: each run opens the file on its own
    }

    // The verba typed for the companies `empresas` (a JSON value), with `mais` members after it.
    static std::string Verba(const std::string& empresas, const std::string& mais = {}) {
        return R"({"cod_empresa": )" + empresas +
               R"(, "referencia": "202603", "edCodVer": 20, "edDiaInicial": 5, "edMesInicial": 3, "edAnoInicial": 2024,
                  "edDiaFinal": 31, "edMesFinal": 12, "edAnoFinal": 2024, "edFormulaReferencia": "10",
                  "edFormulaValor": "SALARIO * 0,2")" +
               mais + "}";
    }

    std::string Arquivo(const std::string& nome, const std::string& conteudo) {
        const fs::path path = db.Folder() / nome;
        std::ofstream(path) << conteudo;
        return path.string();
    }

    test::CliRun Run(std::vector<std::string> arguments, const std::string& input = {}) {
        arguments.insert(arguments.begin(), "run");
        arguments.insert(arguments.end(), {"--db", db.Path()});
        return test::RunCli(arguments, db.Folder(), input);
    }

    // Read back, the file then let go for the next run.
    DbValue Valor(const std::string& sql, const DbParams& params = {}) {
        DbValue value = db.QueryValue(sql, params);
        db.CloseContext();
        return value;
    }
    int Conta(const std::string& sql) { return Valor(sql).AsInt32(); }

    test::TestDatabase db{test::TestDatabase::Content::Seeded};
};

TEST_F(CliRunProcess, AGoodRunWritesTheRowsOfTheCompaniesNamedAndSaysSo) {
    const test::CliRun run = Run({kProcesso, "--params", Arquivo("verba.json", Verba(R"("1;3")"))});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output,
              "Informação: Processo realizado com sucesso!\n  2 empresas gravadas.\n"
              "Processo TfrProcessoLancaVerbasSimEmp concluído.\n");
    EXPECT_EQ(Valor("select list(BDCODEMP || ':' || BDCODVER || ':' || BDDIAINIVSEMP || '/' || BDMESINIVSEMP || '/' || "
                            "BDANOINIVSEMP || '-' || BDDIAFIMVSEMP || '/' || BDMESFIMVSEMP || '/' || BDANOFIMVSEMP || ':' || "
                            "BDFORMULAREFEMP || ':' || BDFORMULAVALEMP, '|') from (select * from KPXF_EMP_TVSEMP order by BDCODEMP)")
                  .AsString(),
              "1:20:5/3/2024-31/12/2024:10:SALARIO * 0,2|3:20:5/3/2024-31/12/2024:10:SALARIO * 0,2");
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS where BDFORM = 'TfrProcessoLancaVerbasSimEmp'"), 2)
        << "each company's audit entry, as when a person runs it";

    // Every company is a choice the values make by answering the screen's question.
    const test::CliRun todas =
        Run({kProcesso, "--params", "-"}, Verba(R"("")", R"(, "respostas": {")" + std::string(kTodasEmpresas) + R"(": "sim"})"));
    EXPECT_EQ(todas.exitCode, 0) << todas.output;
    EXPECT_EQ(todas.output, std::string("Informação: ") + kTodasEmpresas +
                                " [Sim]\nInformação: Processo realizado com sucesso!\n  3 empresas gravadas.\n"
                                "Processo TfrProcessoLancaVerbasSimEmp concluído.\n");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVSEMP"), 3);
}

// What the values get wrong is named, the command fails, and nothing is written.
TEST_F(CliRunProcess, AMistakeInTheValuesIsNamedAndNothingIsWritten) {
    struct Case {
        const char* what;
        std::string className;
        std::string values;  // the standing input
        std::string expected;
    };
    const std::string recusados = "paymodule: Os valores de TfrProcessoLancaVerbasSimEmp foram recusados; nada foi executado:\n  - ";
    const std::string ajuda = "(veja \"paymodule run TfrProcessoLancaVerbasSimEmp --help\")\n";
    const Case cases[] = {
        {"an unknown class", "TfrNaoExiste", "{}", "paymodule: A classe \"TfrNaoExiste\" não está registrada no módulo\n"},
        {"a data module", "TdmFolhaCadastro", "{}", "paymodule: A classe TdmFolhaCadastro não é uma tela nem um processo\n"},
        {"a screen that is no process", "TfrCadEmpresas", "{}",
         "paymodule: A tela TfrCadEmpresas não é um processo: não há o que executar\n"},
        {"bad JSON", kProcesso, "{\"cod_empresa\": 1,\n \"edCodVer\": }",
         "paymodule: parâmetros da entrada padrão: o conteúdo não é JSON válido (linha 2, coluna 14)\n"},
        {"JSON that is no object", kProcesso, "[1, 2]",
         "paymodule: parâmetros da entrada padrão: os parâmetros devem ser um objeto JSON ({\"nome\": valor, ...})\n"},
        {"a missing required value", kProcesso, R"({"cod_empresa": 1, "edDiaInicial": 5})",
         "Atenção: Verba não informada!\npaymodule: O processo TfrProcessoLancaVerbasSimEmp não foi concluído: veja as ocorrências acima\n"},
        {"an unknown control", kProcesso, Verba("1", R"(, "edVerba": 20)"), recusados + "\"edVerba\" não é um valor desta classe\n" + ajuda},
        {"a control that takes no value", kProcesso, R"({"lbCodVerba": "20"})",
         recusados + "\"lbCodVerba\" não é um valor desta classe\n" + ajuda},
        {"values of the wrong kind, all named at once", kProcesso, R"({"edCodVer": "vinte", "edDiaInicial": true})",
         recusados + "\"edCodVer\" (Verba) espera um número inteiro, não \"vinte\"\n  - \"edDiaInicial\" (Data inicial) espera um "
                     "número inteiro, não true\n" + ajuda},
        {"a code the control's check refuses", kProcesso, R"({"cod_empresa": 1, "edCodVer": 999})",
         "paymodule: \"edCodVer\" recusou o valor 999: Código não cadastrado!\n"},
        {"a verba the control refuses without a word", kProcesso, R"({"edCodVer": 61})",
         "paymodule: \"edCodVer\" recusou o valor 61 (ficou \"\")\n"},
        {"letters a code field drops", kProcesso, R"({"edCodVer": "2O"})",
         recusados + "\"edCodVer\" (Verba) espera um número inteiro, não \"2O\"\n" + ajuda},
        {"more than the field holds", kProcesso, R"({"edCodVer": "1234567"})",
         "paymodule: \"edCodVer\" não aceitou o que foi digitado: \"1234567\" ficou \"123456\"\n"},
        {"a decimal number for a formula", kProcesso, R"({"edFormulaValor": 0.2})",
         recusados + "\"edFormulaValor\" (Valor) espera um texto, não 0.2\n" + ajuda},
        {"a competence that is none", kProcesso, R"({"referencia": "032026"})",
         "paymodule: \"referencia\": \"032026\" não é uma competência AAAAMM ou \"MM/AAAA\"\n"},
        {"a question the values do not answer", kProcesso, Verba(R"("")"),
         "Erro: Pergunta sem resposta nos parâmetros: \"" + std::string(kTodasEmpresas) +
             "\" (responda em \"respostas\" com um dos botões: Sim, Não)\n"
             "paymodule: O processo TfrProcessoLancaVerbasSimEmp não foi concluído: veja as ocorrências acima\n"},
        {"an answer that is no button", kProcesso, Verba(R"("")", R"(, "respostas": {")" + std::string(kTodasEmpresas) + R"(": "Talvez"})"),
         "Erro: A resposta \"Talvez\" não é um botão da pergunta \"" + std::string(kTodasEmpresas) +
             "\" (botões: Sim, Não)\npaymodule: O processo TfrProcessoLancaVerbasSimEmp não foi concluído: veja as ocorrências acima\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test::CliRun run = Run({c.className, "--params", "-"}, c.values);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_EQ(run.output, c.expected);
    }
    const test::CliRun semArquivo = Run({kProcesso, "--params", (db.Folder() / "nao-existe.json").string()});
    EXPECT_EQ(semArquivo.exitCode, 1);
    EXPECT_EQ(semArquivo.output,
              "paymodule: não foi possível ler o arquivo de parâmetros " + (db.Folder() / "nao-existe.json").string() + "\n");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVSEMP"), 0);
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS"), 0);
}

// A company the database refuses is an error of the run: the others are written, the occurrences
// say which failed, and the run that went to its end says it ended with them (exit 0: a scheduler
// keeps the list, the other companies are done).
TEST_F(CliRunProcess, ARunThatRecordsAnErrorEndsWithItsInconsistenciesListed) {
    db.Execute("create exception E_EMPRESA_BLOQUEADA 'Empresa bloqueada para lançamentos'");
    db.Execute(
        "create trigger TR_BLOQUEIA_EMPRESA for KPXF_EMP_TVSEMP before insert or update as begin "
        "if (new.BDCODEMP = 2) then exception E_EMPRESA_BLOQUEADA; end");
    db.CloseContext();
    const test::CliRun run = Run({kProcesso, "--params", "-"}, Verba(R"("1-3")"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output,
              "Erro: Empresa 2 - Beta Serviços Gerais: Erro do banco de dados (detalhe: exception 1; E_EMPRESA_BLOQUEADA; "
              "Empresa bloqueada para lançamentos; At trigger 'TR_BLOQUEIA_EMPRESA' line: 1, col: 116)\n"
              "Atenção: Processo concluído com falhas: 2 empresas gravadas de 3.\n  Não gravada: empresa 2.\n"
              "Processo TfrProcessoLancaVerbasSimEmp concluído com inconsistências (1 erro e 1 aviso).\n");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVSEMP where BDCODEMP in (1, 3)"), 2);
}

// With users kept, the run goes on behalf of one of them and only as far as his rights go: to
// open the process, for the run's company, and to run it.
TEST_F(CliRunProcess, TheRunHoldsTheRightsOfTheUserItRunsFor) {
    ASSERT_EQ(test::RunCli({"user", "add", "8", "Bruno Lima", "--db", db.Path()}, db.Folder(), "senha-do-bruno\n").exitCode, 0);
    const std::string values = Verba("1");
    struct Step {
        std::vector<std::string> grant;  // `user grant` arguments after the code, none: no grant
        std::vector<std::string> run;
        int exitCode;
        std::string expected;
    };
    const Step steps[] = {
        {{}, {kProcesso}, 1,
         "paymodule: A instalação tem usuários: informe em nome de quem o processo é executado com --user CÓDIGO.\n"},
        {{}, {kProcesso, "--user", "9"}, 1, "paymodule: O usuário 9 não está cadastrado ou está inativo.\n"},
        {{}, {kProcesso, "--user", "8"}, 1,
         "paymodule: O usuário 8 (Bruno Lima) não tem direito de abrir TfrProcessoLancaVerbasSimEmp (Lançamento de verbas "
         "sim para várias empresas) na empresa 1\n"},
        // A right for another company is none for this one.
        {{kProcesso, "todos", "--company", "2"}, {kProcesso, "--user", "8"}, 1,
         "paymodule: O usuário 8 (Bruno Lima) não tem direito de abrir TfrProcessoLancaVerbasSimEmp (Lançamento de verbas "
         "sim para várias empresas) na empresa 1\n"},
        // Opening is not running.
        {{kProcesso, "c", "--company", "1"}, {kProcesso, "--user", "8"}, 1,
         "Atenção: Usuário sem permissão para executar este processo!\n"
         "paymodule: O processo TfrProcessoLancaVerbasSimEmp não foi concluído: veja as ocorrências acima\n"},
        {{kProcesso, "cx", "--company", "1"}, {kProcesso, "--user", "8"}, 0,
         "Informação: Processo realizado com sucesso!\n  1 empresa gravada.\nProcesso TfrProcessoLancaVerbasSimEmp concluído.\n"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.expected);
        if (!step.grant.empty()) {
            std::vector<std::string> grant{"user", "grant", "8"};
            grant.insert(grant.end(), step.grant.begin(), step.grant.end());
            grant.insert(grant.end(), {"--db", db.Path()});
            ASSERT_EQ(test::RunCli(grant, db.Folder()).exitCode, 0);
        }
        std::vector<std::string> arguments = step.run;
        arguments.insert(arguments.end(), {"--params", "-"});
        // His password first, then the values.
        const bool porUsuario = std::find(arguments.begin(), arguments.end(), "--user") != arguments.end();
        const test::CliRun run = Run(arguments, (porUsuario ? "senha-do-bruno\n" : "") + values);
        EXPECT_EQ(run.exitCode, step.exitCode) << run.output;
        EXPECT_EQ(run.output, step.expected);
    }
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVSEMP"), 1);
}

// `--user` is proved: by the user's password in the input (never on the command line), or, for the
// scheduled runs, by his run key in the file the settings name, which only its owner may read.
TEST_F(CliRunProcess, TheUserARunActsForIsProvedByHisPasswordOrHisKeyFile) {
    for (const auto& [codigo, nome] : {std::pair{"8", "Bruno Lima"}, std::pair{"9", "Carla Dias"}}) {
        ASSERT_EQ(test::RunCli({"user", "add", codigo, nome, "--db", db.Path()}, db.Folder(), "senha-de-" + std::string(codigo) + "\n")
                      .exitCode,
                  0);
        ASSERT_EQ(test::RunCli({"user", "grant", codigo, kProcesso, "cx", "--db", db.Path()}, db.Folder()).exitCode, 0);
    }
    const std::string valores = Arquivo("verba.json", Verba("1"));
    const std::string naoExecutado = ": o processo não foi executado.\n";
    const std::string semSenha =
        "paymodule: Informe a senha do usuário 8 na primeira linha da entrada (ou, numa execução agendada, o arquivo da sua "
        "chave de execução em \"run.key_file\" no arquivo de configuração)" + naoExecutado;
    const std::string sucesso =
        "Informação: Processo realizado com sucesso!\n  1 empresa gravada.\nProcesso TfrProcessoLancaVerbasSimEmp concluído.\n";
    const fs::path chave = db.Folder() / "chaves" / "folha.chave";
    const std::string configuracao = Arquivo("settings.json", R"({"run": {"key_file": ")" + chave.string() + R"("}})");
    struct Caso {
        const char* what;
        std::string input;
        bool agendada;  // with the settings that name the key file
        std::function<void()> antes;
        int exitCode;
        std::string expected;
    };
    const auto chaveDe = [&](const char* usuario) {
        return [&, usuario] {
            const test::CliRun gerada = test::RunCli({"user", "key", usuario, "--db", db.Path()}, db.Folder(),
                                                     test::CliOptions{.environment = {"PM_SETTINGS=" + configuracao}});
            ASSERT_EQ(gerada.exitCode, 0) << gerada.output;
            EXPECT_EQ(gerada.output, "Chave de execução do usuário " + std::string(usuario) + " gravada em " + chave.string() +
                                         " (legível só pelo dono); a chave anterior deixou de valer.\n");
        };
    };
    const std::vector<Caso> casos = {
        {"no password", "", false, nullptr, 1, semSenha},
        {"an empty line", "\n", false, nullptr, 1, semSenha},
        {"a wrong password", "senha-de-9\n", false, nullptr, 1, "paymodule: Senha incorreta para o usuário 8" + naoExecutado},
        {"his password", "senha-de-8\n", false, nullptr, 0, sucesso},
        {"no key file yet", "", true, nullptr, 1,
         "paymodule: não foi possível ler o arquivo da chave de execução " + chave.string() +
             " (\"run.key_file\"): No such file or directory\n"},
        {"a key while he has none", "", true, chaveDe("9"), 1,
         "paymodule: O usuário 8 não tem chave de execução: gere-a com \"paymodule user key 8\".\n"},
        {"his key, nothing typed", "", true, chaveDe("8"), 0, sucesso},
        {"another user's key", "", true, chaveDe("9"), 1,
         "paymodule: A chave de execução do arquivo " + chave.string() + " não é a do usuário 8" + naoExecutado},
        {"his key readable by others", "", true,
         [&] {
             chaveDe("8")();
             fs::permissions(chave, fs::perms::group_read, fs::perm_options::add);
         },
         1,
         "paymodule: o arquivo da chave de execução " + chave.string() +
             " (\"run.key_file\") deve ser da conta que executa e legível só por ela (chmod 600): o processo não foi executado\n"},
    };
    fs::create_directories(chave.parent_path());
    int gravados = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.what);
        if (c.antes) c.antes();
        test::CliOptions opcoes{.input = c.input};
        if (c.agendada) opcoes.environment.push_back("PM_SETTINGS=" + configuracao);
        const test::CliRun run =
            test::RunCli({"run", kProcesso, "--user", "8", "--params", valores, "--db", db.Path()}, db.Folder(), opcoes);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_EQ(run.output, c.expected);
        gravados += c.exitCode == 0;
        EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVSEMP"), gravados > 0 ? 1 : 0) << "nothing runs unproved";
    }
    struct stat dados {};
    ASSERT_EQ(stat(chave.c_str(), &dados), 0);
    EXPECT_EQ(dados.st_mode & 0777, 0640u) << "the owner's, as written, with the group the last case added";
}

// The individual calculation screens run the same way: the keys typed, the grid entered (it loads
// or calculates) and the new calculation saved. Employee 20 of company 1 earns 3.000,00 since
// 03/02/2020.
class CliRunCalculo : public CliRunProcess {
protected:
    CliRunCalculo() {
        // the employer the events name
        db.Execute("update TEMPRESAS set BDCNPJEMP = ? where BDCODEMP = 1", {MakeCnpj("611981010001")});
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(test::FolhaNormalFixture::Colaborador(20, "3000,00"), TReferencia_VEK(202001));
        t.Commit();
        db.CloseContext();
    }
    Currency Dinheiro(const std::string& sql, const DbParams& params = {}) {
        const DbValue v = Valor(sql, params);
        return v.IsNull() ? Currency() : v.AsCurrency();
    }
    Currency VerbaFN(int verba) {
        return Dinheiro("select coalesce(sum(BDVALVFN), 0) from KPXF_EMP_TVERBAFN where BDCODCOL = 20 and BDREFFN = 202612 "
                        "and BDCODVER = ?",
                        {verba});
    }
};

// The vacation screen has no competence field: "referencia" is the run's working month, from which
// the enjoyment is proposed, and the values type the period. 30 days from 16/03/2026 on 3.000,00:
// 3.000,00 + 1.000,00, INSS 167,68 (March) + 143,69 (April) = 311,37, no IRRF after the reduction;
// net 3.688,63, FGTS 320,00, paid on Friday 13/03.
TEST_F(CliRunCalculo, AVacationIsCalculatedAndSaved) {
    const test::CliRun run = Run({"TfrCalculoIndividualFerias", "--params", "-"},
                                 R"({"cod_empresa": 1, "referencia": "202603", "edCODCOL": 20, "edINIPERAQUISFE": "03/02/2025",
                                     "edCODFE": 1, "edINIPERGOZOFE": "16/03/2026"})");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "Processo TfrCalculoIndividualFerias concluído.\n");
    EXPECT_EQ(Valor("select BDFIMPERGOZOFE from KPX_EMP_TFERIAS where BDCODCOL = 20 and BDCODFE = 1").AsDate(),
              TDateTime_VEK::FromYmd(2026, 4, 14));
    EXPECT_EQ(Valor("select BDDATAPAGFE from KPX_EMP_TFERIAS where BDCODCOL = 20").AsDate(), TDateTime_VEK::FromYmd(2026, 3, 13));
    EXPECT_EQ(Dinheiro("select BDLIQUIDO from KPX_EMP_TFERIAS where BDCODCOL = 20"), test::M("3.688,63"));
    EXPECT_EQ(Dinheiro("select BDINSSFE from KPX_EMP_TFERIAS where BDCODCOL = 20"), test::M("311,37"));
    EXPECT_EQ(Dinheiro("select BDFGTSFE from KPX_EMP_TFERIAS where BDCODCOL = 20"), test::M("320,00"));
    EXPECT_EQ(Dinheiro("select sum(BDVALVFE) from KPXF_EMP_TVERBAFE where BDCODCOL = 20 and BDCODVER in (90400, 90402)"),
              test::M("4.000,00"));
    EXPECT_EQ(Dinheiro("select BDINSSFE from KPXF_EMP_TFERIASMES where BDCODCOL = 20 and BDREFFE = 202603"), test::M("167,68"));
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS where BDFORM = 'TfrCalculoIndividualFerias'"), 1);

    // run again, the vacation is stored: nothing new to save, it concluded
    const test::CliRun outra = Run({"TfrCalculoIndividualFerias", "--params", "-"},
                                   R"({"cod_empresa": 1, "referencia": "202603", "edCODCOL": 20,
                                       "edINIPERAQUISFE": "03/02/2025", "edCODFE": 1})");
    EXPECT_EQ(outra.exitCode, 0) << outra.output;
    EXPECT_EQ(Conta("select count(*) from KPX_EMP_TFERIAS"), 1);
}

// The termination of 10/12/2026 (dismissed without cause, 48 days of notice projected to
// 27/01/2027) after the year's 13th was paid in November (12/12 of 3.000,00, INSS 248,60): the
// month pays the balance of 10 days (1.000,00), the notice (4.800,00), the proportional vacation
// of the last period (12/12 with the projection: 3.000,00 + 1.000,00) and, of the 13th, only what
// the 13/12 of the contract add to the paid 12/12: 3.250,00 - 3.000,00 = 250,00 (1/12), its INSS
// 278,60 on the whole less the 248,60 withheld = 30,00, its IRRF on the whole (16,05) reduced
// away. INSS of the month 1.000,00 x 7,5 % = 75,00; no IRRF. Net 9.945,00. FGTS 8 % of 5.800,00 =
// 464,00 and 20,00 of the 13th; the fine 40 % of 484,00 = 193,60, stored with the payroll.
TEST_F(CliRunCalculo, ATerminationAfterThe13thWasPaidIsCalculatedAndSaved) {
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREF13", 202612}, {"BDANO13", 2026},
                                  {"BDDATAPGTO13", TDateTime_VEK::FromYmd(2026, 11, 20)}, {"BDBRAIS13", test::M("3.000,00")},
                                  {"BDBINSS13", test::M("3.000,00")}, {"BDINSS13", test::M("248,60")},
                                  {"BDBIRRF13", test::M("2.751,40")}, {"BDIRRF13", test::M("0")},
                                  {"BDBFGTS13", test::M("3.000,00")}, {"BDFGTS13", test::M("240,00")},
                                  {"BDLIQUIDO", test::M("2.751,40")}});
    db.Insert("KPXF_EMP_TVERBA13", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREF13", 202612}, {"BDCODVER", 90510},
                                    {"BDREFV13", test::M("12")}, {"BDVALV13", test::M("3.000,00")}});
    // the complete periods were given; the last one is cut by the termination
    for (int ano = 2020; ano <= 2025; ++ano)
        db.Insert("KPX_EMP_TFERIAS", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDINIPERAQUISFE", TDateTime_VEK::FromYmd(ano, 2, 3)},
                                      {"BDCODFE", 1}, {"BDFIMPERAQUISFE", TDateTime_VEK::FromYmd(ano + 1, 2, 2)},
                                      {"BDINIPERGOZOFE", TDateTime_VEK::FromYmd(ano + 1, 6, 1)},
                                      {"BDFIMPERGOZOFE", TDateTime_VEK::FromYmd(ano + 1, 6, 30)}, {"BDQTDGOZOFE", test::M("30")},
                                      {"BDQTDABONOFE", test::M("0")}});
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 1},
                                    {"BDDATANOTIF", TDateTime_VEK::FromYmd(2026, 12, 10)},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 12, 10)}, {"BDREFRESCISAO", 202612},
                                    {"BDDATAPAGRESCISAO", TDateTime_VEK::FromYmd(2026, 12, 18)}, {"BDTIPOAVPREV", 0},
                                    {"BDDIASINDENIZADOS", 48}, {"BDPROJECAOAVISO", TDateTime_VEK::FromYmd(2027, 1, 27)},
                                    {"BDSALDOFGTS", test::M("0")}});
    // where the termination event declares his work
    db.Insert("TCENTROS", {{"BDCODCENTRO", 9}, {"BDNOME", "Centros"}});
    db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", 9}, {"BDCODTPCC", 1}, {"BDCTALON", "1.01"}, {"BDNOMCTA", "Loja"}});
    db.Insert("KPX_BASE_TCUSTOM", {{"BDCODCENTRO", 9}, {"BDCODTPCC", 1}, {"BDCODLOT", 1}, {"BDCODLOTACAO", "LOJA"}});
    db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2020, 2, 3)},
                                   {"BDCODCENTRO", 9}, {"BDCODTPCC", 1}});
    db.CloseContext();
    // the competence typed after the employee, as on the screen
    const test::CliRun run = Run({"TfrCalculoIndividualFolhaNormal", "--params", "-"},
                                 R"({"cod_empresa": 1, "edCODCOL": 20, "edREFFN": "122026"})");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "Processo TfrCalculoIndividualFolhaNormal concluído.\n");
    EXPECT_EQ(VerbaFN(1), test::M("1.000,00")) << "the balance of salary";
    EXPECT_EQ(VerbaFN(700), test::M("4.800,00")) << "the notice";
    EXPECT_EQ(VerbaFN(702), test::M("250,00")) << "the 13th the paid one lacked";
    EXPECT_EQ(Dinheiro("select BDREFVFN from KPXF_EMP_TVERBAFN where BDCODCOL = 20 and BDREFFN = 202612 and BDCODVER = 702"),
              test::M("1"));
    EXPECT_EQ(VerbaFN(707), test::M("3.000,00"));
    EXPECT_EQ(VerbaFN(708), test::M("1.000,00"));
    EXPECT_EQ(VerbaFN(302), test::M("30,00")) << "INSS of the 13th on the whole less the withheld";
    EXPECT_EQ(VerbaFN(312), test::M("0"));
    const auto cabecalho = [&](const char* coluna) {
        return Dinheiro(std::string("select ") + coluna + " from KPXF_EMP_TFOLHANORMAL where BDCODCOL = 20 and BDREFFN = 202612");
    };
    EXPECT_EQ(cabecalho("BDINSSFN"), test::M("75,00"));
    EXPECT_EQ(cabecalho("BDINSS13FN"), test::M("30,00"));
    EXPECT_EQ(cabecalho("BDFGTSFN"), test::M("464,00"));
    EXPECT_EQ(cabecalho("BDFGTS13FN"), test::M("20,00"));
    EXPECT_EQ(cabecalho("BDBASEMULTAFGTS"), test::M("484,00"));
    EXPECT_EQ(cabecalho("BDMULTAFGTS"), test::M("193,60"));
    EXPECT_EQ(cabecalho("BDLIQUIDO"), test::M("9.945,00"));
}

// An advance run unattended: the employee and the date (whose leaving loads the stored advance)
// are filled first, the form and the percentage after them, whatever the order the values come in.
// 3.000,00 x 40 % = 1.200,00, nothing withheld. Run again over the stored advance with 25 %, its
// values written the other way round (percentage first, date last), the stored one is calculated
// anew: 3.000,00 x 25 % = 750,00. The date is the advance's key: no competence is typed.
TEST_F(CliRunCalculo, AnAdvanceStoresThePercentageTypedAfterTheDate) {
    const auto adiantamento = [&](const char* percentual, bool invertido = false) {
        const std::string valores =
            invertido ? std::string(R"({"edValPerAd": ")") + percentual +
                            R"(", "cbForma": "1 - Percentual", "edREFFN": "15/03/2026", "edCODCOL": 20, "cod_empresa": 1})"
                      : std::string(R"({"cod_empresa": 1, "edCODCOL": 20, "edREFFN": "15/03/2026",
                                        "cbForma": "1 - Percentual", "edValPerAd": ")") + percentual + R"("})";
        return Run({"TfrCalculoIndividualAdiantamentoSalarial", "--params", "-"}, valores);
    };
    const auto gravado = [&](const char* coluna) {
        return Dinheiro(std::string("select ") + coluna + " from KPXF_EMP_TADSAL where BDCODEMP = 1 and BDCODCOL = 20");
    };
    const test::CliRun run = adiantamento("40");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "Processo TfrCalculoIndividualAdiantamentoSalarial concluído.\n");
    EXPECT_EQ(gravado("BDLIQUIDO"), test::M("1.200,00"));
    EXPECT_EQ(gravado("BDVALPERCAD"), test::M("40,00"));
    EXPECT_EQ(Dinheiro("select BDVALVAD from KPXF_EMP_TVERBAAD where BDCODCOL = 20 and BDCODVER = 92010"), test::M("1.200,00"));

    const test::CliRun outra = adiantamento("25", true);
    EXPECT_EQ(outra.exitCode, 0) << outra.output;
    EXPECT_EQ(gravado("BDLIQUIDO"), test::M("750,00"));
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TADSAL"), 1);
}

// The self-employed service of 05/03/2026 with the calculations of March locked: the run tells the
// lock, stores nothing and fails.
TEST_F(CliRunCalculo, ASelfEmployedServiceOfALockedMonthIsRefusedAndNothingIsStored) {
    test::CadastroAutonomo cad(db, false);
    cad.Terceiro(7);
    cad.Servico(7, 1, TDateTime_VEK::FromYmd(2026, 3, 5), "3.000,00");
    db.Insert("TBLOQLAN", {{"BDCODBLQ", 1}, {"BDRECURSO", "frCalculoIndividualAutonomo"}, {"BDTIPOBLQ", 1}});
    db.Insert("TBLOQLAN_EMPRESA", {{"BDCODEMP", 1}, {"BDCODBLQ", 1}, {"BDCODBLE", 1},
                                   {"BDDATAINICIAL", TDateTime_VEK::FromYmd(2026, 3, 1)},
                                   {"BDDATAFINAL", TDateTime_VEK::FromYmd(2026, 3, 31)}});
    db.CloseContext();
    const test::CliRun run = Run({"TfrCalculoIndividualAutonomo", "--params", "-"},
                                 R"({"cod_empresa": 1, "referencia": "202603", "edCODCOL": 7, "edCodServ": 1})");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(run.output,
              "Informação: Administrador, a data 05/03/2026 da empresa 1 está bloqueada para cálculos. Verifique o bloqueio de "
              "lançamentos.\npaymodule: O processo TfrCalculoIndividualAutonomo não foi concluído: Administrador, a data 05/03/2026 "
              "da empresa 1 está bloqueada para cálculos. Verifique o bloqueio de lançamentos.\n");
    EXPECT_EQ(Conta("select count(*) from KPXF_BASE_CALC_TERC"), 0);
}

// The month's mirror run unattended writes its PDF into the folder the values name and says so;
// employee 20's payroll of March 2026 is the one it prints. A month with nothing to print is told.
TEST_F(CliRunCalculo, TheMonthsMirrorWritesItsPdf) {
    ASSERT_TRUE(test::CalculaFolhaNormal(db, 1, 20).empty());
    db.CloseContext();
    const fs::path pasta = db.Folder() / "espelho";
    fs::create_directories(pasta);
    const test::CliRun run = Run({"TfrRelatorioEspelhoResumoFolha", "--params", "-"},
                                 R"({"cod_empresa": 1, "referencia": "202603", "edCODEMP": 1, "edREFFN": "03/2026",
                                     "diretorio_rel": ")" + pasta.string() + R"("})");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<fs::path> pdfs;
    for (const auto& f : fs::directory_iterator(pasta))
        if (f.path().extension() == ".pdf") pdfs.push_back(f.path());
    ASSERT_EQ(pdfs.size(), 1u) << run.output;
    EXPECT_NE(run.output.find(pdfs.front().filename().string()), std::string::npos) << run.output;
    std::ifstream in(pdfs.front(), std::ios::binary);
    std::string inicio(4, '\0');
    in.read(inicio.data(), 4);
    EXPECT_EQ(inicio, "%PDF");

    // A month without payrolls writes nothing and says why.
    const test::CliRun vazio = Run({"TfrRelatorioEspelhoResumoFolha", "--params", "-"},
                                   R"({"cod_empresa": 1, "referencia": "202602", "edCODEMP": 1, "edREFFN": "02/2026",
                                       "diretorio_rel": ")" + pasta.string() + R"("})");
    EXPECT_NE(vazio.exitCode, 0) << vazio.output;
    EXPECT_NE(vazio.output.find("Não há dados a serem impressos!"), std::string::npos) << vazio.output;
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// A task run by name from the shell and from the queue: its error is the command's, the queue row
// ends failed with it, and the clean-up takes only what ended.
TEST_F(CliRunProcess, ATaskRunsByNameFromTheShellAndFromTheQueue) {
    const std::string valores = R"({"cod_empresa": 1, "referencia": "202403", "cbPeriodoDCTFWeb": 3})";
    const std::string semInicio = "A data de obrigatoriedade da DCTFWeb não está informada no cadastro de empresas.";
    const test::CliRun run = Run({"TAutoThreadDCTFWeb", "--params", "-"}, valores);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(run.output, "paymodule: O processo TAutoThreadDCTFWeb não foi concluído: " + semInicio + "\n");

    const auto fila = [this](std::vector<std::string> arguments, const std::string& input = {}) {
        arguments.insert(arguments.begin(), "queue");
        arguments.insert(arguments.end(), {"--db", db.Path()});
        return test::RunCli(arguments, db.Folder(), input);
    };
    const test::CliRun add = fila({"add", "tautothreaddctfweb", "--params", "-"}, valores);
    EXPECT_EQ(add.exitCode, 0) << add.output;
    EXPECT_EQ(add.output, "Tarefa TAutoThreadDCTFWeb incluída na fila com o código 1.\n");
    const test::CliRun recusada = fila({"add", "TAutoThreadDCTFWeb", "--params", "-"}, R"({"cod_empresa": "um", "cbPeriodoDCTFWeb": 3})");
    EXPECT_EQ(recusada.exitCode, 1);
    EXPECT_EQ(recusada.output, "paymodule: Os valores de TAutoThreadDCTFWeb foram recusados; nada foi executado:\n"
                               "  - \"cod_empresa\" (Empresa da tarefa) espera um número inteiro, não \"um\"\n"
                               "(veja \"paymodule run TAutoThreadDCTFWeb --help\")\n");
    EXPECT_EQ(fila({"add", "TfrProcessoLancaVerbasSimEmp"}).output,
              "paymodule: a classe TfrProcessoLancaVerbasSimEmp não é uma tarefa automática registrada (paymodule classes)\n");
    const test::CliRun executa = fila({"run", "--lock-timeout", "30"});
    EXPECT_EQ(executa.exitCode, 0) << executa.output;
    EXPECT_EQ(executa.output, "1 tarefa executada.\n");
    EXPECT_EQ(Valor("select BDSTATUS || ':' || BDMENSAGEM from KQX_TFILA_AUTOTHREAD where BDCODFILA = 1").AsString(),
              "3:" + semInicio);
    EXPECT_EQ(Conta("select count(*) from KQX_TLOG_AUTOTHREAD where BDCODFILA = 1 and BDTEXTO = 'Erro: " + semInicio + "'"), 1);
    EXPECT_EQ(fila({"run"}).output, "0 tarefas executadas.\n");
    EXPECT_EQ(fila({"add", "TAutoThreadDCTFWeb", "--params", "-"}, valores).exitCode, 0);
    EXPECT_EQ(fila({"clean"}).output, "1 tarefa removida da fila.\n");
    EXPECT_EQ(Conta("select count(*) from KQX_TFILA_AUTOTHREAD where BDSTATUS = 0"), 1) << "a waiting task stays";
}

}  // namespace
}  // namespace pm
