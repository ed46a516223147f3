#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/veklink/EHttpsError.h"
#include "platform/veklink/THttpsClient.h"
#include "support/LocalHttpsServer.h"
#include "support/LocalProxy.h"
#include "support/TestCertificates.h"

namespace pm {
namespace {

using test::LocalHttpsServer;
using test::TestCertificates;
using ::testing::HasSubstr;
using ::testing::Not;
using namespace std::chrono_literals;

class HttpsClientTest : public ::testing::Test {
protected:
    HttpsOptions Trusting() const {
        HttpsOptions options;
        options.caFile = certificates.CaFile().string();
        options.backoff = 1ms;
        options.timeout = 3s;
        return options;
    }
    std::string Url(const std::string& path) const { return server.BaseUrl() + path; }

    TestCertificates certificates;
    LocalHttpsServer server{certificates};
};

TEST_F(HttpsClientTest, ASessionFollowsRedirectsAndSendsBackTheCookiesItWasGiven) {
    server.Route("/entrar", LocalHttpsServer::Answer{302, "", {{"Location", "/painel"}, {"Set-Cookie", "sessao=abc123; Path=/"}}});
    server.Route("/painel", [](const LocalHttpsServer::Request& r) {
        const auto cookie = r.headers.find("cookie");
        return LocalHttpsServer::Answer{200, cookie == r.headers.end() ? "sem cookie" : cookie->second};
    });
    THttpsClient client(Trusting());
    const HttpsResponse first = client.Get(Url("/entrar"));
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body, "sessao=abc123");
    EXPECT_EQ(first.url, Url("/painel"));
    EXPECT_EQ(client.Get(Url("/painel")).body, "sessao=abc123") << "the cookie stays for the session";
    EXPECT_EQ(THttpsClient(Trusting()).Get(Url("/painel")).body, "sem cookie") << "another client is another session";

