/*
 * Opens a PKCS#12 blob or a PEM text with OpenSSL and turns its certificate into a
 * TCertificadoPFX. Both entry points end in DosDados, which derives every field but the key from
 * the X509; Le then adds the private key, while DoPem leaves it empty. Input that cannot be read,
 * or a certificate without a legible expiry date, ends in an Error rather than a half-filled
 * result.
 */
#include "platform/veklink/TCertificadoPFX.h"

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <ctime>
#include <memory>

#include "platform/core/Error.h"

namespace pm {

namespace {

struct Libera {
    void operator()(PKCS12* p) const { PKCS12_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
};
template <class T>
using Ptr = std::unique_ptr<T, Libera>;

std::string TextoBio(BIO* bio) {
    char* dados = nullptr;
    // The pointer leads into the BIO's own buffer, so the bytes are copied out before the BIO is
    // freed.
    const long n = BIO_get_mem_data(bio, &dados);
    return n > 0 ? std::string(dados, static_cast<size_t>(n)) : std::string();
}

std::string Titular(X509* cert) {
    Ptr<BIO> bio(BIO_new(BIO_s_mem()));
    // Clearing ESC_MSB keeps accented letters as UTF-8 instead of backslash escapes.
    X509_NAME_print_ex(bio.get(), X509_get_subject_name(cert), 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    return TextoBio(bio.get());
}

std::string NomeComum(X509* cert) {
    X509_NAME* nome = X509_get_subject_name(cert);
    // Starting from -1 searches from the first entry, so the first common name is taken when there
    // are several.
    const int i = X509_NAME_get_index_by_NID(nome, NID_commonName, -1);
    if (i < 0) return {};
    const ASN1_STRING* dado = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nome, i));
    unsigned char* utf8 = nullptr;
    const int n = ASN1_STRING_to_UTF8(&utf8, dado);
    if (n < 0) return {};
    std::string texto(reinterpret_cast<char*>(utf8), static_cast<size_t>(n));
    OPENSSL_free(utf8);
    return texto;
}

// The digits after the last ':' of the common name when they are a CNPJ (14) or a CPF (11).
std::string Documento(const std::string& nomeComum) {
    // "EMPRESA:12345678000199" gives its 14 digits; "EMPRESA:123" or a suffix with a letter gives
    // an empty text.
    const size_t p = nomeComum.rfind(':');
    if (p == std::string::npos) return {};
    std::string digitos;
    for (size_t i = p + 1; i < nomeComum.size(); ++i) {
        const char c = nomeComum[i];
        if (c < '0' || c > '9') return {};
        digitos += c;
    }
    return digitos.size() == 14 || digitos.size() == 11 ? digitos : std::string();
}

TDateTime_VEK Validade(X509* cert) {
    std::tm tm{};
    if (ASN1_TIME_to_tm(X509_get0_notAfter(cert), &tm) != 1) throw Error("O certificado não tem data de validade legível.");
    // tm counts years from 1900 and months from 0: 126 and 0 become January 2026. The time of day
    // is dropped.
    return TDateTime_VEK::FromYmd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

std::string Impressao(X509* cert) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    X509_digest(cert, EVP_sha1(), md, &n);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string texto;
    // High half of the byte first: 0x3F becomes "3F", and the 20 bytes of a SHA-1 become 40
    // characters.
    for (unsigned int i = 0; i < n; ++i) {
        texto += kHex[md[i] >> 4];
        texto += kHex[md[i] & 15];
    }
    return texto;
}

TCertificadoPFX DosDados(X509* cert) {
    TCertificadoPFX c;
    c.titular = Titular(cert);
    c.documento = Documento(NomeComum(cert));
    c.validade = Validade(cert);
    c.impressao = Impressao(cert);
    Ptr<BIO> pem(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(pem.get(), cert);
    c.certificadoPem = TextoBio(pem.get());
    return c;
}

}  // namespace

TCertificadoPFX TCertificadoPFX::DoPem(const std::string& pem) {
    Ptr<BIO> entrada(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    Ptr<X509> cert(PEM_read_bio_X509(entrada.get(), nullptr, nullptr, nullptr));
    if (!cert) throw Error("O arquivo não contém um certificado.");
    return DosDados(cert.get());
}

TCertificadoPFX TCertificadoPFX::Le(const std::string& pfx, const SecretText& senha) {
    Ptr<BIO> entrada(BIO_new_mem_buf(pfx.data(), static_cast<int>(pfx.size())));
    Ptr<PKCS12> p12(d2i_PKCS12_bio(entrada.get(), nullptr));
    EVP_PKEY* chave = nullptr;
    X509* cert = nullptr;
    // A PFX that parses but lacks the key or the certificate is refused as well. The raw pointers
    // have no owner yet, hence the explicit frees, which accept null.
    if (!p12 || PKCS12_parse(p12.get(), senha.Reveal().c_str(), &chave, &cert, nullptr) != 1 || chave == nullptr ||
        cert == nullptr) {
        EVP_PKEY_free(chave);
        X509_free(cert);
        throw Error("O arquivo PFX não pôde ser aberto: a senha não confere ou o arquivo não é um PFX.");
    }
    Ptr<EVP_PKEY> chaveDona(chave);
    Ptr<X509> certDono(cert);
    TCertificadoPFX c = DosDados(cert);
    Ptr<BIO> pemChave(BIO_new(BIO_s_mem()));
    // With no cipher given the key is written as unencrypted PEM, so the text goes straight into a
    // SecretText.
    PEM_write_bio_PrivateKey(pemChave.get(), chave, nullptr, nullptr, 0, nullptr, nullptr);
    c.chavePem = SecretText(TextoBio(pemChave.get()));
    return c;
}

}  // namespace pm
