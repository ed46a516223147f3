#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbRows.h"

namespace pm {

class DbContext;
class TComponent;

// Whose union contribution a GRCS report prints: the employers' own (by the capital bands) or
// the day's pay of the employees who authorised it.
enum class TTipoGRCS { Empresa = 0, Colaboradores = 1 };
// The payroll the employees' contribution is taken from.
enum class TTipoCalculoGRCS { FolhaNormal = 0 };
// What the guide says it collects.
enum class TTipoContribuicao { Sindical = 0, Assistencial = 1, Confederativa = 2, Mensalidade = 3 };

std::vector<std::string> TextosTipoGRCS();
std::vector<std::string> TextosTipoCalculoGRCS();
std::vector<std::string> TextosTipoContribuicao();

// The GRCS guides of a competence as the report prints them: one row per company and union, the
// amount from the guide managers (the same calculation the guide screens use), the interest and
// fine typed added to the total, the due and payment dates and the kind of contribution on it.
class TKPXF_EmpGrcsMGR {
public:
    struct TParametros {
        TTipoGRCS tipo = TTipoGRCS::Empresa;
        std::vector<int> empresas;       // none: every company
        std::vector<int> colaboradores;  // employees' guides only; none: all
        int sindicato = 0;               // 0: every union
        int referencia = 0;              // YYYYMM
        TDateTime_VEK vencimento;        // empty: each guide's own due date
        TDateTime_VEK pagamento;         // empty: not yet paid
        TTipoContribuicao contribuicao = TTipoContribuicao::Sindical;
        Currency juros, multa;
    };

    TKPXF_EmpGrcsMGR(DbContext& db, TComponent* owner) : db_(db), owner_(owner) {}
    static std::unique_ptr<TKPXF_EmpGrcsMGR> CreateMgr(DbContext& db, TComponent* owner) {
        return std::make_unique<TKPXF_EmpGrcsMGR>(db, owner);
    }
    // Runs the query; its rows stay as the client dataset. The problems the managers found (a
    // company without authorised employees, a union without its band table) in Inconsistencias.
    const DbRows& GetImpressaoGRCS(const TParametros& parametros);
    const DbRows& GetClientDataSet() const { return dados_; }
    const std::vector<std::string>& Inconsistencias() const { return inconsistencias_; }

private:
    DbContext& db_;
    TComponent* owner_;
    DbRows dados_;
    std::vector<std::string> inconsistencias_;
};

}  // namespace pm
