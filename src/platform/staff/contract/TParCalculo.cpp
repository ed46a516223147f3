/*
 * Decides whether an employee takes part in a calculation run, from the numeric codes in the run's
 * parameters. One table turns a filter and its code into a rule, and two helpers apply that rule
 * to a single date or to a span against the period. The contract check chains the termination,
 * reason, notice, intermittent and code list filters, while transfers, vacations and situations
 * have checks of their own that it does not call. An unknown code raises an error instead of
 * letting the employee through.
 */
#include "platform/staff/contract/TParCalculo.h"

#include <algorithm>
#include <string>

#include "platform/core/Error.h"
#include "platform/staff/contract/TRHCOLAB_CONTR.h"

namespace pm {
namespace {

using F = TFiltroCalculo;
using R = TRegraFiltro;

// The same number can mean different rules in different filters: 1 drops earlier terminations but
// drops vacations that overlap the period. RegraFiltro stops at the first match, so a repeated
// pair would have no effect.
constexpr TCodigoFiltro kCodigos[] = {
    {F::Rescisoes, 0, R::Todos, "vacation and advances: the screen checks the termination itself"},
    {F::Rescisoes, 1, R::ExcluiAnteriores, "one employee: a termination in the month is calculated with it"},
    {F::Rescisoes, 2, R::ExcluiAnteriores, "general run with the terminated of the month"},
    {F::Rescisoes, 3, R::ExcluiAteOFim, "general run without the terminated"},
    {F::Rescisoes, 5, R::ExcluiAnteriores, "complementary run over competences, with the terminated of the range"},
    {F::Rescisoes, 6, R::SomenteNoPeriodo, "termination calculation: only who leaves in the period"},
    {F::Rescisoes, 99, R::Todos, "loose and complementary payrolls, also paid after the termination"},
    {F::Rescisoes, 100, R::ExcluiAnteriores, "13th salary general run with the terminated of the month"},
    {F::Transferencias, 0, R::ExcluiAnteriores, "a transfer in the month is paid up to its date"},
    {F::Transferencias, 1, R::ExcluiAnteriores, "reports that recalculate the month"},
    {F::Transferencias, 2, R::ExcluiAnteriores, "verba-entry worksheets: a transfer in the month still takes entries"},
    {F::Transferencias, 3, R::ExcluiAteOFim, "general run without the transferred"},
    {F::Transferencias, 99, R::Todos, "vacation, loose payroll: no filter"},
    {F::Ferias, 0, R::Todos, "with the employees on vacation"},
    {F::Ferias, 1, R::ExcluiNoPeriodo, "without the employees on vacation in the period"},
    {F::Situacoes, 0, R::Todos, "with the employees on leave"},
    {F::Situacoes, 1, R::ExcluiNoPeriodo, "without the employees on leave in the period"},
    {F::Situacoes, 99, R::Todos, "complementary payrolls: no filter"},
};

const char* NomeFiltro(TFiltroCalculo filtro) {
    switch (filtro) {
        case F::Rescisoes: return "wFiltraRescisoes";
        case F::Transferencias: return "wFiltraTransferencias";
        case F::Ferias: return "wFiltraFerias";
        case F::Situacoes: return "wFiltraSituacoes";
    }
    return "?";
}

// A dated event (termination, transfer) against the period.
bool AdmiteEvento(R regra, const TDateTime_VEK& data, const TDateTime_VEK& inicio, const TDateTime_VEK& fim) {
    // Without an event there is nothing to exclude, so only the rule that demands one in the
    // period refuses the employee.
    if (data.IsEmpty()) return regra != R::SomenteNoPeriodo;
    switch (regra) {
        case R::Todos: return true;
        // For a period of 1 to 31 March, an event on the 31st passes this rule but not
        // ExcluiAteOFim, which admits from 1 April on.
        case R::ExcluiAnteriores: return data >= inicio;
        case R::ExcluiAteOFim: return data > fim;
        case R::SomenteNoPeriodo: return data >= inicio && data <= fim;
        case R::ExcluiNoPeriodo: return !(data >= inicio && data <= fim);
    }
    return true;
}

// A span (vacation, situation; an empty end is open) against the period.
bool AdmiteIntervalo(R regra, const TDateTime_VEK& de, const TDateTime_VEK& ate, const TDateTime_VEK& inicio,
                     const TDateTime_VEK& fim) {
    if (de.IsEmpty()) return regra != R::SomenteNoPeriodo;
    // Sharing a single day is enough: for March, a span ending on 1 March overlaps and one ending
    // on the last day of February does not.
    const bool sobrepoe = de <= fim && (ate.IsEmpty() || ate >= inicio);
    switch (regra) {
        case R::Todos: return true;
        case R::ExcluiNoPeriodo: return !sobrepoe;
        case R::SomenteNoPeriodo: return sobrepoe;
        // These two rules judge a span by its start alone. No row of the table gives them to
        // vacations or situations.
        case R::ExcluiAnteriores:
        case R::ExcluiAteOFim: return AdmiteEvento(regra, de, inicio, fim);
    }
    return true;
}

}  // namespace

// The span views the static table, so it stays valid for the whole program and copies nothing.
std::span<const TCodigoFiltro> CodigosFiltroCalculo() { return kCodigos; }

TRegraFiltro RegraFiltro(TFiltroCalculo filtro, int codigo) {
    for (const auto& entry : kCodigos)
        if (entry.filtro == filtro && entry.codigo == codigo) return entry.regra;
    // Each filter has a row for code 0, the default in TParCalculo, so parameters left untouched
    // do not end here.
    throw Error(std::string("código ") + std::to_string(codigo) + " desconhecido no filtro de cálculo " +
                NomeFiltro(filtro));
}

bool TParCalculo::AdmiteRescisao(const TDateTime_VEK& dataRescisao, const TDateTime_VEK& inicio,
                                 const TDateTime_VEK& fim) const {
    return AdmiteEvento(RegraFiltro(F::Rescisoes, wFiltraRescisoes), dataRescisao, inicio, fim);
}

bool TParCalculo::AdmiteTransferencia(const TDateTime_VEK& dataTransferencia, const TDateTime_VEK& inicio,
                                      const TDateTime_VEK& fim) const {
    return AdmiteEvento(RegraFiltro(F::Transferencias, wFiltraTransferencias), dataTransferencia, inicio, fim);
}

// An empty fimGozo counts as a vacation still running, so it overlaps any period that ends on or
// after its start.
bool TParCalculo::AdmiteFerias(const TDateTime_VEK& inicioGozo, const TDateTime_VEK& fimGozo,
                               const TDateTime_VEK& inicio, const TDateTime_VEK& fim) const {
    return AdmiteIntervalo(RegraFiltro(F::Ferias, wFiltraFerias), inicioGozo, fimGozo, inicio, fim);
}

bool TParCalculo::AdmiteSituacao(const TDateTime_VEK& inicioSituacao, const TDateTime_VEK& fimSituacao,
                                 const TDateTime_VEK& inicio, const TDateTime_VEK& fim) const {
    return AdmiteIntervalo(RegraFiltro(F::Situacoes, wFiltraSituacoes), inicioSituacao, fimSituacao, inicio, fim);
}

// This filter has no dates to weigh, so its codes are resolved here and not in the table, with the
// same refusal of unknown ones.
bool TParCalculo::AdmiteContrato(bool intermitente) const {
    switch (wIntermitentes) {
        case 0: return true;
        case 1: return !intermitente;
        case 2: return intermitente;
    }
    throw Error("código " + std::to_string(wIntermitentes) + " desconhecido no filtro de cálculo wIntermitentes");
}

bool TParCalculo::AdmiteColaborador(const TRHCOLAB_CONTR& contrato, const TDateTime_VEK& inicio,
                                    const TDateTime_VEK& fim) const {
    // An unknown termination code throws here, before any other filter is looked at.
    if (!AdmiteRescisao(contrato.GetDataRescisao(), inicio, fim)) return false;
    if (wCodigoRescisao != 0 && contrato.GetCodPres() != wCodigoRescisao) return false;
    // Any negative value turns this filter off, while 0 does filter, by notice kind 0.
    if (wTipoAvisoPrevio >= 0 && contrato.GetTipoAvisoPrevio() != wTipoAvisoPrevio) return false;
    if (!AdmiteContrato(contrato.GetContratoIntermitente())) return false;
    // A part of the contract is asked only by the filter that tests it: a run reads only what it uses.
    return AdmiteCodigo(wClasse, contrato.GetCodClasse()) &&
           (wSindicato.empty() || AdmiteCodigo(wSindicato, contrato.GetCodSindicato())) &&
           (wFuncao.empty() || AdmiteCodigo(wFuncao, contrato.GetCodFuncaoEm(fim))) &&
           (wCentrodeCusto.empty() || AdmiteCodigo(wCentrodeCusto, contrato.GetAlocacaoEm(fim).codigoTpcc));
}

// Keep this in step with AdmiteColaborador: GetAlocacaoEm throws when the contract was read
// without its part, so a filter tested there without its bit here would stop the run. With only
// wFuncao and wCentrodeCusto filled, the mask is kFuncao | kAlocacao. The class needs no bit
// because it is read with the contract's core.
unsigned TParCalculo::PartesDosFiltros() const {
    return (wSindicato.empty() ? 0u : unsigned{TRHCOLAB_CONTR::kSindicato}) |
           (wFuncao.empty() ? 0u : unsigned{TRHCOLAB_CONTR::kFuncao}) |
           (wCentrodeCusto.empty() ? 0u : unsigned{TRHCOLAB_CONTR::kAlocacao});
}

bool TParCalculo::AdmiteCodigo(const std::vector<int64_t>& escolhidos, int64_t codigo) {
    // The search is linear, so the chosen codes may come in any order and repeats do no harm.
    return escolhidos.empty() || std::find(escolhidos.begin(), escolhidos.end(), codigo) != escolhidos.end();
}

}  // namespace pm
