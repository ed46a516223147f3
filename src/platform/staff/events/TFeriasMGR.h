#pragma once
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/dao/TDAOFactory.h"
#include "platform/db/DbRows.h"

namespace pm {

// Manager of the employees' stored vacations (KPX_EMP_TFERIAS): one row per vacation of an
// acquisition period (BDINIPERAQUISFE, BDCODFE), enjoyed from BDINIPERGOZOFE to BDFIMPERGOZOFE.
class TFeriasMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_EMP_TFERIAS";

    TFeriasMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TFeriasMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TFeriasMGR>(db, owner, cad);
    }

    // The vacations of those companies (and employees; none: every employee) whose enjoyment
    // touches the period, in company, employee and start order. A vacation of abono days alone
    // (no enjoyment) is none.
    void SelectGozoNoPeriodo(const std::vector<int>& companies, const std::vector<int>& employees,
                             const TDateTime_VEK& first, const TDateTime_VEK& last);

    // A vacation of the period (acquisition start and code) is stored.
    bool TemCalculo(int company, int employee, const TDateTime_VEK& iniPerAquis, int codigo);
    // The company's employees with a stored vacation whose enjoyment a leave split (a receipt of
    // part of the days, BDQTDGOZORECIBOFE).
    std::set<int> ColaboradoresComGozoSeparado(int company);

    // How the receipts pick their vacations: by acquisition start (and code), by enjoyment
    // starting in a range (abono alone by its payment month), or the collective vacation
    // enjoyed from a day.
    enum class TFiltroRecibo { PeriodoAquisitivo = 0, PeriodoGozo = 1, FeriasColetivas = 2 };
    struct TSelecaoRecibo {
        // Conditions over "F.BDCODEMP" and "F.BDCODCOL" (values bound); empty: every one.
        SqlCommand empresas;
        SqlCommand colaboradores;
        TFiltroRecibo filtro = TFiltroRecibo::PeriodoGozo;
        TDateTime_VEK de, ate;  // acquisition start (ate empty: that day alone), or enjoyment range
        int codigo = 0;         // 0: every vacation of the acquisition period
        bool alfabetica = false;
        // The filter group, each as held when the enjoyment starts (the abono alone: when it is
        // paid): conditions over "SV.BDCODSINTRAB" (union), "CV.BDCODCLA" (class), "VD.BDCODTFUC"
        // (function) and "P.BDCODTPCC" (cost centre of the allocation in force); empty: any.
        SqlCommand sindicatos, classes, funcoes, centrosCusto;
        // The vacations planned and not calculated yet too (BDPROGRAMADA 'TRUE'; no values), for
        // the notices.
        bool incluiProgramadas = false;
    };
    // The stored vacations the receipts print, one row per vacation, with the company's and the
    // employee's data and the notice date typed on its plan (BDDATAAVISO): company, employee,
    // acquisition start and code order (employee name order when alphabetical).
    DbRows GetImpressaoReciboFerias(const TSelecaoRecibo& s);
    // The stored verbas of those vacations, each vacation's own, of the kinds asked (0 earning,
    // 1 deduction, 2 informative earning, 3 informative deduction), in print order then code.
    DbRows GetVerbasReciboFerias(const DbRows& ferias, const std::vector<int>& tipos);

    // The employee's latest stored vacation (his latest collective one when asked): its period,
    // code and enjoyment (the receipt's part of it when a leave split it).
    struct TUltimasFerias {
        TDateTime_VEK iniPerAquis, fimPerAquis;
        int codigo = 0;
        TDateTime_VEK iniGozo, fimGozo;
    };
    std::optional<TUltimasFerias> Select_UltimoPeriodoAquisitivo(int company, int employee) {
        return UltimasFerias(company, employee, false);
    }
    std::optional<TUltimasFerias> Select_UltimaFeriasColetivas(int company, int employee) {
        return UltimasFerias(company, employee, true);
    }
    // Every stored vacation of the employee, the latest first (his collective ones when asked).
    std::vector<TUltimasFerias> Select_PeriodosAquisitivos(int company, int employee, bool coletivas = false) {
        return Periodos(company, employee, coletivas, false);
    }

private:
    std::optional<TUltimasFerias> UltimasFerias(int company, int employee, bool coletivas);
    std::vector<TUltimasFerias> Periodos(int company, int employee, bool coletivas, bool soUltima);

public:
    int GetCODEMP() const { return FN("BDCODEMP").AsInteger(); }
    int GetCODCOL() const { return FN("BDCODCOL").AsInteger(); }
    TDateTime_VEK GetINIPERGOZOFE() const { return FN("BDINIPERGOZOFE").AsDate(); }
    TDateTime_VEK GetFIMPERGOZOFE() const { return FN("BDFIMPERGOZOFE").AsDate(); }
};

}  // namespace pm
