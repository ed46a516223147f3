/*
 * Exercises the download of the statutory tables from the screen down to the stored rows, with a
 * local HTTPS server or a service written in the test as the source. A typical test publishes JSON
 * documents, opens the screen, runs it over a range of competences, and checks the result dialog,
 * the rows and the audit entries. Rows are compared as text lines that leave out generated codes,
 * so two databases, or one database before and after a run, can be set side by side. Expected
 * dialogs are registered before the click on OK, since the whole run happens inside that click.
 * The screen may close itself at the end, so after the click it is reached through a weak
 * reference.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "frame/tables/TableUnits.h"
#include "frame/tables/TfrCadTabInssDados.h"
#include "frame/tables/TfrProcessoImportacaoTabelas.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TWeakRef.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"
#include "platform/vekmodule/TUnattendedRun.h"
#include "support/DbScreenTest.h"
#include "support/LocalHttpsServer.h"
#include "support/TestCertificates.h"

namespace pm {
namespace {

using test::LocalHttpsServer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

// The heading ends in two carriage returns and the result lines after it are joined by one. In
// these texts ^ marks a word the screen shows bold, so it belongs to the expected dialog but not
// to the audit text.
const std::string kResultado = "Resultado(s) do processo de importação de tabela(s):\r\r";
// Unlike the other success lines here, this one goes on with the competences imported, as in
// "01/2025; 01/2026", so a test must append them.
constexpr const char* kInssOk = "- ^Tabela(s) de ^INSS importada(s) com sucesso: ";
constexpr const char* kIrOk = "- ^Tabela(s) de ^IR importada(s) com sucesso";
constexpr const char* kReducaoOk = "- ^Tabela(s) de ^IR ^Redução importada(s) com sucesso";
constexpr const char* kSfOk = "- ^Tabela(s) de salário família importada(s) com sucesso";
constexpr const char* kSmOk = "- ^Tabela(s) de salário mínimo importada(s) com sucesso";
constexpr const char* kInssErro = "- ^Ocorreu um erro ao atualizar a(s) tabela(s) de ^INSS. Erro: ";
// Used when the service could not be asked at all, while a bad answer gets the error line of its
// kind. It ends inside an open parenthesis, which the cases continue with the kind and the cause.
constexpr const char* kHouveErro =
    "^Houve um erro ao tentar acessar o site. ^Tente novamente mais tarde, ou acesse o site de ^VEK: https://suporte.exemplo (";

// Reads a shipped document, from the folder in PM_SOURCE_DIR or else from the working directory. A
// file that cannot be opened gives an empty text and no exception, so a wrong folder appears as a
// document the import refuses.
std::string Fixture(const std::string& nome) {
    const char* fonte = std::getenv("PM_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(fonte != nullptr ? fonte : ".") / "tests/fixtures/tabelas" / nome, std::ios::binary);
    std::stringstream texto;
    texto << in.rdbuf();
    return texto.str();
}

// Every row of the statutory tables, by their natural keys (the codes the database generates
// are left out), as comparable lines.
std::vector<std::string> Tabelas(test::TestDatabase& banco) {
    Transaction t(banco.Context().Connection(), DbContext::ReadOptions());
    // Each query starts with a tag naming its table, and the order by positions skip it. Bands
    // that hang on a generated code are joined to their parent to get its competence instead: two
    // databases may number the same table differently and still give equal lines. The order is
    // fixed so that the lists can be compared element by element, and the Selic comes last, which
    // the Selic test relies on.
    const char* consultas[] = {
        "select 'inss', BDCODINSS, BDREFINSS, BDMINIMOGPS from KPXF_TABELAS_TINSSDADOS order by 2, 3",
        "select 'inss faixa', BDCODINSS, BDREFINSS, BDORDEM, BDFAIXAINSS, BDALIQINSS, BDPARCELADEDUZIR "
        "from KPXF_TABELAS_TINSSFAIXAS order by 2, 3, 4",
        "select 'ir', BDCODIR, BDREFIR, BDTIPOCALCFIR, BDVALDEPIR, BDDESCMINIR, BDDESCONTOSIMPLIFICADO "
        "from KPXF_TABELAS_TIRDADOS order by 2, 3, 4",
        "select 'ir faixa', f.BDCODIR, d.BDREFIR, f.BDREFIR, f.BDTIPOCALCFIR, f.BDORDEMIR, f.BDFAIXAIR, f.BDALIQIR, "
        "f.BDPARCDEDIR from KPXF_TABELAS_TIRFAIXAS f join KPXF_TABELAS_TIRDADOS d on d.BDCODIR = f.BDCODIR and "
        "d.BDCODDIR = f.BDCODDIR order by 2, 3, 6",
        "select 'reducao', BDCODIR, BDREFIR from KPXF_TABELAS_TIRREDUCAO order by 2, 3",
        "select 'reducao faixa', f.BDCODIR, r.BDREFIR, f.BDCODFAIXA, f.BDVALORATE, f.BDLIMITEDED, f.BDINDICE from "
        "KPXF_TABELAS_TIRREDFAIXAS f join KPXF_TABELAS_TIRREDUCAO r on r.BDCODIR = f.BDCODIR and r.BDCODIRRED = "
        "f.BDCODIRRED order by 2, 3, 4",
        "select 'reducao tipo', i.BDCODIR, r.BDREFIR, i.BDTIPOCALC from KPXF_TABELAS_TIRREDITENS i join "
        "KPXF_TABELAS_TIRREDUCAO r on r.BDCODIR = i.BDCODIR and r.BDCODIRRED = i.BDCODIRRED order by 2, 3, 4",
        "select 'sf', BDREFSF from KPXF_TABELAS_TSALFAM order by 2",
        "select 'sf faixa', BDREFSF, BDORDEM, BDBASESF, BDVALSF from KPXF_TABELAS_TSALFAMFAIXAS order by 2, 3",
        "select 'sm', BDREFSM, BDSALMIN from KPXF_TABELAS_TSALMIN order by 2",
        "select 'selic', BDCODIND, BDREFSELIC, BDTAXASELIC from KPXF_TABELAS_TSELIC order by 2, 3",
    };
    std::vector<std::string> linhas;
    for (const char* sql : consultas) {
        const DbRows rows = t.Query(sql);
        for (const DbRow& row : rows.rows) {
            std::string linha;
            // The tag in the first column is never empty, so an empty line marks the first value
            // and takes no space before it. A null is spelled out to keep it apart from an empty
            // text.
            for (const DbValue& v : row) linha += (linha.empty() ? "" : " ") + (v.IsNull() ? "null" : v.AsString());
            linhas.push_back(linha);
        }
    }
    return linhas;
}

// A table service that answers what the test says.
template <class Tabela>
class ServicoDeTeste : public IServicoTabelas<Tabela> {
public:
    // Wraps a function as a service. The answer it returns holds an error text first and the
    // tables second, and an exception it throws leaves through Busca as the failure of a real
    // service would.
    explicit ServicoDeTeste(std::function<TRespostaTabelas<Tabela>(int, int)> responde) : responde_(std::move(responde)) {}
    // The range goes to the function unchanged, so a test can also check which competences the
    // screen asked for.
    TRespostaTabelas<Tabela> Busca(int de, int ate) override { return responde_(de, ate); }

private:
    std::function<TRespostaTabelas<Tabela>(int, int)> responde_;
};

// The download on an empty database (the registers of INSS table 1 and IR table 1 only), its
// tables published by a local HTTPS server under /folha, as an installation publishes them.
class ImportacaoTabelasTest : public test::DbScreenTest {
protected:
    // The units are registered and the permissions granted here, before a test opens a screen by
    // its class name. The settings then point the download at the local server and make it trust
    // the certificate authority of the test; without that last one the connections would be
    // refused.
    ImportacaoTabelasTest() {
        for (const TPackageUnit& unit : ImportacaoTableUnits()) classes.RegisterUnit(unit);
        for (const TPackageUnit& unit : InssTableUnits()) classes.RegisterUnit(unit);
        Grant("TfrProcessoImportacaoTabelas", TPermissoes::Todas());
        Grant("TfrCadTabInssDados", TPermissoes::Todas());
        db.Insert("KPXF_TABELAS_TINSS", {{"BDCODINSS", 1}, {"BDDESCINSS", "INSS EMPREGADOS"}, {"BDPRINCIPAL", "TRUE"}});
        db.Insert("KPXF_TABELAS_TIR", {{"BDCODIR", 1}, {"BDDESCIR", "IRRF MENSAL"}, {"BDPRINCIPAL", "TRUE"}});
        for (const char* nome : {"inss", "irrf", "irrf_reducao", "salario_familia", "salario_minimo"}) Publica(nome, Fixture(std::string(nome) + ".json"));
        host.SetSetting("tables.url", server.BaseUrl() + "/folha");
        host.SetSetting("tables.site", "https://suporte.exemplo");
        host.SetSetting("https.ca_file", certificates.CaFile().string());
    }

    // Publishing a name again replaces its document, which is how a test changes a table between
    // two downloads or puts the shipped one back.
    void Publica(const std::string& nome, std::string documento) {
        server.Route("/folha/" + nome + ".json", LocalHttpsServer::Answer{200, std::move(documento), {}});
    }

    // The download as a table screen opens it: kind, code and competence.
    TfrProcessoImportacaoTabelas* Abre(std::vector<std::string> lista = {}) {
        // The list is read by position. A first item of "1" ticks INSS, "3" the salário-família
        // and "5" the Selic; a kind without a code leaves the second item empty, as in "3", "",
        // "03/2026". An empty list leaves the ticking to the caller.
        TListaObj objetos;
        for (std::string& item : lista) objetos.AddString(std::move(item));
        auto* tela = dynamic_cast<TfrProcessoImportacaoTabelas*>(
            TPackages_Padrao_VEK::CarregaFormParamsObj("TfrProcessoImportacaoTabelas", app.get(), objetos));
        // A fatal assertion needs a function that returns void, so this one only records the
        // failure and the caller still receives the null pointer.
        EXPECT_NE(tela, nullptr);
        return tela;
    }

    // Ticks the kinds (with code 1 where they have one), types the range and the filter, presses
    // OK and answers the result, which must list `linhas`; true when the screen closed.
    bool Executa(TfrProcessoImportacaoTabelas* tela, const std::vector<std::string>& marcar, const char* de, const char* ate,
                 bool sobrepor, const std::vector<std::string>& linhas) {
        FormDriver d(*tela);
        for (const std::string& caixa : marcar) {
            d.Check(caixa, true);
            // Only these three boxes have a code field beside them. The field is filled after the
            // box is ticked, because ticking enables it, and only when empty, so that a code given
            // on opening is kept.
            const std::map<std::string, std::string> codigos = {{"ckINSS", "edCODINSS"}, {"ckIR", "edCODIR"}, {"ckIRRedutor", "edCODIRRED"}};
            if (const auto c = codigos.find(caixa); c != codigos.end() && d.Text(c->second).empty()) d.Fill(c->second, "1");
        }
        d.Fill("edREFINI", de).Fill("edREFFIM", ate);
        // Index 0 keeps the competences already stored and index 1 overwrites them.
        d.PickIndex("cbFiltro", sobrepor ? 1 : 0);
        std::string texto = kResultado;
        // Two lines "a" and "b" give the heading followed by "a\rb", with no break at the end. The
        // dialog is compared whole, so a missing, extra or reordered line fails.
        for (size_t i = 0; i < linhas.size(); ++i) texto += (i > 0 ? "\r" : "") + linhas[i];
        dialogs.Expect(TMsgDlgType::mtInformation, texto);
        // A run that ends well closes the screen during the click, after which the plain pointer
        // may no longer be used. The weak reference turns null instead, and that is the answer
        // returned.
        TWeakRef<TForm> aberta(tela);
        d.Click("spOK");
        dialogs.VerifyAllShown();
        return aberta.Get() == nullptr;
    }
    // Runs the five published kinds over a range that covers the shipped competences. Without
    // lines of its own the caller expects full success, INSS naming both 01/2025 and 01/2026.
    bool TudoAte2026(bool sobrepor = false, std::vector<std::string> linhas = {}) {
        if (linhas.empty()) linhas = {std::string(kInssOk) + "01/2025; 01/2026", kIrOk, kReducaoOk, kSfOk, kSmOk};
        return Executa(Abre(), {"ckINSS", "ckIR", "ckIRRedutor", "ckSF", "ckSM"}, "012025", "122026", sobrepor, linhas);
    }

    // Reads the log in the order of its codes, so back() is the newest entry. An entry becomes
    // "form action | text", and its text breaks lines with \n where the dialog uses \r.
    std::vector<std::string> Auditoria() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        const DbRows rows = t.Query("select BDFORM, BDTIPOACAO, BDTEXTO from TLOG_EVENTOS order by BDCODLOG");
        std::vector<std::string> out;
        for (size_t i = 0; i < rows.rows.size(); ++i)
            out.push_back(rows.At(i, "BDFORM").AsString() + " " + rows.At(i, "BDTIPOACAO").AsString() + " | " +
                          rows.At(i, "BDTEXTO").AsString());
        return out;
    }

    // Must stay declared before the server, which is built from it: members are constructed in the
    // order of declaration and destroyed in reverse. Both exist before the constructor body asks
    // the server for its address.
    test::TestCertificates certificates;
    LocalHttpsServer server{certificates};
};

TEST_F(ImportacaoTabelasTest, ADownloadIntoAnEmptyDatabaseGivesExactlyTheShippedTables) {
    EXPECT_TRUE(TudoAte2026());
    // A second database, seeded with the shipped tables, is the reference. A change to a fixture
    // or to the seed alone breaks the equality, so the two have to be changed together.
    test::TestDatabase enviado(test::TestDatabase::Content::Seeded);
    EXPECT_EQ(Tabelas(db), Tabelas(enviado));
    // Two empty lists would be equal as well; this rules out that the comparison passed on
    // nothing.
    EXPECT_FALSE(Tabelas(db).empty());

    // One audit entry per kind, landed with its tables.
    EXPECT_THAT(Auditoria(),
                ElementsAre("TfrProcessoImportacaoTabelas 4 | Competência(s): 01/2025; 01/2026\n- Tabela(s) de INSS "
                            "importada(s) com sucesso: 01/2025; 01/2026",
                            "TfrProcessoImportacaoTabelas 4 | Referência: 05/2025\n- Tabela(s) de IR importada(s) com sucesso",
                            "TfrProcessoImportacaoTabelas 4 | Referência: 01/2026\n- Tabela(s) de IR Redução importada(s) com sucesso",
                            "TfrProcessoImportacaoTabelas 4 | Referência: 01/2026\n- Tabela(s) de salário família importada(s) com sucesso",
                            "TfrProcessoImportacaoTabelas 4 | Referência: 01/2026\n- Tabela(s) de salário mínimo importada(s) com sucesso"));
    // One request per kind, in this order, shows that nothing was fetched twice and that no
    // request was made for a kind left unticked.
    std::vector<std::string> pedidos;
    for (const auto& r : server.Requests()) pedidos.push_back(r.method + " " + r.path);
    EXPECT_THAT(pedidos, ElementsAre("GET /folha/inss.json", "GET /folha/irrf.json", "GET /folha/irrf_reducao.json",
                                     "GET /folha/salario_familia.json", "GET /folha/salario_minimo.json"));
}

TEST_F(ImportacaoTabelasTest, ASecondDownloadOfAChangedTableReplacesItWholeAndKeepsWhatThePersonChose) {
    ASSERT_TRUE(TudoAte2026());
    // Kept to prove at the end that overwriting reuses the row of the competence. A delete and
    // insert could give it another generated code.
    const int coddir = db.QueryValue("select BDCODDIR from KPXF_TABELAS_TIRDADOS where BDREFIR = 202505").AsInt32();
    // The person took the 13th salary (kind 4) out of the reduction.
    db.Execute("delete from KPXF_TABELAS_TIRREDITENS where BDTIPOCALC = 4");

    // The new documents have fewer bands than the shipped ones and other values, so a later run
    // has rows to change and rows to remove. This one holds 01/2026 only, which leaves 01/2025 as
    // a witness that must not move.
    Publica("inss", R"({"formato": 1, "tabela": "inss", "competencias": [{"competencia": 202601, "minimo_gps": "12.00",
        "faixas": [{"ate": "1700.00", "aliquota": "8.00", "deduzir": "0"}, {"ate": "9000.00", "aliquota": "11.00", "deduzir": "51.00"}]}]})");
    // The stored order is one less than the place in the document: the second band here, from
    // 3000.00, is expected below as order 1.
    Publica("irrf", R"({"formato": 1, "tabela": "irrf", "competencias": [{"competencia": 202505, "valor_dependente": "200.00",
        "desconto_simplificado": "610.00", "faixas": [{"de": "0", "aliquota": "0", "deduzir": "0"},
        {"de": "3000.00", "aliquota": "10.00", "deduzir": "300.00"}]}]})");
    Publica("irrf_reducao", R"({"formato": 1, "tabela": "irrf_reducao", "competencias": [{"competencia": 202601,
        "faixas": [{"ate": "6000.00", "reducao": "400.00", "indice": "0.1"}]}]})");
    Publica("salario_familia", R"({"formato": 1, "tabela": "salario_familia", "competencias": [{"competencia": 202601,
        "faixas": [{"ate": "1000.00", "valor": "80.00"}, {"ate": "2100.00", "valor": "70.00"}]}]})");
    Publica("salario_minimo", R"({"formato": 1, "tabela": "salario_minimo", "competencias": [{"competencia": 202601, "valor": "1700.00"}]})");

    // Without "Sobrepor" the stored competences stay.
    const std::vector<std::string> antes = Tabelas(db);
    // The documents on the server differ from the stored tables by now, so unchanged rows mean
    // that the filter held them back, not that the values happened to be equal.
    EXPECT_TRUE(TudoAte2026(false, {"- ^Nenhuma tabela de ^INSS foi importada", "- ^Nenhuma tabela de ^IR importada",
                                    "- ^Nenhuma tabela de ^IR ^Redução importada",
                                    "- ^Nenhuma tabela de salário família importada",
                                    "- ^Nenhuma tabela de salário mínimo importada"}));
    EXPECT_EQ(Tabelas(db), antes);

    // INSS names 01/2026 alone, because the new document no longer has 01/2025.
    EXPECT_TRUE(TudoAte2026(true, {std::string(kInssOk) + "01/2026", kIrOk, kReducaoOk, kSfOk, kSmOk}));
    // Collects the lines that are new or differ in some value. Rows that disappeared cannot show
    // up here, which is why the removed bands are looked for one by one further down.
    std::vector<std::string> mudou;
    for (const std::string& linha : Tabelas(db))
        if (std::find(antes.begin(), antes.end(), linha) == antes.end()) mudou.push_back(linha);
    // Amounts lose their trailing zeros and take a decimal comma on the way: "12.00" in the
    // document is 12 here and "0.1" is 0,1. The competence row of the reduction is missing from
    // the list because it did not change.
    EXPECT_THAT(mudou, ElementsAre("inss 1 202601 12", "inss faixa 1 202601 1 1700 8 0",
                                   "inss faixa 1 202601 2 9000 11 51",
                                   "ir 1 202505 0 200 10 610",
                                   "ir faixa 1 202505 202505 0 1 3000 10 300",
                                   "reducao faixa 1 202601 1 6000 400 0,1",
                                   "sf faixa 202601 1 1000 80", "sf faixa 202601 2 2100 70",
                                   "sm 202601 1700"));
    const std::vector<std::string> agora = Tabelas(db);
    // Looks for a whole line, so a false answer also comes from a row that exists with another
    // value. The lines expected to be absent carry the old values for that reason.
    auto tem = [&agora](const std::string& linha) { return std::find(agora.begin(), agora.end(), linha) != agora.end(); };
    EXPECT_FALSE(tem("inss faixa 1 202601 3 4354,27 12 111,4002")) << "the bands beyond the new ones go";
    EXPECT_FALSE(tem("ir faixa 1 202505 202505 0 2 2826,66 15 394,16"));
    EXPECT_FALSE(tem("reducao faixa 1 202601 2 7350 978,62 0,133145"));
    EXPECT_TRUE(tem("sf 202601")) << "the competence row of the salário-família stays";
    EXPECT_FALSE(tem("reducao tipo 1 202601 4")) << "the kinds the person chose stay chosen";
    EXPECT_TRUE(tem("reducao tipo 1 202601 16"));
    EXPECT_TRUE(tem("inss faixa 1 202501 4 8157,41 14 190,403")) << "other competences untouched";
    EXPECT_EQ(db.QueryValue("select BDCODDIR from KPXF_TABELAS_TIRDADOS where BDREFIR = 202505").AsInt32(), coddir)
        << "the IR competence keeps its code, which the band screens open";
}

// The services publish every place of a table: the places after the last band come with limit 0
// and are no bands; the bands before them are the table.
TEST_F(ImportacaoTabelasTest, UnusedBandPlacesAtZeroAreLeftOutAndTheTableIsImported) {
    // Four bands and two empty places, one written "0" and the other "0.00", which must both be
    // taken as zero.
    Publica("inss", R"({"formato": 1, "tabela": "inss", "competencias": [{"competencia": 202601, "minimo_gps": "10.00",
        "faixas": [{"ate": "1621.00", "aliquota": "7.50", "deduzir": "0.00"}, {"ate": "2902.84", "aliquota": "9.00", "deduzir": "24.3150"},
        {"ate": "4354.27", "aliquota": "12.00", "deduzir": "111.4002"}, {"ate": "8475.55", "aliquota": "14.00", "deduzir": "198.4856"},
        {"ate": "0", "aliquota": "0", "deduzir": "0"}, {"ate": "0.00", "aliquota": "0.00", "deduzir": "0.00"}]}]})");
    Publica("salario_familia", R"({"formato": 1, "tabela": "salario_familia", "competencias": [{"competencia": 202601,
        "faixas": [{"ate": "1980.38", "valor": "67.54"}, {"ate": "0", "valor": "0"}, {"ate": "0", "valor": "0"},
        {"ate": "0", "valor": "0"}, {"ate": "0", "valor": "0"}]}]})");
    // The first band has an index of 0 but a limit of 5000.00, and it is kept: the limit alone
    // tells a band from an empty place.
    Publica("irrf_reducao", R"({"formato": 1, "tabela": "irrf_reducao", "competencias": [{"competencia": 202601,
        "faixas": [{"ate": "5000.00", "reducao": "312.89", "indice": "0"}, {"ate": "7350.00", "reducao": "978.62", "indice": "0.133145"},
        {"ate": "0", "reducao": "0", "indice": "0"}]}]})");
    EXPECT_TRUE(Executa(Abre(), {"ckINSS", "ckIRRedutor", "ckSF"}, "012026", "012026", false,
                        {std::string(kInssOk) + "01/2026", kReducaoOk, kSfOk}));
    std::vector<std::string> faixas;
    // The spaces around the word pick the band rows by their tags, such as "inss faixa", and skip
    // the rows of the competences themselves.
    for (const std::string& linha : Tabelas(db))
        if (linha.find(" faixa ") != std::string::npos) faixas.push_back(linha);
    // Rows stop at the last real band, four for INSS, two for the reduction and one for the
    // salário-família. Values with four decimals, such as 198,4856, arrive unrounded.
    EXPECT_THAT(faixas, ElementsAre("inss faixa 1 202601 1 1621 7,5 0", "inss faixa 1 202601 2 2902,84 9 24,315",
                                    "inss faixa 1 202601 3 4354,27 12 111,4002", "inss faixa 1 202601 4 8475,55 14 198,4856",
                                    "reducao faixa 1 202601 1 5000 312,89 0", "reducao faixa 1 202601 2 7350 978,62 0,133145",
                                    "sf faixa 202601 1 1980,38 67,54"));

    // A table of nothing but empty places has no band: it is refused, the others written.
    Publica("inss", R"({"formato": 1, "tabela": "inss", "competencias": [{"competencia": 202602, "minimo_gps": "10.00",
        "faixas": [{"ate": "0", "aliquota": "0", "deduzir": "0"}]}]})");
    // The month is a new one, 02/2026, so the refusal comes from the missing bands and not from a
    // competence already stored. The screen closes here too: a kind in error does not keep it
    // open.
    EXPECT_TRUE(Executa(Abre(), {"ckINSS"}, "022026", "022026", false,
                        {kInssErro + std::string("tabela de INSS de 02/2026: sem faixas")}));
}

// Run by an automated task, nobody watching, the download closes itself at its end: the run still
// succeeds, and its occurrences tell what was imported.
TEST_F(ImportacaoTabelasTest, AnUnattendedDownloadThatSucceededTellsItsResultLines) {
    // The parameters are keyed by the names of the controls, with true for a box to tick and text
    // for a field. They replace what a person would do before pressing OK.
    TUnattendedRun run(*app, TUnattendedRun::ReadParameters(
                                 R"({"ckINSS": true, "edCODINSS": "1", "ckSM": true, "edREFINI": "012026", "edREFFIM": "012026"})",
                                 "tarefa"));
    const TUnattendedOutcome outcome = run.Run("TfrProcessoImportacaoTabelas");
    EXPECT_TRUE(outcome.Succeeded());
    EXPECT_EQ(run.Screen(), nullptr) << "the download closed itself";
    // The marks of the words a screen shows bold are no part of what the run says.
    const auto semMarcas = [](std::string texto) {
        std::erase(texto, '^');
        return texto;
    };
    // The occurrences are joined and searched for the result as a part, which leaves room for
    // others around it. The whole text is printed on failure.
    std::string textos;
    for (const auto& o : outcome.occurrences) textos += semMarcas(o.texto) + "\n";
    EXPECT_THAT(textos, HasSubstr(semMarcas(kResultado + kInssOk + "01/2026\r" + kSmOk))) << textos;
    // The lines alone could claim success without a write, so the rows of both kinds are counted
    // too.
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_TABELAS_TINSSDADOS where BDREFINSS = 202601").AsInt32(), 1);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_TABELAS_TSALMIN where BDREFSM = 202601").AsInt32(), 1);
}

TEST_F(ImportacaoTabelasTest, EachFailureLeavesTheTablesAsTheyWereAndNamesTheCause) {
    // The tables are filled first: on an empty database "as they were" would not show whether a
    // failed run deletes or replaces rows.
    ASSERT_TRUE(TudoAte2026());
    const std::vector<std::string> antes = Tabelas(db);
    const std::string inss = server.BaseUrl() + "/folha/inss.json";
    // A second set of certificates, whose authority did not issue the one the server presents.
    // Trusting only this authority makes the connection fail its check.
    test::TestCertificates outra;
    struct Case {
        const char* name;
        // Sets up the failure just before the run. It changes the route of the INSS document or
        // the trusted authority, and the end of the loop puts both back.
        std::function<void()> prepara;
        std::string linha;  // the start of the INSS line
    };
    // Answers that arrived but cannot be used, whether by status, form or content, expect the INSS
    // error line. The slow server and the certificate not trusted expect the access error, since
    // no answer was had from them.
    const std::vector<Case> cases = {
        {"no table in the range",
         [&] { Publica("inss", R"({"formato": 1, "tabela": "inss", "competencias": [{"competencia": 202401, "minimo_gps": "1", "faixas": [{"ate": "1", "aliquota": "1", "deduzir": "0"}]}]})"); },
         "- ^Nenhuma tabela de ^INSS foi importada"},
        {"an error answer",
         [&] { server.Route("/folha/inss.json", LocalHttpsServer::Answer{500, R"({"erro": "manutenção programada"})", {}}); },
         kInssErro + std::string("o serviço de tabelas respondeu 500 para ") + inss + ": manutenção programada"},
        {"a table not published", [&] { server.Route("/folha/inss.json", LocalHttpsServer::Answer{404, "<html>", {}}); },
         kInssErro + std::string("o serviço de tabelas respondeu 404 para ") + inss},
        {"broken JSON",
         [&] { Publica("inss", R"({"formato": 1, "tabela": "inss", "competencias": [{"competencia": 202601,)"); },
         kInssErro + std::string("documento inválido em ") + inss + ": não é um JSON válido"},
        {"a value out of form",
         [&] { Publica("inss", R"({"formato": 1, "tabela": "inss", "competencias": [{"competencia": 202601, "minimo_gps": 10, "faixas": []}]})"); },
         kInssErro + std::string("documento inválido em ") + inss +
             ": competencias[0].minimo_gps: esperado um valor decimal em texto (\"1621.00\")"},
        {"a band of 140 %",
         [&] {
             // The first band is good and the second has the rate out of range, so the message
             // must name band 2: places are counted from 1 in the errors.
             Publica("inss", R"({"formato": 1, "tabela": "inss", "competencias": [{"competencia": 202601, "minimo_gps": "10",
                 "faixas": [{"ate": "1621.00", "aliquota": "7.50", "deduzir": "0"}, {"ate": "2902.84", "aliquota": "140.00", "deduzir": "0"}]}]})");
         },
         kInssErro + std::string("tabela de INSS de 01/2026, faixa 2: alíquota de 140,00% fora de 0% a 100%")},
        {"limits that go down",
         [&] {
             // Limits must rise from band to band. Here 1900.00 follows 2000.00, and the message
             // quotes both.
             Publica("inss", R"({"formato": 1, "tabela": "inss", "competencias": [{"competencia": 202601, "minimo_gps": "10",
                 "faixas": [{"ate": "2000.00", "aliquota": "7.50", "deduzir": "0"}, {"ate": "1900.00", "aliquota": "9", "deduzir": "0"}]}]})");
         },
         kInssErro + std::string("tabela de INSS de 01/2026, faixa 2: limite 1.900,00 não é maior que na faixa anterior (2.000,00)")},
        {"a server too slow",
         [&] { server.Route("/folha/inss.json", LocalHttpsServer::Answer{200, Fixture("inss.json"), {}, 5s}); },
         kHouveErro + std::string("INSS: tempo esgotado ao acessar ") + inss + ")"},
        {"a certificate not trusted",
         [&] { host.SetSetting("https.ca_file", outra.CaFile().string()); },
         kHouveErro + std::string("INSS: o certificado do servidor de ") + inss + " não é confiável"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepara();
        TfrProcessoImportacaoTabelas* tela = Abre({"1", "1"});
        // Read after the case is prepared, because one case changes the authority in the settings
        // these options come from. The 300 ms limit lets the server that waits 5 s run out of time
        // quickly, and without retries a failing case costs a single attempt.
        HttpsOptions rapido = HttpsOptionsFromHost(host);
        rapido.timeout = 300ms;
        rapido.retries = 0;
        tela->SetServicos(TServicosTabelas::Https(host.Setting("tables.url"), rapido));
        FormDriver d(*tela);
        // Index 1 asks to overwrite. With the other choice the stored competences would be kept
        // anyway, and the equal tables below would prove nothing about the failure.
        d.Fill("edREFINI", "012025").Fill("edREFFIM", "122026").PickIndex("cbFiltro", 1);
        // Only the start of the dialog is compared, so the cases need not spell out what follows,
        // such as the details of a certificate error.
        dialogs.ExpectStart(TMsgDlgType::mtInformation, kResultado + c.linha);
        d.Click("spOK");
        dialogs.VerifyAllShown();
        EXPECT_EQ(Tabelas(db), antes);
        // Undoes whatever the case changed, so the next one starts from the shipped document and
        // the right authority.
        Publica("inss", Fixture("inss.json"));
        host.SetSetting("https.ca_file", certificates.CaFile().string());
    }
}

// What comes from outside reaches the result and the audit clean: the address without the password
// its user part carries, the server's text without the line breaks that would forge lines.
TEST_F(ImportacaoTabelasTest, TheResultAndTheAuditKeepNoSecretOfTheAddressNorLineBreaksOfTheServer) {
    const std::string endereco = server.BaseUrl() + "/folha";
    // Cuts the scheme off the address and builds it again with a user and a password in front of
    // the host, the form a setting may carry.
    host.SetSetting("tables.url", "https://folha:s3gr3d0@" + endereco.substr(std::string("https://").size()));
    host.SetSetting("tables.site", "");
    // Both places where the address appears, the site offered and the document asked for, are
    // expected without the user part.
    const std::string semSegredo = "^Houve um erro ao tentar acessar o site. ^Tente novamente mais tarde, ou acesse o site de ^VEK: " +
                                   endereco + " (INSS: o certificado do servidor de " + endereco + "/inss.json não é confiável";
    // The line break, a carriage return and a line feed, is expected as one space, and so is the
    // control character after the bracket. The words of the server stay, but on a single line.
    const std::string servidor = kInssErro + std::string("o serviço de tabelas respondeu 500 para ") + endereco +
                                 "/inss.json: manutenção [Exclusão] tabelas apagadas";
    test::TestCertificates outra;
    struct Case {
        const char* name;
        std::function<void()> prepara;
        std::string linha;
    };
    const std::vector<Case> cases = {
        {"a server not trusted", [&] { host.SetSetting("https.ca_file", outra.CaFile().string()); }, semSegredo},
        {"a server's text with line breaks",
         [&] {
             // The case before this one left another authority in the settings. It has to be put
             // back first, or the server's answer would never be read.
             host.SetSetting("https.ca_file", certificates.CaFile().string());
             server.Route("/folha/inss.json",
                          LocalHttpsServer::Answer{500, R"({"erro": "manutenção\r\n[Exclusão]\u0007tabelas apagadas"})", {}});
         },
         servidor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepara();
        TfrProcessoImportacaoTabelas* tela = Abre({"1", "1"});
        FormDriver d(*tela);
        d.Fill("edREFINI", "012025").Fill("edREFFIM", "122026");
        dialogs.ExpectStart(TMsgDlgType::mtInformation, kResultado + c.linha);
        d.Click("spOK");
        dialogs.VerifyAllShown();
        // Goes through the dialogs shown so far, not just the last. Their lines break with \r, so
        // a \n in one could only have come from outside.
        for (const auto& shown : dialogs.History()) {
            EXPECT_EQ(shown.text.find("s3gr3d0"), std::string::npos) << shown.text;
            EXPECT_EQ(shown.text.find('\n'), std::string::npos) << shown.text;
        }
        const std::string auditoria = Auditoria().back();
        // The audit has no bold marks, so the expected line is rendered before it is searched for.
        EXPECT_THAT(auditoria, HasSubstr(RenderMessage(c.linha, "")));
        EXPECT_EQ(auditoria.find("s3gr3d0"), std::string::npos) << auditoria;
        // The audit does break its lines with \n, so only the forged one is looked for: a break
        // right before the bracket.
        EXPECT_EQ(auditoria.find("\n[Exclusão]"), std::string::npos) << auditoria;
    }
}

TEST_F(ImportacaoTabelasTest, AKindThatFailsItsCheckIsNotWrittenAtAllWhileTheOthersAre) {
    // The IR of 05/2025 is out of form: neither of its competences is written; the INSS is.
    std::string irrf = Fixture("irrf.json");
    // Replaces the seven characters of "27.50" with its quotes, found by the deduction that
    // follows it. If the fixture loses that text, find returns npos and replace throws, so the
    // test cannot go on with an unchanged document.
    irrf.replace(irrf.find("\"27.50\", \"deduzir\": \"908.73\""), 7, "\"-1.00\"");
    Publica("irrf", irrf);
    EXPECT_TRUE(Executa(Abre(), {"ckINSS", "ckIR"}, "012025", "122026", false,
                        {std::string(kInssOk) + "01/2025; 01/2026",
                         "- ^Ocorreu um erro ao atualizar a tabela de ^IR. ^Erro: tabela de IR de 05/2025, faixa 5: "
                         "alíquota de -1,00% fora de 0% a 100%"}));
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_TABELAS_TIRDADOS").AsInt32(), 0);
    // Four bands for each of the two INSS competences.
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_TABELAS_TINSSFAIXAS").AsInt32(), 8);
    // What failed is in the run's audit entry too.
    EXPECT_THAT(Auditoria().back(), HasSubstr("- Ocorreu um erro ao atualizar a tabela de IR. Erro: tabela de IR de 05/2025"));
}

TEST_F(ImportacaoTabelasTest, WhatAServiceAnswersIsTheResultOfItsKind) {
    // One competence, 03/2026, with a single band: limit 2000 and value 70.
    const TTabelaCargaSF sf{202603, {{Currency::FromInteger(2000), Currency::FromInteger(70)}}};
    struct Case {
        const char* name;
        std::function<TRespostaTabelas<TTabelaCargaSF>(int, int)> responde;
        std::string linha;
        int competencias;  // salário-família competences stored after
    };
    // The case that stores a table comes last, because the database is shared by the loop and the
    // cases before it expect no competence. An error text returned and an exception thrown end in
    // different lines: the first is the answer of the service, the second a failure to reach it.
    const std::vector<Case> cases = {
        {"no table", [](int, int) { return TRespostaTabelas<TTabelaCargaSF>{}; }, "- ^Nenhuma tabela de salário família importada", 0},
        {"an error text", [](int, int) { return TRespostaTabelas<TTabelaCargaSF>{"tabela em revisão", {}}; },
         "- ^Ocorreu um erro ao atualizar a tabela de salário família. ^Erro: tabela em revisão", 0},
        {"an exception", [](int, int) -> TRespostaTabelas<TTabelaCargaSF> { throw Error("serviço fora do ar"); },
         kHouveErro + std::string("salário família: serviço fora do ar)"), 0},
        {"a table", [&](int de, int ate) {
             // The screen takes 032026 and must ask for 202603, the year first, at both ends of
             // the range.
             EXPECT_EQ(de, 202603);
             EXPECT_EQ(ate, 202603);
             return TRespostaTabelas<TTabelaCargaSF>{"", {sf}};
         }, kSfOk, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrProcessoImportacaoTabelas* tela = Abre({"3", "", "03/2026"});
        TServicosTabelas servicos = TServicosTabelas::Https("", {});
        // Only the service of the kind ticked is replaced. It has to be set before the run, which
        // asks the services when OK is pressed.
        servicos.salarioFamilia = std::make_shared<ServicoDeTeste<TTabelaCargaSF>>(c.responde);
        tela->SetServicos(servicos);
        // No box is ticked here, since opening with "3" already did it.
        EXPECT_TRUE(Executa(tela, {}, "032026", "032026", false, {c.linha}));
        EXPECT_EQ(db.QueryValue("select count(*) from KPXF_TABELAS_TSALFAM").AsInt32(), c.competencias);
    }
}

TEST_F(ImportacaoTabelasTest, TheTableScreensOfferOpensTheDownloadForTheCompetenceStarted) {
    auto* dados = Open<TfrCadTabInssDados>();
    FormDriver d(*dados);
    // The question is raised while the competence is being typed, so it is announced, with its
    // answer, before the fields are filled.
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Deseja buscar automaticamente os dados do site da ^VEK?", mrYes);
    d.Fill("edCODINSS", "1").Fill("dtREFINSS", "042026");
    auto* tela = dynamic_cast<TfrProcessoImportacaoTabelas*>(app->FindOpenForm("TfrProcessoImportacaoTabelas"));
    // Fatal, because the pointer is used right after. The test never opened this screen itself:
    // finding it open shows that the answer yes did.
    ASSERT_NE(tela, nullptr);
    FormDriver imp(*tela);
    EXPECT_EQ(tela->Caption(), "Importação de tabelas");
    EXPECT_TRUE(imp.Checked("ckINSS"));
    EXPECT_TRUE(imp.Enabled("edCODINSS"));
    EXPECT_EQ(imp.Text("edCODINSS"), "1");
    EXPECT_EQ(tela->edCODINSS->Descricao(), "INSS EMPREGADOS") << "the code is searched";
    EXPECT_EQ(imp.Text("edREFINI"), "04/2026");
    EXPECT_EQ(imp.Text("edREFFIM"), "04/2026");
    // The offer ticks its own kind and no other, so OK would not bring tables the person did not
    // ask for.
    for (const char* outra : {"ckIR", "ckIRRedutor", "ckSF", "ckSM"}) EXPECT_FALSE(imp.Checked(outra)) << outra;
    EXPECT_FALSE(imp.Enabled("edCODIR"));
    EXPECT_FALSE(imp.Visible("ckSelic"));
    EXPECT_EQ(imp.Text("cbFiltro"), "Não sobrepor tabelas existentes");

    // Ticking a kind asks for its code; unticking it clears it.
    imp.Check("ckIR", true);
    EXPECT_TRUE(imp.Enabled("edCODIR"));
    // A code left behind in a disabled field could be taken up again by a later tick, so unticking
    // must empty it.
    imp.Fill("edCODIR", "1").Check("ckIR", false);
    EXPECT_EQ(imp.Text("edCODIR"), "");
    EXPECT_FALSE(imp.Enabled("edCODIR"));

    // 04/2026 has no INSS table of its own: nothing to import.
    EXPECT_TRUE(Executa(tela, {}, "042026", "042026", false, {"- ^Nenhuma tabela de ^INSS foi importada"}));
}

TEST_F(ImportacaoTabelasTest, AKindTickedWithoutItsCodeStopsTheRunThereAndTheScreenStays) {
    TfrProcessoImportacaoTabelas* tela = Abre({"1", "1"});
    FormDriver d(*tela);
    d.Check("ckIR", true);
    d.Fill("edREFINI", "012025").Fill("edREFFIM", "122026");
    // Both dialogs come from the same click, the warning for the missing IR code and then the
    // result of what was done before it. INSS runs first and needs nothing more, so its line is
    // there, while IR has none.
    dialogs.Expect(TMsgDlgType::mtWarning, "Campo obrigatório.");
    dialogs.Expect(TMsgDlgType::mtInformation, std::string(kResultado) + kInssOk + "01/2025; 01/2026");
    TWeakRef<TForm> aberta(tela);
    d.Click("spOK");
    dialogs.VerifyAllShown();
    // Fatal, since the driver goes on using the screen below.
    ASSERT_NE(aberta.Get(), nullptr);
    EXPECT_EQ(d.FocusedName(), "edCODIR");
    // Two competences, written before the run stopped. The stop does not undo the kinds already
    // finished.
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_TABELAS_TINSSDADOS").AsInt32(), 2) << "the INSS done stays";
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_TABELAS_TIRDADOS").AsInt32(), 0);

    // An initial competence after the final one imports nothing of any kind.
    d.Fill("edCODIR", "1");
    // Overwriting is chosen so that the INSS competences already stored cannot be the reason for
    // importing nothing. INSS and IR are still ticked from the first run, hence the two lines.
    EXPECT_TRUE(Executa(tela, {}, "122026", "012025", true,
                        {"- ^Nenhuma tabela de ^INSS foi importada", "- ^Nenhuma tabela de ^IR importada"}));
}

TEST_F(ImportacaoTabelasTest, SelicRatesAreWrittenUnderTheIndexChosen) {
    // The second item is the code of the index here, and it becomes the first number of the stored
    // rows below.
    TfrProcessoImportacaoTabelas* tela = Abre({"5", "3"});
    EXPECT_TRUE(tela->ckSelic->Checked());
    TServicosTabelas servicos = TServicosTabelas::Https("", {});
    // Answers the same two months whatever the range. The rates are given in hundredths: 116 is
    // 1,16 and 99 is 0,99.
    servicos.selic = std::make_shared<ServicoDeTeste<TTabelaCargaSelic>>([](int, int) {
        return TRespostaTabelas<TTabelaCargaSelic>{"", {{202601, Currency::FromCents(116)}, {202602, Currency::FromCents(99)}}};
    });
    tela->SetServicos(servicos);
    EXPECT_TRUE(Executa(tela, {}, "012026", "022026", false, {"- ^Taxa(s) ^Selic importada(s) com sucesso"}));
    const std::vector<std::string> tabelas = Tabelas(db);
    // The Selic is the last query of Tabelas, sorted by index and competence, so the two rates are
    // the last two lines.
    EXPECT_THAT(std::vector<std::string>(tabelas.end() - 2, tabelas.end()),
                ElementsAre("selic 3 202601 1,16", "selic 3 202602 0,99"));
}

}  // namespace
}  // namespace pm
