/*
 * Saves and restores the position chosen in one combo box separately for each position of another,
 * per user. Both methods build the row's key with Chave, so a value is found only under the
 * screen, combo box and item it was saved for. The position is stored as text, not the item's
 * caption.
 */
#include "platform/vekcontrols/TUsuario_ItensTela_ConfigMGR.h"

#include <charconv>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/TComboBox.h"

namespace pm {
namespace {

// The key of the value: the screen and the associated item, so that the screen's own saved
// values (kept under the screen's name alone) never replace these.
std::string Chave(const std::string& tela, const TComboBox& associado, int item) {
    // For screen "TfrFolha", combo box "cbTipo" and item 2 the key is "TfrFolha:cbTipo=2".
    return tela + ":" + associado.Name() + "=" + std::to_string(item);
}

}  // namespace

bool TUsuario_ItensTela_ConfigMGR::CarregaComponenteAssociado(const std::string& tela, const TComboBox& associado,
                                                               TComboBox& componente) const {
    if (associado.ItemIndex() < 0) return false;
    Transaction t(db_.Connection(), DbContext::ReadOptions());
    const DbRows r = t.Query(
        "select BDCOMPVALUE from TUSUARIO_ITEMSTELA_CONFIG where BDCODUSU = ? and BDTELA = ? and BDCOMPNAME = ?",
        {usuario_, Chave(tela, associado, associado.ItemIndex()), componente.Name()});
    if (r.rows.empty() || r.rows[0][0].IsNull()) return false;
    const std::string texto = r.rows[0][0].AsString();
    int item = -1;
    // All checks come before `componente` is touched. With 5 items listed a saved "4" is accepted
    // and a "5" is not, since positions start at 0.
    if (std::from_chars(texto.data(), texto.data() + texto.size(), item).ec != std::errc() || item < 0 ||
        item >= componente.Items().Count())
        return false;
    componente.SetItemIndex(item);
    return true;
}

void TUsuario_ItensTela_ConfigMGR::GravaComponenteAssociado(const std::string& tela, const TComboBox& associado,
                                                             const TComboBox& componente, int itemAssociado) const {
    const int item = itemAssociado >= 0 ? itemAssociado : associado.ItemIndex();
    // With nothing chosen on either side the value saved earlier stays; it is not cleared.
    if (item < 0 || componente.ItemIndex() < 0) return;
    Transaction t(db_.Connection(), db_.WriteOptions());
    t.Execute("update or insert into TUSUARIO_ITEMSTELA_CONFIG (BDCODUSU, BDTELA, BDCOMPNAME, BDCOMPVALUE) values (?, ?, ?, ?) "
              "matching (BDCODUSU, BDTELA, BDCOMPNAME)",
              {usuario_, Chave(tela, associado, item), componente.Name(), std::to_string(componente.ItemIndex())});
    t.Commit();
}

}  // namespace pm
