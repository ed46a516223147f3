#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pm {

struct TAnexoEmail {
    std::filesystem::path arquivo;
    std::string nome;  // as the recipient sees it; the file's name when empty
    std::string tipo = "application/pdf";
    // The bytes kept in memory; when not given, the file's are read as the message is made.
    std::optional<std::string> conteudo;
};

// One e-mail: the same text and files to each of `para`.
struct TMensagemEmail {
    std::vector<std::string> para;
    std::string assunto;
    std::string corpo;  // plain text, UTF-8
    std::vector<TAnexoEmail> anexos;
};

// What became of the e-mail for one recipient.
struct TResultadoEnvioEmail {
    std::string destinatario;
    bool enviado = false;
    std::string erro;  // why not, for the user; never a secret
};

}  // namespace pm
