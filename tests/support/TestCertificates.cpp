/*
 * Makes a small throwaway certificate authority with OpenSSL. The constructor creates the CA key
 * and its self-signed certificate, writes that certificate to a temporary folder, then signs a
 * server certificate that stays in memory as PEM text. Client certificates are issued later from
 * the same CA key and written as files into that folder. The CA key, its certificate and the
 * serial counter live in one private struct that both steps use. An extension added after a
 * certificate was signed calls for a second signature.
 */
#include "support/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

#include "support/TestDatabase.h"

namespace pm::test {

namespace {

[[noreturn]] void Fail(const char* what) { throw std::runtime_error(std::string("certificados de teste: ") + what); }

// The free function is a template argument, so the deleter has no state and the smart pointers
// need nothing but the raw pointer.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;

Key NewKey() {
    Key key(EVP_EC_gen("P-256"));
    if (!key) Fail("chave");
    return key;
}

// Takes the value in OpenSSL's configuration syntax. The context names issuer and subject because
// some values are computed from them: "hash" digests the subject's public key, which must
// therefore be set beforehand.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (ext == nullptr || X509_add_ext(cert, ext, -1) != 1) Fail("extensão");
    // X509_add_ext stores a copy, so this one is still ours to free.
    X509_EXTENSION_free(ext);
}

// A null issuer gives a self-signed CA; otherwise the result is an end certificate that cannot
// sign others. The caller keeps ownership of the keys and the issuer.
Cert NewCert(const std::string& commonName, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey, long serial) {
    Cert cert(X509_new());
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Starting an hour in the past keeps a small clock difference from making the certificate not
    // yet valid.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("PayModule testes"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    // The name is copied here, so a self-signed certificate must have its subject entries already
    // in place.
    X509_set_issuer_name(cert.get(), issuer != nullptr ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer != nullptr ? issuer : cert.get();
    if (issuer == nullptr) {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
    }
    AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    // The signature covers what is set up to this point. A caller that adds an extension
    // afterwards must sign again.
    if (X509_sign(cert.get(), issuerKey != nullptr ? issuerKey : key, EVP_sha256()) == 0) Fail("assinatura");
    return cert;
}

std::string Pem(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The data pointer refers to the BIO's own buffer, so the copy must be made before BIO_free.
    std::string out(data, static_cast<size_t>(size));
    BIO_free(bio);
    return out;
}

std::string Pem(EVP_PKEY* key) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string out(data, static_cast<size_t>(size));
    BIO_free(bio);
    return out;
}

void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) Fail("gravação");
}

}  // namespace

// Defined here so that the header needs no OpenSSL. Serials run from 1: the CA takes 1, the server
// 2, the clients 3 onwards.
struct TestCertificates::Keys {
    Key caKey;
    Cert ca;
    long serial = 1;
};

TestCertificates::TestCertificates() : keys_(std::make_unique<Keys>()), folder_(MakeTempFolder()) {
    keys_->caKey = NewKey();
    // Each CA its own name: a client holding another test's CA must find no issuer, as with any
    // certificate it does not trust.
    static std::atomic<int> made{0};
    // The process id separates parallel test processes, the counter the objects within one
    // process.
    const std::string name = "PayModule CA de teste " + std::to_string(getpid()) + "-" + std::to_string(++made);
    keys_->ca = NewCert(name, keys_->caKey.get(), nullptr, nullptr, keys_->serial++);
    caFile_ = folder_ / "ca.pem";
    Write(caFile_, Pem(keys_->ca.get()));
    Key serverKey = NewKey();
    Cert server = NewCert("localhost", serverKey.get(), keys_->ca.get(), keys_->caKey.get(), keys_->serial++);
    AddExtension(server.get(), keys_->ca.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    AddExtension(server.get(), keys_->ca.get(), NID_ext_key_usage, "serverAuth");
    // The two extensions above changed the signed content, so the signature made by NewCert no
    // longer matches and is replaced.
    if (X509_sign(server.get(), keys_->caKey.get(), EVP_sha256()) == 0) Fail("assinatura");
    serverCert_ = Pem(server.get());
    serverKey_ = Pem(serverKey.get());
}

TestCertificates::~TestCertificates() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// The name also forms the file names: "ana" gives ana.crt.pem, ana.key.pem and ana.p12. Issuing
// the same name again overwrites those files.
TestCertificates::Client TestCertificates::IssueClient(const std::string& name) {
    Key key = NewKey();
    Cert cert = NewCert(name, key.get(), keys_->ca.get(), keys_->caKey.get(), keys_->serial++);
    AddExtension(cert.get(), keys_->ca.get(), NID_ext_key_usage, "clientAuth");
    if (X509_sign(cert.get(), keys_->caKey.get(), EVP_sha256()) == 0) Fail("assinatura");
    Client client;
    client.certificate = folder_ / (name + ".crt.pem");
    client.key = folder_ / (name + ".key.pem");
    client.pkcs12 = folder_ / (name + ".p12");
    client.password = "senha-" + name;
    Write(client.certificate, Pem(cert.get()));
    Write(client.key, Pem(key.get()));
    // The null argument leaves the CA certificate out of the bundle; the zeros take OpenSSL's
    // default ciphers and iteration counts.
    PKCS12* p12 = PKCS12_create(client.password.c_str(), name.c_str(), key.get(), cert.get(), nullptr, 0, 0, 0, 0, 0);
    if (p12 == nullptr) Fail("PKCS#12");
    BIO* bio = BIO_new_file(client.pkcs12.c_str(), "wb");
    const int written = i2d_PKCS12_bio(bio, p12);
    BIO_free(bio);
    PKCS12_free(p12);
    if (written != 1) Fail("PKCS#12");
    return client;
}

}  // namespace pm::test
