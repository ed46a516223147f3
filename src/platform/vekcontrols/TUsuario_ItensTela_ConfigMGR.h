#pragma once
#include <string>

namespace pm {

class DbContext;
class TComboBox;

// A user's choice on a screen that depends on another choice of it: the value of `componente`
// kept for each item of `associado` (the situation for each payroll kind), in the users' screen
// settings under the screen's key.
class TUsuario_ItensTela_ConfigMGR {
public:
    TUsuario_ItensTela_ConfigMGR(DbContext& db, int usuario) : db_(db), usuario_(usuario) {}

    // Puts into `componente` the item saved for the current item of `associado`; false, leaving
    // it as it is, when none was saved (or the saved item is no longer listed).
    bool CarregaComponenteAssociado(const std::string& tela, const TComboBox& associado, TComboBox& componente) const;
    // Keeps the current item of `componente` for the item `itemAssociado` of `associado` (its
    // current item when -1: a change of `associado` saves what was chosen for the item it left).
    void GravaComponenteAssociado(const std::string& tela, const TComboBox& associado, const TComboBox& componente,
                                  int itemAssociado = -1) const;

private:
    DbContext& db_;
    int usuario_;
};

}  // namespace pm
