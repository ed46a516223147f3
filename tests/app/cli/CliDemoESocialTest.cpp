// `paymodule demo`: the month's eSocial events written beside the slips, each file checked against
// the official schemas as the government receives it (signed), and read back against the stored
// payroll.
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "app/cli/CliRun.h"
#include "platform/core/Currency.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_app_cli_CliDemoESocialTest {
namespace {

namespace fs = std::filesystem;

std::string Le(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::stringstream texto;
    texto << in.rdbuf();
    return texto.str();
}

// A signature of the form the schema asks for; its values are not checked by the schema.
constexpr const char* kAssinatura =
    "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
    "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
    "<SignatureMethod Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\"/><Reference URI=\"\"><Transforms>"
    "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/></Transforms>"
    "<DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\"/><DigestValue>AAAA</DigestValue></Reference>"
    "</SignedInfo><SignatureValue>AAAA</SignatureValue></Signature>";

void Coleta(void* destino, xmlErrorPtr erro) {
    static_cast<std::vector<std::string>*>(destino)->push_back(erro->message ? erro->message : "?");
}

// What the official schema of the event's layout says of the file once signed: nothing when valid.
std::vector<std::string> ErrosDoEsquema(const fs::path& arquivo) {
    std::string xml = Le(arquivo);
    pugi::xml_document lido;
    if (!lido.load_string(xml.c_str())) return {"not XML"};
    const std::string leiaute = lido.document_element().first_child().name();
    const size_t fim = xml.rfind("</eSocial>");
    if (fim == std::string::npos) return {"no eSocial envelope"};
    xml.insert(fim, kAssinatura);

    std::vector<std::string> erros;
    const fs::path xsd = fs::path(PM_ESOCIAL_XSD_OFICIAL) / (leiaute + ".xsd");
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(xsd.c_str());
    xmlSchemaPtr esquema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    if (esquema == nullptr) return {"schema " + xsd.string() + " not read"};
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    xmlSchemaValidCtxtPtr validador = xmlSchemaNewValidCtxt(esquema);
    xmlSchemaSetValidStructuredErrors(validador, Coleta, &erros);
    if (xmlSchemaValidateDoc(validador, doc) != 0 && erros.empty()) erros.push_back("invalid");
    xmlSchemaFreeValidCtxt(validador);
    xmlFreeDoc(doc);
    xmlSchemaFree(esquema);
    return erros;
}

// One pay item of a statement: rubrica, quantity and value as the file writes them.
struct Item {
    std::string rubrica;
    std::string quantidade;  // "" when absent
    std::string valor;
    bool operator==(const Item&) const = default;
    bool operator<(const Item& o) const { return rubrica < o.rubrica; }
};

std::ostream& operator<<(std::ostream& out, const Item& i) { return out << i.rubrica << " " << i.quantidade << " " << i.valor; }

std::string Texto(Currency valor) {
    std::string t = valor.RoundTo(2, RoundingRule::HalfUp).ToString();
    std::string sem;
    for (char c : t)
        if (c != '.') sem += c == ',' ? '.' : c;
    return sem;
}

class CliDemoESocial : public ::testing::Test {
protected:
    // One demo of 12/2026 for the whole suite: its events are what every test reads.
    static void SetUpTestSuite() {
        pasta_ = new fs::path(test::MakeTempFolder());
        const test::CliRun criado = test::RunCli({"db", "create", "--seed", Banco()}, *pasta_);
        ASSERT_EQ(criado.exitCode, 0) << criado.output;
        run_ = new test::CliRun(
            test::RunCli({"demo", "--db", Banco(), "--competence", "12/2026", "--slips", (*pasta_ / "slips").string()}, *pasta_));
    }
    static void TearDownTestSuite() {
        fs::remove_all(*pasta_);
        delete pasta_;
        delete run_;
    }
    void SetUp() override { ASSERT_EQ(run_->exitCode, 0) << run_->output; }

    static std::string Banco() { return (*pasta_ / "demo.fdb").string(); }
    static fs::path Eventos() { return *pasta_ / "esocial"; }

    static DbRows Query(const std::string& sql, const DbParams& params = {}) {
        ConnectionSettings settings;
        settings.database = Banco();
        DbContext db(settings);
        Transaction t(db.Connection(), DbContext::ReadOptions());
        DbRows rows = t.Query(sql, params);
        t.Commit();
        return rows;
    }

