#pragma once
#include <unordered_map>
#include <memory>
#include <vector>

#include "platform/staff/events/HolidayCalendar.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the holidays (TFERIADOSNOVO); its selections list them as dates of a period, with
// the companies' own yearly holidays (KPXF_BASE_TFERIEMP) among them.
class TFeriadosMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "TFERIADOSNOVO";

    TFeriadosMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TFeriadosMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TFeriadosMGR>(db, owner, cad);
    }

    // Every holiday date from `first` to `last`, by date: rows BDDATAFER, BDDATAFERI, BDCODCID,
    // BDCODUF, BDCODSINTRAB, BDCODEMP, BDFERIBANC, BDDESCFER, BDCODFERI.
    void SelectFer(const TDateTime_VEK& first, const TDateTime_VEK& last);
    // The rows SelectFer holds, for the calendar functions; the current row stays current.
    std::vector<THoliday> GetFeriados();

    // The company's city and state at the date's competence and, with an employee, his union then.
    THolidayPlace GetLocalFeriados(int company, int employee, const TDateTime_VEK& date);
    // The employee's union at the date's competence; 0 when he belongs to none.
    int GetSindicatoFeriados(int company, int employee, const TDateTime_VEK& date);
    // Every employee's union at the date's competence, read at once; one who belongs to none is absent.
    std::unordered_map<int, int> GetSindicatosFeriados(int company, const TDateTime_VEK& date);
    // The last working day and the fifth working day of the month at the place, by the month's
    // holidays (see HolidayCalendar.h); the rows held stay as they are.
    TDateTime_VEK GetUltimoDiaUtilMes(const THolidayPlace& place, const TReferencia_VEK& month);
    TDateTime_VEK GetQuintoDiaUtilMes(const THolidayPlace& place, const TReferencia_VEK& month);

    // The holidays of the employee's union (his union at the competence of `first`) from `first`
    // to `last`, in date order, each once; none when he has no union.
    std::vector<TDateTime_VEK> GetFeriadosSindicato(int company, int employee, const TDateTime_VEK& first,
                                                    const TDateTime_VEK& last);

    // The date is a holiday of the company (of the employee too, his union's, when one is given).
    bool EhFeriadoEmpresa(int company, int employee, const TDateTime_VEK& date);

    // The days off by holiday at the employee's place (GetLocalFeriados at `first`; the company's
    // alone when `employee` is 0) from `first` to `last`, in date order, each once.
    std::vector<TDateTime_VEK> GetDiasDeFeriado(int company, int employee, const TDateTime_VEK& first,
                                                const TDateTime_VEK& last);
    // The latest day not after `date` on which the banks open at that place (Monday to Friday, no
    // holiday): a payment due on `date` is made then, never later.
    TDateTime_VEK GetUltimoDiaUtilAte(int company, int employee, const TDateTime_VEK& date);

    // The register's consult: every holiday by code, with the names of its state, city and union
    // and its reach (BDABRANGENCIA: "Sindical", "Municipal", "Estadual" or "Nacional").
    void GetConsultaFeriados();
};

}  // namespace pm
