/*
 * Turns the catalogue rows of one module class into owned client datasets and gives derived
 * modules the helpers for their create step. Nothing is registered here: a derived class calls
 * Registry and stores itself.
 */
#include "frame/datamodules/TdmCatalogoFolha.h"

#include <string>

#include "frame/datamodules/DatasetCatalogue.h"
#include "platform/core/Error.h"
#include "platform/vekcontrols/TClientDataSet.h"
#include "platform/vekcontrols/TModuloInstance.h"

namespace pm {

TdmCatalogoFolha::TdmCatalogoFolha(TComponent* owner, std::string_view moduleClass) : TDataModule(owner) {
    const TCatalogueModule* module = FindCatalogueModule(moduleClass);
    // Checked before the first use of module, so a class name missing from the catalogue stops
    // construction with a clear message.
    if (module == nullptr) throw Error("Módulo de dados fora do catálogo: " + std::string(moduleClass));
    SetName(module->objectName);
    for (const TCatalogueEntry* entry : CatalogueOf(module->className)) {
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
    return dynamic_cast<TClientDataSet*>(FindComponent(name));
}

std::vector<TClientDataSet*> TdmCatalogoFolha::Datasets() const {
    std::vector<TClientDataSet*> all;
    for (int i = 0; i < ComponentCount(); ++i) {
        // Components of other types are skipped; the rest keep their component order.
        if (auto* dataset = dynamic_cast<TClientDataSet*>(Components(i))) all.push_back(dataset);
    }
    return all;
}

// Works on the datasets present at the time of the call; one added later keeps its own settings.
void TdmCatalogoFolha::SetPacketRecordsOfAll(int records) {
    for (TClientDataSet* dataset : Datasets()) {
        dataset->SetPacketRecords(records);
        dataset->SetFetchOnDemand(true);
    }
}

// Throws instead of returning null, so create steps can chain a setter onto the result without a
// check.
TModuloInstance& TdmCatalogoFolha::Registry() const {
    TModuloInstance* registry = TModuloInstance::Of(*this);
    if (registry == nullptr) {
        throw Error("O módulo de dados " + Name() + " não alcança o registro dos módulos (TModuloInstance)");
    }
    return *registry;
}

}  // namespace pm