    // The files of one event kind ("S-1200"), by name.
    static std::vector<fs::path> Arquivos(const std::string& evento) {
        std::vector<fs::path> arquivos;
        for (const auto& a : fs::directory_iterator(Eventos()))
            if (a.path().filename().string().starts_with(evento + "_")) arquivos.push_back(a.path());
        std::sort(arquivos.begin(), arquivos.end());
        return arquivos;
    }
    // The event of worker `colaborador` of kind `evento`, parsed; its event element.
    static pugi::xml_node Evento(pugi::xml_document& doc, const std::string& evento, int colaborador) {
        char prefixo[32];
        std::snprintf(prefixo, sizeof prefixo, "%s_%04d_", evento.c_str(), colaborador);
        for (const fs::path& a : Arquivos(evento))
            if (a.filename().string().starts_with(prefixo)) {
                EXPECT_TRUE(doc.load_file(a.c_str()));
                return doc.document_element().first_child();
            }
        ADD_FAILURE() << "no " << evento << " of worker " << colaborador << " in " << Eventos();
        return {};
    }
    // The stored pay items of the month's normal payroll that eSocial declares (rubricas: the
    // chart's last level, with a value).
    static std::vector<Item> ItensArmazenados(int colaborador) {
        std::vector<Item> itens;
        for (const DbRow& r : Query("select F.BDCODVER, F.BDREFVFN, F.BDVALVFN from KPXF_EMP_TVERBAFN F join KPX_BASE_TVERBAS V on "
                                    "V.BDCODVER = F.BDCODVER where F.BDCODEMP = 1 and F.BDCODCOL = ? and F.BDREFFN = 202612 and "
                                    "char_length(V.BDCLAVER) = 13 and F.BDVALVFN > 0",
                                    {colaborador})
                                  .rows)
            itens.push_back({r[0].AsString(), r[1].IsNull() || r[1].AsCurrency() <= Currency() ? "" : Texto(r[1].AsCurrency()),
                             Texto(r[2].AsCurrency())});
        std::sort(itens.begin(), itens.end());
        return itens;
    }

    static fs::path* pasta_;
    static test::CliRun* run_;
};

fs::path* CliDemoESocial::pasta_ = nullptr;
test::CliRun* CliDemoESocial::run_ = nullptr;

std::vector<Item> Itens(pugi::xml_node pai, const char* elemento) {
    std::vector<Item> itens;
    for (pugi::xml_node i : pai.children(elemento))
        itens.push_back({i.child_value("codRubr"), i.child_value("qtdRubr"), i.child_value("vrRubr")});
    std::sort(itens.begin(), itens.end());
    return itens;
}

TEST_F(CliDemoESocial, EveryEventOfTheMonthIsWrittenValidAgainstTheOfficialSchemaAndLoggedReady) {
    const std::string pasta = Eventos().string();
    // Every worker with a stored normal payroll of the month has his remuneration and payments,
    // but one whose termination it is: that statement is the termination's.
    const int folhas = Query("select count(*) from KPXF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDREFFN = 202612").rows[0][0].AsInt32();
    const int rescisoes = Query("select count(*) from KPXF_EMP_TFOLHANORMAL F join KPX_EMP_TRESCISAO R on R.BDCODEMP = F.BDCODEMP and "
                                "R.BDCODCOL = F.BDCODCOL and R.BDREFRESCISAO = F.BDREFFN where F.BDCODEMP = 1 and F.BDREFFN = 202612")
                              .rows[0][0]
                              .AsInt32();
    ASSERT_GE(folhas, 39) << "the partner, the apprentice, the one on leave and the admitted one among them";
    const std::map<std::string, size_t> esperados{{"S-1000", 1},
                                                  {"S-1005", 1},
                                                  {"S-1020", 3},  // one per cost centre of the company
                                                  {"S-1070", 1},
                                                  {"S-1200", static_cast<size_t>(folhas - rescisoes)},
                                                  {"S-1210", static_cast<size_t>(folhas)},
                                                  {"S-2299", static_cast<size_t>(rescisoes)}};
    for (const auto& [evento, quantidade] : esperados) {
        SCOPED_TRACE(evento);
        EXPECT_EQ(Arquivos(evento).size(), quantidade);
        const std::string linha = "  " + evento + ": " + std::to_string(quantidade) + (quantidade == 1 ? " evento em " : " eventos em ") + pasta + "\n";
        EXPECT_NE(run_->output.find(linha), std::string::npos) << linha << run_->output;
    }
    EXPECT_NE(run_->output.find("  S-1010: " + std::to_string(Arquivos("S-1010").size()) + " eventos em " + pasta + "\n"),
              std::string::npos)
        << run_->output;

    // The rubricas table declares exactly the rubricas the statements name, the termination's too.
    std::set<std::string> tabela, declaradas;
    for (const fs::path& a : Arquivos("S-1010")) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(a.c_str()));
        tabela.insert(doc.select_node("//ideRubrica/codRubr").node().child_value());
    }
    for (const char* evento : {"S-1200", "S-2299"})
        for (const fs::path& a : Arquivos(evento)) {
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_file(a.c_str()));
            for (const pugi::xpath_node& n : doc.select_nodes("//itensRemun/codRubr | //detVerbas/codRubr"))
                declaradas.insert(n.node().child_value());
        }
    EXPECT_EQ(tabela, declaradas);

    // Each file, signed as it will be sent, is valid against the official schema of its layout, and
    // it is the event the log holds ready to send.
    size_t arquivos = 0;
    for (const auto& a : fs::directory_iterator(Eventos())) {
        SCOPED_TRACE(a.path().filename().string());
        ++arquivos;
        EXPECT_EQ(ErrosDoEsquema(a.path()), std::vector<std::string>{});
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(a.path().c_str()));
        const std::string id = doc.document_element().first_child().attribute("Id").value();
        const DbRows log = Query("select A.BDSTATUS, X.BDXML from KPX_ESOCIAL_TARQUIVO A join KPX_ESOCIAL_TARQUIVO_XML X on "
                                 "X.BDCODEMP = A.BDCODEMP and X.BDCODIGO = A.BDCODIGO where A.BDIDEVENTO = ?",
                                 {id});
        ASSERT_EQ(log.rows.size(), 1u);
        EXPECT_EQ(log.rows[0][0].AsInt32(), 1) << "generated, ready to send";
        EXPECT_EQ(log.rows[0][1].AsString(), Le(a.path()));
    }
    EXPECT_GE(arquivos, 6 + 2 * 39u);
}

