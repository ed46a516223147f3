#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/paycontrols/calculo/TChaveCalculoIndividual.h"
#include "platform/paycontrols/model/TCalculoGravado.h"

namespace pm {

class DbContext;
class TCalculo;
class TComponent;
class TListaVerbasGrid;
class Transaction;

// What the batch rule of a general run counts: every employee calculated (also one whose postings
// were refused), or those it keeps (accepted, or counted without a calculation of their own).
enum class TContagemLote { Calculados, Aceitos };

// When a general run commits its batch: before the next employee once more than `maximo` were
// counted since the last commit, and, when `naTrocaDeEmpresa`, before the first of another company.
struct TRegraLote {
    int maximo = 30;
    TContagemLote conta = TContagemLote::Calculados;
    bool naTrocaDeEmpresa = false;
};

// The eSocial period a kind's calculation of a competence declares (and must find open); Nenhum:
// the kind declares nothing (a termination preview).
enum class TPeriodoESocial { Mensal, Anual, Nenhum };

// One calculation kind of the general runs, as data: the general base runs one loop, one refused
// batch and one deletion over these rows; a kind adds a row and its engine.
struct TDescritorCalculo {
    int tipoCalculo = 0;             // the calculation screens' code (1 normal payroll, 4 13th salary ...)
    const char* classe = "";         // the general screen's registered class
    const char* unidade = "";        // its unit, under which the package registers it
    const char* titulo = "";         // its caption
    const char* formularioBloqueio = "";  // the lock resource shared with the individual screen
    const char* consulta = "";       // the consult of the kind's stored calculations
    std::vector<const char*> tabelas;  // the stored tables, the header first
    TRegraLote lote;
    TPeriodoESocial periodoESocial = TPeriodoESocial::Mensal;
    const char* descricao = "";      // the kind in the texts of the run ("folha normal")
    const char* descricaoReabertura = "";  // the payroll the reopening of a closed period names
    const char* bloqueioCalculo = "";  // " possui bloqueio para cálculo de folha normal nesta competência: "
    const char* tituloLog = "";      // first line of the audit entry of a company's run
    const char* rotuloCodigos = "Colaborador(es): ";  // how its second line names who was calculated
    const char* tituloExclusao = ""; // and of its deletion
    const char* erroExclusao = "";   // how a failed deletion begins
    const char* erroCalculo = "";    // "Erro no cálculo da folha (" ... "). Empresa: ..."
    const char* calculosLote = "";   // "Erro ao gravar os cálculos <this> (...)" of a refused batch
    // The postings of an employee that do not balance: the error, and the question's two lines.
    const char* diferenca = "";
    const char* naoSeraGravado = "";
    const char* continuarDiferencas = "";
    bool contabiliza = true;         // the engine posts the accounting of a general run
    // The company's posting locks and closed fiscal year stop the kind's run (a kind that stores
    // nothing the accounting reads is stopped by its calculation lock alone).
    bool bloqueiosContabeis = true;
    // An employee's calculation that raises stops the run after its error line (what was calculated
    // before him is kept); otherwise the others go on.
    bool paraNaExcecao = false;
    // A run that calculated no one says so ("Não foi realizado nenhum cálculo ...").
    bool avisaNadaCalculado = false;
    // What a run that calculated no one shows in place of its success (null: the success).
    const char* nadaCalculado = nullptr;
    // What a run that ended with warnings shows beside its list (null: the list alone).
    const char* terminouComAvisos = nullptr;
    // The success is told only of a run whose list holds no note either (the notes' list is its end).
    bool sucessoSemNotas = false;
    int filtroDemitidos = 2;         // wFiltraRescisoes of a run with the terminated of the month
    int intermitentes = 1;           // wIntermitentes
    int filtra13Salario = 0;         // wFiltra13Salario
    int filtraComp13Geral = 0;       // wFiltraComp13Geral
    int tipoRemuneracao = 0;         // the kind the exclusion of a remuneration statement names
    // The checking centre's automated task whose conference mark a recalculation by hand clears (0: none).
    int conferenciaTolve = 0;
    // How the wait for another employment link names that link's payroll (null: no wait).
    const char* folhaMultiplosVinculos = nullptr;
    // The stored verbas a person may freeze (their value or reference kept over the formula): the
    // table, the suffix of its BDIGNVAL / BDIGNREF / BDIGNREFA columns ("VFN"), and its period column,
    // tested against the run's competence, or between its first and last day when `periodoData`
    // (null table: the kind keeps no frozen verba).
    const char* verbasTabela = nullptr;
    const char* verbasSufixo = "";
    const char* verbasPeriodo = "";
    bool verbasPeriodoData = false;
    std::function<std::unique_ptr<TCalculo>(DbContext&, TComponent*)> motor;

    // The kind's per-employee screen: its registered class and its caption.
    const char* classeIndividual = "";
    const char* tituloIndividual = "";
    // The engine's operations on one employee's stored calculation of the key: whether there is one,
    // what it stored (its verbas, bases and net), and its deletion, with what hangs on it, in the
    // caller's transaction. Null in a kind whose screen keeps its own.
    std::function<bool(DbContext&, const TChaveCalculoIndividual&)> existe;
    std::function<TCalculoGravado(DbContext&, const TChaveCalculoIndividual&)> carrega;
    std::function<void(Transaction&, const TChaveCalculoIndividual&)> exclui;
    // What the screen reads of the engine's last run of the employee: its verbas and those the
    // verba-não rules kept out (null: the kind keeps none out); and the run again with the verbas
    // as the person edited them.
    std::function<TVerbasCalc(TCalculo&)> verbasCalculadas;
    std::function<TVerbasCalc*(TCalculo&)> verbasNao;
    std::function<void(TCalculo&, TListaVerbasGrid&)> recalculaComVerbas;
};

// Every kind of the general runs, in the order the package registers their screens.
const std::vector<TDescritorCalculo>& DescritoresCalculo();
// The row of a calculation-type code; Error for a kind without a general run.
const TDescritorCalculo& DescritorCalculo(int tipoCalculo);
// The row of a general screen's class (kinds may share a calculation-type code); Error for none.
const TDescritorCalculo& DescritorCalculoClasse(std::string_view classe);
// The row of a per-employee screen's class; Error for none.
const TDescritorCalculo& DescritorCalculoIndividual(std::string_view classeIndividual);
// The self-employed services' row: its run walks services, not employees, and its type code is
// the normal payroll's.
const TDescritorCalculo& DescritorCalculoAutonomo();

}  // namespace pm
