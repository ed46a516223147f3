#pragma once
#include <map>
#include <vector>

#include "obligations/monthly/SalariosAnterioresBEm.h"

namespace pm {

class DbContext;

// Reads, for the agreements of one company started in one month, what their last three salaries
// are taken from: the months before the agreement with their INSS bases, the situations and the
// reductions of 25 % or more. One company at a time, so that memory follows the company.
class TLeitorSalariosBEm {
public:
    explicit TLeitorSalariosBEm(DbContext& db) : db_(db) {}

    void Carrega(int empresa, int referenciaAcordo);
    TSalariosBEm Salarios(int colaborador, const TDateTime_VEK& admissao);

private:
    DbContext& db_;
    int empresa_ = 0, referencia_ = 0;
    std::map<int, std::vector<std::pair<TDateTime_VEK, TDateTime_VEK>>> impedimentos_;
    std::map<int, std::map<int, Currency>> bases_;
};

}  // namespace pm