// The statement of the month as the stored payroll holds it, and as the law gives it for two of them.
TEST_F(CliDemoESocial, TheRemunerationOfThePartnerAndOfAnEmployeeIsTheirStoredPayroll) {
    struct Caso {
        int colaborador;
        const char* categoria;
        std::vector<Item> itens;
    };
    const Caso casos[] = {
        // The partner: pró-labore of 8 minimum wages, 8 x 1.621,00 = 12.968,00; INSS 11 % up to the
        // ceiling, 8.475,55 x 11 % = 932,3105 -> 932,31; IRRF (12.968,00 - 932,31) x 27,5 % - 908,73 =
        // 3.309,81 - 908,73 = 2.401,08 (no reduction above 7.350,00); no FGTS.
        {1, "722", {{"1", "30.00", "12968.00"}, {"300", "11.00", "932.31"}, {"310", "27.50", "2401.08"}}},
        // Employee 5, hourly, 220 h of 2,2 minimum wages: 3.566,20; INSS 1.621,00 x 7,5 % = 121,575,
        // (2.902,84 - 1.621,00) x 9 % = 115,3656, (3.566,20 - 2.902,84) x 12 % = 79,6032: 316,5438 ->
        // 316,54; FGTS 8 % = 285,296 -> 285,30; the IRRF of an income up to 5.000,00 is reduced to zero.
        {5, "101", {{"2", "220.00", "3566.20"}, {"200", "8.00", "285.30"}, {"300", "", "316.54"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE("worker " + std::to_string(c.colaborador));
        pugi::xml_document doc;
        const pugi::xml_node evento = Evento(doc, "S-1200", c.colaborador);
        ASSERT_TRUE(evento);
        EXPECT_STREQ(evento.child("ideEvento").child_value("perApur"), "2026-12");
        EXPECT_STREQ(evento.child("ideEvento").child_value("indApuracao"), "1");
        const DbRows cadastro = Query("select BDCPFCOL from KPX_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL = ?", {c.colaborador});
        EXPECT_EQ(evento.child("ideTrabalhador").child_value("cpfTrab"), cadastro.rows.at(0)[0].AsString());
        const pugi::xml_node dmDev = evento.child("dmDev");
        EXPECT_STREQ(dmDev.child_value("ideDmDev"), "FN202612");
        EXPECT_STREQ(dmDev.child_value("codCateg"), c.categoria);
        EXPECT_TRUE(dmDev.next_sibling("dmDev").empty()) << "one statement: the normal payroll";
        const pugi::xml_node estab = dmDev.child("infoPerApur").child("ideEstabLot");
        EXPECT_STREQ(estab.child_value("nrInsc"), "48271936000183");
        const pugi::xml_node remun = estab.child("remunPerApur");
        EXPECT_EQ(remun.child_value("matricula"), std::to_string(c.colaborador));
        const std::vector<Item> itens = Itens(remun, "itensRemun");
        EXPECT_EQ(itens, ItensArmazenados(c.colaborador));
        for (const Item& esperado : c.itens) {
            const auto achado = std::find_if(itens.begin(), itens.end(), [&](const Item& i) { return i.rubrica == esperado.rubrica; });
            ASSERT_NE(achado, itens.end()) << esperado;
            EXPECT_EQ(achado->valor, esperado.valor) << esperado;
            if (!esperado.quantidade.empty()) {
                EXPECT_EQ(achado->quantidade, esperado.quantidade) << esperado;
            }
        }
        for (const pugi::xml_node i : remun.children("itensRemun")) EXPECT_STREQ(i.child_value("ideTabRubr"), "FOLHA");
    }
    pugi::xml_document doc;
    EXPECT_TRUE(Evento(doc, "S-1200", 1).select_node("//itensRemun[codRubr='200']").node().empty()) << "the partner has no FGTS";
}

TEST_F(CliDemoESocial, ThePaymentsDeclareTheNetPaidOnItsDate) {
    // 12.968,00 - 932,31 - 2.401,08 = 9.634,61; 3.566,20 - 316,54 = 3.249,66.
    const std::map<int, std::string> liquidos{{1, "9634.61"}, {5, "3249.66"}};
    for (const DbRow& r : Query("select F.BDCODCOL, F.BDLIQUIDO, F.BDDATAPGTOFN from KPXF_EMP_TFOLHANORMAL F where F.BDCODEMP = 1 "
                                "and F.BDREFFN = 202612 and not exists (select 1 from KPX_EMP_TRESCISAO R where R.BDCODEMP = "
                                "F.BDCODEMP and R.BDCODCOL = F.BDCODCOL and R.BDREFRESCISAO = F.BDREFFN) order by 1")
                              .rows) {
        const int colaborador = r[0].AsInt32();
        SCOPED_TRACE("worker " + std::to_string(colaborador));
        pugi::xml_document doc;
        const pugi::xml_node evento = Evento(doc, "S-1210", colaborador);
        ASSERT_TRUE(evento);
        const TDateTime_VEK pagamento = r[2].AsDate();
        char data[16], mes[8];
        std::snprintf(data, sizeof data, "%04d-%02d-%02d", pagamento.Year(), pagamento.Month(), pagamento.Day());
        std::snprintf(mes, sizeof mes, "%04d-%02d", pagamento.Year(), pagamento.Month());
        // the month of the payment, not of the competence
        EXPECT_STREQ(evento.child("ideEvento").child_value("perApur"), mes);
        const pugi::xml_node pgto = evento.child("ideBenef").child("infoPgto");
        EXPECT_STREQ(pgto.child_value("dtPgto"), data);
        EXPECT_STREQ(pgto.child_value("tpPgto"), "1");
        EXPECT_STREQ(pgto.child_value("perRef"), "2026-12");
        EXPECT_STREQ(pgto.child_value("ideDmDev"), "FN202612") << "the statement the remuneration declared";
        EXPECT_EQ(pgto.child_value("vrLiq"), Texto(r[1].AsCurrency()));
        if (liquidos.count(colaborador)) {
            EXPECT_EQ(pgto.child_value("vrLiq"), liquidos.at(colaborador));
        }
        EXPECT_TRUE(pgto.next_sibling("infoPgto").empty());
    }
}

// Employee 3, admitted on 15/06/2024 at 2.431,50, is dismissed without cause on 21/12/2026 with the
// notice indemnified: two full years give 30 + 2 x 3 = 36 days of notice (Lei 12.506/2011), projected
// from 22/12/2026 to 26/01/2027.
TEST_F(CliDemoESocial, TheTerminationDeclaresItsReasonTheIndemnifiedNoticeAndItsNetPaid) {
    pugi::xml_document doc;
    const pugi::xml_node evento = Evento(doc, "S-2299", 3);
    ASSERT_TRUE(evento);
    EXPECT_STREQ(evento.child("ideVinculo").child_value("matricula"), "3");
    const pugi::xml_node info = evento.child("infoDeslig");
    EXPECT_STREQ(info.child_value("mtvDeslig"), "02");
    EXPECT_STREQ(info.child_value("dtDeslig"), "2026-12-21");
    EXPECT_STREQ(info.child_value("indPagtoAPI"), "S");
    EXPECT_STREQ(info.child_value("dtProjFimAPI"), "2027-01-26");
    const pugi::xml_node dmDev = info.child("verbasResc").child("dmDev");
    EXPECT_STREQ(dmDev.child_value("ideDmDev"), "RESC202612");
    const std::vector<Item> itens = Itens(dmDev.child("infoPerApur").child("ideEstabLot"), "detVerbas");
    EXPECT_EQ(itens, ItensArmazenados(3));
    // 21 days of salary: 2.431,50 / 30 x 21 = 1.702,05; the notice: 2.431,50 / 30 x 36 = 2.917,80; INSS
    // of the month 1.621,00 x 7,5 % + 81,05 x 9 % = 128,8695 -> 128,87.
    for (const Item& esperado : {Item{"1", "21.00", "1702.05"}, Item{"700", "36.00", "2917.80"}, Item{"300", "7.57", "128.87"}})
        EXPECT_NE(std::find(itens.begin(), itens.end(), esperado), itens.end()) << esperado;

    // Paid as the termination's statement: the gross 18.871,15 less INSS 128,87 and INSS of the 13th
    // (1.621,00 x 7,5 % + 1.013,13 x 9 % = 212,7567 -> 212,76) = 18.529,52.
    pugi::xml_document pagos;
    const pugi::xml_node pgto = Evento(pagos, "S-1210", 3).child("ideBenef").child("infoPgto");
    EXPECT_STREQ(pgto.child_value("tpPgto"), "2");
    EXPECT_STREQ(pgto.child_value("perRef"), "2026-12");
    EXPECT_STREQ(pgto.child_value("ideDmDev"), "RESC202612");
    EXPECT_STREQ(pgto.child_value("vrLiq"), "18529.52");
    const DbRows liquido = Query("select BDLIQUIDO from KPXF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 3 and BDREFFN = 202612");
    ASSERT_EQ(liquido.rows.size(), 1u);
    EXPECT_EQ(pgto.child_value("vrLiq"), Texto(liquido.rows[0][0].AsCurrency()));
}

// A datum the layout refuses fails the demo, naming the event, the worker and the schema's word, and
// writes no event as if it were valid.
TEST(CliDemoESocialInvalido, AnEventThatBreaksItsSchemaFailsTheDemoNamingItsWorker) {
    const fs::path pasta = test::MakeTempFolder();
    const std::string banco = (pasta / "demo.fdb").string();
    ASSERT_EQ(test::RunCli({"db", "create", "--seed", banco}, pasta).exitCode, 0);
    const std::vector<std::string> demo{"demo", "--db", banco, "--competence", "12/2026", "--slips", (pasta / "slips").string()};
    ASSERT_EQ(test::RunCli(demo, pasta).exitCode, 0);
    ASSERT_FALSE(fs::is_empty(pasta / "esocial"));
    {
        ConnectionSettings settings;
        settings.database = banco;
        DbContext db(settings);
        Transaction t(db.Connection(), db.WriteOptions());
        t.Execute("update KPX_EMP_TCOLCON set BDCPFCOL = '123' where BDCODEMP = 1 and BDCODCOL = 5");
        t.Commit();
    }
    const test::CliRun run = test::RunCli(demo, pasta);
    EXPECT_NE(run.exitCode, 0);
    for (const char* texto :
         {"os eventos do eSocial de 12/2026 não foram gravados em ",
          "  S-1200 do colaborador 5 em 12/2026: o evento não foi gerado, o valor '123' de cpfTrab não tem o formato do leiaute",
          "  S-1210 do colaborador 5 dos pagamentos de 01/2027: o evento não foi gerado, o valor '123' de cpfBenef"})
        EXPECT_NE(run.output.find(texto), std::string::npos) << texto << "\n" << run.output;
    EXPECT_EQ(run.output.find("validados nos leiautes"), std::string::npos) << run.output;
    // the first demo's files stay as they were: none of the second was written
    size_t s1200 = 0;
    for (const auto& a : fs::directory_iterator(pasta / "esocial")) s1200 += a.path().filename().string().starts_with("S-1200_0005_");
    EXPECT_EQ(s1200, 1u);
    fs::remove_all(pasta);
}

}  // namespace
}  // namespace local_app_cli_CliDemoESocialTest
}  // namespace pm
