#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/staff/events/TFiltroFeriasColetivas.h"

namespace pm {

class DbContext;
class IListaProblemas;
class TComponent;
class Transaction;

// The collective vacations of the companies (KPX_EMP_TFERIAS_COLETIVAS): which stored vacation of
// an employee belongs to which company-wide start and days. Deleting a collective vacation deletes
// the stored vacations it took (verbas, month shares, calculation base, income-tax sheet rows) with
// their web HR portal rows, and requests the exclusion (S-3000) of the leaves they declared
// (S-2230): each vacation's own enjoyment and the paid leave of the days beyond the right.
class TKPX_EMP_TFERIAS_COLETIVASMGR {
public:
    TKPX_EMP_TFERIAS_COLETIVASMGR(DbContext& db, TComponent* owner) : db_(db), owner_(owner) {}

    // Deletes, in `t`, the collective vacations of the filter; what the eSocial events lack goes to
    // `problemas`. The codes of the employees whose rows went, in order, separated by commas
    // ("1,2,5"); empty when none. Error for a filter without company or start: it deletes nothing.
    std::string ExcluirWhere(Transaction& t, const TFiltroFeriasColetivas& filtro, IListaProblemas& problemas);
    // The same, of the employees `selecionados` only (every one when null); the codes deleted.
    std::vector<int> Exclui(Transaction& t, const TFiltroFeriasColetivas& filtro, const std::set<int>* selecionados,
                            IListaProblemas* problemas);

    // The start and end of the collective vacation the last deletion removed (empty before one).
    const TDateTime_VEK& GetINIFER() const { return inicio_; }
    const TDateTime_VEK& GetFIMFER() const { return fim_; }
    // The employees it removed, in code order.
    const std::vector<int>& GetColaboradoresExcluidos() const { return excluidos_; }

private:
    DbContext& db_;
    TComponent* owner_;
    TDateTime_VEK inicio_, fim_;
    std::vector<int> excluidos_;
};

}  // namespace pm
