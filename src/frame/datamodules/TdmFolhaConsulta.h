#pragma once
#include "frame/datamodules/TdmCatalogoFolha.h"

namespace pm {

class TModuloInstance;

// Shared and statutory tables for consults. A server module: its datasets keep what is stored.
class TdmFolhaConsulta : public TdmCatalogoFolha {
public:
    explicit TdmFolhaConsulta(TComponent* owner);

protected:
    void DataModuleCreate() override { DSServerModuleCreate(); }
    void DSServerModuleCreate();
};

TdmFolhaConsulta* dmFolhaConsulta(const TModuloInstance& modules);

}  // namespace pm