    server.Route("/eco", [](const LocalHttpsServer::Request& r) {
        return LocalHttpsServer::Answer{201, r.method + " " + r.body + " " + r.headers.at("content-type")};
    });
    const HttpsResponse posted = client.Send({"POST", Url("/eco"), {{"Content-Type", "application/json"}}, "{\"a\":1}"});
    EXPECT_EQ(posted.status, 201);
    EXPECT_EQ(posted.body, "POST {\"a\":1} application/json");
}

TEST_F(HttpsClientTest, TransientFailuresAreTriedAgainAndOthersAreAnsweredAtOnce) {
    struct Case {
        const char* name;
        std::vector<int> statuses;  // the server's answers in turn (the last one repeats)
        std::string method;
        int retries;
        long answered;
        size_t requests;
    };
    const std::vector<Case> cases = {
        {"503 then 502 then fine", {503, 502, 200}, "GET", 2, 200, 3},
        {"still unavailable after the retries", {503}, "GET", 2, 503, 3},
        {"not found is an answer", {404}, "GET", 2, 404, 1},
        {"a post is not sent twice", {503}, "POST", 2, 503, 1},
        {"no retries asked", {503, 200}, "GET", 0, 503, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpsServer own(certificates);
        auto turn = std::make_shared<size_t>(0);
        own.Route("/t", [turn, statuses = c.statuses](const LocalHttpsServer::Request&) {
            const int status = statuses[std::min(*turn, statuses.size() - 1)];
            ++*turn;
            return LocalHttpsServer::Answer{status, "resposta " + std::to_string(status)};
        });
        HttpsOptions options = Trusting();
        options.retries = c.retries;
        THttpsClient client(options);
        const HttpsResponse response = client.Send({c.method, own.BaseUrl() + "/t", {}, "x"});
        EXPECT_EQ(response.status, c.answered);
        EXPECT_EQ(response.body, "resposta " + std::to_string(c.answered));
        EXPECT_EQ(own.Requests().size(), c.requests);
    }
    // A body cut short is transient too: the second attempt gets it whole.
    auto cut = std::make_shared<bool>(true);
    server.Route("/cortado", [cut](const LocalHttpsServer::Request&) {
        LocalHttpsServer::Answer answer{200, "{\"tabela\": \"inteira\"}"};
        answer.cut = std::exchange(*cut, false);
        return answer;
    });
    EXPECT_EQ(THttpsClient(Trusting()).Get(Url("/cortado")).body, "{\"tabela\": \"inteira\"}");
}

TEST_F(HttpsClientTest, AnExchangeWithoutAnAnswerThrowsSayingWhy) {
    server.Route("/lento", LocalHttpsServer::Answer{200, "tarde", {}, 3s});
    server.Route("/ok", LocalHttpsServer::Answer{200, "ok"});
    TestCertificates other;
    std::string closedPort;
    {
        LocalHttpsServer gone(certificates);
        closedPort = gone.BaseUrl();
    }
    struct Case {
        const char* name;
        std::function<void(HttpsOptions&)> set;
        std::string url;
        EHttpsError::Kind kind;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"a CA the client does not trust", [&](HttpsOptions& o) { o.caFile = other.CaFile().string(); }, Url("/ok"),
         EHttpsError::Kind::Certificate, "não é confiável"},
        {"the system's store alone", [](HttpsOptions& o) { o.caFile.clear(); }, Url("/ok"), EHttpsError::Kind::Certificate,
         "não é confiável"},
        {"a server too slow", [](HttpsOptions& o) { o.timeout = 300ms; o.retries = 1; }, Url("/lento"),
         EHttpsError::Kind::Timeout, "tempo esgotado ao acessar https://127.0.0.1"},
        {"nobody listening", [](HttpsOptions&) {}, closedPort + "/ok", EHttpsError::Kind::Connection,
         "não foi possível conectar"},
        {"a plain address", [](HttpsOptions&) {}, "http://127.0.0.1:1/ok", EHttpsError::Kind::Refused, "não é HTTPS"},
        {"a missing client certificate file", [](HttpsOptions& o) { o.clientCertificate = "/nao/existe.pem"; }, Url("/ok"),
         EHttpsError::Kind::ClientCertificate, "certificado do cliente"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpsOptions options = Trusting();
        c.set(options);
        THttpsClient client(options);
        const auto started = std::chrono::steady_clock::now();
        try {
            client.Get(c.url);
            ADD_FAILURE() << "answered";
        } catch (const EHttpsError& e) {
            EXPECT_EQ(e.GetKind(), c.kind) << e.what();
            EXPECT_THAT(e.what(), HasSubstr(c.says));
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, 2s) << "the timeouts hold";
    }
}

// The timeout is the whole request's, its further attempts and the waits between them included: a
// server that keeps answering "unavailable", slowly, ends the request when the time is up.
TEST_F(HttpsClientTest, TheTimeoutBoundsTheRequestWithItsRetries) {
    server.Route("/ocupado", LocalHttpsServer::Answer{503, "indisponível", {}, 300ms});
    HttpsOptions options = Trusting();
    options.timeout = 1s;
    options.retries = 20;  // 20 more attempts of 300 ms would take over 6 s
    options.backoff = 20ms;
    THttpsClient client(options);
    const auto started = std::chrono::steady_clock::now();
    try {
        EXPECT_EQ(client.Get(Url("/ocupado")).status, 503);
    } catch (const EHttpsError& e) {
        EXPECT_EQ(e.GetKind(), EHttpsError::Kind::Timeout) << e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2500ms) << "the timeout holds for the whole request";
    EXPECT_GE(server.Requests().size(), 2u) << "it tried again while there was time";
}

TEST_F(HttpsClientTest, AServerThatAsksForAClientCertificateGetsThePemOrThePkcs12One) {
    LocalHttpsServer guarded(certificates, true);
    guarded.Route("/portal", [](const LocalHttpsServer::Request& r) { return LocalHttpsServer::Answer{200, r.clientName}; });
    const TestCertificates::Client empresa = certificates.IssueClient("empresa-teste");

    HttpsOptions pem = Trusting();
    pem.clientCertificate = empresa.certificate.string();
    pem.clientKey = empresa.key.string();
    EXPECT_EQ(THttpsClient(pem).Get(guarded.BaseUrl() + "/portal").body, "empresa-teste");

    HttpsOptions p12 = Trusting();
    p12.clientCertificate = empresa.pkcs12.string();
    p12.certificateFormat = HttpsOptions::CertificateFormat::Pkcs12;
    p12.certificatePassword = SecretText(empresa.password);
    EXPECT_EQ(THttpsClient(p12).Get(guarded.BaseUrl() + "/portal").body, "empresa-teste");

    p12.certificatePassword = SecretText("senha errada");
    EXPECT_THROW(THttpsClient(p12).Get(guarded.BaseUrl() + "/portal"), EHttpsError);
    HttpsOptions none = Trusting();
    none.retries = 0;
    EXPECT_THROW(THttpsClient(none).Get(guarded.BaseUrl() + "/portal"), EHttpsError) << "refused without one";
}

TEST_F(HttpsClientTest, TheProxyOfTheSettingsCarriesTheExchangeAndTheServerIsStillVerified) {
    server.Route("/ok", LocalHttpsServer::Answer{200, "pelo proxy"});
    test::LocalProxy proxy;
    HttpsOptions options = Trusting();
    options.proxy = proxy.Url();
    EXPECT_EQ(THttpsClient(options).Get(Url("/ok")).body, "pelo proxy");
    EXPECT_EQ(proxy.Tunnels(), std::vector<std::string>{server.BaseUrl().substr(8)});

    TestCertificates other;
    options.caFile = other.CaFile().string();
    try {
        THttpsClient(options).Get(Url("/ok"));
        ADD_FAILURE() << "answered";
    } catch (const EHttpsError& e) {
        EXPECT_EQ(e.GetKind(), EHttpsError::Kind::Certificate) << e.what();
    }
    EXPECT_EQ(THttpsClient(Trusting()).Get(Url("/ok")).body, "pelo proxy") << "no proxy when none is set";
    EXPECT_EQ(proxy.Tunnels().size(), 2u);
}

TEST_F(HttpsClientTest, PasswordsAndTokensOfAnAddressNeverReachAMessage) {
    EXPECT_EQ(UrlSemSegredos("https://ana:s3nh4@portal.exemplo:8443/api/tabelas?token=XYZ#f"),
              "https://portal.exemplo:8443/api/tabelas");
    EXPECT_EQ(UrlSemSegredos("https://127.0.0.1:9/x"), "https://127.0.0.1:9/x");
    server.Route("/lento", LocalHttpsServer::Answer{200, "tarde", {}, 2s});
    HttpsOptions options = Trusting();
    options.timeout = 200ms;
    options.retries = 0;
    const std::string url = "https://ana:s3nh4@127.0.0.1:" + server.BaseUrl().substr(server.BaseUrl().rfind(':') + 1) +
                            "/lento?token=XYZ";
    try {
        THttpsClient(options).Get(url);
        ADD_FAILURE() << "answered";
    } catch (const EHttpsError& e) {
        EXPECT_THAT(e.what(), Not(HasSubstr("s3nh4")));
        EXPECT_THAT(e.what(), Not(HasSubstr("XYZ")));
        EXPECT_THAT(e.what(), HasSubstr("/lento"));
    }
}

}  // namespace
}  // namespace pm
