#pragma once
#include <string>

#include "platform/paycontrols/conferencia/TContextoTolve.h"

namespace pm {

class Transaction;

// The automated task of the normal payroll in the checking centre.
constexpr int kAutoThreadFolhaNormal = 1;
// The kind of occurrence a process error is recorded with.
constexpr int kErroProcesso = 3;

// The checking centre has a row of the task kind for the employee's competence: the automated
// run calculated it.
bool JaFoiCalculadoPeloTolve(Transaction& transacao, int empresa, int colaborador, int referencia,
                             int codAutoThread = kAutoThreadFolhaNormal);
// The checking centre already checked the employee's calculation of the task kind (its conference mark is on).
bool CalculoJaConferidoTolve(Transaction& transacao, int empresa, int colaborador, int referencia,
                             int codAutoThread = kAutoThreadFolhaNormal);
// The context of the checking-centre records that follow.
TContextoTolve SetVariaveisGlobaisTolve(int empresa, int colaborador, int referencia, int codAutoThread,
                                        int codProcesso, std::string origem);
// Records an occurrence of the context's run (KPX_EMP_TOCORRENCIA_COL) of the kind, after its
// earlier ones.
void AdicionaErroProcesso(Transaction& transacao, const TContextoTolve& contexto, const std::string& texto,
                          int tipo = kErroProcesso);
// The context's calculation must be checked again: its conference mark is cleared.
void DesmarcaConferenciaTolve(Transaction& transacao, const TContextoTolve& contexto);
// A run of the context that found nothing to do leaves no row of its own in the checking centre.
void ApagaConferenciaTolve(Transaction& transacao, const TContextoTolve& contexto);

// After a normal payroll was saved by hand: when the automated run had calculated it and the
// stored calculation is no longer the run's own, the centre gets the "Manual" error of the
// employee and loses its conference mark. Answers whether it did.
bool InformaCalculoManualTolve(Transaction& transacao, int empresa, int colaborador, int referencia,
                               bool folhaAutomatica);

}  // namespace pm
