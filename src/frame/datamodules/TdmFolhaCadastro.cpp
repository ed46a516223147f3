/*
 * Sets one record per packet on the module's datasets, then publishes the module in its registry
 * slot, from which the free function reads it back.
 */
#include "frame/datamodules/TdmFolhaCadastro.h"

#include "platform/vekcontrols/TModuloInstance.h"

namespace pm {

TdmFolhaCadastro::TdmFolhaCadastro(TComponent* owner) : TdmCatalogoFolha(owner, "TdmFolhaCadastro") {}

void TdmFolhaCadastro::DataModuleCreate() {
    SetPacketRecordsOfAll(1);
    Registry().SetDMFOLHACADASTRO(this);
}

TdmFolhaCadastro* dmFolhaCadastro(const TModuloInstance& modules) {
    return dynamic_cast<TdmFolhaCadastro*>(modules.GetDMFOLHACADASTRO());
}

}  // namespace pm
