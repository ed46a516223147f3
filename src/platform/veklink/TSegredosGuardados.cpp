/*
 * Encrypts secrets into storable text and back with AES-256-GCM through OpenSSL, under a key held
 * as hexadecimal text in a file. Cifra and Decifra each read that file anew through Chave, and
 * only Cifra may create it; the object itself keeps nothing but the path. The two must agree on
 * the layout (prefix, then base64 of nonce, ciphertext and tag) and on the purpose, which is
 * authenticated but not stored, so the caller has to give the same one again.
 */
#include "platform/veklink/TSegredosGuardados.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/LeArquivoPrivado.h"
#include "platform/core/Texts.h"
#include "platform/veklink/Base64.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

constexpr std::string_view kVersao = "v1:";
// These sizes fix both the stored layout and the 64 digits of the key file; changing one makes
// values already stored unreadable.
constexpr size_t kTamanhoChave = 32;
constexpr size_t kTamanhoNonce = 12;
constexpr size_t kTamanhoTag = 16;

std::string Hex(const unsigned char* bytes, size_t n) {
    static constexpr char kDigitos[] = "0123456789abcdef";
    std::string texto;
    for (size_t i = 0; i < n; ++i) {
        texto += kDigitos[bytes[i] >> 4];
        texto += kDigitos[bytes[i] & 15];
    }
    return texto;
}

// Returns -1 for anything that is no hexadecimal digit. Capitals are accepted too, although Hex
// writes small letters.
int ValorHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Lets unique_ptr free the OpenSSL context on every way out, the throws included.
struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

// A variable that is set but empty counts as not set. With neither XDG_CONFIG_HOME nor HOME there
// is no default, and the caller gets an Error.
std::filesystem::path ArquivoPadrao() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / "paymodule" / "secrets.key";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".config" / "paymodule" / "secrets.key";
    throw Error("não há onde guardar a chave dos segredos: informe \"secrets.key_file\" no arquivo de configuração");
}

}  // namespace

TSegredosGuardados::TSegredosGuardados(std::filesystem::path arquivoChave) : arquivo_(std::move(arquivoChave)) {}

TSegredosGuardados TSegredosGuardados::DoHost(const THostContext& host) {
    const std::string arquivo = host.Setting("secrets.key_file");
    return TSegredosGuardados(arquivo.empty() ? ArquivoPadrao() : std::filesystem::path(arquivo));
}

