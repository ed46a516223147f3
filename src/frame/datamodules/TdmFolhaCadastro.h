#pragma once
#include "frame/datamodules/TdmCatalogoFolha.h"

namespace pm {

class TModuloInstance;

// Shared and statutory tables for register screens: one record per packet.
class TdmFolhaCadastro : public TdmCatalogoFolha {
public:
    explicit TdmFolhaCadastro(TComponent* owner);

protected:
    void DataModuleCreate() override;
};

// The live instance of each module that the registry keeps, or nullptr.
TdmFolhaCadastro* dmFolhaCadastro(const TModuloInstance& modules);

}  // namespace pm
