#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbValue.h"
#include "platform/paycontrols/model/TOrVerba.h"

namespace pm {

class DbContext;

// The entities whose standing verbas reach an employee, most specific first: when two of them
// give the same verba, the first in this order wins.
enum class TEntidadeVerba { Colaborador, PreparacaoRescisao, Funcao, CentroCusto, Empresa, Sindicato };

// The origin of a standing verba of the entity (a verba sim), or of its exclusion (a verba não).
constexpr TOrVerba OrigemDaEntidade(TEntidadeVerba entidade, bool exclusao) {
    switch (entidade) {
        case TEntidadeVerba::Colaborador: return exclusao ? TOrVerba::tovnCol : TOrVerba::tovCol;
        case TEntidadeVerba::PreparacaoRescisao: return exclusao ? TOrVerba::tovnPRes : TOrVerba::tovPRes;
        case TEntidadeVerba::Funcao: return exclusao ? TOrVerba::tovnFuc : TOrVerba::tovFuc;
        case TEntidadeVerba::CentroCusto: return exclusao ? TOrVerba::tovnCC : TOrVerba::tovCC;
        case TEntidadeVerba::Empresa: return exclusao ? TOrVerba::tovnEmp : TOrVerba::tovEmp;
        case TEntidadeVerba::Sindicato: return exclusao ? TOrVerba::tovnSind : TOrVerba::tovSind;
    }
    return TOrVerba::tovNenhum;
}

// What an employee is covered by at the date of a calculation; an entity left empty is skipped.
struct EntidadesColaborador {
    int empresa = 0;
    int colaborador = 0;
    std::optional<int> sindicato;
    std::optional<std::pair<int, int64_t>> centroCusto;  // plan, centre
    std::optional<std::pair<int, int>> funcao;           // plan, function
    std::optional<int> preparacaoRescisao;
};

// A verba sim in force, with the conditions of the verbas nao that exclude it only when they hold
// (the engine evaluates them; a verba nao without condition has already removed the item).
struct VerbaSimVigente {
    TEntidadeVerba entidade;
    int codVer = 0;
    TDateTime_VEK inicio;  // empty when the start is not a whole date
    TDateTime_VEK fim;     // empty when the end is open or not a whole date
    std::string formulaRefAux;
    std::string formulaRef;
    std::string formulaVal;
    std::vector<TCondicaoNao> condicoesNao;
};

// A verba sim in force kept out by a verba não without condition, and the origin of that rule.
struct VerbaExcluida {
    int codVer = 0;
    TOrVerba origem = TOrVerba::tovNenhum;
};

// A verba nao in force, for the vacation and 13th-salary calculations that read its two flags.
struct VerbaNaoVigente {
    TEntidadeVerba entidade;
    int codVer = 0;
    bool naoFerias = false;
    bool nao13 = false;
    std::string condicao;
};

// Reads the standing verbas of the six entities (verbas sim and verbas nao) in force at a date.
// Each entity's rows are read once per object and kept: a run over many employees reads each
// company, union, function and cost centre once, and with CarregaEmpresa the employees' own rows
// in one query per company.
class TVerbasVigentes {
public:
    explicit TVerbasVigentes(DbContext& db) : db_(db) {}
    // Reads the own verbas sim and nao of every employee of the company at once.
    void CarregaEmpresa(int empresa);

    // The verbas sim in force for the employee at the date, one per verba (the most specific
    // entity's; within one entity the latest start), minus the verbas nao in force then; those
    // it took out go to `excluidas` when given. With `desde`, a verba sim in force on any day
    // from `desde` to the date counts: one that ends within a month is still paid in it.
    std::vector<VerbaSimVigente> VerbasSim(const EntidadesColaborador& entidades, const TDateTime_VEK& data,
                                           std::vector<VerbaExcluida>* excluidas = nullptr,
                                           const TDateTime_VEK& desde = {}) const;
    // Every verba nao in force for the employee at the date, per entity.
    std::vector<VerbaNaoVigente> VerbasNao(const EntidadesColaborador& entidades, const TDateTime_VEK& data) const;

    // A row of an entity's table as the selections use it.
    struct Linha {
        int codVer = 0;
        int inicio = 0;  // YYYYMMDD, the parts not typed the lowest
        int fim = 0;     // YYYYMMDD, the parts not typed the highest
        std::optional<int> refInicio, refFim;  // verba nao: competences
        std::string formulaRefAux, formulaRef, formulaVal;
        bool naoFerias = false;
        bool nao13 = false;
        std::string condicao;
    };

private:
    const std::vector<Linha>& Linhas(const void* tabelas, bool sim, const DbParams& chave) const;
    template <class Visit>
    void ForEachVigente(const void* tabelas, bool sim, const DbParams& chave, const TDateTime_VEK& desde,
                        const TDateTime_VEK& data, Visit visit) const;

    DbContext& db_;
    mutable std::map<std::pair<std::string, std::vector<int64_t>>, std::vector<Linha>> cache_;
    std::set<int64_t> empresas_;
};

}  // namespace pm
