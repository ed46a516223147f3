#include "entries/EmpresaTerceiroDoChamador.h"

#include "platform/ui/TEdit_Codigo_Padrao.h"

namespace pm {

TEmpresaTerceiro EmpresaTerceiroDoChamador(const TComponent* chamador) {
    TEmpresaTerceiro codigos;
    if (const auto* edit = dynamic_cast<const TEdit_Codigo_Padrao*>(chamador)) {
        for (const TEdit_Codigo_Padrao* master : edit->MasterEdits()) {
            if (!master->ValorInformado()) continue;
            if (master->Name() == "edCODEMP") codigos.empresa = static_cast<int>(master->ValorInteger());
            if (master->Name() == "edCODTER") codigos.terceiro = static_cast<int>(master->ValorInteger());
        }
    }
    return codigos;
}

}  // namespace pm