std::string TSegredosGuardados::Chave(bool criar) const {
    const std::string onde = "o arquivo da chave dos segredos " + arquivo_.string() + " (\"secrets.key_file\")";
    int fd = open(arquivo_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && criar) {
        std::error_code erro;
        // A failure here is not looked at, because the open that follows then fails and reports
        // it.
        std::filesystem::create_directories(arquivo_.parent_path(), erro);
        unsigned char chave[kTamanhoChave];
        if (RAND_bytes(chave, sizeof chave) != 1) throw Error("não foi possível gerar a chave dos segredos");
        const std::string texto = Hex(chave, sizeof chave) + "\n";
        OPENSSL_cleanse(chave, sizeof chave);
        // O_EXCL lets only one of several processes create the file. The others get EEXIST and go
        // on to read the key that the first one made, instead of overwriting it.
        const int novo = open(arquivo_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (novo >= 0) {
            const bool gravou = write(novo, texto.data(), texto.size()) == static_cast<ssize_t>(texto.size());
            // The key has to be on disk before anything is encrypted under it: a secret stored
            // under a key lost in a crash could not be recovered.
            const bool fechou = fsync(novo) == 0 && close(novo) == 0;
            if (!gravou || !fechou) {
                // A half-written file would be refused as invalid by later calls, so it is removed
                // and the next one can start again.
                unlink(arquivo_.c_str());
                throw Error("não foi possível gravar " + onde);
            }
        } else if (errno != EEXIST) {  // another process may have just made it
            throw Error("não foi possível criar " + onde + ": " + std::strerror(errno));
        }
        fd = open(arquivo_.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) throw Error("não foi possível ler " + onde + ": " + std::strerror(errno));
    const std::string texto =
        LeArquivoPrivado(fd, onde, onde + " deve ser da conta que executa e legível só por ela (chmod 600)", 1024);
    const std::string hex(Trim(texto));
    std::string chave;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int alto = ValorHex(hex[i]), baixo = ValorHex(hex[i + 1]);
        if (alto < 0 || baixo < 0) break;
        chave += static_cast<char>(alto * 16 + baixo);
    }
    // The loop stops at the first bad digit, leaving `chave` short. The length of the text is
    // checked as well, because 65 digits would still decode to 32 bytes.
    if (hex.size() != 2 * kTamanhoChave || chave.size() != kTamanhoChave)
        throw Error(onde + " não contém uma chave válida (64 algarismos hexadecimais)");
    return chave;
}

std::string TSegredosGuardados::Cifra(const SecretText& segredo, std::string_view finalidade) const {
    const std::string chave = Chave(true);
    unsigned char nonce[kTamanhoNonce];
    // GCM requires that a nonce never repeat under the same key, so each call draws a new one; the
    // same secret encrypted twice gives different texts.
    if (RAND_bytes(nonce, sizeof nonce) != 1) throw Error("não foi possível cifrar o segredo");
    Ctx ctx(EVP_CIPHER_CTX_new());
    const std::string& texto = segredo.Reveal();
    // GCM does not pad, so the ciphertext is as long as the secret; the extra 16 bytes are spare
    // room that the resize below cuts off.
    std::string cifrado(texto.size() + 16, '\0');
    int n = 0, fim = 0;
    unsigned char tag[kTamanhoTag];
    // The order matters: cipher, nonce length, key and nonce, then the purpose (a null output
    // marks it as authenticated only), the text, and the tag last. The second update overwrites
    // `n`, so it counts ciphertext alone.
    const bool ok =
        ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kTamanhoNonce, nullptr) == 1 &&
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(chave.data()), nonce) == 1 &&
        EVP_EncryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(finalidade.data()),
                          static_cast<int>(finalidade.size())) == 1 &&
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(cifrado.data()), &n,
                          reinterpret_cast<const unsigned char*>(texto.data()), static_cast<int>(texto.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(cifrado.data()) + n, &fim) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTamanhoTag, tag) == 1;
    if (!ok) throw Error("não foi possível cifrar o segredo");
    cifrado.resize(static_cast<size_t>(n + fim));
    // An 8-byte password makes 12 + 8 + 16 = 36 bytes before base64.
    std::string bytes(reinterpret_cast<const char*>(nonce), kTamanhoNonce);
    bytes += cifrado;
    bytes.append(reinterpret_cast<const char*>(tag), kTamanhoTag);
    return std::string(kVersao) + Base64(bytes);
}

SecretText TSegredosGuardados::Decifra(std::string_view guardado, std::string_view finalidade) const {
    // One message serves a wrong prefix, bad base64, a short value and a failed tag; faults of the
    // key file keep Chave's own messages.
    const std::string falha = "a senha guardada não pôde ser lida com a chave de " + arquivo_.string() +
                              ": informe-a de novo no cadastro";
    if (guardado.substr(0, kVersao.size()) != kVersao) throw Error(falha);
    const std::optional<std::string> bytes = DeBase64(guardado.substr(kVersao.size()));
    // Keeps the unsigned subtraction below from wrapping. Exactly 28 bytes is valid: an encrypted
    // empty secret.
    if (!bytes || bytes->size() < kTamanhoNonce + kTamanhoTag) throw Error(falha);
    // A missing key file is an error here, since a newly made key could not decrypt what is
    // already stored.
    const std::string chave = Chave(false);
    const auto* dados = reinterpret_cast<const unsigned char*>(bytes->data());
    const size_t tamanho = bytes->size() - kTamanhoNonce - kTamanhoTag;
    std::string texto(tamanho + 16, '\0');
    unsigned char tag[kTamanhoTag];
    // Copied because EVP_CIPHER_CTX_ctrl takes a non-const pointer.
    std::memcpy(tag, dados + kTamanhoNonce + tamanho, kTamanhoTag);
    Ctx ctx(EVP_CIPHER_CTX_new());
    int n = 0, fim = 0;
    // The tag must be set before EVP_DecryptFinal_ex, which checks it against the ciphertext and
    // the purpose; until that succeeds, `texto` is unverified.
    const bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kTamanhoNonce, nullptr) == 1 &&
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(chave.data()), dados) == 1 &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(finalidade.data()),
                          static_cast<int>(finalidade.size())) == 1 &&
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(texto.data()), &n, dados + kTamanhoNonce,
                          static_cast<int>(tamanho)) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTamanhoTag, tag) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(texto.data()) + n, &fim) == 1;
    if (!ok) {
        // The update has already written plaintext by the time the tag check fails, so the buffer
        // is wiped before throwing.
        OPENSSL_cleanse(texto.data(), texto.size());
        throw Error(falha);
    }
    texto.resize(static_cast<size_t>(n + fim));
    return SecretText(std::move(texto));
}

}  // namespace pm
