/*
 * Cuts the packet size of the datasets to one record before publishing the module in the registry,
 * so a lookup through the free function finds it already adjusted.
 */
#include "frame/datamodules/TdmFolhaEmpresaCadastro.h"

#include "platform/vekcontrols/TModuloInstance.h"

namespace pm {

TdmFolhaEmpresaCadastro::TdmFolhaEmpresaCadastro(TComponent* owner)
    : TdmCatalogoFolha(owner, "TdmFolhaEmpresaCadastro") {}

void TdmFolhaEmpresaCadastro::DataModuleCreate() {
    SetPacketRecordsOfAll(1);
    Registry().SetDMFOLHAEMPRESACADASTRO(this);
}

TdmFolhaEmpresaCadastro* dmFolhaEmpresaCadastro(const TModuloInstance& modules) {
    return dynamic_cast<TdmFolhaEmpresaCadastro*>(modules.GetDMFOLHAEMPRESACADASTRO());
}

}  // namespace pm
