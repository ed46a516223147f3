#pragma once
#include <cstddef>
#include <string>

namespace pm {

// The text of a file only its owner may read (a key): `fd` is the file opened for reading, closed
// here whatever happens. Refused, with an Error, when it is no regular file ("não foi possível ler "
// + `onde`) or when another account owns it or others may read it (`recusa`, the message naming
// it); at most about `limite` bytes are read, as a key is one short line.
std::string LeArquivoPrivado(int fd, const std::string& onde, const std::string& recusa, size_t limite);

}  // namespace pm
