/*
 * Sends a message to its recipients one at a time over a single libcurl handle and returns one
 * result per recipient, in their order. Envia sets the options common to the whole call once; the
 * loop then builds the MIME text for a recipient, points the handle at it and performs the
 * transfer. A cancel or a failure of the connection is remembered, and the remaining recipients
 * are answered from it without contacting the server. The cancel question has to be set before
 * Envia, which installs the progress callback only when there is one.
 */
#include "platform/veklink/TEmail_VEK.h"

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <memory>
#include <mutex>
#include <random>

#include "platform/core/Error.h"
#include "platform/veklink/MensagemMime.h"

namespace pm {

namespace {

void IniciaCurl() {
    // curl_global_init has to run once per process before the handles are used; call_once also
    // holds back other threads until it is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The read position within one message. The text is borrowed and must outlive the transfer.
struct Upload {
    const std::string* texto = nullptr;
    size_t enviado = 0;
};

// Called by libcurl as often as it needs data, with the size of its buffer. A message of 40000
// bytes read through a 16384-byte buffer goes as 16384, 16384 and 7232; a further call returns 0,
// the end of the data.
size_t LeParaEnvio(char* destino, size_t tamanho, size_t quantos, void* usuario) {
    auto* upload = static_cast<Upload*>(usuario);
    const size_t resta = upload->texto->size() - upload->enviado;
    const size_t n = std::min(resta, tamanho * quantos);
    std::memcpy(destino, upload->texto->data() + upload->enviado, n);
    upload->enviado += n;
    return n;
}

// Asked by libcurl while it waits or moves data: a non-zero answer ends the transfer. Once the
// whole message went out the server may already have taken it: the exchange is finished then, so
// that a message the server keeps is never told as cancelled. Nothing may leave it towards
// libcurl: a question that fails ends the sending as a cancel does.
int Progresso(void* usuario, curl_off_t, curl_off_t, curl_off_t total, curl_off_t enviado) noexcept {
    // The total comes from the upload size set in Envia. Until libcurl knows it both counters are
    // 0, and without the first test 0 >= 0 would pass for a finished message and the cancel would
    // not be asked.
    if (total > 0 && enviado >= total) return 0;
    try {
        const auto* cancelou = static_cast<const TEmail_VEK::TCancelamento*>(usuario);
        return (*cancelou)() ? 1 : 0;
    } catch (...) {
        return 1;
    }
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct LiberaSlist {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

std::string DataRfc5322() {
    const std::time_t agora = std::time(nullptr);
    std::tm utc{};
    // The reentrant form, as several threads may send at once. The "+0000" below is literal, so
    // the time must be UTC.
    gmtime_r(&agora, &utc);
    char texto[64];
    std::strftime(texto, sizeof texto, "%a, %d %b %Y %H:%M:%S +0000", &utc);
    return texto;
}

std::string IdMensagem() {
    static std::mt19937_64 gerador(std::random_device{}());
    static std::mutex trava;
    // The generator is shared by all senders of the process and is not thread-safe by itself.
    // Clock ticks plus a random number keep the ids of messages built in the same instant apart.
    std::lock_guard lock(trava);
    return std::to_string(std::chrono::system_clock::now().time_since_epoch().count()) + "." + std::to_string(gerador());
}

// The failures that are of the connection or of the login, not of one recipient: every other
// recipient would meet them too.
bool FalhaDaConexao(CURLcode codigo) {
    // A code outside this list is charged to the one recipient and the loop goes on. A timeout is
    // in the list, so a single slow exchange also ends the attempts for those after it.
    switch (codigo) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_USE_SSL_FAILED:
        case CURLE_LOGIN_DENIED:
        case CURLE_AUTH_ERROR:
        case CURLE_WEIRD_SERVER_REPLY:
            return true;
        default:
            return false;
    }
}

// Common failures get a fixed sentence. For the others libcurl's detailed text is preferred to its
// generic one, and the server's reply code is appended when there was one, as in " (resposta
// 550)".
std::string Motivo(CURLcode codigo, const char* detalhe, long resposta) {
    switch (codigo) {
        case CURLE_COULDNT_RESOLVE_HOST: return "servidor SMTP não encontrado (host not found)";
        case CURLE_COULDNT_CONNECT: return "não foi possível conectar ao servidor SMTP";
        case CURLE_OPERATION_TIMEDOUT: return "o servidor SMTP não respondeu a tempo";
        case CURLE_PEER_FAILED_VERIFICATION:
            return "o certificado do servidor SMTP não é confiável ou não é deste servidor";
        case CURLE_USE_SSL_FAILED: return "o servidor SMTP não oferece conexão segura (STARTTLS)";
        case CURLE_LOGIN_DENIED:
        case CURLE_AUTH_ERROR: return "o servidor SMTP recusou o usuário e a senha (authentication failure)";
        default: break;
    }
    std::string texto = (detalhe != nullptr && *detalhe != '\0') ? detalhe : curl_easy_strerror(codigo);
    if (resposta > 0) texto += " (resposta " + std::to_string(resposta) + ")";
    return texto;
}

}  // namespace

TEmail_VEK::TEmail_VEK(TDadosSMTP dados) : dados_(std::move(dados)) {
    // The name is pasted into the URL as it is: a '/' would start a path and an '@' would turn
    // what precedes it into a user name.
    if (dados_.servidor.empty() || dados_.servidor.find_first_of("/@ \r\n") != std::string::npos)
        throw Error("servidor SMTP inválido: " + dados_.servidor);
    if (dados_.porta < 1 || dados_.porta > 65535) throw Error("porta SMTP inválida: " + std::to_string(dados_.porta));
    if (!EnderecoEmailValido(dados_.remetente)) throw Error("endereço do remetente inválido: " + dados_.remetente);
}

std::vector<TResultadoEnvioEmail> TEmail_VEK::Envia(const TMensagemEmail& mensagem) {
    IniciaCurl();
    cancelouEnvio_ = false;
    std::vector<TResultadoEnvioEmail> resultados;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) throw Error("não foi possível iniciar o cliente SMTP");
    const bool implicito = dados_.seguranca == TDadosSMTP::Seguranca::TlsImplicito;
    const std::string url = std::string(implicito ? "smtps://" : "smtp://") + dados_.servidor + ":" + std::to_string(dados_.porta);
    CURL* c = curl.get();
    char erro[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    // Keeps libcurl from using signals for its timeouts, which a multithreaded program needs.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Makes TLS a condition: a server that does not offer STARTTLS gives CURLE_USE_SSL_FAILED
    // instead of a plain-text session.
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!dados_.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, dados_.caFile.c_str());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(dados_.connectTimeout.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(dados_.timeout.count()));
    // Connects directly even when the environment names a proxy.
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    if (!dados_.usuario.empty()) {
        // libcurl copies the strings given to it, so these buffers need not outlive the call.
        // Without a user no login is attempted.
        curl_easy_setopt(c, CURLOPT_USERNAME, dados_.usuario.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, dados_.senha.Reveal().c_str());
    }
    const std::string from = "<" + dados_.remetente + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &LeParaEnvio);
    if (cancelou_) {
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Progresso);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &cancelou_);
    }

    std::string falhaGeral;  // once the server is out of reach, no further recipient is tried
    for (const std::string& para : mensagem.para) {
        TResultadoEnvioEmail resultado;
        resultado.destinatario = para;
        // Once set, the flag stays for the rest of this Envia and the question is not asked again.
        if (!cancelouEnvio_ && cancelou_ && cancelou_()) cancelouEnvio_ = true;
        if (cancelouEnvio_ || !falhaGeral.empty()) {
            // A cancel takes precedence over an earlier connection failure as the reason told.
            resultado.erro = cancelouEnvio_ ? kEnvioCancelado : falhaGeral;
            resultados.push_back(std::move(resultado));
            continue;
        }
        std::string texto;
        try {
            // A message that cannot be built fails for this recipient only; the connection is not
            // at fault, so falhaGeral stays as it was.
            texto = MontaMensagemMime(mensagem, dados_.remetente, dados_.nomeRemetente, para, DataRfc5322(), IdMensagem());
        } catch (const Error& e) {
            resultado.erro = e.what();
            resultados.push_back(std::move(resultado));
            continue;
        }
        std::unique_ptr<curl_slist, LiberaSlist> rcpt(curl_slist_append(nullptr, ("<" + para + ">").c_str()));
        Upload upload{&texto, 0};
        // Unlike strings, the list and the upload state are not copied. Both live in this
        // iteration, so they are set anew for each recipient before the transfer.
        curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
        curl_easy_setopt(c, CURLOPT_READDATA, &upload);
        // This size is also the total that Progresso compares with.
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(texto.size()));
        // libcurl may leave the buffer untouched, and Motivo would then repeat the detail of an
        // earlier recipient.
        erro[0] = '\0';
        const CURLcode codigo = curl_easy_perform(c);
        long resposta = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &resposta);
        if (codigo == CURLE_ABORTED_BY_CALLBACK) {
            cancelouEnvio_ = true;
            resultado.erro = kEnvioCancelado;
            spdlog::info("SMTP {}:{}: envio para {} cancelado", dados_.servidor, dados_.porta, para);
        } else if (codigo == CURLE_OK) {
            resultado.enviado = true;
            spdlog::info("SMTP {}:{}: enviado para {}", dados_.servidor, dados_.porta, para);
        } else {
            resultado.erro = Motivo(codigo, erro, resposta);
            // the server's words could echo what it was given: never the password
            if (!dados_.senha.Empty())
                for (size_t p; (p = resultado.erro.find(dados_.senha.Reveal())) != std::string::npos;)
                    resultado.erro.replace(p, dados_.senha.Reveal().size(), "***");
            spdlog::warn("SMTP {}:{}: não enviado para {}: {}", dados_.servidor, dados_.porta, para, resultado.erro);
            // With a login refused at the first of three recipients, one attempt is made and the
            // three results carry the same text.
            if (FalhaDaConexao(codigo)) falhaGeral = resultado.erro;
        }
        resultados.push_back(std::move(resultado));
    }
    return resultados;
}

}  // namespace pm
