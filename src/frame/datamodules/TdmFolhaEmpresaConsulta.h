#pragma once
#include "frame/datamodules/TdmCatalogoFolha.h"

namespace pm {

class TModuloInstance;

// Per-company tables for consults, reports and calculations: fifty records per packet.
class TdmFolhaEmpresaConsulta : public TdmCatalogoFolha {
public:
    explicit TdmFolhaEmpresaConsulta(TComponent* owner);

protected:
    void DataModuleCreate() override;
};

TdmFolhaEmpresaConsulta* dmFolhaEmpresaConsulta(const TModuloInstance& modules);

}  // namespace pm
