#pragma once
#include <string>
#include <vector>

#include "platform/paycontrols/verbas/CalculoNaCompetencia.h"

namespace pm {

class DbContext;
class TEdit_Numerico_Padrao_VEK;
class TForm;
class TLabel;
class TWinControl;

// The amounts of a sheet that belong to one kind of calculation: stored at zero and closed in a
// competence where that calculation is stored.
struct TCamposDoCalculo {
    TCalculoArmazenado calculo;
    std::vector<std::pair<TEdit_Numerico_Padrao_VEK*, TLabel*>> campos;
};

// Zeroes and closes the fields of every kind calculated in the competence, opens the others.
// When all were calculated shows `todosCalculados` and puts the focus on `colaborador`; otherwise
// the focus goes to the first field still open. Returns whether anything is left to type.
bool AplicaCalculosDaCompetencia(DbContext& db, TForm& tela, const std::vector<TCamposDoCalculo>& grupos, int empresa, int colaborador,
                                 int competencia, const std::string& todosCalculados, TWinControl& campoColaborador);

}  // namespace pm
