/*
 * Sets fifty records per packet, whatever the catalogue stored, and then publishes the module; the
 * free function returns it from the registry, or nullptr when the slot holds no such object.
 */
#include "frame/datamodules/TdmFolhaEmpresaConsulta.h"

#include "platform/vekcontrols/TModuloInstance.h"

namespace pm {

TdmFolhaEmpresaConsulta::TdmFolhaEmpresaConsulta(TComponent* owner)
    : TdmCatalogoFolha(owner, "TdmFolhaEmpresaConsulta") {}

void TdmFolhaEmpresaConsulta::DataModuleCreate() {
    SetPacketRecordsOfAll(50);
    Registry().SetDMFOLHAEMPRESACONSULTA(this);
}

TdmFolhaEmpresaConsulta* dmFolhaEmpresaConsulta(const TModuloInstance& modules) {
    return dynamic_cast<TdmFolhaEmpresaConsulta*>(modules.GetDMFOLHAEMPRESACONSULTA());
}

}  // namespace pm
