/*
 * Decides field by field what may still be typed in a sheet, with one lookup of stored
 * calculations per group; the first field left open settles both the focus and the result.
 */
#include "records/FichaPorCalculo.h"

#include "platform/db/DbContext.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TLabel.h"

namespace pm {

bool AplicaCalculosDaCompetencia(DbContext& db, TForm& tela, const std::vector<TCamposDoCalculo>& grupos, int empresa, int colaborador,
                                 int competencia, const std::string& todosCalculados, TWinControl& campoColaborador) {
    TWinControl* primeiro = nullptr;
    for (const TCamposDoCalculo& g : grupos) {
        const bool calculado = ExisteCalculoNaCompetencia(db, g.calculo, empresa, colaborador, competencia);
        for (auto [edit, label] : g.campos) {
            // Only calculated groups are zeroed, so amounts typed in the others survive a repeated
            // call.
            if (calculado) edit->SetValor(Currency());
            edit->SetEnabled(!calculado);
            if (label != nullptr) label->SetEnabled(!calculado);
            if (!calculado && primeiro == nullptr) primeiro = edit;
        }
    }
    // Also reached when no group has a field, since nothing was then found open.
    if (primeiro == nullptr) {
        DlgInfOk(&tela, todosCalculados);
        if (campoColaborador.CanFocus()) campoColaborador.SetFocus();
        return false;
    }
    if (primeiro->CanFocus()) primeiro->SetFocus();
    return true;
}

}  // namespace pm
