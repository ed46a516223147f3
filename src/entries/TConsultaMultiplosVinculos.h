#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dao/TDAOFactory.h"

namespace pm {

class DbContext;

// What the screens of the multiple employment links read besides the links, each in a read
// transaction of its own.
class TConsultaMultiplosVinculos {
public:
    // The eSocial categories of worker (code, description; empty when it has none), by code.
    static std::vector<std::pair<int, std::string>> CategoriasESocial(DbContext& db);

    // The CPFs of the sources (contracts of active companies with FGTS/GPS data not terminated
    // before the competence, and third parties with a CPF; only those of `cpfs`, when given), each
    // with its name, by their automation: the latest marked changed, one not changed, and none while
    // the CPF has several links or an entry of links. A CPF may stand in two of them.
    struct CPFsPorAutomacao {
        std::vector<std::pair<std::string, std::string>> alterados;
        std::vector<std::pair<std::string, std::string>> automatizados;
        std::vector<std::pair<std::string, std::string>> semAutomacao;
    };
    // The name of the active company of the CNPJ (digits) in its data of the competence; none when
    // no active company has it.
    static std::optional<std::string> NomeEmpresaAtiva(DbContext& db, int referencia, const std::string& cnpj);
    // Which registers the eSocial category's worker is kept in: employees, partners, self-employed.
    struct CadastrosDaCategoria {
        bool colaborador = false;
        bool prolabore = false;
        bool autonomo = false;
    };
    static CadastrosDaCategoria Cadastros(DbContext& db, int categoria);

    static CPFsPorAutomacao CPFsDosVinculos(DbContext& db, int referencia, const std::vector<std::string>& cpfs);

    // The statement of the grid of the CPF's links at the competence (no CPF: none, the grid's
    // columns only): its contracts of active companies not terminated before the competence and
    // its self-employed registrations, each with how many of the person's entries in force name it
    // responsible; run at the competence. `falta`: the CPF has no automation, its links by kind.
    static SqlCommand VinculosDoCPF(const std::string& cpf, int referencia, bool falta);
};

}  // namespace pm
