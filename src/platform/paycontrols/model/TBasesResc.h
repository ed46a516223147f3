#pragma once
#include <cstdint>

#include "platform/core/Currency.h"

namespace pm {

class DbContext;
class Transaction;
struct SqlCommand;

// The FGTS bases of a termination in the month, which the normal-payroll screen fills after a run
// and from the termination tab: what the GRRF (the rescission FGTS guide) deposits and the fines
// on it.
struct TBasesResc {
    bool FTemRescisao = false;
    int FCodMotRescESocial = 0;
    // The competence is not before the company's start in FGTS Digital.
    bool FDataFGTSDigital = false;
    Currency FPercMulta40, FPercMulta10;
    Currency FFGTSMes, FFGTSMesAnterior, FSaldoFGTS;
    // The FGTS of the 13th-salary advances paid in the month and in the month before, and of the
    // 13th salaries paid in full in the month.
    Currency FFGTSAd13Mes, FFGTSAd13MesAnt, FFGTS13Integral;
    // The reason of the termination carries the FGTS fine; the previous month's FGTS goes with it.
    bool FTemMulta = false;
    bool FTemFGTSMesAnterior = false;
    // The base for termination purposes (the balance of the statement plus the deposits the
    // termination makes), which the fine falls on; zero until known.
    Currency FBaseRescisao;

    // The balance for termination purposes that a base leaves once the deposits of the termination
    // (month, previous month and 13th salary) are taken off it, cut to cents; 0 when they reach it.
    static Currency SaldoRescisorio(Currency base, Currency mes, Currency mesAnterior, Currency decimo) {
        const Currency depositos = mes + mesAnterior + decimo;
        return base > depositos ? (base - depositos).Trunc2() : Currency();
    }
    // FGTS Digital took the deposits of every employer from the competence 03/2024 on: a company
    // whose own start is not recorded follows it.
    static constexpr int kInicioNacionalFGTSDigital = 202403;
    // The competence is under FGTS Digital for the company.
    static bool EmFGTSDigital(DbContext& db, int empresa, int referencia);
    // The FGTS of the month's own 13th-salary payrolls, which FGTS Digital tells apart from the
    // month's: the advances (KPXF_EMP_TA13SAL) when there are any, else the salary paid in full
    // (KPXF_EMP_T13SAL). Zero outside FGTS Digital.
    struct TFGTS13DoMes {
        Currency total;
        Currency integral;
        bool adiantamento = true;  // the month has no full 13th salary: `total` is of the advances (FFGTSAd13Mes)
    };
    static TFGTS13DoMes FGTS13DoMes(Transaction& t, int empresa, int colaborador, int referencia, bool fgtsDigital);
    // The FGTS figures of the termination month (KPXF_EMP_VAL_GRRF): BDFGTSMESANT, BDFGTSMES (the
    // month's, its indemnified notice's and its 13th salary's together), BDSALDO, BDPERCMULTA40 and
    // BDCALCRESC (the month has termination FGTS).
    static SqlCommand SelectCalcMesResc(int empresa, int colaborador, int referencia);
    // The bases of the employee's termination in the month as stored: the month's figures, the
    // previous month's when the termination takes it, and the balance that the stored base for
    // termination purposes leaves (the stored balance while there is no base).
    static TBasesResc DaRescisao(DbContext& db, int empresa, int colaborador, int referencia);
    // The same read in `t`: what it has written and not committed yet is seen.
    static TBasesResc DaRescisao(Transaction& t, int empresa, int colaborador, int referencia);

    // The termination of the employee in the month already has on-line postings (integration 200).
    static bool VerificaSeJaHouveContabilizacao(Transaction& t, int empresa, int referencia, int colaborador);
    // Puts the fine of these bases into those postings, in `t`; the number of postings changed (0:
    // there is no fine posting to change).
    uint64_t AtualizaTabelaKQMB(Transaction& t, int empresa, int referencia, int colaborador) const;

    void pZeraValores() { *this = TBasesResc{}; }
    // Everything the GRRF deposits: the balance of the link, the month's FGTS, the previous
    // month's when it is owed, and those of the 13th salary.
    Currency GetBaseGRRF() const {
        return FFGTSMes + FFGTSMesAnterior + FSaldoFGTS + FFGTSAd13Mes + FFGTSAd13MesAnt + FFGTS13Integral;
    }
    // The fines on that base, each rounded once to cents, half up.
    Currency GetTotalFGTS40() const { return Multa(FPercMulta40); }
    Currency GetTotalFGTS10() const { return Multa(FPercMulta10); }

    // The fines by the part of the deposit they fall on: the month's FGTS (without and with that of the
    // 13th salary), the previous month's and the balance of the link. Each part is rounded to cents;
    // the balance's part takes the rounding difference, so that the parts add up to the fine.
    Currency GetFGTSMes40() const { return Parte(FFGTSMes, FPercMulta40); }
    Currency GetFGTSMesDecimo() const { return Parte(FFGTSMes + FFGTSAd13Mes + FFGTS13Integral, FPercMulta40) - GetFGTSMes40(); }
    Currency GetFGTSMesAnt40() const { return Parte(FFGTSMesAnterior + FFGTSAd13MesAnt, FPercMulta40); }
    Currency GetFGTSSaldo40() const { return GetTotalFGTS40() - GetFGTSMes40() - GetFGTSMesDecimo() - GetFGTSMesAnt40(); }
    Currency GetFGTSMes10() const { return Parte(FFGTSMes + FFGTSAd13Mes, FPercMulta10); }
    Currency GetFGTSMesAnt10() const { return Parte(FFGTSMesAnterior + FFGTSAd13MesAnt, FPercMulta10); }
    Currency GetFGTSSaldo10() const { return GetTotalFGTS10() - GetFGTSMes10() - GetFGTSMesAnt10(); }

private:
    static Currency Parte(Currency base, Currency percentual) { return base.Percent(percentual, 2, RoundingRule::HalfUp); }
    Currency Multa(Currency percentual) const { return GetBaseGRRF().Percent(percentual, 2, RoundingRule::HalfUp); }
};

}  // namespace pm
