#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/vekcontrols2/CategoriaESocial.h"

namespace pm {

class Transaction;

// The termination of a worker inside one competence, as the termination events declare it.
struct TDesligamentoESocial {
    TDateTime_VEK data;
    TDateTime_VEK aviso;
    TDateTime_VEK projecaoAviso;  // the end of an indemnified notice, past the termination
    // The notice paid without being worked: the entry's kind of notice says it; a termination
    // entered without a kind, by its projection past the termination.
    bool avisoIndenizado = false;
    int motivoESocial = 0;        // eSocial table 19
    int categoria = 0;            // the worker's eSocial category
    std::string cpf;
    std::string matricula;
    // Alimony withheld from the FGTS, as the termination entry stored it: the indicator (0 none,
    // 1 percentage, 2 value, 3 both; empty: not given), the percentage and the value.
    std::optional<int> pensaoAlimenticia;
    Currency percentualPensao;
    Currency valorPensao;
    // An intermittent worker's days of work in the month of the termination (TRemuneracaoESocial::DiasIntermitentes).
    std::vector<int> diasIntermitente;

    bool ComVinculo() const { return CategoriaComVinculo(categoria); }

    // The worker's termination whose competence is `competencia`; empty when he has none there.
    static std::optional<TDesligamentoESocial> Le(Transaction& t, int empresa, int colaborador, int competencia);
};

}  // namespace pm
