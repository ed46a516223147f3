/*
 * Checks a typed code against its table and shows the description found. Sai picks the entry of
 * the edit being left, Confere marks the edit and warns, and Mostra does the query and fills the
 * panel.
 */
#include "platform/screens/staff/TCodigoDescrito.h"

#include "platform/core/Texts.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TPanel.h"

namespace pm {

bool TCodigoDescrito::Mostra(DbContext& db) const {
    // Emptied before the query, so a code that names no row does not keep the previous
    // description.
    painel->SetCaption("");
    if (!edit->ValorInformado()) return true;
    TSQLMGRHandle consulta = TSQLMGR::getSQLMgr_do_Pool(db);
    consulta->CommandText(sql, CommandMode::Open, {edit->ValorInteger()});
    if (consulta->IsEmpty()) return false;
    painel->SetCaption(std::string(Trim(consulta->FN("DESCRICAO").AsString())));
    return true;
}

bool TCodigoDescrito::Confere(const TComponent* tela, DbContext& db) const {
    edit->SetInconsistente(false);
    if (Mostra(db)) return true;
    edit->SetInconsistente(true);
    DlgWarOk(tela, naoCadastrado);
    return false;
}

void TCodigoDescrito::Sai(const std::vector<TCodigoDescrito>& codigos, const TObject* sender, const TComponent* tela,
                          DbContext& db) {
    for (const TCodigoDescrito& codigo : codigos) {
        if (codigo.edit != sender) continue;
        // Leaving upwards skips the check altogether, so no warning appears and the focus may go.
        if (!codigo.edit->GetExitAcima() && !codigo.Confere(tela, db)) codigo.edit->SetFocus();
        return;
    }
}

}  // namespace pm
