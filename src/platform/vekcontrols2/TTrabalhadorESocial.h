#pragma once
#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbValue.h"
#include "platform/vekcontrols2/TEventoXml.h"

namespace pm {

class Transaction;

// The personal data of a worker at one competence as the admission, start and registration events
// declare them: name, sex, race, schooling, birth and nationality, disabilities and dependants,
// read in the caller's transaction.
class TTrabalhadorESocial {
public:
    // Error when the worker does not exist.
    static TTrabalhadorESocial Le(Transaction& t, int empresa, int colaborador, int competencia);

    // The worker's elements under `grupo`: starting with his CPF when `comCpf`, with the birth group
    // when `comNascimento` (only the nationality otherwise).
    void Escreve(TEventoXml::No& grupo, bool comCpf, bool comNascimento) const;

    std::string cpf;

private:
    struct Dependente {
        DbValue tipo, nome, nascimento, cpf, irrf, salarioFamilia, invalido;
    };
    DbValue nome_, sexo_, raca_, estadoCivil_, instrucao_, nomeSocial_, nascimento_, paisNascimento_, nacionalidade_;
    std::vector<DbValue> deficiencias_;  // physical, visual, hearing, mental, intellectual, rehabilitated
    std::vector<Dependente> dependentes_;
};

}  // namespace pm
