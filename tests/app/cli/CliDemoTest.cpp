// `paymodule demo`: the demo month calculated by the general normal payroll, run unattended from the
// built binary, and its table read back from what was stored.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "app/cli/CliRun.h"
#include "calc/individual/CalculoIndividualUnits.h"
#include "platform/ui/Events.h"
#include "platform/core/Currency.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/report/ReportFiles.h"
#include "support/DbScreenTest.h"
#include "support/TestDatabase.h"

namespace pm {

// Amounts in failure messages as the table shows them.
inline void PrintTo(Currency value, std::ostream* out) { *out << value.ToString(); }

namespace {

namespace fs = std::filesystem;

// A printed line of the table: gross earnings, INSS, IRRF, FGTS and net pay.
struct Linha {
    std::string nome;
    std::array<Currency, 5> valores;
    bool operator==(const Linha&) const = default;
};

// The table's lines by employee code ("" for the total), read as a person reads them.
std::map<std::string, Linha> Tabela(const std::string& output) {
    static const std::regex linha(R"(^ *(\d*)  (.+?) +(-?[\d.]+,\d\d) +(-?[\d.]+,\d\d) +(-?[\d.]+,\d\d) +(-?[\d.]+,\d\d) +(-?[\d.]+,\d\d)$)");
    std::map<std::string, Linha> tabela;
    std::istringstream in(output);
    for (std::string texto; std::getline(in, texto);) {
        std::smatch m;
        if (!std::regex_match(texto, m, linha)) continue;
        Linha l{m[2].str(), {}};
        for (size_t i = 0; i < 5; ++i) l.valores[i] = Currency::Parse(m[3 + i].str());
        tabela[m[1].str()] = l;
    }
    return tabela;
}

class CliDemo : public ::testing::Test {
protected:
    // A database as `db create --seed` leaves it: the demo writes its company there.
    CliDemo() { EXPECT_EQ(test::RunCli({"db", "create", "--seed", file}, folder).exitCode, 0); }
    ~CliDemo() override { fs::remove_all(folder); }

    test::CliRun Demo() { return test::RunCli({"demo", "--db", file, "--competence", "03/2026"}, folder); }

    DbRows Query(const std::string& sql, const DbParams& params = {}) {
        ConnectionSettings settings;
        settings.database = file;
        DbContext db(settings);
        Transaction t(db.Connection(), DbContext::ReadOptions());
        DbRows rows = t.Query(sql, params);
        t.Commit();
        return rows;
    }
    Currency Verba(int colaborador, int verba, const char* coluna = "BDVALVFN") {
        DbRows rows = Query(std::string("select ") + coluna + " from KPXF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = ? "
                            "and BDREFFN = 202603 and BDCODVER = ?",
                            {colaborador, verba});
        return rows.rows.empty() || rows.rows[0][0].IsNull() ? Currency::FromInteger(-1) : rows.rows[0][0].AsCurrency();
    }
    // The stored calculation of the month by employee, as the table shows it.
    std::map<std::string, Linha> Armazenado() {
        std::map<std::string, Linha> tabela;
        Linha total{};
        for (const DbRow& r : Query("select F.BDCODCOL, C.BDNOMCOL, F.BDTOTPROVFN, F.BDINSSFN, F.BDIRRFFN, F.BDFGTSFN, F.BDLIQUIDO "
                                    "from KPXF_EMP_TFOLHANORMAL F join VW_COLABORADORES_REF_ATUAL C on C.BDCODEMP = F.BDCODEMP "
                                    "and C.BDCODCOL = F.BDCODCOL where F.BDCODEMP = 1 and F.BDREFFN = 202603")
                                  .rows) {
            Linha l{r[1].AsString(), {}};
            for (size_t i = 0; i < 5; ++i) {
                l.valores[i] = r[2 + i].AsCurrency();
                total.valores[i] += l.valores[i];
            }
            tabela[r[0].AsString()] = l;
        }
        total.nome = "Total (" + std::to_string(tabela.size()) + " colaboradores)";
        tabela[""] = total;
        return tabela;
    }

