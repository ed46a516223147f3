#pragma once
#include <string>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbValue.h"
#include "platform/vekcontrols2/TEventoXml.h"

namespace pm {

class Transaction;

// An employee's contract on one date as the admission and contract-change events declare it, read
// in the caller's transaction: category, salary and its unit, union, place of work and weekly hours.
struct TContratoESocial {
    std::string cpf;
    std::string matricula;
    std::string cnpjEstabelecimento;
    std::string cnpjSindicato;
    DbValue categoria;
    DbValue horasSemanais;
    Currency salario;
    int tipoSalario = 0;  // BDTIPOCOL

    // Error when the employee does not exist.
    static TContratoESocial Le(Transaction& t, int empresa, int colaborador, const TDateTime_VEK& data);

    // The tail of infoCeletista: working-time regime, activity and the union of the category.
    void EscreveCeletista(TEventoXml::No& celetista) const;
    // infoContrato under `vinculo`.
    void EscreveInfoContrato(TEventoXml::No& vinculo) const;
};

}  // namespace pm
