#pragma once
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "support/LocalHttpsServer.h"

namespace pm {
class THostContext;
}

namespace pm::test {

class TestCertificates;

// The report portal played on 127.0.0.1: it takes the reports posted to "/relatorios", the
// registrations of a company's report codes posted to "/relatorios/configuracoes" and the notice
// requests to "/avisos" of one user and password, records them, and answers as scripted (an
// upload or a registration refused, a notice that tells an error).
class LocalReportPortal {
public:
    struct Upload {
        std::string arquivo;  // the file's name
        std::string conteudo;
        std::string item, empresa, referencia, enviarEmail;
    };
    struct Registration {
        std::string empresa, codigos;
        size_t uploadsBefore = 0;  // uploads taken before this registration arrived
    };
    struct Answer {
        int status = 200;
        std::string body;
    };

    static constexpr const char* kUsuario = "escritorio";
    static constexpr const char* kSenha = "s3nh@-do-portal";

    explicit LocalReportPortal(const TestCertificates& certificates);

    std::string Url() const { return server_.BaseUrl() + "/api"; }
    // An address that takes any post and answers 200 at once, recording nothing: the floor of an upload.
    std::string RawUrl() const { return server_.BaseUrl() + "/raw"; }
    // The host's settings that lead to this portal, the password in a private file of `pasta`.
    void Configure(THostContext& host, const std::filesystem::path& pasta) const;

    // The next uploads get these answers, in turn, and are not taken; then each is taken with
    // 200 {"mensagem": "Relatório recebido."}.
    void ScriptUploads(std::vector<Answer> answers);
    // The next registrations get these answers, in turn, and are not taken; then each is taken
    // with 200 {"mensagem": "Relatórios configurados."}.
    void ScriptRegistrations(std::vector<Answer> answers);
    // What the notice answers (by default "Relatórios recebidos: N<br />").
    void ScriptNotice(Answer answer);

    std::vector<Upload> Uploads() const;  // those taken, in order
    std::vector<Registration> Registrations() const;  // those taken, in order
    int RegistrationAttempts() const;
    // Keeps no request nor file content, only counts (a benchmark's thousands of uploads).
    void CountOnly();
    int UploadAttempts() const;
    int Notices() const;
    // Requests without the right user and password.
    int Unauthorised() const;
    // The raw requests, for what the portal saw of the credentials.
    std::vector<LocalHttpsServer::Request> Requests() const { return server_.Requests(); }

private:
    LocalHttpsServer::Answer Receive(const LocalHttpsServer::Request& r);
    LocalHttpsServer::Answer Notice(const LocalHttpsServer::Request& r);
    LocalHttpsServer::Answer Register(const LocalHttpsServer::Request& r);
    bool Authorised(const LocalHttpsServer::Request& r);

    mutable std::mutex mutex_;
    std::deque<Answer> uploadAnswers_, registrationAnswers_;
    std::vector<Answer> noticeAnswer_;
    std::vector<Upload> uploads_;
    std::vector<Registration> registrations_;
    int attempts_ = 0, notices_ = 0, unauthorised_ = 0, registrationAttempts_ = 0;
    bool countOnly_ = false;
    LocalHttpsServer server_;
};

}  // namespace pm::test