    fs::path folder = test::MakeTempFolder();
    std::string file = (folder / "demo.fdb").string();
};

TEST_F(CliDemo, TheMonthIsCalculatedWithItsEntriesAndPrintedAsStored) {
    const test::CliRun run = Demo();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Todos os colaboradores: " + (folder / "recibos" / "E00001_RECIBOFOLHANORMAL_032026.pdf").string()),
              std::string::npos)
        << "beside the database\n" << run.output;
    for (const char* texto : {"Empresa de demonstração 1 gravada com 40 colaboradores.", "Lançamentos de 03/2026 gravados: 9 lançamentos",
                              "Informação: Cálculo geral finalizado com sucesso!", "Folha normal de 03/2026 da empresa 1:",
                              "Proventos          INSS          IRRF          FGTS       Líquido", "Tempo: ",
                              "Banco de dados: "})
        EXPECT_NE(run.output.find(texto), std::string::npos) << texto << "\n" << run.output;
    EXPECT_NE(run.output.find("Banco de dados: " + file + "\n"), std::string::npos) << run.output;

    // Everyone but the employee dismissed in the month, each line and the total as stored.
    const std::map<std::string, Linha> tabela = Tabela(run.output);
    EXPECT_EQ(tabela.size(), 40u) << run.output;
    EXPECT_EQ(tabela, Armazenado()) << run.output;
    ASSERT_TRUE(tabela.count("3") == 0 && tabela.count("23") == 1 && tabela.count("")) << run.output;
    EXPECT_EQ(tabela.at("").nome, "Total (39 colaboradores)");

    // Employee 4, ill from 03/03 with the benefit from 18/03: 2.917,80 / 30 = 97,26 a day for the 2
    // days worked, 194,52, and for the employer's 15 days (03 to 17), 1.458,90; 1.653,42: INSS
    // 121,575 + 32,42 x 9 % = 124,4928 -> 124,49; the simplified IR base 1.046,22 is exempt; FGTS
    // 132,2736 -> 132,27; net 1.528,93.
    ASSERT_EQ(tabela.count("4"), 1u) << run.output;
    EXPECT_EQ(tabela.at("4").valores, (std::array<Currency, 5>{Currency::Parse("1.653,42"), Currency::Parse("124,49"),
                                                               Currency(), Currency::Parse("132,27"),
                                                               Currency::Parse("1.528,93")}));
    EXPECT_EQ(Verba(4, 1, "BDREFVFN"), Currency::FromInteger(2));
    EXPECT_EQ(Verba(4, 1), Currency::Parse("194,52"));
    EXPECT_EQ(Verba(4, 3, "BDREFVFN"), Currency::FromInteger(15));
    EXPECT_EQ(Verba(4, 3), Currency::Parse("1.458,90"));

    // Each entry of the month in the calculation of its employee. Employees of the same code
    // modulo 12 earn the same salary: 11 pays the loan's instalment that 23 does not, 9's alimony
    // leaves the IRRF base that 21's keeps whole.
    struct Entrada {
        int colaborador;
        int verba;
        const char* referencia;  // "" when it takes a value
        const char* valor;       // "" when the formula gives it
    };
    const Entrada entradas[] = {{6, 40, "12,00", ""},     {7, 50, "2,00", ""},     {8, 10, "", "1.250,00"},
                                {9, 60, "", "450,00"},    {11, 61, "", "380,00"},  {16, 10, "", "2.480,00"}};
    for (const Entrada& e : entradas) {
        SCOPED_TRACE("employee " + std::to_string(e.colaborador) + ", verba " + std::to_string(e.verba));
        if (*e.referencia) {
            EXPECT_EQ(Verba(e.colaborador, e.verba, "BDREFVFN"), Currency::Parse(e.referencia));
        }
        if (*e.valor) {
            EXPECT_EQ(Verba(e.colaborador, e.verba), Currency::Parse(e.valor));
        } else {
            EXPECT_GT(Verba(e.colaborador, e.verba), Currency());
        }
    }
    EXPECT_EQ(tabela.at("23").valores[4] - tabela.at("11").valores[4], Currency::Parse("380,00"));
    EXPECT_EQ(Query("select (select BDBIRRFFN from KPXF_EMP_TFOLHANORMAL where BDCODCOL = 21) - BDBIRRFFN from "
                    "KPXF_EMP_TFOLHANORMAL where BDCODCOL = 9")
                  .rows[0][0]
                  .AsCurrency(),
              Currency::Parse("450,00"));
    // The consigned loan has its contract and the month's instalment.
    EXPECT_EQ(Query("select I.BDVALORPI from KPX_EMP_TPARCELAMENTOS P join KPX_EMP_TPARCELAMENTOS_ITENS I on I.BDCODEMP = "
                    "P.BDCODEMP and I.BDCODCOL = P.BDCODCOL and I.BDCODPARC = P.BDCODPARC where P.BDCODCOL = 11 and "
                    "P.BDECONSIGNADO = 'TRUE' and I.BDREFPI = 202603")
                  .rows.at(0)[0]
                  .AsCurrency(),
              Currency::Parse("380,00"));
}

// A second demo recalculates the month from the entries as they are now, instead of failing or
// keeping the first calculation; the entries typed since are not overwritten.
TEST_F(CliDemo, ASecondRunReplacesTheMonthsCalculation) {
    const test::CliRun first = Demo();
    ASSERT_EQ(first.exitCode, 0) << first.output;
    {
        ConnectionSettings settings;
        settings.database = file;
        DbContext db(settings);
        Transaction t(db.Connection(), db.WriteOptions());
        t.Execute("update KPXF_EMP_TPLANLANC set BDVALLANC = ? where BDCODEMP = 1 and BDCODCOL = 8 and BDCODVER = 10",
                  {Currency::Parse("2000,00")});
        t.Commit();
    }
    // The slips where the clerk asks this time.
    const fs::path outra = folder / "outra pasta";
    const test::CliRun second = test::RunCli({"demo", "--db", file, "--competence", "03/2026", "--slips", outra.string()}, folder);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("Um PDF por colaborador: 39 arquivos em " + outra.string() + "\n"), std::string::npos)
        << second.output;
    EXPECT_TRUE(fs::exists(outra / "E00001_RECIBOFOLHANORMAL_032026.pdf"));
    EXPECT_NE(second.output.find("Lançamentos de 03/2026 mantidos como estão no banco."), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("gravada com"), std::string::npos) << "one demo company";
    EXPECT_EQ(Verba(8, 10), Currency::Parse("2000,00"));

