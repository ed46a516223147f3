/*
 * Builds data modules whose datasets come from catalogue rows and publishes each module in the
 * host's registry. The shared constructor fills the module with datasets, and a separate create
 * step then adjusts packet sizes where the class calls for it and stores the module in its own
 * registry slot. The free functions at the end read those slots back as the concrete class.
 */
#include "frame/datamodules/FolhaDataModules.h"

#include <string>

#include "frame/datamodules/DatasetCatalogue.h"
#include "platform/core/Errors.h"
#include "platform/vekcontrols/TClientDataSet.h"
#include "platform/vekcontrols/TModuloInstance.h"

namespace pm {

// The class name comes in as text because, while this base constructor runs, the object is not yet
// of its derived type. An unknown name throws before any dataset is made.
TdmCatalogoFolha::TdmCatalogoFolha(TComponent* owner, std::string_view moduleClass) : TDataModule(owner) {
    const TCatalogueModule* module = FindCatalogueModule(moduleClass);
    if (module == nullptr) throw Error("Módulo de dados fora do catálogo: " + std::string(moduleClass));
    SetName(module->objectName);
    for (const TCatalogueEntry* entry : CatalogueOf(module->className)) {
        // The module is the owner, which is how Dataset and Datasets find the new object among the
        // components later.
        auto* dataset = Create<TClientDataSet>(this);
        dataset->SetName(entry->dataset);
        dataset->SetProviderName(entry->providerName);
        dataset->SetRemoteServer(entry->remoteServer);
        dataset->SetCommandText(entry->commandText);
        dataset->SetPacketRecords(entry->packetRecords);
        dataset->SetFetchOnDemand(entry->fetchOnDemand);
    }
}

TClientDataSet* TdmCatalogoFolha::Dataset(std::string_view name) const {
    // A component of that name that is not a client dataset also gives nullptr, through the failed
    // cast.
    return dynamic_cast<TClientDataSet*>(FindComponent(name));
}

std::vector<TClientDataSet*> TdmCatalogoFolha::Datasets() const {
    std::vector<TClientDataSet*> all;
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* dataset = dynamic_cast<TClientDataSet*>(Components(i))) all.push_back(dataset);
    }
    return all;
}

// Overrides the catalogue: a dataset stored with fetchOnDemand false is switched to true here as
// well.
void TdmCatalogoFolha::SetPacketRecordsOfAll(int records) {
    for (TClientDataSet* dataset : Datasets()) {
        dataset->SetPacketRecords(records);
        dataset->SetFetchOnDemand(true);
    }
}

TModuloInstance& TdmCatalogoFolha::Registry() const {
    TModuloInstance* registry = TModuloInstance::Of(*this);
    if (registry == nullptr) {
        throw Error("O módulo de dados " + Name() + " não alcança o registro dos módulos (TModuloInstance)");
    }
    return *registry;
}

TdmFolhaCadastro::TdmFolhaCadastro(TComponent* owner) : TdmCatalogoFolha(owner, "TdmFolhaCadastro") {}

void TdmFolhaCadastro::DataModuleCreate() {
    // Set before the module enters the registry, so whoever finds it there sees the final packet
    // size.
    SetPacketRecordsOfAll(1);
    Registry().SetDMFOLHACADASTRO(this);
}

TdmFolhaConsulta::TdmFolhaConsulta(TComponent* owner) : TdmCatalogoFolha(owner, "TdmFolhaConsulta") {}

// Makes no SetPacketRecordsOfAll call, so the constructor's values stand.
void TdmFolhaConsulta::DSServerModuleCreate() { Registry().SetDMFOLHACONSULTA(this); }

TdmFolhaEmpresaCadastro::TdmFolhaEmpresaCadastro(TComponent* owner)
    : TdmCatalogoFolha(owner, "TdmFolhaEmpresaCadastro") {}

void TdmFolhaEmpresaCadastro::DataModuleCreate() {
    SetPacketRecordsOfAll(1);
    Registry().SetDMFOLHAEMPRESACADASTRO(this);
}

TdmFolhaEmpresaConsulta::TdmFolhaEmpresaConsulta(TComponent* owner)
    : TdmCatalogoFolha(owner, "TdmFolhaEmpresaConsulta") {}

void TdmFolhaEmpresaConsulta::DataModuleCreate() {
    SetPacketRecordsOfAll(50);
    Registry().SetDMFOLHAEMPRESACONSULTA(this);
}

TdmFolhaCadastro* dmFolhaCadastro(const TModuloInstance& modules) {
    // An empty slot and a slot holding another class both give nullptr, so callers must check.
    return dynamic_cast<TdmFolhaCadastro*>(modules.GetDMFOLHACADASTRO());
}

TdmFolhaConsulta* dmFolhaConsulta(const TModuloInstance& modules) {
    return dynamic_cast<TdmFolhaConsulta*>(modules.GetDMFOLHACONSULTA());
}

TdmFolhaEmpresaCadastro* dmFolhaEmpresaCadastro(const TModuloInstance& modules) {
    return dynamic_cast<TdmFolhaEmpresaCadastro*>(modules.GetDMFOLHAEMPRESACADASTRO());
}

TdmFolhaEmpresaConsulta* dmFolhaEmpresaConsulta(const TModuloInstance& modules) {
    return dynamic_cast<TdmFolhaEmpresaConsulta*>(modules.GetDMFOLHAEMPRESACONSULTA());
}

}  // namespace pm
