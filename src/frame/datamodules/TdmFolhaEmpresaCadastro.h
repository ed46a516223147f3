#pragma once
#include "frame/datamodules/TdmCatalogoFolha.h"

namespace pm {

class TModuloInstance;

// Per-company tables for register screens: one record per packet.
class TdmFolhaEmpresaCadastro : public TdmCatalogoFolha {
public:
    explicit TdmFolhaEmpresaCadastro(TComponent* owner);

protected:
    void DataModuleCreate() override;
};

TdmFolhaEmpresaCadastro* dmFolhaEmpresaCadastro(const TModuloInstance& modules);

}  // namespace pm
