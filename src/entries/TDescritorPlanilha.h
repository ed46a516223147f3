#pragma once
#include <string>
#include <vector>

#include "platform/paycontrols/verbas/TPlanilhaLancMGR.h"

namespace pm {

// What an employee admitted after the entry date gets from a worksheet.
enum class TRegraAdmissao {
    MoveNoMes,        // an admission in the entry's month moves the entry to it, a later one skips him
    SomenteInclusao,  // a new entry before the admission is skipped; a stored one is kept as it is
    Nenhuma,          // the entry is written as typed
};

// How a termination before the entry date of the one employee typed stops a run.
enum class TRegraRescisao { Nenhuma, Informa, Interrompe };

// What makes one worksheet of the three (normal payroll, loose payroll, salary advance) differ
// from the others; everything else they share.
struct TDescritorPlanilha {
    const char* classe;
    const char* caption;
    const TColunasPlanilhaLanc& colunas;
    std::vector<std::string> classesVerba;  // the classifications its verbas come from
    bool tipoFolhaAvulsa;    // the loose-payroll type field edCODTCA, part of the row's key
    bool zerarVerba;         // the "Zerar verba" flag
    bool limparCampos;       // the "Limpar Campos" button; without it the fields are cleared after each run
    bool perguntaFalta;      // an absence verba asks whether to open the absence entry
    bool importacaoLibera;   // a concurrent-entries import lifts the consigned and alimony checks and
                             // answers the duplicate question with "Substituir"
    bool dataVaziaValida;    // leaving the date field checks the admission also with the date empty
    bool linhaOrigem;        // the duplicate question names where the stored row came from
    bool somaHoras;          // sums of references in hours add hours and minutes
    TRegraAdmissao admissao;
    TRegraRescisao rescisao;
    // The termination filter of the cursor when one employee is typed or several companies are
    // selected (otherwise 2: the terminated of the month take entries, earlier ones not).
    int filtroRescisoesEscolhidos;
    bool regraIncidenciaIrrf;  // type 1 of the loose payroll refuses IRRF-exempt rubricas outside 1XX
    const char* consulta;
    int objetosLista;        // the opener's object list holds at most this many objects
};

const TDescritorPlanilha& DescritorPlanilhaNormal();
const TDescritorPlanilha& DescritorPlanilhaFA();
const TDescritorPlanilha& DescritorPlanilhaAdSal();

}  // namespace pm
