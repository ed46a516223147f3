#pragma once
#include <vector>

#include "platform/ui/TCheckListBox.h"

namespace pm {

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

}  // namespace pm
