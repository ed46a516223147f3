#pragma once
#include <memory>
#include <string>

namespace pm {

class DbContext;
class IListaProblemas;
class TClassNORDASocial_Ferias;
class TComponent;
class TKPX_EMP_TFERIAS_COLETIVASMGR;
class TLogEvent;
struct TFiltroFeriasColetivas;

// The deletion of stored collective vacations (a whole start, a start with its days, or one
// employee's part): the portal rows of those vacations, the vacations with the exclusion of the
// leaves they declared, the start events of the workers declared with them and the log line, in
// one transaction.
class TExclusaoFeriasColetivas {
public:
    TExclusaoFeriasColetivas(DbContext& db, TComponent* owner);
    ~TExclusaoFeriasColetivas();

    // The employees removed ("1,2,5"; empty when none was), the log naming them with the
    // vacation's start `inicio` and its days; what the managers refuse goes to `problemas`.
    std::string Exclui(const TFiltroFeriasColetivas& filtro, const std::string& inicio, TLogEvent& log,
                       IListaProblemas& problemas);

private:
    DbContext& db_;
    TComponent* owner_;
    std::unique_ptr<TKPX_EMP_TFERIAS_COLETIVASMGR> ferias_;
    std::unique_ptr<TClassNORDASocial_Ferias> portal_;
};

}  // namespace pm
