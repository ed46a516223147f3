// `paymodule demo`: the demo month calculated by the general normal payroll, run unattended from the
// built binary, and its table read back from what was stored.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <algorithm>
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
#include "platform/core/Texts.h"
#include "support/ConferenteSefip.h"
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

// The list the demo ends with: each document's name and path.
std::map<std::string, fs::path> Documentos(const std::string& output) {
    std::map<std::string, fs::path> documentos;
    const size_t titulo = output.find("\nDocumentos de ");
    if (titulo == std::string::npos) return documentos;
    std::istringstream in(output.substr(output.find('\n', titulo + 1) + 1));
    for (std::string linha; std::getline(in, linha) && linha.starts_with("  ");) {
        const size_t separador = linha.find(": ");
        if (separador != std::string::npos) documentos[linha.substr(2, separador - 2)] = linha.substr(separador + 2);
    }
    return documentos;
}

// The value printed under a field of a guide's text ("6 - VALOR DO INSS\n\n64.345,54").
Currency Campo(const std::string& texto, const std::string& campo) {
    const size_t onde = texto.find(campo);
    if (onde == std::string::npos) return Currency::FromInteger(-1);
    static const std::regex valor(R"(-?[\d.]+,\d\d)");
    std::smatch m;
    const std::string depois = texto.substr(onde + campo.size());
    return std::regex_search(depois, m, valor) ? Currency::Parse(m.str()) : Currency::FromInteger(-1);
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

    // Employee 3, admitted on 15/09/2023 and dismissed without cause on Friday 20/03/2026, has two
    // whole years: 30 + 2 x 3 = 36 days of notice (Lei 12.506/2011), indemnified, projected from
    // 21/03 to 25/04/2026; paid by 30/03, ten days after (CLT art. 477, § 6).
    EXPECT_NE(run.output.find("Rescisão do colaborador 3 lançada: Dispensa sem justa causa por iniciativa do empregador, "
                              "aviso prévio Indenizado de 36 dias, em 20/03/2026.\n"),
              std::string::npos)
        << run.output;
    const DbRows rescisao = Query("select BDTIPOAVPREV, BDDIASINDENIZADOS, BDPROJECAOAVISO, BDDATAPAGRESCISAO from "
                                  "KPX_EMP_TRESCISAO where BDCODEMP = 1 and BDCODCOL = 3");
    ASSERT_EQ(rescisao.rows.size(), 1u);
    EXPECT_EQ(rescisao.rows[0][0].AsInt32(), 0) << "indemnified";
    EXPECT_EQ(rescisao.rows[0][1].AsInt32(), 36);
    EXPECT_EQ(rescisao.rows[0][2].AsDate(), TDateTime_VEK::FromYmd(2026, 4, 25));
    EXPECT_EQ(rescisao.rows[0][3].AsDate(), TDateTime_VEK::FromYmd(2026, 3, 30));

    // Everyone, the employee dismissed in the month with his termination, each line and the total
    // as stored.
    const std::map<std::string, Linha> tabela = Tabela(run.output);
    EXPECT_EQ(tabela.size(), 41u) << run.output;
    EXPECT_EQ(tabela, Armazenado()) << run.output;
    ASSERT_TRUE(tabela.count("3") == 1 && tabela.count("23") == 1 && tabela.count("")) << run.output;
    EXPECT_EQ(tabela.at("").nome, "Total (40 colaboradores)");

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
    EXPECT_NE(second.output.find("Um PDF por colaborador: 40 arquivos em " + outra.string() + "\n"), std::string::npos)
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
    // The second run writes its documents again, each there and not empty.
    const std::map<std::string, fs::path> documentos = Documentos(second.output);
    EXPECT_GE(documentos.size(), 11u) << second.output;
    for (const auto& [documento, caminho] : documentos) {
        SCOPED_TRACE(documento);
        EXPECT_TRUE(fs::exists(caminho)) << caminho;
        if (fs::is_regular_file(caminho)) {
            EXPECT_GT(fs::file_size(caminho), 0u) << caminho;
        }
    }
}

