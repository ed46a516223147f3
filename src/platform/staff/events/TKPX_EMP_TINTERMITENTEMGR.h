#pragma once
#include <memory>
#include <vector>

#include "platform/dao/TDAOFactory.h"

namespace pm {

class Transaction;
struct TFiltrosReciboIntermitente;

// Manager of the calls (contracts) of intermittent workers (KPX_EMP_TINTERMITENTE), numbered per
// employee by BDCODCONTTI; a call is worked from BDDATAINISERVTI to BDDATAFIMSERVTI and may be
// paid once the worker accepted it (KPX_EMP_TINTERMITENTE_ACEI).
class TKPX_EMP_TINTERMITENTEMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_EMP_TINTERMITENTE";
    // eSocial category of the intermittent employment contract.
    static constexpr int kCategoriaIntermitente = 111;

    TKPX_EMP_TINTERMITENTEMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPX_EMP_TINTERMITENTEMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TKPX_EMP_TINTERMITENTEMGR>(db, owner, cad);
    }

    // The employee's contract is intermittent: eSocial category 111 in his data in force at the
    // competence (0: his latest data).
    bool IsIntermitente(int company, int employee, int competence = 0);

    // The employee's calls worked in the competence (touching its month), by start.
    bool Select_ContratosNaReferencia(int company, int employee, int competence);
    // A call worked in the competence (that one, or any with contract 0) has been accepted.
    bool GetVerificaCalculoIntermitente(int company, int employee, int competence, int contract = 0);
    bool TemAceiteIntermitente(int company, int employee, int competence) {
        return GetVerificaCalculoIntermitente(company, employee, competence, 0);
    }
    // The call to work on in the competence when the selection holds exactly one employee with
    // exactly one call in it; 0 otherwise. The calls of the competence stay selected.
    int GerenciaContratosNaReferencia(const std::vector<int>& companies, const std::vector<int>& employees,
                                      int competence);
    // Positions on the call; with a competence only when the call is worked in it.
    bool Select_Edit(int company, int employee, int contract, int competence = 0);
    // The call a terminated worker's termination is paid with: the latest started by the
    // termination date, when the termination falls in the competence or before it.
    bool Select_Calc_Ind_Rescisao(int company, int employee, int competence);
    // Intermittent payrolls stored for the employee in the months from start to end (no end: on).
    bool TemFolhaNoPeriodo(int company, int employee, const TDateTime_VEK& start, const TDateTime_VEK& end);
    // The calls a situation entry generated (BDLANCSITUACAO) that start in the period from start to
    // end (no end: on), with their acceptances, removed in `t`.
    static void ExcluiContratoFolhaSituacao(Transaction& t, int company, int employee, const TDateTime_VEK& start,
                                            const TDateTime_VEK& end);

    // The statement of the intermittent slips (of the normal or of the complementary payroll): one
    // row per verba of each stored calculation kept by the filters, with the company's, the
    // employee's, the call's and the calculation's data, the rows of one slip together in the
    // order company, employee, call, competence, then the verbas in their print order.
    static SqlCommand GetSQLReciboIntermitente(const TFiltrosReciboIntermitente& filtros);
    // Runs it: the rows become this cursor's.
    bool SelectReciboIntermitente(const TFiltrosReciboIntermitente& filtros);

    int GetCODCONTTI() const { return FN("BDCODCONTTI").AsInteger(); }
    TDateTime_VEK GetDATAINISERVTI() const { return FN("BDDATAINISERVTI").AsDate(); }
    TDateTime_VEK GetDATAFIMSERVTI() const { return FN("BDDATAFIMSERVTI").AsDate(); }
    TDateTime_VEK GetDATAPAGTI() const { return FN("BDDATAPAGTI").AsDate(); }
    bool GetLANCSITUACAO_Bool() const { return FN("BDLANCSITUACAO").AsFlag(); }

private:
    bool SelectWhere(const std::string& condition, const DbParams& params);
};

}  // namespace pm
