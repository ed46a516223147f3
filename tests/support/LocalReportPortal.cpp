/*
 * Plays the report portal on top of a LocalHttpsServer. Each route leads to a handler that counts
 * the request, checks its credentials, gives a scripted answer if there is one, and otherwise
 * takes the request and stores what it carried. Handlers run on the server's thread while tests
 * script answers and read results from theirs, so each handler and accessor of that state holds
 * mutex_. Configure points a host at the portal through its settings and a password file.
 */
#include "support/LocalReportPortal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/veklink/THostContext.h"
#include "support/MimeRecebido.h"

namespace pm::test {

namespace {

// The parts of a multipart/form-data body: field name -> (file name, content).
std::map<std::string, std::pair<std::string, std::string>> Partes(const LocalHttpsServer::Request& r) {
    std::map<std::string, std::pair<std::string, std::string>> partes;
    const auto tipo = r.headers.find("content-type");
    if (tipo == r.headers.end()) return partes;
    const size_t b = tipo->second.find("boundary=");
    if (b == std::string::npos) return partes;
    // "boundary=" has 9 characters; in the body each delimiter is the boundary with two more
    // hyphens before it, so "boundary=X" is searched for as "--X".
    const std::string fronteira = "--" + tipo->second.substr(b + 9);
    size_t pos = r.body.find(fronteira);
    while (pos != std::string::npos) {
        pos += fronteira.size();
        // A delimiter followed by two hyphens is the last one, with no part after it.
        if (r.body.compare(pos, 2, "--") == 0) break;
        const size_t cab = r.body.find("\r\n\r\n", pos);
        // The line break before the next delimiter belongs to the delimiter, so it is searched for
        // together with it and stays out of the content. If cab is npos this search finds nothing
        // either, and the check below ends the loop.
        const size_t fim = r.body.find("\r\n" + fronteira, cab);
        if (cab == std::string::npos || fim == std::string::npos) break;
        const std::string cabecalho = r.body.substr(pos, cab - pos);
        // Gives the quoted value after a key, or an empty string when the key is absent. It takes
        // the first match, and name=" also matches inside filename=", so the name must come first
        // in the part's header.
        auto entre = [&](const std::string& chave) {
            const size_t i = cabecalho.find(chave + "=\"");
            if (i == std::string::npos) return std::string();
            const size_t j = cabecalho.find('"', i + chave.size() + 2);
            return cabecalho.substr(i + chave.size() + 2, j - i - chave.size() - 2);
        };
        partes[entre("name")] = {entre("filename"), r.body.substr(cab + 4, fim - cab - 4)};
        // Skips the line break only, leaving pos on the delimiter, as the top of the loop expects.
        pos = fim + 2;
    }
    return partes;
}

}  // namespace

// The routes capture this. server_ is the last member declared, so it is destroyed first and its
// thread has ended before the mutex and the lists go.
LocalReportPortal::LocalReportPortal(const TestCertificates& certificates) : server_(certificates) {
    server_.Route("/api/relatorios", [this](const LocalHttpsServer::Request& r) { return Receive(r); });
    server_.Route("/api/avisos", [this](const LocalHttpsServer::Request& r) { return Notice(r); });
    server_.Route("/api/relatorios/configuracoes", [this](const LocalHttpsServer::Request& r) { return Register(r); });
    server_.Route("/raw", LocalHttpsServer::Answer{200, "{}"});
}

void LocalReportPortal::Configure(THostContext& host, const std::filesystem::path& pasta) const {
    const std::filesystem::path arquivo = pasta / "senha-portal";
    {
        // Mode 0600 creates the file readable and writable by its owner alone. An existing file is
        // emptied first, so no end of a longer password remains.
        const int fd = open(arquivo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string texto = std::string(kSenha) + "\n";
        if (fd < 0 || write(fd, texto.data(), texto.size()) != static_cast<ssize_t>(texto.size())) throw std::runtime_error("senha");
        close(fd);
    }
    host.SetSetting("vekreport.url", Url());
    host.SetSetting("vekreport.user", kUsuario);
    host.SetSetting("vekreport.password_file", arquivo.string());
}

void LocalReportPortal::ScriptUploads(std::vector<Answer> answers) {
    // Replaces whatever was still queued from an earlier call.
    std::lock_guard lock(mutex_);
    uploadAnswers_.assign(answers.begin(), answers.end());
}

void LocalReportPortal::ScriptRegistrations(std::vector<Answer> answers) {
    std::lock_guard lock(mutex_);
    registrationAnswers_.assign(answers.begin(), answers.end());
}

void LocalReportPortal::ScriptNotice(Answer answer) {
    std::lock_guard lock(mutex_);
    // The vector holds at most one answer, and Notice does not remove it: unlike the queues of
    // uploads and registrations, it serves every later notice.
    noticeAnswer_ = {std::move(answer)};
}

// The caller must hold mutex_, since a refusal is counted here. The header has to start with
// "Basic ", whose 6 characters are skipped before decoding "user:password".
bool LocalReportPortal::Authorised(const LocalHttpsServer::Request& r) {
    const auto a = r.headers.find("authorization");
    const bool ok = a != r.headers.end() && a->second.rfind("Basic ", 0) == 0 &&
                    DeBase64(a->second.substr(6)) == std::string(kUsuario) + ":" + kSenha;
    if (!ok) ++unauthorised_;
    return ok;
}

LocalHttpsServer::Answer LocalReportPortal::Receive(const LocalHttpsServer::Request& r) {
    std::lock_guard lock(mutex_);
    // Counted before anything is checked, so UploadAttempts includes unauthorised and refused
    // uploads. An unauthorised request leaves the scripted answers in place for the next one.
    ++attempts_;
    if (!Authorised(r)) return {401, R"({"mensagem": "Usuário ou senha inválidos."})"};
    if (!uploadAnswers_.empty()) {
        // A scripted answer is a refusal, whatever its status says: nothing is taken.
        const Answer a = uploadAnswers_.front();
        uploadAnswers_.pop_front();
        return {a.status, a.body};
    }
    auto partes = Partes(r);
    Upload u;
    // Indexing the map creates an entry that is missing, so an upload without one of these fields
    // is still taken, with that field empty.
    u.arquivo = partes["arquivo"].first;
    u.conteudo = partes["arquivo"].second;
    u.item = partes["item"].second;
    u.empresa = partes["empresa"].second;
    u.referencia = partes["referencia"].second;
    u.enviarEmail = partes["enviar_email"].second;
    // Only the content is dropped; the entry stays, so the count told by Notice and uploadsBefore
    // remain right.
    if (countOnly_) u.conteudo.clear();
    uploads_.push_back(std::move(u));
    return {200, R"({"mensagem": "Relatório recebido."})"};
}

LocalHttpsServer::Answer LocalReportPortal::Notice(const LocalHttpsServer::Request& r) {
    std::lock_guard lock(mutex_);
    ++notices_;
    if (!Authorised(r)) return {401, R"({"mensagem": "Usuário ou senha inválidos."})"};
    if (!noticeAnswer_.empty()) return {noticeAnswer_.front().status, noticeAnswer_.front().body};
    // After two uploads taken this answers "Relatórios recebidos: 2<br />".
    return {200, "Relatórios recebidos: " + std::to_string(uploads_.size()) + "<br />"};
}

LocalHttpsServer::Answer LocalReportPortal::Register(const LocalHttpsServer::Request& r) {
    std::lock_guard lock(mutex_);
    ++registrationAttempts_;
    if (!Authorised(r)) return {401, R"({"mensagem": "Usuário ou senha inválidos."})"};
    if (!registrationAnswers_.empty()) {
        const Answer a = registrationAnswers_.front();
        registrationAnswers_.pop_front();
        return {a.status, a.body};
    }
    const auto tipo = r.headers.find("content-type");
    // With exceptions turned off, a body that is not JSON gives a discarded value, which is not an
    // object and so ends in the 400 below.
    const nlohmann::json j = nlohmann::json::parse(r.body, nullptr, false);
    // The order matters: j is const, and indexing a key it lacks is undefined, so is_object and
    // contains come before each j[...].
    if (tipo == r.headers.end() || tipo->second.rfind("application/json", 0) != 0 || !j.is_object() || !j.contains("empresa") ||
        !j["empresa"].is_number_integer() || !j.contains("codigos") || !j["codigos"].is_string())
        return {400, R"({"mensagem": "Configuração de relatórios inválida."})"};
    // The number of uploads is read under the same lock that adds them, so a test can tell the
    // order: 0 means the registration came before any upload was taken.
    registrations_.push_back({std::to_string(j["empresa"].get<long long>()), j["codigos"].get<std::string>(), uploads_.size()});
    return {200, R"({"mensagem": "Relatórios configurados."})"};
}

void LocalReportPortal::CountOnly() {
    std::lock_guard lock(mutex_);
    countOnly_ = true;
    // The server keeps its own copy of each request, body included, so its recording has to be
    // turned off as well. What was stored before the call remains.
    server_.SetRecording(false);
}

std::vector<LocalReportPortal::Upload> LocalReportPortal::Uploads() const {
    std::lock_guard lock(mutex_);
    // The copy is made before the lock is released, so the caller can walk through it while new
    // uploads arrive.
    return uploads_;
}
std::vector<LocalReportPortal::Registration> LocalReportPortal::Registrations() const {
    std::lock_guard lock(mutex_);
    return registrations_;
}
int LocalReportPortal::RegistrationAttempts() const {
    std::lock_guard lock(mutex_);
    return registrationAttempts_;
}
int LocalReportPortal::UploadAttempts() const {
    std::lock_guard lock(mutex_);
    return attempts_;
}
int LocalReportPortal::Notices() const {
    std::lock_guard lock(mutex_);
    return notices_;
}
int LocalReportPortal::Unauthorised() const {
    std::lock_guard lock(mutex_);
    return unauthorised_;
}

}  // namespace pm::test
