#pragma once
#include <set>

namespace pm {

class Transaction;

// The company's employees with a stored termination preview calculation (its payroll, verbas or
// their detail), read in the transaction of the batch that replaces them.
class TConsultaPreviaRescisao {
public:
    static std::set<int> ColaboradoresComPrevia(Transaction& t, int empresa);
};

}  // namespace pm