    const std::map<std::string, Linha> antes = Tabela(first.output), depois = Tabela(second.output);
    EXPECT_EQ(depois, Armazenado()) << second.output;
    ASSERT_EQ(depois.size(), antes.size()) << second.output;
    EXPECT_GT(depois.at("8").valores[0], antes.at("8").valores[0]);
    for (const auto& [codigo, linha] : antes)
        if (codigo != "8" && !codigo.empty()) {
            EXPECT_EQ(depois.at(codigo), linha) << "employee " << codigo;
        }
    EXPECT_EQ(Query("select count(*) from TEMPRESAS").rows[0][0].AsInt32(), 1);
    EXPECT_EQ(Query("select count(*) from KPXF_EMP_TPLANLANC").rows[0][0].AsInt32(), 9);
}

// The demo's database, made once by the built binary, each test on a copy of it at the screens of
// the module, as Ana who may do everything on the individual normal payroll.
class DemoNaTelaIndividual : public test::DbScreenTest {
protected:
    static void SetUpTestSuite() {
        pasta_ = test::MakeTempFolder();
        demo_ = test::RunCli({"demo", "--db", (pasta_ / "demo.fdb").string(), "--competence", "03/2026"}, pasta_);
    }
    static void TearDownTestSuite() { fs::remove_all(pasta_); }

    DemoNaTelaIndividual() : DbScreenTest(pasta_ / "demo.fdb") {
        for (const TPackageUnit& unit : CalculoIndividualUnits()) classes.RegisterUnit(unit);
        Grant("TfrCalculoIndividualFolhaNormal", TPermissoes::Todas());
    }

    // Gross earnings, INSS, IRRF, FGTS and net pay as the screen's bases tab shows them.
    static std::array<Currency, 5> Mostrado(FormDriver& d) {
        std::array<Currency, 5> valores;
        const char* paineis[] = {"pnTotalProventos", "pnValorINSSN", "pnValorIRN", "pnValorFGTSN", "pnLiquido"};
        for (size_t i = 0; i < 5; ++i) valores[i] = Currency::Parse(d.Caption(paineis[i]));
        return valores;
    }

    inline static fs::path pasta_;
    inline static test::CliRun demo_;
};

// Three employees whose month has an entry of each kind the engine treats on its own: overtime
// (with its DSR), an alimony deduction off the IRRF base, a consigned-loan instalment. The
// individual screen shows what the general run stored, and calculating the month again there
// (Ctrl+F5, from the month's data) gives the same figures.
TEST_F(DemoNaTelaIndividual, TheDemoMonthAgreesWithTheIndividualNormalPayroll) {
    ASSERT_EQ(demo_.exitCode, 0) << demo_.output;
    const std::map<std::string, Linha> tabela = Tabela(demo_.output);
    for (const char* colaborador : {"6", "9", "11"}) {
        SCOPED_TRACE(std::string("employee ") + colaborador);
        ASSERT_EQ(tabela.count(colaborador), 1u) << demo_.output;
        const std::array<Currency, 5>& impresso = tabela.at(colaborador).valores;
        auto* tela = dynamic_cast<TForm*>(classes.CreateInstance("TfrCalculoIndividualFolhaNormal", app.get()));
        ASSERT_NE(tela, nullptr);
        tela->Show();
        FormDriver d(*tela);
        d.Fill("edCODEMP", "1").Fill("edCODCOL", colaborador).Fill("edREFFN", "03/2026");
        EXPECT_EQ(Mostrado(d), impresso) << "the stored calculation";
        d.Key(VK_F5, ssCtrl);
        EXPECT_EQ(Mostrado(d), impresso) << "the month calculated again by the individual screen";
        dialogs.VerifyAllShown();
        // Calculated again and not saved: the close asks, and the stored month stays.
        dialogs.Expect(TMsgDlgType::mtConfirmation, "O cálculo foi alterado e ainda não foi gravado. O que fazer?", mrNo);
        d.Close();
        dialogs.VerifyAllShown();
    }
}

