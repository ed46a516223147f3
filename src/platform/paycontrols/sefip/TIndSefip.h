#pragma once
#include <functional>
#include <vector>

namespace pm {

class TIndividualizaFGTSMGR;

// The FGTS individualisation of a competence: each worker's FGTS of the selection written to his
// FGTS sheet (KPXF_EMP_TFICHAFGTS), a company's rows replaced in one transaction.
class TIndSefip {
public:
    explicit TIndSefip(TIndividualizaFGTSMGR& selecao) : selecao_(selecao) {}
    // Individualises the companies `pode` accepts; `avanca` after each row. Returns the companies done.
    std::vector<int> Individualiza(const std::function<bool(int empresa)>& pode, const std::function<void()>& avanca);

private:
    TIndividualizaFGTSMGR& selecao_;
};

}  // namespace pm
