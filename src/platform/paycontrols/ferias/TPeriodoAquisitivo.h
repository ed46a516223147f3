#pragma once
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/ferias/TDadosPeriodoAquisitivo.h"
#include "platform/paycontrols/ferias/TPerAqui.h"

namespace pm {

// The acquisition periods of one employee (CLT arts. 130, 133, 146), built from the contract,
// its absences, leaves and stored vacations as seen at a date (`FDataPagFer`). Pure: the caller
// reads the data and asks the questions of the vacation screen and engine.
class TPeriodoAquisitivo {
public:
    TDateTime_VEK FDataPagFer;  // date from which the periods are seen
    std::vector<TPerAqui> FListaPerAquis;

    // Rebuilds FListaPerAquis: every period that starts on or before FDataPagFer (and, on a
    // terminated contract, on or before the termination). An empty FDataPagFer throws Error.
    void Monta(const TDadosPeriodoAquisitivo& dados);

    // The periods (built with Monta at FDataPagFer) with the right each had acquired by the cut
    // date in FDiasDireitoFerPeriodoSP: the twelfths served by then (art. 146) of the right its
    // absences by then leave (art. 130); the whole right of a period ended by then; none of a
    // period not begun.
    std::vector<TPerAqui> GetPeriodosAquisitivosAntecipados(const TDadosPeriodoAquisitivo& dados,
                                                            const TDateTime_VEK& corte);

    // The period a new vacation at `data` is taken from: the oldest one started by then that is
    // neither lost nor used up; nullptr when there is none.
    const TPerAqui* GetNovoPeriodoAquisitivo(const TDateTime_VEK& data) const;
    // The built period that starts on `iniPerAquis` and has begun by `data`; nullptr otherwise.
    const TPerAqui* GetPeriodoAquisitivo(const TDateTime_VEK& iniPerAquis, const TDateTime_VEK& data) const;
    // Enjoyment days of the vacations stored in the period, in code order, but the one of
    // `excetoCodigo` (0: none): the earlier periods of the split rules.
    std::vector<Currency> GetListaPerGozo(const TDateTime_VEK& iniPerAquis, int excetoCodigo = 0) const;
    bool TemColetivasPeriodoAquisitivo(const TDateTime_VEK& iniPerAquis) const;
    // The enjoyment and abono days the period's stored vacations but the one of `codigo` gave.
    Currency GetDiasDadosOutras(const TDateTime_VEK& iniPerAquis, int codigo) const;
    // Another stored vacation (not `codigo` of `iniPerAquis`) whose enjoyment meets the range
    // from `inicio` to `fim` (an empty `fim`: the day `inicio` only); nullptr when none.
    const TDadosPeriodoAquisitivo::FeriasDada* JaEstaDeFerias(const TDateTime_VEK& iniPerAquis, int codigo,
                                                             const TDateTime_VEK& inicio,
                                                             const TDateTime_VEK& fim) const;

    // Why the employee takes no part in a collective vacation starting on `inicio`; empty: he does.
    // Built at the start (FDataPagFer = `inicio`).
    std::string PodeCalcularFeraisColetivas(const TDateTime_VEK& inicio) const;
    // The periods a collective vacation of `dias` days from `inicio` takes (CLT arts. 139 to 141):
    // the oldest periods with a balance first, each giving what it has left, in a row of days;
    // an employee of less than 12 months takes his proportional right and a new period starts at
    // the vacation (art. 140); the right is the one the absences left (art. 130).
    std::vector<TPerAqui> GetListaPerAquisFerColetivas(const TDateTime_VEK& inicio, int dias) const;

    // Extends `fim` by the union holidays from `inicio` to it, the extension included, and
    // returns how many there were.
    static int AjustePeriodoFeriSind(const TDateTime_VEK& inicio, TDateTime_VEK& fim,
                                     const std::vector<TDateTime_VEK>& feriadosSindicato);
    // Twelfths of an incomplete period from `inicio` to `fim`: each month of service, and a last
    // fraction of more than 14 days (art. 146, sole paragraph); at most 12.
    static int AvosEntre(const TDateTime_VEK& inicio, const TDateTime_VEK& fim);

private:
    std::vector<TDadosPeriodoAquisitivo::FeriasDada> FFerias;
    TDateTime_VEK admissao_, rescisao_;
};

}  // namespace pm
