#pragma once
#include <string>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

enum class TSituacaoFerias {
    tsfNormal,
    tsfPerdaPeriodo,     // lost by a leave above the CLT limit (art. 133); a new period starts on the return
    tsfProlongaPeriodo,  // reserved: a suspension that pushes the period's end
};

// Vacation given from `dia` on (enjoyed from it, or paid by a termination that day) is paid in
// double when the concessive period, which ends on `fimConcessivo`, ended before it (CLT art.
// 137); never without an end. The one rule of the double for every engine.
bool FeriasEmDobro(const TDateTime_VEK& fimConcessivo, const TDateTime_VEK& dia);

// One acquisition period of an employee as the builder sees it at its date of view. Day counts
// are Currency days (30 days = 300000).
struct TPerAqui {
    TDateTime_VEK FPerAquiIni;
    TDateTime_VEK FPerAquiFim;     // the natural end, or the termination date when the contract ends inside
    TDateTime_VEK FPerAquiIniCad;  // the acquisition start registered in the employee's record
    TDateTime_VEK FPerConcessivoFim;  // last day to grant the vacation without paying it in double (art. 134, 137)
    int FCodFerias = 1;            // the code the next vacation of the period takes
    bool FCompleto = false;        // twelve months of contract reached at the date of view
    bool FProporcional = false;    // cut by the termination: right by twelfths (art. 146)
    int FAvos = 12;                // twelfths of right: 12, or those of an incomplete period
    Currency FDiasDireitoFerPeriodo;  // right in days, art. 130 (by twelfths when proportional)
    Currency FDiasDireitoFerPeriodoSP;  // right acquired by a cut date (GetPeriodosAquisitivosAntecipados)
    int FDiasDireitoFerPeriodo_Int = 0;
    int FDiasDireitoFerPeriodoAteFimSemPagas_Int = 0;  // whole days of right up to the period's end, less those given
    Currency FDiasFerias_Dado;     // enjoyment days already given in the period
    Currency FDiasAbono_Dado;      // abono days already given in the period
    TDateTime_VEK FDataIniGozo;    // enjoyment of the period's last stored vacation
    TDateTime_VEK FDataFimGozo;
    bool FTemColetivas = false;    // a collective vacation was given in the period
    int FDiasFeriadosSind = 0;
    TSituacaoFerias FSituacaoFerias = TSituacaoFerias::tsfNormal;
    int FTotDiasSitPerda = 0;
    std::string FDataPerdeSitIniAquis;
    std::string FDataPerdeSitFimAquis;
    bool FPerdeuPeriodoPorFaltas = false;
    Currency FFaltasPeriodo;

    // A collective vacation taken from the period: the company's whole enjoyment and payment, and
    // the part of it this period gives (the oldest periods give first).
    bool FColetivas = false;
    std::string FDataPagFerias;  // DD/MM/YYYY
    TDateTime_VEK FInicioFerColetivas;
    int FDiasFerColetivas = 0;
    TDateTime_VEK FFimFerColetivas;
    TDateTime_VEK FIniGozoColetivas;
    Currency FDiasGozoColetivas;

    // Days of right still to give: the right less the days and abono already given, never below zero.
    Currency Saldo() const;
    bool Perdido() const { return FSituacaoFerias == TSituacaoFerias::tsfPerdaPeriodo || FPerdeuPeriodoPorFaltas; }
    // The period's vacation given from `dia` on is paid in double (FeriasEmDobro).
    bool EmDobro(const TDateTime_VEK& dia) const { return FeriasEmDobro(FPerConcessivoFim, dia); }
};

}  // namespace pm
