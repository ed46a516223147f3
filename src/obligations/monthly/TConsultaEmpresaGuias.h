#pragma once
#include <optional>
#include <string>

#include "platform/veklink/PerfilAcesso.h"

namespace pm {

class DbContext;

// What the processes of the government guides (FGTS Digital, DCTFWeb) read of a company, each in a
// read transaction of its own.
class TConsultaEmpresaGuias {
public:
    // The name and e-mail (trimmed) of the company's data of a competence.
    struct Contato {
        std::string nome;
        std::string email;
    };

    static bool Existe(DbContext& db, int empresa);
    // The company is stored and is no branch of another (a head office, or alone).
    static bool EhMatriz(DbContext& db, int empresa);
    // The company's CNPJ; empty when the company is not stored.
    static std::string Cnpj(DbContext& db, int empresa);
    // The document the portals know the company by: the auxiliary document of its latest data when
    // it has 15 characters, its CNPJ otherwise; empty when the company is not stored.
    static std::string Documento(DbContext& db, int empresa);
    // The company's code at the report portal; 0 when it is not set up to use it.
    static int CodigoVEKReport(DbContext& db, int empresa);
    // The company's latest data up to the competence (YYYYMM; every competence when left out).
    static std::optional<Contato> ContatoNaCompetencia(DbContext& db, int empresa, int competencia = 999912);
    // The e-mail of the company's latest data in force up to the competence; empty when none.
    static std::string EmailEmVigor(DbContext& db, int empresa, int competencia);
    // How the certificate of `documentoCertificado` reaches the portal for the company.
    static TPerfilAcesso PerfilAcesso(DbContext& db, int empresa, const std::string& documentoEmpresa,
                                      const std::string& documentoCertificado);
};

}  // namespace pm
