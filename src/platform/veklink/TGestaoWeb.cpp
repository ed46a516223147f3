/*
 * Publishes report files to a web portal, registers report codes there and fetches its notice. The
 * caller fills the public fields first; publishing and registering each build a body and hand it
 * to one shared post, which turns the portal's answer into true or false and leaves the text in
 * FMensagem. The notice goes its own way: its text, a failure's included, is the return value, and
 * FMensagem stays as it was.
 */
#include "platform/veklink/TGestaoWeb.h"

#include <openssl/rand.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/veklink/Base64.h"
#include "platform/veklink/THttpsClient.h"

namespace pm {

namespace {

// The separator of the multipart parts must not occur in the file sent, and nothing searches the
// file for it: the 12 random bytes make a match practically impossible. They become 24 hex digits
// (0xA7 gives "a7"), 43 characters with the prefix, within the 70 that multipart allows.
std::string Fronteira() {
    unsigned char aleatorio[12];
    if (RAND_bytes(aleatorio, sizeof aleatorio) != 1) throw Error("não foi possível gerar a fronteira da mensagem ao portal");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string texto = "----PayModulePortal";
    for (unsigned char b : aleatorio) {
        texto += kHex[b >> 4];
        texto += kHex[b & 15];
    }
    return texto;
}

// A name in a header of the message: no quote, backslash or line break can end it early.
std::string NomeNoCabecalho(const std::string& nome) {
    std::string seguro = WithoutControlCharacters(nome, "_");
    // Comparing byte by byte cannot damage accented names: in UTF-8 the bytes of such letters are
    // all above 127.
    for (char& c : seguro)
        if (c == '"' || c == '\\') c = '_';
    return seguro;
}

// What the portal said: its "mensagem", or the text it answered.
std::string MensagemDaResposta(const HttpsResponse& r) {
    // With exceptions off, a body that is not JSON gives a discarded value, for which is_object()
    // is false, so it falls through to the plain text below.
    const nlohmann::json j = nlohmann::json::parse(r.body, nullptr, false);
    if (j.is_object() && j.contains("mensagem") && j["mensagem"].is_string()) return j["mensagem"].get<std::string>();
    return std::string(Trim(WithoutControlCharacters(Utf8Prefix(r.body, 500))));
}

}  // namespace

// The paths added later begin with "/", so every trailing slash goes: a url ending in "/api//"
// ends in "/api".
TGestaoWeb::TGestaoWeb(TConfigGestaoWeb config, HttpsOptions options)
    : config_(std::move(config)), https_(std::make_unique<THttpsClient>(std::move(options))) {
    while (!config_.url.empty() && config_.url.back() == '/') config_.url.pop_back();
}

// Defined here, where THttpsClient is a complete type; the header only declares it, and unique_ptr
// could not delete it there.
TGestaoWeb::~TGestaoWeb() = default;

// Both sides go through ToUpper, so letter case does not matter: "Erro ao gravar" matches as "ERRO
// AO GRAVAR".
bool TGestaoWeb::TextoDeErro(const std::string& texto) {
    const std::string t = ToUpper(texto);
    return t.find("ERRO") != std::string::npos || t.find(ToUpper("Ocorreu um problema")) != std::string::npos;
}

std::string TGestaoWeb::Autorizacao() const { return "Basic " + Base64(config_.usuario + ":" + config_.senha.Reveal()); }

// The name is required even when FArquivoStream holds the bytes, because the portal receives it
// with the file: "/tmp/GFDM.pdf" is sent as "GFDM.pdf", while "/tmp/" has no file name and is
// refused.
bool TGestaoWeb::EnviaRelatorioNuvem(bool enviarEmail) {
    FMensagem.clear();
    const std::string nome = std::filesystem::path(FArquivo).filename().string();
    if (nome.empty()) {
        FMensagem = "Arquivo não informado.";
        return false;
    }
    std::string conteudo = FArquivoStream;
    if (conteudo.empty()) {
        std::ifstream in(std::filesystem::path(FArquivo), std::ios::binary);
        if (!in) {
            FMensagem = "Não foi possível ler o arquivo " + FArquivo + ".";
            return false;
        }
        conteudo.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            FMensagem = "Não foi possível ler o arquivo " + FArquivo + ".";
            return false;
        }
    }
    const std::string fronteira = Fronteira();
    std::string corpo;
    // One text part: separator, header, blank line, value. The CRLF after the value belongs to the
    // next separator, not to the value.
    auto campo = [&](const char* nomeCampo, const std::string& valor) {
        corpo += "--" + fronteira + "\r\nContent-Disposition: form-data; name=\"" + nomeCampo + "\"\r\n\r\n" +
                 WithoutControlCharacters(valor) + "\r\n";
    };
    campo("item", FItemRelatorio);
    campo("empresa", std::to_string(FCodEmp));
    campo("referencia", std::to_string(FReferencia));
    campo("enviar_email", enviarEmail ? "TRUE" : "FALSE");
    corpo += "--" + fronteira + "\r\nContent-Disposition: form-data; name=\"arquivo\"; filename=\"" + NomeNoCabecalho(nome) +
             "\"\r\nContent-Type: application/octet-stream\r\n\r\n";
    // The file's bytes go in unchanged, unlike the text fields, since it may be binary.
    corpo += conteudo;
    corpo += "\r\n--" + fronteira + "--\r\n";
    return Envia("/relatorios", "multipart/form-data; boundary=" + fronteira, std::move(corpo), "Publicado.");
}

