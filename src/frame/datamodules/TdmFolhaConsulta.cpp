/*
 * Publishes the module in its registry slot without touching the packet settings its base
 * constructor loaded, and reads it back by a checked cast.
 */
#include "frame/datamodules/TdmFolhaConsulta.h"

#include "platform/vekcontrols/TModuloInstance.h"

namespace pm {

TdmFolhaConsulta::TdmFolhaConsulta(TComponent* owner) : TdmCatalogoFolha(owner, "TdmFolhaConsulta") {}

void TdmFolhaConsulta::DSServerModuleCreate() { Registry().SetDMFOLHACONSULTA(this); }

TdmFolhaConsulta* dmFolhaConsulta(const TModuloInstance& modules) {
    return dynamic_cast<TdmFolhaConsulta*>(modules.GetDMFOLHACONSULTA());
}

}  // namespace pm
