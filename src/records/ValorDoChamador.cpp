#include "records/ValorDoChamador.h"

#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/vekcontrols/TFieldsContainer.h"

namespace pm {

int ValorDoChamador(const TControl* destino, std::string_view coluna) {
    if (destino == nullptr) return 0;
    const TFieldsContainer* container = TFieldsContainer::DoControle(*destino);
    if (container == nullptr) return 0;
    const TCampoContainer* campo = container->Campo(coluna);
    if (campo == nullptr) return 0;
    const auto* edit = dynamic_cast<const TEdit_Codigo_Padrao*>(campo->Controle());
    if (edit != nullptr) return edit->ValorInformado() ? edit->ValorInteger() : 0;
    const DbValue v = campo->Vazio() ? DbValue() : campo->Valor();
    return v.IsNull() ? 0 : v.AsInt32();
}

}  // namespace pm
