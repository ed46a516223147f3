#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/TCheckListBox.h"
#include "platform/ui/StdControls.h"
#include "platform/staff/contract/TTipoCalculoRH.h"

namespace pm {

class TStrings;

// The payroll-kind combo: "Todos", "Folha normal" ... "Folha avulsa", each item carrying its code.
class TComboBox_TipoCalculos_RH : public TComboBox {
public:
    explicit TComboBox_TipoCalculos_RH(TComponent* owner);

    // The code of the chosen item; -1 when none is chosen.
    int GetTipoComboCalc() const;
    // Chooses the item of a code; no item chosen when the combo does not list it.
    void SetIndexTipo(int tipo);
};

// The calculation checklist, in two columns: "Folha normal", "Folha complementar", "Serviços" ...
// "Aluguel".
class TCheckListBox_TipoCalculo_RH : public TCheckListBox {
public:
    explicit TCheckListBox_TipoCalculo_RH(TComponent* owner);

    int GetTipo(int index) const;
    // The item of a code, -1 when the list does not hold it.
    int IndexOfTipo(int tipo) const;
    // The codes of the ticked items, in list order.
    std::vector<int> GetTiposMarcados() const;
    // Ticks exactly the items of these codes (codes the list does not hold are ignored).
    void SetTiposMarcados(const std::vector<int>& tipos);
};

// Texts of the HR enumerations for lists, grids and filters.
struct TPreencheCombosRH {
    // The combo's kind texts, in its order, each carrying its code (a TInteger_VEK).
    static void SetListaTipo(TStrings& lista);
    // The text of a combo code in a list built by SetListaTipo; "" when it has none.
    static std::string GetDescTipo(const TStrings& lista, int tipo);
    // The text of a checklist code; "" when the checklist has no such code.
    static std::string GetDescTipoFolhaCheckList(int tipo);
};

}  // namespace pm
