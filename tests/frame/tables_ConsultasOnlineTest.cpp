// The CNPJ lookup and the postal-code search of the union register against a local HTTPS server,
// as a clerk uses them: the edits filled, or nothing touched and the reason told.
#include <gtest/gtest.h>

#include <map>

#include "frame/tables/TfrCadSindPatronal.h"
#include "platform/screens/staff/TDadosContribuinteOnline.h"
#include "platform/screens/staff/TSearchCEP.h"
#include "support/LocalHttpsServer.h"
#include "support/TestCertificates.h"
#include "tables_SindicatoTestHost.h"

namespace pm {
namespace {

using test::LocalHttpsServer;

constexpr const char* kCnpj = "11222333000181";
// Both names are longer than their edits, to show the cutting. The city comes as an IBGE number,
// which the screen has to turn into the code of its own city table.
constexpr const char* kRespostaCnpj = R"({"cnpj": "11.222.333/0001-81", "razao_social": "SINDICATO DO COMERCIO VAREJISTA DE SAO PAULO E REGIAO METROPOLITANA",
    "nome_fantasia": "SINDICOMERCIO PAULISTA", "tipo_logradouro": "AVENIDA", "logradouro": "Paulista", "numero": "1000",
    "complemento": "Conjunto 12", "bairro": "Bela Vista", "cep": "01310-100", "municipio_ibge": 3550308,
    "municipio": "SAO PAULO", "uf": "SP"})";

// Runs each lookup over real HTTPS against a server in the same process. Union 1 is stored
// beforehand, and the host is told to accept the authority that signed this server's certificate.
// The service addresses are left unset until a test calls Configura, so the unconfigured state can
// be tested as well.
class ConsultasOnlineTest : public test::SindicatoTablesTest {
protected:
    void SetUp() override {
        Grant("TfrCadSindPatronal", TPermissoes::Todas());
        Sindicato(1, "Sindicato antigo");
        // The CNPJ the lookups type is the one stored: typing it changes nothing to save.
        db.Execute("update KPXF_BASE_TSINDPAT set BDCNPJSINPAT = '11.222.333/0001-81' where BDCODSINPAT = 1");
        // Without this setting the handshake with the local server would fail, since its
        // certificate comes from the test's own authority.
        host.SetSetting("https.ca_file", certificates.CaFile().string());
    }
    // The first address ends without a slash and the second with one. Requests still arrive as
    // /cnpj/11222333000181 and /cep/20040020, so either way of writing the setting works.
    void Configura() {
        host.SetSetting("consultas.cnpj_url", server.BaseUrl() + "/cnpj");
        host.SetSetting("consultas.cep_url", server.BaseUrl() + "/cep/");
    }
    // The edits a lookup may fill, as shown.
    std::map<std::string, std::string> Endereco(FormDriver& d) {
        std::map<std::string, std::string> textos;
        for (const char* nome : {"edDESCSINPAT", "edAPELIDOSINPAT", "cbLOGRESINPAT", "edENDSINPAT", "edNUMSINPAT",
                                 "edCOMPLSINPAT", "edBAISINPAT", "edCEPSINPAT", "edCODCID", "edCNPJSINPAT", "edDDDSINPAT"})
            textos[nome] = d.Text(nome);
        return textos;
    }
    // Typing code 1 brings up the stored union. The CNPJ may be given with or without its mask.
    FormDriver AbreUniao1(const char* cnpj = kCnpj) {
        FormDriver d(*Open<TfrCadSindPatronal>());
        d.Fill("edCODSINPAT", "1").Fill("edCNPJSINPAT", cnpj);
        return d;
    }

    // Declared before the server, which is built from it: members are constructed in this order
    // and destroyed in reverse.
    test::TestCertificates certificates;
    LocalHttpsServer server{certificates};
};

