#include "platform/report/PdfProtection.h"

#include <qpdf/qpdf-c.h>

#include <random>
#include <system_error>

#include "platform/core/Error.h"

namespace pm::report {
namespace {

// The owner's password only guards the permissions: random, kept nowhere.
std::string SenhaDono() {
    std::random_device origem;
    std::string senha;
    constexpr const char* kDigitos = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) senha += kDigitos[origem() % 16];
    return senha;
}

struct Qpdf {
    qpdf_data dados = qpdf_init();
    ~Qpdf() { qpdf_cleanup(&dados); }
    void Confere(QPDF_ERROR_CODE codigo, const std::filesystem::path& pdf) {
        if ((codigo & QPDF_ERRORS) == 0) return;
        std::string texto = qpdf_has_error(dados) ? qpdf_get_error_full_text(dados, qpdf_get_error(dados)) : std::string();
        throw Error("Não foi possível proteger com senha o arquivo " + pdf.string() + (texto.empty() ? "" : ": " + texto));
    }
};

}  // namespace

void ProtegePdf(const std::filesystem::path& pdf, const std::string& senha) {
    if (senha.empty()) throw Error("Não foi possível proteger com senha o arquivo " + pdf.string() + ": senha vazia");
    std::filesystem::path protegido = pdf;
    protegido += ".protegendo";
    {
        Qpdf q;
        qpdf_set_suppress_warnings(q.dados, QPDF_TRUE);
        q.Confere(qpdf_read(q.dados, pdf.c_str(), nullptr), pdf);
        q.Confere(qpdf_init_write(q.dados, protegido.c_str()), pdf);
        const std::string dono = SenhaDono();
        qpdf_set_r6_encryption_parameters2(q.dados, senha.c_str(), dono.c_str(), QPDF_TRUE, QPDF_TRUE, QPDF_FALSE, QPDF_FALSE,
                                           QPDF_FALSE, QPDF_FALSE, qpdf_r3p_full, QPDF_TRUE);
        const QPDF_ERROR_CODE escrito = qpdf_write(q.dados);
        if ((escrito & QPDF_ERRORS) != 0) {
            std::error_code ignorado;
            std::filesystem::remove(protegido, ignorado);
            q.Confere(escrito, pdf);
        }
    }
    std::error_code erro;
    std::filesystem::rename(protegido, pdf, erro);
    if (erro) {
        std::filesystem::remove(protegido, erro);
        throw Error("Não foi possível proteger com senha o arquivo " + pdf.string());
    }
}

}  // namespace pm::report