// A database an older demo made lacks what the guides and files read of the company: the next demo
// fills it, and keeps what a clerk typed since.
TEST_F(CliDemo, AnOlderDemosCompanyGetsWhatItsGuidesAndFilesRead) {
    ASSERT_EQ(Demo().exitCode, 0);
    {
        ConnectionSettings settings;
        settings.database = file;
        DbContext db(settings);
        Transaction t(db.Connection(), db.WriteOptions());
        // What an older demo left blank.
        t.Execute("update TEMPRESAS_REF set BDCODCNAE = null, BDENDEMP = null, BDCEPEMP = null, BDCODCID = null where BDCODEMP = 1");
        t.Execute("update KPXF_BASE_TEMPGPS set BDALIQRAT = null, BDCODPAGGPS = null where BDCODEMP = 1");
        t.Execute("update KPX_ESOCIAL_TFASEAMENTO set BDDATAFGTSDIGITAL = null, BDREFINIDCTFWEB = null where BDCODEMP = 1");
        t.Execute("update KPX_EMP_TCOLCON_DOCREF set BDPISCOL = null, BDCTPSCOL = null where BDCODEMP = 1 and BDCODCOL = 5");
        t.Execute("update KPX_FUNCOES_TFUC set BDCODCBO = null where BDCODPLAFUC = 1 and BDCODTFUC = 1");
        // What a clerk typed since.
        t.Execute("update KPXF_BASE_TEMPGPS set BDFAP = ? where BDCODEMP = 1", {Currency::Parse("0,9876")});
        t.Commit();
    }
    const test::CliRun again = Demo();
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const DbRow empresa = Query("select E.BDCODCNAE, E.BDENDEMP, E.BDCEPEMP, C.BDNOMCID, U.BDSIGLAUF from TEMPRESAS_REF E join "
                                "TCIDADE C on C.BDCODCID = E.BDCODCID join TUF U on U.BDCODUF = C.BDCODUF where E.BDCODEMP = 1")
                              .rows.at(0);
    EXPECT_EQ(empresa[0].AsInt32(), 1091102);
    EXPECT_EQ(empresa[1].AsString(), "dos Trigais");
    EXPECT_EQ(empresa[2].AsString(), "03112-000");
    EXPECT_EQ(empresa[3].AsString(), "São Paulo");
    EXPECT_EQ(empresa[4].AsString(), "SP");
    const DbRow gps = Query("select G.BDALIQRAT, G.BDFAP, G.BDCODPAGGPS, F.BDFPAS, F.BDCODTERC from KPXF_BASE_TEMPGPS G join "
                            "KPX_BASE_TFPAS_TERCEIROS F on F.BDCODFPASTERC = G.BDCODFPASTERC where G.BDCODEMP = 1")
                          .rows.at(0);
    EXPECT_EQ(gps[0].AsCurrency(), Currency::FromInteger(2));
    EXPECT_EQ(gps[1].AsCurrency(), Currency::Parse("0,9876")) << "the clerk's FAP is kept";
    EXPECT_EQ(gps[2].AsInt32(), 2100);
    EXPECT_EQ(gps[3].AsInt32(), 507);
    EXPECT_EQ(gps[4].AsString(), "0079");
    const DbRow fase = Query("select BDDATAFGTSDIGITAL, BDREFINIDCTFWEB from KPX_ESOCIAL_TFASEAMENTO where BDCODEMP = 1").rows.at(0);
    EXPECT_EQ(fase[0].AsDate(), TDateTime_VEK::FromYmd(2024, 3, 1));
    EXPECT_EQ(fase[1].AsInt32(), 202108);
    // 1204000000 + 5 x 7919 = 1204039595: 3+4+0+32+0+18+45+20+27+10 = 159, 159 mod 11 = 5, 11 - 5 = 6.
    const DbRow documentos = Query("select BDPISCOL, BDCTPSCOL from KPX_EMP_TCOLCON_DOCREF where BDCODEMP = 1 and BDCODCOL = 5").rows.at(0);
    EXPECT_EQ(documentos[0].AsString(), "12040395956");
    EXPECT_EQ(documentos[1].AsString(), "4310185");
    EXPECT_EQ(Query("select BDCODCBO from KPX_FUNCOES_TFUC where BDCODPLAFUC = 1 and BDCODTFUC = 1").rows.at(0)[0].AsInt32(), 848305);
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
    ASSERT_EQ(colaboradores.rows.size(), 40u);
    EXPECT_NE(demo_.output.find("Um PDF por colaborador: 40 arquivos em " + recibos.string() + "\n"), std::string::npos)
        << demo_.output;
    // A sheet per employee; the dismissed one's, with the items of his termination, runs over to a
    // second.
    EXPECT_EQ(test::PdfPages(todos), 41);
    EXPECT_EQ(test::PdfPages(recibos / ("1_032026_3_" + colaboradores.rows[2][1].AsString() + "_RECSAL.pdf")), 2);
    const std::string mes = test::PdfText(todos);
    size_t arquivos = 0, lidos = 0;
    for (const auto& entrada : fs::directory_iterator(recibos)) arquivos += entrada.path().string().ends_with("_RECSAL.pdf");
    EXPECT_EQ(arquivos, 40u);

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

// The demo month's GPS, worked by hand from the bases the payroll stored and the law, to the cent,
// against the guide the demo printed.
TEST_F(DemoNaTelaIndividual, TheMonthsGpsIsTheLawsArithmeticOfTheStoredBases) {
    ASSERT_EQ(demo_.exitCode, 0) << demo_.output;
    // The stored month (the termination's 13th salary with it): employees' INSS base 194.736,52,
    // the partner's pro-labore 12.968,00, INSS withheld 19.112,53, salário-família 202,62.
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    const DbRow bases = t.Query("select sum(iif(D.BDCONTRCOL = 0, coalesce(F.BDBINSSFN, 0) + coalesce(F.BDBINSS13FN, 0), 0)), "
                                "sum(iif(D.BDCONTRCOL = 0, 0, coalesce(F.BDBINSSFN, 0) + coalesce(F.BDBINSS13FN, 0))), "
                                "sum(coalesce(F.BDINSSFN, 0) + coalesce(F.BDINSS13FN, 0)), sum(coalesce(F.BDSALFAMFN, 0)), "
                                "sum(coalesce(F.BDSALMATEMPFN, 0)) from KPXF_EMP_TFOLHANORMAL F join KPX_EMP_TCOLCON_DOC D "
                                "on D.BDCODEMP = F.BDCODEMP and D.BDCODCOL = F.BDCODCOL where F.BDCODEMP = 1 and F.BDREFFN = 202603")
                             .rows.at(0);
    t.Commit();
    EXPECT_EQ(bases[0].AsCurrency(), Currency::Parse("194.736,52"));
    EXPECT_EQ(bases[1].AsCurrency(), Currency::Parse("12.968,00"));
    EXPECT_EQ(bases[2].AsCurrency(), Currency::Parse("19.112,53"));
    EXPECT_EQ(bases[3].AsCurrency(), Currency::Parse("202,62"));
    EXPECT_EQ(bases[4].AsCurrency(), Currency());

    // Employer 20 % of 194.736,52 + 12.968,00 = 207.704,52: 41.540,904 -> 41.540,90 (Lei 8.212/1991
    // art. 22, I and III); RAT 2 % x FAP 1,0000 of 194.736,52: 3.894,7304 -> 3.894,73 (art. 22, II);
    // segurados 19.112,53; less salário-família 202,62: 19.112,53 + 41.540,90 + 3.894,73 - 202,62 =
    // 64.345,54. Other entities, FPAS 507 / 0079, 5,8 % of 194.736,52: 11.294,71816 -> 11.294,72.
    // Total 75.640,26, due on Monday 20/04/2026.
    const std::map<std::string, fs::path> documentos = Documentos(demo_.output);
    ASSERT_EQ(documentos.count("GPS"), 1u) << demo_.output;
    const std::string guia = test::PdfText(documentos.at("GPS"), 0, false);
    EXPECT_NE(guia.find("2100"), std::string::npos) << guia;
    EXPECT_NE(guia.find("03/2026"), std::string::npos) << guia;
    EXPECT_NE(guia.find("20/04/2026"), std::string::npos) << guia;
    EXPECT_EQ(Campo(guia, "6 - VALOR DO INSS"), Currency::Parse("64.345,54")) << guia;
    EXPECT_EQ(Campo(guia, "9 - VALOR DE OUTRAS ENTIDADES"), Currency::Parse("11.294,72")) << guia;
    EXPECT_EQ(Campo(guia, "11 - TOTAL"), Currency::Parse("75.640,26")) << guia;
}

// The demo ends with the list of the month's documents, one line each, under the folder that
// holds the slips' one: each there and not empty.
TEST_F(DemoNaTelaIndividual, TheDemoListsEveryDocumentItWrote) {
    ASSERT_EQ(demo_.exitCode, 0) << demo_.output;
    const std::map<std::string, fs::path> documentos = Documentos(demo_.output);
    for (const char* documento :
         {"Recibos de pagamento", "Recibos de pagamento por colaborador", "Espelho e resumo da folha", "GPS", "DARF do IRRF",
          "Arquivo SEFIP", "Relatório da provisão de 13º salário", "Relatório da provisão de férias", "Termo de rescisão (TRCT)",
          "Relatório da GRRF"}) {
        SCOPED_TRACE(documento);
        ASSERT_EQ(documentos.count(documento), 1u) << demo_.output;
        const fs::path caminho = documentos.at(documento);
        EXPECT_TRUE(caminho.string().starts_with(pasta_.string() + "/")) << caminho;
        ASSERT_TRUE(fs::exists(caminho)) << caminho;
        if (fs::is_directory(caminho)) {
            EXPECT_FALSE(fs::is_empty(caminho)) << caminho;
        } else {
            EXPECT_GT(fs::file_size(caminho), 0u) << caminho;
        }
    }
    const auto esocial = std::find_if(documentos.begin(), documentos.end(),
                                      [](const auto& d) { return d.first.starts_with("Eventos eSocial"); });
    ASSERT_NE(esocial, documentos.end()) << demo_.output;
    EXPECT_EQ(esocial->second, pasta_ / "esocial");
    EXPECT_FALSE(fs::is_empty(esocial->second));
    // The receipt is the dismissed employee's.
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    const std::string demitido =
        t.Query("select BDNOMCOL from VW_COLABORADORES_REF_ATUAL where BDCODEMP = 1 and BDCODCOL = 3").rows.at(0)[0].AsString();
    t.Commit();
    EXPECT_NE(test::PdfText(documentos.at("Termo de rescisão (TRCT)")).find(demitido), std::string::npos) << demitido;
}

// The month's SEFIP file is the layout's and declares every worker of the month: the partner's
// pró-labore of 8 x 1.621,00 = 12.968,00 as his remuneration and INSS base (category 11, no FGTS), the
// dismissal of employee 3 without cause on Friday 20/03/2026 (movement I1) and the illness of employee
// 4 from 03/03/2026 (movement P1); the company with its CNAE 1091102, RAT 2 % ("20"), FPAS 507 and code 0079.
TEST_F(DemoNaTelaIndividual, TheDemoMonthsSefipFileIsTheLayoutsAndDeclaresEveryWorker) {
    ASSERT_EQ(demo_.exitCode, 0) << demo_.output;
    const std::map<std::string, fs::path> documentos = Documentos(demo_.output);
    ASSERT_EQ(documentos.count("Arquivo SEFIP"), 1u) << demo_.output;
    std::ifstream arquivo(documentos.at("Arquivo SEFIP"), std::ios::binary);
    std::vector<std::string> linhas;
    for (std::string l; std::getline(arquivo, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty()) linhas.push_back(l);
    }
    EXPECT_THAT(test::ConferenteSefip().Confere(linhas), ::testing::IsEmpty());
    using C = test::ConferenteSefip;
    std::map<std::string, std::string> trabalhador;  // name -> record 30
    std::map<std::string, std::string> movimento;    // PIS -> record 32
    std::string empresa;
    for (const std::string& l : linhas) {
        if (l.starts_with("10")) empresa = l;
        if (l.starts_with("30")) trabalhador[std::string(Trim(C::Campo_(l, "nome")))] = l;
        if (l.starts_with("32")) movimento[C::Campo_(l, "pis")] = l;
    }
    EXPECT_EQ(C::Campo_(empresa, "cnae"), "1091102");
    EXPECT_EQ(C::Campo_(empresa, "rat"), "20");
    EXPECT_EQ(C::Campo_(empresa, "fpas"), "507");
    EXPECT_EQ(C::Campo_(empresa, "outras"), "0079");

    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    const DbRows colaboradores =
        t.Query("select BDCODCOL, BDNOMCOL from VW_COLABORADORES_REF_ATUAL where BDCODEMP = 1 order by BDCODCOL");
    t.Commit();
    ASSERT_EQ(colaboradores.rows.size(), 40u);
    EXPECT_EQ(trabalhador.size(), 40u) << "every worker of the month has his record 30";
    auto registro = [&](int codigo) {
        const std::string nome = ToUpper(RemoveAccents(colaboradores.rows.at(static_cast<size_t>(codigo - 1))[1].AsString()));
        const auto achado = trabalhador.find(nome);
        return achado == trabalhador.end() ? std::string() : achado->second;
    };
    const std::string socio = registro(1);
    ASSERT_FALSE(socio.empty());
    EXPECT_EQ(C::Campo_(socio, "categoria"), "11");
    EXPECT_EQ(C::Campo_(socio, "remSem13"), "000000001296800");
    EXPECT_EQ(C::Campo_(socio, "baseINSS"), "000000001296800");
    const struct {
        int codigo;
        const char *movimento, *data;
    } movimentos[] = {{3, "I1", "20032026"}, {4, "P1", "03032026"}};
    for (const auto& m : movimentos) {
        SCOPED_TRACE(m.codigo);
        const std::string r30 = registro(m.codigo);
        ASSERT_FALSE(r30.empty());
        ASSERT_EQ(movimento.count(C::Campo_(r30, "pis")), 1u);
        const std::string& r32 = movimento.at(C::Campo_(r30, "pis"));
        EXPECT_EQ(C::Campo_(r32, "codigo"), m.movimento);
        EXPECT_EQ(C::Campo_(r32, "data"), m.data);
    }
    EXPECT_EQ(movimento.size(), 2u);
}

// Every worker of the demo has a PIS of a right check digit, each his own, and every employee his
// work card; each function its CBO.
TEST_F(DemoNaTelaIndividual, TheWorkersDocumentsAreWhatTheFilesRead) {
    ASSERT_EQ(demo_.exitCode, 0) << demo_.output;
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    const DbRows documentos = t.Query("select D.BDCODCOL, D.BDPISCOL, D.BDCTPSCOL, D.BDSERIECTPSCOL, D.BDCODUF, D.BDCONTRCOL from "
                                      "VW_KPX_EMP_TCOLCON_DOCREF D where D.BDCODEMP = 1 order by D.BDCODCOL");
    const DbRows cbos = t.Query("select BDDESCTFUC, BDCODCBO from KPX_FUNCOES_TFUC where BDCODPLAFUC = 1 order by BDCODTFUC");
    t.Commit();
    ASSERT_EQ(documentos.rows.size(), 40u);
    // Employee 1: 1204007919 weighted 3,2,9,8,7,6,5,4,3,2 gives 3+4+0+32+0+0+35+36+3+18 = 131;
    // 131 mod 11 = 10, 11 - 10 = 1: 12040079191.
    EXPECT_EQ(documentos.rows[0][1].AsString(), "12040079191");
    std::set<std::string> vistos;
    for (const DbRow& d : documentos.rows) {
        SCOPED_TRACE("employee " + d[0].AsString());
        const std::string pis = d[1].AsString();
        ASSERT_EQ(pis.size(), 11u);
        constexpr int pesos[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        int soma = 0;
        for (size_t i = 0; i < 10; ++i) soma += (pis[i] - '0') * pesos[i];
        EXPECT_EQ(pis[10] - '0', 11 - soma % 11 >= 10 ? 0 : 11 - soma % 11) << pis;
        EXPECT_TRUE(vistos.insert(pis).second) << pis;
        if (d[5].AsInt32() == 0) {
            EXPECT_EQ(d[2].AsString().size(), 7u);
            EXPECT_EQ(d[3].AsString().size(), 4u);
            EXPECT_EQ(d[4].AsInt32(), 35) << "São Paulo";
        } else {
            EXPECT_TRUE(d[2].IsNull()) << "a partner has no work card";
        }
    }
    const std::map<std::string, int> esperado{{"Padeiro", 848305},
                                              {"Confeiteiro", 848310},
                                              {"Atendente", 521140},
                                              {"Auxiliar administrativo", 411005},
                                              {"Gerente", 141415}};
    ASSERT_EQ(cbos.rows.size(), esperado.size());
    for (const DbRow& f : cbos.rows) EXPECT_EQ(f[1].AsInt32(), esperado.at(f[0].AsString())) << f[0].AsString();
}

}  // namespace
}  // namespace pm
