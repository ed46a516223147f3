#pragma once
#include <string>

namespace pm {

class Transaction;

// Whose certificate reaches the government portal for a company: 0 the company's own, 1 its
// responsible partner's (legal representative), 2 someone else's (attorney).
enum TPerfilAcesso { opMeuPerfil = 0, opRepresentante = 1, opProcurador = 2 };

// The profile of the certificate of document `documentoCertificado` for the company whose
// document is `documentoEmpresa` (digits compared): the partner marked responsible in his latest
// record is the legal representative.
TPerfilAcesso PerfilAcessoCertificado(Transaction& t, int empresa, const std::string& documentoEmpresa,
                                      const std::string& documentoCertificado);
const char* NomePerfilAcesso(TPerfilAcesso perfil);

}  // namespace pm