bool TGestaoWeb::EnviaConfiguracoesRelatorios(const std::string& codigos) {
    FMensagem.clear();
    // Blank codes throw instead of returning false, so a caller that only tests the result must
    // still expect an Error here.
    if (Trim(codigos).empty()) throw Error("nenhum código de relatório a registrar no portal de relatórios");
    const nlohmann::json corpo = {{"empresa", FCodEmp}, {"codigos", codigos}};
    return Envia("/relatorios/configuracoes", "application/json", corpo.dump(), "Relatórios registrados.");
}

// A 2xx status is not enough: 200 with "Erro ao gravar" returns false with that text in FMensagem.
// With no text, 200 gives `feito` and true, and 500 gives a sentence with the number.
bool TGestaoWeb::Envia(const std::string& caminho, const std::string& tipo, std::string corpo, const char* feito) {
    HttpsRequest pedido;
    pedido.method = "POST";
    pedido.url = config_.url + caminho;
    pedido.headers = {{"Authorization", Autorizacao()}, {"Content-Type", tipo}};
    pedido.body = std::move(corpo);
    try {
        const HttpsResponse r = https_->Send(pedido);
        const std::string mensagem = MensagemDaResposta(r);
        if (r.status < 200 || r.status > 299) {
            FMensagem = mensagem.empty() ? "o portal de relatórios respondeu " + std::to_string(r.status) + "."
                                         : mensagem + " (" + std::to_string(r.status) + ")";
            return false;
        }
        FMensagem = mensagem.empty() ? feito : mensagem;
        return !TextoDeErro(mensagem);
    } catch (const Error& e) {
        FMensagem = e.what();
        return false;
    }
}

std::string TGestaoWeb::EnviaAvisoVEKReport() {
    HttpsRequest pedido;
    pedido.method = "POST";
    pedido.url = config_.url + "/avisos";
    pedido.headers = {{"Authorization", Autorizacao()}, {"Content-Type", "application/x-www-form-urlencoded"}};
    // A number needs no percent-encoding in a form body.
    pedido.body = "empresa=" + std::to_string(FCodEmp);
    try {
        const HttpsResponse r = https_->Send(pedido);
        if (r.status < 200 || r.status > 299) {
            const std::string mensagem = MensagemDaResposta(r);
            // The text starts with "Erro", so TextoDeErro recognises it and a caller can tell it
            // from a notice.
            return "Erro ao solicitar o aviso do portal de relatórios: " +
                   (mensagem.empty() ? "o portal respondeu " + std::to_string(r.status) : mensagem);
        }
        return r.body;
    } catch (const Error& e) {
        return std::string("Erro ao solicitar o aviso do portal de relatórios: ") + e.what();
    }
}

}  // namespace pm
