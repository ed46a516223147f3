#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbValue.h"

namespace pm {

// The codes a selection keeps to: no list (nullopt) takes all of them; a list, exactly those, so
// that an empty list takes no one.
using TCodigosSelecao = std::optional<std::vector<int64_t>>;

// Whom a run of an engine calculates: the competence, the codes it keeps to and the period. The
// engine binds the codes in its query; nothing of the selection is ever SQL text.
struct TSelecaoCalculo {
    int competencia = 0;  // YYYYMM
    TCodigosSelecao empresas;
    // The self-employed's engine selects its contributors by these codes.
    TCodigosSelecao colaboradores;
    // Of the contract at the competence (the self-employed's: the class of his register and the
    // centre or taker of his service).
    TCodigosSelecao sindicatos, classes, funcoes, centrosCusto;
    // The self-employed's service entries; the other engines have none.
    TCodigosSelecao servicos;
    // Empty: the competence's first and last day (the self-employed's engine takes the services
    // dated between them).
    TDateTime_VEK primeiroDia, ultimoDia;

    // One employee's, as the individual screens select him.
    static TSelecaoCalculo DoColaborador(int competencia, int empresa, int colaborador) {
        TSelecaoCalculo selecao = DaEmpresa(competencia, empresa);
        selecao.colaboradores = std::vector<int64_t>{colaborador};
        return selecao;
    }
    static TSelecaoCalculo DaEmpresa(int competencia, int empresa) {
        TSelecaoCalculo selecao;
        selecao.competencia = competencia;
        selecao.empresas = std::vector<int64_t>{empresa};
        return selecao;
    }
    TSelecaoCalculo& NoPeriodo(const TDateTime_VEK& primeiro, const TDateTime_VEK& ultimo) {
        primeiroDia = primeiro;
        ultimoDia = ultimo;
        return *this;
    }

    // The codes a screen's field holds, where a field left empty stands for all of them.
    template <class Codigo>
    static TCodigosSelecao TodosSeVazio(const std::vector<Codigo>& codigos) {
        if (codigos.empty()) return std::nullopt;
        return std::vector<int64_t>(codigos.begin(), codigos.end());
    }
    // The codes as the values a Filter binds.
    static std::vector<DbValue> Valores(const std::vector<int64_t>& codigos) {
        return {codigos.begin(), codigos.end()};
    }
};

}  // namespace pm
