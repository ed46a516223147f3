/*
 * Checks type, owner and permissions on the open descriptor itself, so that they hold for the very
 * file then read in blocks.
 */
#include "platform/core/LeArquivoPrivado.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Error.h"

namespace pm {

std::string LeArquivoPrivado(int fd, const std::string& onde, const std::string& recusa, size_t limite) {
    struct stat dados {};
    if (fstat(fd, &dados) != 0 || !S_ISREG(dados.st_mode)) {
        close(fd);
        throw Error("não foi possível ler " + onde);
    }
    if (dados.st_uid != geteuid() || (dados.st_mode & 077) != 0) {
        close(fd);
        throw Error(recusa);
    }
    std::string texto;
    char bloco[512];
    // The limit is tested between blocks, so a limit of 600 can return 1024 bytes.
    for (ssize_t lidos; texto.size() < limite && (lidos = read(fd, bloco, sizeof bloco)) > 0;) texto.append(bloco, size_t(lidos));
    close(fd);
    return texto;
}

}  // namespace pm
