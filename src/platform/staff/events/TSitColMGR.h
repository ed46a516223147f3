#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/dao/TDAOFactory.h"
#include "platform/db/DbValue.h"
#include "platform/staff/events/TPrimeirosDiasAfastamento.h"

namespace pm {

// Manager of the employees' situations (leaves, KPX_EMP_TSITCOL) with their kind's description
// and group (KPX_BASE_TPREPSIT) and, in BDCARENSIT, the waiting days of its kind's rule in force on
// its first day. A situation runs from BDDATAINISEFIP to BDDATAFIMSIT; an open one has no end.
// Selections keep the first row current, in company, employee and start order.
class TSitColMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_EMP_TSITCOL";

    TSitColMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TSitColMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TSitColMGR>(db, owner, cad);
    }

    // The situations of those companies (and employees; none: every employee) that touch the
    // period: starting in it, ending in it, or starting before it and ending after it or never.
    void SelectSitRef(const std::vector<int>& companies, const std::vector<int>& employees, const TDateTime_VEK& first,
                      const TDateTime_VEK& last);
    // The same for one employee.
    bool Select_RelMedias(int company, int employee, const TDateTime_VEK& first, const TDateTime_VEK& last);
    // The payroll follow-up's absences: the situations of those companies (none: every company),
    // with their branches when `puxaFiliais`, that touch the competences from `referenciaInicial`
    // to `referenciaFinal`; one row each (BDCODEMP the company, its head office when the branches
    // are grouped; BDCODEMPCOL the employee's own company; BDCODCOL, BDNOMCOL, BDCODSIT,
    // BDDESCSIT, BDDATAINISIT, BDDATAFIMSIT, BDDIASSIT), by company, employee and start.
    void Select_RelAcompanhamento(const std::vector<int>& empresas, int referenciaInicial, int referenciaFinal,
                                  bool puxaFiliais, bool agrupaFiliais);
    // The employee's situation in force on the date (started by then, not ended before), the latest
    // started when several are.
    bool Select_LastSit(int company, int employee, const TDateTime_VEK& date);
    // A situation of the employee on the date or, with an end, touching the period from date to end.
    bool ExisteSituacaoData(int company, int employee, const TDateTime_VEK& date, const TDateTime_VEK& end = {});
    // The company's employees in a situation the whole competence: started (BDDATAINISIT) by its
    // first day, not ended before its last.
    std::set<int> ColaboradoresEmSituacaoOMesInteiro(int company, int competence);
    // The employee has a situation without end date.
    bool NaoTemDataFimSituacao(int company, int employee);
    // The company's employees with a situation without end date.
    std::set<int> ColaboradoresSemDataFimSituacao(int company);
    // The consult: situations started by the end of the competence, latest first, with the
    // disease's, doctor's and union's names (BDDESCDOE, BDNOMMED, BDDESCSINTRAB).
    void getConsultaSituacoes(const std::vector<int>& companies, const std::vector<int>& employees, int competence);

    int GetCODEMP() const { return FN("BDCODEMP").AsInteger(); }
    int GetCODCOL() const { return FN("BDCODCOL").AsInteger(); }
    int GetCODSIT() const { return FN("BDCODSIT").AsInteger(); }
    std::string GetDESCSIT() const { return FN("BDDESCSIT").AsString(); }
    int GetGRUPOSIT() const { return FN("BDGRUPOSIT").AsInteger(); }
    TDateTime_VEK GetDATAINISEFIP() const { return FN("BDDATAINISEFIP").AsDate(); }
    TDateTime_VEK GetDATAINISIT() const { return FN("BDDATAINISIT").AsDate(); }
    TDateTime_VEK GetDATAFIMSIT() const { return FN("BDDATAFIMSIT").AsDate(); }
    // The current situation as the calculations reckon its days (TPrimeirosDiasAfastamento).
    TAfastamento GetAfastamento() const {
        return {GetDATAINISEFIP(), GetDATAINISIT(), GetDATAFIMSIT(), FN("BDCARENSIT").AsInteger()};
    }
    // The same read by another select: the columns of the leave aliased `alias` it takes, in the
    // order Afastamento reads them from its row, beginning at `primeira`.
    static std::string ColunasAfastamento(const std::string& alias);
    static TAfastamento Afastamento(const DbRow& linha, size_t primeira);

private:
    void SelectWhere(const std::string& condition, const DbParams& params, const std::string& order);
    std::string PeopleCondition(const std::vector<int>& companies, const std::vector<int>& employees, DbParams& params);
};

}  // namespace pm
