/*
 * Gathers the portal's address, user and password from the host's settings and hands them to the
 * base client. Config runs before the base class is built, so a missing or refused setting throws
 * and leaves no half-made client. Configurado looks at the address alone: when it says yes, Config
 * can still throw over the user or the password file.
 */
#include "platform/vekcontrols/TGestaoWebZorel.h"

#include <fcntl.h>

#include "platform/core/Error.h"
#include "platform/core/LeArquivoPrivado.h"
#include "platform/core/Texts.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/veklink/THostContext.h"

namespace pm {

TGestaoWebZorel::TGestaoWebZorel(const TComponent& owner) : TGestaoWebZorel(HostOf(owner)) {}

TGestaoWebZorel::TGestaoWebZorel(const THostContext& host) : TGestaoWeb(Config(host), HttpsOptionsFromHost(host)) {}

bool TGestaoWebZorel::Configurado(const THostContext& host) { return !Trim(host.Setting("vekreport.url")).empty(); }

TConfigGestaoWeb TGestaoWebZorel::Config(const THostContext& host) {
    TConfigGestaoWeb config;
    config.url = std::string(Trim(host.Setting("vekreport.url")));
    if (config.url.empty()) throw Error("O portal de relatórios não está configurado: informe \"vekreport.url\" no arquivo de configuração.");
    if (ToLower(config.url.substr(0, 8)) != "https://")
        throw Error("O endereço do portal de relatórios (\"vekreport.url\") deve começar por https://.");
    config.usuario = std::string(Trim(host.Setting("vekreport.user")));
    const std::string arquivo = host.Setting("vekreport.password_file");
    if (config.usuario.empty() || arquivo.empty())
        throw Error("Informe o usuário (\"vekreport.user\") e o arquivo da senha (\"vekreport.password_file\") do portal de "
                    "relatórios no arquivo de configuração.");
    const std::string onde = "o arquivo da senha do portal de relatórios " + arquivo + " (\"vekreport.password_file\")";
    // O_NOFOLLOW makes the open fail when the path's last part is a symbolic link.
    const int fd = open(arquivo.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) throw Error("não foi possível ler " + onde);
    // Only line breaks at the end are dropped afterwards: "abc \r\n" becomes "abc ", its space
    // kept.
    std::string senha = LeArquivoPrivado(fd, onde, onde + " deve ser da conta que executa e legível só por ela (chmod 600)", 1024);
    while (!senha.empty() && (senha.back() == '\n' || senha.back() == '\r')) senha.pop_back();
    config.senha = SecretText(std::move(senha));
    return config;
}

}  // namespace pm