// The month's slips the demo wrote, read back as a person reads them: the whole month in one PDF,
// each employee in a PDF of his own, with the lines, bases, net pay and bank of what was stored.
TEST_F(DemoNaTelaIndividual, TheDemoMonthsPaySlipsShowTheStoredCalculation) {
    ASSERT_EQ(demo_.exitCode, 0) << demo_.output;
    const fs::path recibos = pasta_ / "recibos";
    const fs::path todos = recibos / "E00001_RECIBOFOLHANORMAL_032026.pdf";
    EXPECT_NE(demo_.output.find("Todos os colaboradores: " + todos.string() + "\n"), std::string::npos) << demo_.output;
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    const DbRows colaboradores = t.Query(
        "select F.BDCODCOL, C.BDNOMCOL, F.BDLIQUIDO, F.BDSALBASEFN, F.BDBINSSFN, F.BDBFGTSFN, F.BDFGTSFN, F.BDBIRRFFN "
        "from KPXF_EMP_TFOLHANORMAL F join VW_COLABORADORES_REF_ATUAL C on C.BDCODEMP = F.BDCODEMP and C.BDCODCOL = F.BDCODCOL "
        "where F.BDCODEMP = 1 and F.BDREFFN = 202603 order by F.BDCODCOL");
    ASSERT_EQ(colaboradores.rows.size(), 39u);
    EXPECT_NE(demo_.output.find("Um PDF por colaborador: 39 arquivos em " + recibos.string() + "\n"), std::string::npos)
        << demo_.output;
    EXPECT_EQ(test::PdfPages(todos), 39) << "a sheet per employee";
    const std::string mes = test::PdfText(todos);
    size_t arquivos = 0, lidos = 0;
    for (const auto& entrada : fs::directory_iterator(recibos)) arquivos += entrada.path().string().ends_with("_RECSAL.pdf");
    EXPECT_EQ(arquivos, 39u);

    for (const DbRow& c : colaboradores.rows) {
        const std::string codigo = c[0].AsString(), nome = c[1].AsString();
        SCOPED_TRACE("employee " + codigo);
        EXPECT_NE(mes.find(nome), std::string::npos);
        const fs::path dele = recibos / ("1_032026_" + codigo + "_" + nome + "_RECSAL.pdf");
        ASSERT_TRUE(fs::exists(dele)) << dele;
        // Three employees read in full: the one with overtime, the one with the consigned loan and
        // the one whose sick leave's first days are paid on their own item.
        if (codigo != "6" && codigo != "11" && codigo != "4") continue;
        ++lidos;
        const std::string texto = test::PdfText(dele);
        const DbRows verbas = t.Query("select TV.BDDESCVER, V.BDVALVFN from KPXF_EMP_TVERBAFN V join KPX_BASE_TVERBAS TV on "
                                      "TV.BDCODVER = V.BDCODVER where V.BDCODEMP = 1 and V.BDCODCOL = ? and V.BDREFFN = 202603",
                                      {c[0]});
        ASSERT_GE(verbas.rows.size(), 4u);
        for (const DbRow& v : verbas.rows) {
            const size_t onde = texto.find(v[0].AsString());
            ASSERT_NE(onde, std::string::npos) << v[0].AsString() << "\n" << texto;
            const std::string linha = texto.substr(onde, texto.find('\n', onde) - onde);
            EXPECT_NE(linha.find(v[1].AsCurrency().ToString(2)), std::string::npos) << linha;
        }
        EXPECT_NE(texto.find("R$ " + c[2].AsCurrency().ToString(2)), std::string::npos) << texto;
        for (size_t base = 3; base < 8; ++base) EXPECT_NE(texto.find(c[base].AsCurrency().ToString(2)), std::string::npos) << base;
        EXPECT_NE(texto.find("Banco: Banco do Brasil S.A."), std::string::npos) << texto;
        EXPECT_EQ(texto.find("Neste mês não foi possível descontar"), std::string::npos) << "the instalment was deducted";
    }
    EXPECT_EQ(lidos, 3u);
    t.Commit();
}