TEST_F(ConsultasOnlineTest, TheCnpjLookupFillsTheUnionsNameAddressAndCity) {
    Configura();
    server.Route("/cnpj/11222333000181", LocalHttpsServer::Answer{200, kRespostaCnpj, {{"Content-Type", "application/json"}}});
    FormDriver d = AbreUniao1("11.222.333/0001-81");
    d.Click("spDadosContribuinteOnline");
    const auto textos = Endereco(d);
    // The 60 characters end within "METROPOLITANA", and the 20 of the short name within
    // "PAULISTA": the cut goes by length and not by word.
    EXPECT_EQ(textos.at("edDESCSINPAT"), "SINDICATO DO COMERCIO VAREJISTA DE SAO PAULO E REGIAO METROP") << "cut to 60";
    EXPECT_EQ(textos.at("edAPELIDOSINPAT"), "SINDICOMERCIO PAULIS") << "cut to 20";
    // The service answers "AVENIDA" in capitals; the edit shows the spelling used by the screen.
    EXPECT_EQ(textos.at("cbLOGRESINPAT"), "Avenida");
    EXPECT_EQ(textos.at("edENDSINPAT"), "Paulista");
    EXPECT_EQ(textos.at("edNUMSINPAT"), "1000");
    EXPECT_EQ(textos.at("edCOMPLSINPAT"), "Conjunto 12");
    EXPECT_EQ(textos.at("edBAISINPAT"), "Bela Vista");
    EXPECT_EQ(textos.at("edCEPSINPAT"), "01310-100");
    // The answer carried municipio_ibge 3550308; 10 is the code of that city in the test's own
    // table, and the state panel follows it.
    EXPECT_EQ(textos.at("edCODCID"), "10");
    EXPECT_EQ(d.Caption("pnUFCID"), "SP");
    // The digits are what goes to the service, whatever mask was typed.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].path, "/cnpj/11222333000181");
    // Saves with Ctrl+S and reads the row back, proving that the filled values reach the table and
    // not just the edits.
    d.Key('S', ssCtrl);
    EXPECT_EQ(Texto("select BDENDSINPAT || ', ' || BDNUMSINPAT || ' - ' || BDLOGRESINPAT from KPXF_BASE_TSINDPAT where BDCODSINPAT = 1"),
              "Paulista, 1000 - Avenida");
}

TEST_F(ConsultasOnlineTest, ANewUnionOffersTheLookupAndRunsItOnceTheCnpjIsTyped) {
    Configura();
    server.Route("/cnpj/11222333000181", LocalHttpsServer::Answer{200, kRespostaCnpj, {}});
    FormDriver d(*Open<TfrCadSindPatronal>());
    // Code 8 is not stored, so the screen treats it as a new union and offers the lookup. The
    // answer has to be prepared before the code is typed.
    dialogs.Expect(TMsgDlgType::mtConfirmation, TDadosContribuinteOnline::kPergunta, mrYes);
    d.Fill("edCODSINPAT", "8");
    EXPECT_EQ(d.FocusedName(), "edCNPJSINPAT");
    // Saying yes sends nothing yet, since there is no CNPJ to ask about. The focus moves to that
    // edit and the lookup waits for it.
    EXPECT_TRUE(server.Requests().empty());
    // Filling the edit is enough to run the pending lookup, without a click on the button, and it
    // runs once.
    d.Fill("edCNPJSINPAT", kCnpj);
    EXPECT_EQ(d.Text("edENDSINPAT"), "Paulista");
    EXPECT_EQ(server.Requests().size(), 1u);
}

