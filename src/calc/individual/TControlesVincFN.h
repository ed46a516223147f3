#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pm {

class TCheckBox;
class TEdit_Date_Padrao_VEK;
class TLabel;
class TPanel;
class TWinControl;
class TfrSimples_VEK;

// A label of `f` with its caption, inside `pai` when given.
TLabel* Rotulo(TfrSimples_VEK& f, std::string_view nome, std::string caption, TWinControl* pai = nullptr);

// The row of the additional-data dialogs that pays a complement inside a normal payroll: the
// check box, the normal payroll's competence (its year within 1901..3000) and the payment date it
// brings, which the dialog fills and the person does not edit.
struct TControlesVincFN {
    TPanel* pnVincFN;
    TCheckBox* ckVincFN;
    TLabel* lbRefVincFN;
    TEdit_Date_Padrao_VEK* edRefVincFN;
    TLabel* lbDataVincFN;
    TEdit_Date_Padrao_VEK* edDataVincFN;

    // `aoMarcar` runs when the box is clicked, `aoInformarCompetencia` after a valid competence is left.
    static TControlesVincFN Cria(TfrSimples_VEK& f, std::function<void()> aoMarcar,
                                 std::function<void()> aoInformarCompetencia);
};

}  // namespace pm
