#pragma once
#include <memory>
#include <string>

#include "platform/veklink/HttpsOptions.h"
#include "platform/veklink/SecretText.h"

namespace pm {

class THttpsClient;

// Where the report portal is and whom it knows this installation as.
struct TConfigGestaoWeb {
    std::string url;  // https:// address of the portal's service
    std::string usuario;
    SecretText senha;
};

// The client of the report portal, over the platform's HTTPS client. A report is published by
// posting its file (FArquivo, or its bytes in FArquivoStream under FArquivo's name) with the run's
// report item, company and competence; the portal then sends, on request, its notice of the reports
// received (EnviaAvisoVEKReport). Before a screen publishes, the portal learns which report codes
// the company's publications of that screen carry (EnviaConfiguracoesRelatorios). The portal's
// exchange:
//   POST <url>/relatorios  multipart/form-data: item, empresa, referencia, enviar_email
//                          ("TRUE"/"FALSE") and the file "arquivo"; 2xx with {"mensagem": ...}
//   POST <url>/avisos      the notice as text, its lines joined by "<br />"
//   POST <url>/relatorios/configuracoes
//                          application/json {"empresa": <FCodEmp>, "codigos": "'GFDM', 'GFDR'"}
//                          (the codes each in single quotes, joined by ", "); 2xx with {"mensagem": ...}
// all with the installation's user and password (HTTP basic, over TLS with the portal verified).
// An answer that is not 2xx, or that speaks of an error ("ERRO", "Ocorreu um problema"), is a
// failure; FMensagem says what happened, never the password.
class TGestaoWeb {
public:
    TGestaoWeb(TConfigGestaoWeb config, HttpsOptions options);
    virtual ~TGestaoWeb();
    TGestaoWeb(const TGestaoWeb&) = delete;
    TGestaoWeb& operator=(const TGestaoWeb&) = delete;

    std::string FArquivo;
    std::string FArquivoStream;  // the file's bytes; when empty, read from FArquivo
    std::string FItemRelatorio;
    int FCodEmp = 0;
    int FReferencia = 0;  // YYYYMM, 0 when the report has none
    std::string FMensagem;

    // One publication of the file; true when the portal took it.
    bool EnviaRelatorioNuvem(bool enviarEmail);
    // The portal's notice of what it received; on a failure to get it, a text that says "Erro".
    std::string EnviaAvisoVEKReport();
    // Registers the report codes `codigos` for the company FCodEmp; true when the portal took them.
    bool EnviaConfiguracoesRelatorios(const std::string& codigos);

    // Whether a text of the portal tells an error.
    static bool TextoDeErro(const std::string& texto);

private:
    std::string Autorizacao() const;
    // Sends a post whose 2xx answer says what was done; false, with FMensagem, on any failure.
    bool Envia(const std::string& caminho, const std::string& tipo, std::string corpo, const char* feito);

    TConfigGestaoWeb config_;
    std::unique_ptr<THttpsClient> https_;
};

}  // namespace pm