// Whatever goes wrong, the clerk is told and not one edit changes.
TEST_F(ConsultasOnlineTest, AFailedLookupTellsWhyAndTouchesNoEdit) {
    test::TestCertificates outra;
    // This server's certificate is signed by a second authority that the host's https.ca_file does
    // not contain.
    LocalHttpsServer estranho{outra};
    struct Caso {
        const char* nome;
        // Changes the setup for its case, and the changes add up: the second case calls Configura,
        // the following ones replace just the route, and the last points the address to the other
        // server. The order of the cases therefore matters.
        std::function<void()> prepara;
        TMsgDlgType tipo;
        std::string mensagem;
        // True when only the beginning of the message is compared, as for the certificate failure,
        // whose text goes on after the server's address.
        bool inicio;
    };
    const std::string falha = TDadosContribuinteOnline::kFalha;
    const Caso casos[] = {
        {"not set up", [] {}, TMsgDlgType::mtWarning, TDadosContribuinteOnline::kNaoConfigurada, false},
        {"not found",
         [&] {
             Configura();
             server.Route("/cnpj/11222333000181", LocalHttpsServer::Answer{404, "{}", {}});
         },
         TMsgDlgType::mtInformation, "O CNPJ 11.222.333/0001-81 não foi encontrado na receita federal.", false},
        {"an error answer",
         [&] { server.Route("/cnpj/11222333000181", LocalHttpsServer::Answer{500, R"({"erro": "base em manutenção"})", {}}); },
         TMsgDlgType::mtWarning, falha + "o serviço " + server.BaseUrl() + "/cnpj respondeu 500: base em manutenção.", false},
        {"an answer about another CNPJ",
         [&] {
             server.Route("/cnpj/11222333000181",
                          LocalHttpsServer::Answer{200, R"({"cnpj": "11444777000161", "razao_social": "Outra"})", {}});
         },
         TMsgDlgType::mtWarning, falha + "a resposta de " + server.BaseUrl() + "/cnpj não é válida: é de outro CNPJ.", false},
        {"an answer that is no JSON",
         [&] { server.Route("/cnpj/11222333000181", LocalHttpsServer::Answer{200, "<html>ok</html>", {}}); },
         TMsgDlgType::mtWarning, falha + "a resposta de " + server.BaseUrl() + "/cnpj não é válida: não é um objeto JSON.",
         false},
        {"a server not trusted",
         [&] { host.SetSetting("consultas.cnpj_url", estranho.BaseUrl() + "/cnpj"); }, TMsgDlgType::mtWarning,
         falha + "o certificado do servidor de " + estranho.BaseUrl(), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        // Each case works on a freshly opened screen, with the snapshot taken after the CNPJ is
        // typed, so that typing does not count as a change.
        FormDriver d = AbreUniao1();
        const auto antes = Endereco(d);
        if (c.inicio)
            dialogs.ExpectStart(c.tipo, c.mensagem);
        else
            dialogs.Expect(c.tipo, c.mensagem);
        d.Click("spDadosContribuinteOnline");
        // Checked within the loop, so a message that did not appear is reported under the case it
        // belongs to.
        dialogs.VerifyAllShown();
        EXPECT_EQ(Endereco(d), antes);
        d.Close();
    }
    // The connection ends at the certificate check, so the CNPJ is never sent to that server.
    EXPECT_TRUE(estranho.Requests().empty()) << "no request passed an untrusted handshake";
}

TEST_F(ConsultasOnlineTest, ThePostalCodeSearchFillsTheAddressAndTellsWhatItCannotFind) {
    // Configura has not been called at this point, so the first click can only warn that the
    // search is not set up.
    FormDriver d = AbreUniao1();
    EXPECT_EQ(d.Get("spCEPSearchButton").Hint(), TSearchCEP::kHint);
    dialogs.Expect(TMsgDlgType::mtWarning, TSearchCEP::kNaoConfigurada);
    d.Click("spCEPSearchButton");
    dialogs.VerifyAllShown();

    Configura();
    server.Route("/cep/20040020", LocalHttpsServer::Answer{200, R"({"cep": "20040-020", "tipo_logradouro": "Rua",
        "logradouro": "da Assembleia", "complemento": "", "bairro": "Centro", "municipio_ibge": 3304557,
        "municipio": "Rio de Janeiro", "uf": "RJ"})", {}});
    FormDriver d2 = AbreUniao1();
    // Typed as bare digits; the edit shows the masked 20040-020 after the search.
    d2.Fill("edCEPSINPAT", "20040020");
    d2.Click("spCEPSearchButton");
    EXPECT_EQ(d2.Text("edCEPSINPAT"), "20040-020");
    EXPECT_EQ(d2.Text("cbLOGRESINPAT"), "Rua");
    EXPECT_EQ(d2.Text("edENDSINPAT"), "da Assembleia");
    EXPECT_EQ(d2.Text("edBAISINPAT"), "Centro");
    // Found through municipio_ibge 3304557, as in the CNPJ lookup, and shown as the city code of
    // the test's own table.
    EXPECT_EQ(d2.Text("edCODCID"), "20");
    EXPECT_EQ(d2.Caption("pnUFCID"), "RJ");
    EXPECT_EQ(d2.Text("edDDDSINPAT"), "21") << "the area codes follow the city found";

    const auto antes = Endereco(d2);
    // No route was given to the server for this postal code, and the clerk is told that it was not
    // found.
    d2.Fill("edCEPSINPAT", "99999-999");
    dialogs.Expect(TMsgDlgType::mtInformation, "O CEP 99999-999 não foi encontrado nos correios.");
    d2.Click("spCEPSearchButton");
    dialogs.VerifyAllShown();
    auto depois = Endereco(d2);
    // The typed postal code is the one difference allowed, so the earlier value is put back before
    // the maps are compared. The address of the previous search must still be there.
    depois["edCEPSINPAT"] = antes.at("edCEPSINPAT");
    EXPECT_EQ(depois, antes);
    // The mask is removed before the request, so 99999-999 is asked as 99999999.
    EXPECT_EQ(server.Requests().back().path, "/cep/99999999");
    dialogs.Expect(TMsgDlgType::mtWarning, TSearchCEP::kCepInvalido);
    // Three digits do not make a postal code; the warning differs from the one for a code that was
    // not found.
    d2.Fill("edCEPSINPAT", "123").Click("spCEPSearchButton");
}

}  // namespace
}  // namespace pm
