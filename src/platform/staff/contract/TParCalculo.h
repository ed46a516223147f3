#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/TDateTime_VEK.h"

namespace pm {

class TRHCOLAB_CONTR;

// The run filters that decide which employees a calculation takes.
enum class TFiltroCalculo { Rescisoes, Transferencias, Ferias, Situacoes };

// What a filter code does with an employee, judged against the run's period (first to last day).
enum class TRegraFiltro {
    Todos,             // no filter
    ExcluiAnteriores,  // out when the termination / transfer came before the period; in it or later stays
    ExcluiAteOFim,     // out when it came by the period's last day: only who is still there at the end
    SomenteNoPeriodo,  // only who has it within the period
    ExcluiNoPeriodo,   // out when the vacation / situation overlaps the period
};

struct TCodigoFiltro {
    TFiltroCalculo filtro;
    int codigo;
    TRegraFiltro regra;
    const char* uso;  // who passes the code, and why
};

// Every code the calculations pass, with its rule; a code outside it is a program fault.
std::span<const TCodigoFiltro> CodigosFiltroCalculo();
// The rule of a code; Error naming the filter and the code when the table lacks it.
TRegraFiltro RegraFiltro(TFiltroCalculo filtro, int codigo);

// Run parameters: created by the caller, handed to the engine's Select_Calc, freed by the caller.
// The four date filters take the codes of CodigosFiltroCalculo(). The others:
//   wIntermitentes      0 every contract, 1 intermittent contracts left out, 2 only intermittent ones;
//   wFiltraFolhaNormal  0 no filter, 1 only who has a stored normal payroll of wRefFolhaNormal
//                       (the run's own competence when 0);
//   wFiltra13Salario    0 no filter, 1 who had the whole 13th salary of the year paid with the
//                       termination is left out;
//   wFiltraComp13Geral  0 no filter, 1 only who has a stored 13th salary of the year to complement;
//   wFiltraEmpComp1312  1 (default) a company that pays the 13th complement in the December normal
//                       payroll has it in that run, 0 not;
//   wCentrodeCusto, wSindicato, wClasse, wFuncao: the cost centres (BDCODTPCC), unions, classes and
//                       job functions chosen, empty = all;
//   wCodigoRescisao     termination reason of the run, 0 = any; wTipoAvisoPrevio kind of notice, -1 = any.
struct TParCalculo {
    // What a screen typed, read once when its run or deletion starts and handed on from there: the
    // competence YYYYMM, the period it covers and the companies and employees chosen (empty: all).
    int wReferencia = 0;
    TDateTime_VEK wInicio, wFim;
    std::vector<int64_t> wEmpresas;
    std::vector<int64_t> wColaboradores;

    int wFiltraRescisoes = 0;
    int wFiltraTransferencias = 0;
    int wFiltraSituacoes = 0;
    int wFiltraFerias = 0;
    int wFiltraFolhaNormal = 0;
    int wFiltra13Salario = 0;
    bool wRecalcula = false;
    int wRefFolhaNormal = 0;
    int wFiltraEmpComp1312 = 1;
    int wFiltraComp13Geral = 0;
    int wIntermitentes = 0;
    std::vector<int64_t> wCentrodeCusto;
    std::vector<int64_t> wSindicato;
    std::vector<int64_t> wClasse;
    std::vector<int64_t> wFuncao;
    int wCodigoRescisao = 0;
    int wTipoAvisoPrevio = -1;
    // Termination previews: the preview terminations a deletion takes by their notification date
    // (empty: any), reason (0: any) and notice kind (-1: any); the contracts' own termination filters
    // above are not theirs.
    TDateTime_VEK wDataNotificacao;
    int wMotivoPrevia = 0;
    int wAvisoPrevia = -1;

    // Whether an employee takes part in a run over [inicio, fim]. An empty date means the employee
    // has no termination / transfer; a situation without end is open.
    bool AdmiteRescisao(const TDateTime_VEK& dataRescisao, const TDateTime_VEK& inicio, const TDateTime_VEK& fim) const;
    bool AdmiteTransferencia(const TDateTime_VEK& dataTransferencia, const TDateTime_VEK& inicio,
                             const TDateTime_VEK& fim) const;
    bool AdmiteFerias(const TDateTime_VEK& inicioGozo, const TDateTime_VEK& fimGozo, const TDateTime_VEK& inicio,
                      const TDateTime_VEK& fim) const;
    bool AdmiteSituacao(const TDateTime_VEK& inicioSituacao, const TDateTime_VEK& fimSituacao,
                        const TDateTime_VEK& inicio, const TDateTime_VEK& fim) const;
    bool AdmiteContrato(bool intermitente) const;
    // Every filter the contract answers for: termination (with its reason and notice kind),
    // intermittent contracts, class, union, job function and cost centre in force on the period's
    // last day. Transfers, vacations and situations come from their own records.
    bool AdmiteColaborador(const TRHCOLAB_CONTR& contrato, const TDateTime_VEK& inicio, const TDateTime_VEK& fim) const;
    // The parts of the contract (TRHCOLAB_CONTR::TParte) the filters set test: the union, the
    // job function and the cost centre when their lists are not empty.
    unsigned PartesDosFiltros() const;
    // Whether a code (class, union ...) passes one of the code lists: an empty list lets all pass.
    static bool AdmiteCodigo(const std::vector<int64_t>& escolhidos, int64_t codigo);
};

}  // namespace pm
