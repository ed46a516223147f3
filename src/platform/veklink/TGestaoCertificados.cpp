/*
 * Keeps installed certificates, with their keys, as PEM files in a folder private to the user
 * running the process. The folder is the only index: installing writes a file named by the
 * thumbprint, listing reads the files again and removing deletes by that name. Encerra, also run
 * by the destructor, wipes the files and the folder and closes the store for good: installing then
 * throws and the list is empty.
 */
#include "platform/veklink/TGestaoCertificados.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <optional>
#include <system_error>

#include "platform/core/Error.h"
#include "platform/veklink/Base64.h"
#include "platform/veklink/TCertificadoPFX.h"

namespace pm {

namespace {

namespace fs = std::filesystem;

// The text becomes a file name, so a '/' or '.' must not get through. Lower-case hexadecimal is
// refused too, since the names are made with capitals.
bool ImpressaoValida(const std::string& impressao) {
    if (impressao.empty() || impressao.size() > 64) return false;
    for (const char c : impressao) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

// write may take fewer bytes than asked or be interrupted by a signal; the loop goes on from what
// was taken, so returning means the whole text was accepted.
void EscreveTudo(int fd, const std::string& texto, const fs::path& arquivo) {
    size_t feito = 0;
    while (feito < texto.size()) {
        const ssize_t n = ::write(fd, texto.data() + feito, texto.size() - feito);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw Error("Não foi possível gravar o certificado em " + arquivo.string() + ": " + std::strerror(errno));
        feito += static_cast<size_t>(n);
    }
}

// Zeros over the file's bytes before it goes, so that the key does not stay in the freed blocks
// of a plain file system.
void ApagaArquivo(const fs::path& arquivo) {
    // Opened without O_TRUNC, so that the zeros go over the existing bytes. O_NOFOLLOW makes a
    // symbolic link fail to open: its target is not overwritten, and the remove below takes away
    // the link itself.
    const int fd = ::open(arquivo.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            const std::string zeros(static_cast<size_t>(st.st_size), '\0');
            size_t feito = 0;
            while (feito < zeros.size()) {
                const ssize_t n = ::write(fd, zeros.data() + feito, zeros.size() - feito);
                // A failed overwrite does not stop the removal.
                if (n <= 0) break;
                feito += static_cast<size_t>(n);
            }
            ::fsync(fd);
        }
        ::close(fd);
    }
    std::error_code ec;
    fs::remove(arquivo, ec);
}

std::string LeTexto(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::ostringstream texto;
    texto << in.rdbuf();
    return texto.str();
}

}  // namespace

TGestaoCertificados::TGestaoCertificados(fs::path pasta) : pasta_(std::move(pasta)) {
    std::error_code ec;
    fs::create_directories(pasta_.parent_path(), ec);
    // Made apart from its parents so that the folder itself gets mode 0700. One that already
    // exists is accepted here and judged by the check below.
    if (::mkdir(pasta_.c_str(), 0700) != 0 && errno != EEXIST)
        throw Error("Não foi possível criar o repositório de certificados " + pasta_.string() + ": " + std::strerror(errno));
    struct stat st {};
    // lstat does not follow links, so a link to a folder is refused. The mask covers group and
    // others: 0700 & 077 is 0, while 0750 & 077 leaves 050 and is refused.
    if (::lstat(pasta_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        throw Error("O repositório de certificados " + pasta_.string() +
                    " não é uma pasta só do usuário que executa o sistema.");
}

TGestaoCertificados::~TGestaoCertificados() {
    try {
        Encerra();
    } catch (...) {
        // a destructor must not throw; Encerra removes what it can
    }
}

std::vector<TGestaoCertificados::TCertificadoInstalado> TGestaoCertificados::CarregaListaCertificados() const {
    if (encerrado_) return {};
    return Lista(pasta_);
}

std::vector<TGestaoCertificados::TCertificadoInstalado> TGestaoCertificados::Lista(const fs::path& pasta) {
    std::vector<TCertificadoInstalado> lista;
    std::error_code ec;
    // With the error code given, a folder that cannot be opened yields an empty list rather than
    // an exception.
    for (const fs::directory_entry& e : fs::directory_iterator(pasta, ec)) {
        if (!e.is_regular_file() || e.path().extension() != ".pem") continue;
        try {
            const TCertificadoPFX c = TCertificadoPFX::DoPem(LeTexto(e.path()));
            lista.push_back({c.titular, c.documento, c.impressao, c.validade});
        } catch (const Error&) {
            // a file that holds no certificate is not one of the store's
        }
    }
    return lista;
}

// An empty result means the input was at fault: not Base64, or a PFX that the password does not
// open. A closed store or a failed write throws instead.
std::string TGestaoCertificados::fInstalaCert_ArqPFXBase64(const std::string& pfxBase64, const SecretText& senha) {
    if (encerrado_) throw Error("O repositório de certificados desta execução já foi encerrado.");
    const std::optional<std::string> pfx = DeBase64(pfxBase64);
    if (!pfx) return {};
    std::optional<TCertificadoPFX> c;
    try {
        c = TCertificadoPFX::Le(*pfx, senha);
    } catch (const Error&) {
        return {};
    }
    const fs::path arquivo = pasta_ / (c->impressao + ".pem");
    // Installing the same certificate again replaces its file. The old one must go first, because
    // O_EXCL refuses an existing name; it also ensures that the key goes into a new file, created
    // with mode 0600.
    ApagaArquivo(arquivo);
    const int fd = ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw Error("Não foi possível gravar o certificado em " + arquivo.string() + ": " + std::strerror(errno));
    try {
        EscreveTudo(fd, c->certificadoPem + c->chavePem.Reveal(), arquivo);
    } catch (...) {
        ::close(fd);
        // A partly written file must not stay behind with a piece of the key.
        ApagaArquivo(arquivo);
        throw;
    }
    ::close(fd);
    return c->impressao;
}

bool TGestaoCertificados::fRemoverCert_ArqPFX(const std::string& impressao) {
    if (!ImpressaoValida(impressao)) return false;
    const fs::path arquivo = pasta_ / (impressao + ".pem");
    std::error_code ec;
    // symlink_status looks at the entry itself, so a link whose target is gone still counts as
    // present and is removed.
    if (!fs::exists(fs::symlink_status(arquivo, ec))) return false;
    ApagaArquivo(arquivo);
    return true;
}

void TGestaoCertificados::Encerra() {
    if (encerrado_) return;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(pasta_, ec)) {
        // Overwritten one by one first, as remove_all would merely unlink them with the keys still
        // on disk.
        if (e.is_regular_file()) ApagaArquivo(e.path());
    }
    fs::remove_all(pasta_, ec);
    // Set before the check that may throw, so a later call, such as the destructor's, returns at
    // once.
    encerrado_ = true;
    if (fs::exists(pasta_)) throw Error("Não foi possível remover o repositório de certificados " + pasta_.string() + ".");
}

}  // namespace pm