// The demo month's net payroll run unattended from the command line, as the checking centre runs
// it: by bank and by cost centre, each break's total the stored net pay of its employees.
TEST_F(DemoNaTelaIndividual, TheDemoMonthsNetPayrollByBankAndCostCentreIsTheStoredNetPay) {
    ASSERT_EQ(demo_.exitCode, 0) << demo_.output;
    Currency total;
    std::map<std::string, Currency> porBanco, porCentro;
    {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        for (const DbRow& r : t.Query("select F.BDLIQUIDO, (select first 1 B.BDCODFEBRABAN from KPXF_EMP_TCOLCON_BANCO B where "
                                      "B.BDCODEMP = F.BDCODEMP and B.BDCODCOL = F.BDCODCOL and B.BDREFCOL <= F.BDREFFN order by "
                                      "B.BDREFCOL desc), (select first 1 P.BDCODTPCC from KPXF_EMP_TPREPFN P where P.BDCODEMP = "
                                      "F.BDCODEMP and P.BDCODCOL = F.BDCODCOL and P.BDDATAENTRADA <= '2026-03-31' order by "
                                      "P.BDDATAENTRADA desc, P.BDHORAENTRADA desc, P.BDORDEM desc) from KPXF_EMP_TFOLHANORMAL F "
                                      "where F.BDCODEMP = 1 and F.BDREFFN = 202603")
                                  .rows) {
            total += r[0].AsCurrency();
            porBanco[r[1].IsNull() ? "" : r[1].AsString()] += r[0].AsCurrency();
            porCentro[r[2].IsNull() ? "" : r[2].AsString()] += r[0].AsCurrency();
        }
        t.Commit();
    }
    ASSERT_GT(total, Currency());
    EXPECT_GE(porCentro.size(), 2u) << "the demo's employees are in several cost centres";
    db.CloseContext();  // the embedded engine: the command opens the file itself
    ASSERT_EQ(test::RunCli({"user", "add", "8", "Bruno Lima", "--db", db.Path()}, pasta_, "senha-de-8\n").exitCode, 0);
    ASSERT_EQ(test::RunCli({"user", "grant", "8", "TfrRelatorioLiquidoFolha", "--db", db.Path()}, pasta_).exitCode, 0);
    const fs::path saida = pasta_ / "liquido";
    fs::create_directories(saida);
    auto executa = [&](const std::string& nome, const std::string& opcoes) {
        const fs::path parametros = saida / (nome + ".json");
        std::ofstream(parametros) << R"({"cod_empresa": 1, "referencia": "202603", "diretorio_rel": ")" + saida.string() + "\"" +
                                         opcoes + "}";
        const test::CliRun run = test::RunCli({"run", "TfrRelatorioLiquidoFolha", "--user", "8", "--params", parametros.string(), "--db", db.Path()},
                                              pasta_, "senha-de-8\n");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const fs::path pdf = saida / "E00001_LIQUIDOLÍQUIDODAFOLHACONTACORRENTE.pdf";
        EXPECT_TRUE(fs::exists(pdf)) << run.output;
        std::string corrido;
        for (char c : test::PdfText(pdf))
            if (c != ' ' || corrido.empty() || corrido.back() != ' ') corrido += c;
        fs::remove(pdf);
        return corrido;
    };
    const std::string bancos =
        executa("bancos", R"(, "cbModelo": "LÍQUIDO DA FOLHA CONTA CORRENTE", "ckQuebraBanco": true)");
    EXPECT_NE(bancos.find("Total geral " + total.ToString(2)), std::string::npos) << bancos;
    for (const auto& [banco, soma] : porBanco) EXPECT_NE(bancos.find("Total do banco " + soma.ToString(2)), std::string::npos) << banco;
    const std::string centros = executa("centros", R"(, "cbModelo": "LÍQUIDO DA FOLHA CONTA CORRENTE", "ckQuebraTPCC": true)");
    EXPECT_NE(centros.find("Total geral " + total.ToString(2)), std::string::npos) << centros;
    for (const auto& [centro, soma] : porCentro)
        EXPECT_NE(centros.find("Total do centro de custo " + soma.ToString(2)), std::string::npos) << centro;
}

}  // namespace
}  // namespace pm
