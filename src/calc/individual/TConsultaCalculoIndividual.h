#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

class DbContext;
class Transaction;

// What the normal payroll's, the intermittent worker's and the salary advance's screens read of
// one employee while a person types: the eSocial statement his payroll of a competence declared,
// whether he is a contributor outside the partners' group, whether his leave ends in the
// competence, and the advances stored for a day and in its month. Each read runs in its own read
// transaction unless it is given the frame's.
class TConsultaCalculoIndividual {
public:
    TConsultaCalculoIndividual(DbContext& db, int empresa, int colaborador) : db_(db), empresa_(empresa), colaborador_(colaborador) {}

    // The statement of the competence's normal payroll, or of the contracting party's payroll when
    // it has none ("" when neither), read in the transaction about to replace it.
    std::string IdDemonstrativoFolhaNormal(Transaction& transacao, int competencia) const;
    // A contributor (BDCONTRCOL 1) whose class is not of the partners' group (12).
    bool ContribuinteForaDosSocios() const;
    // The first leave of the competence, for contracts that enter leaves, ends in it.
    bool SituacaoTerminaNoMes(int competencia) const;
    // The value or percentage of the advance stored for the day is above zero.
    bool AdiantamentoComValor(const TDateTime_VEK& data) const;
    // The days of the other advances stored in the day's month.
    std::vector<TDateTime_VEK> OutrosAdiantamentosDoMes(const TDateTime_VEK& data) const;

private:
    DbContext& db_;
    int empresa_;
    int colaborador_;
};

}  // namespace pm
