#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pm {

class TClientDataSet;
class THostContext;

// A data module of the catalogue: its class, the name of its object, the provider connection of
// its datasets and the records per packet they are stored with.
struct TCatalogueModule {
    std::string className;     // "TdmFolhaEmpresaConsulta"
    std::string objectName;    // "dmFolhaEmpresaConsulta"
    std::string remoteServer;  // "dmProviders.dsRHFolhaEmpresaConsulta"
};

// A dataset of a data module as it is stored: what its table managers and screens name
// ("DATAMODULE=dmFolhaEmpresaConsulta", "tbVerbaFN") and what it opens with.
struct TCatalogueEntry {
    const TCatalogueModule* module = nullptr;
    std::string dataset;       // "tbVerbaFN"
    std::string table;         // the table or view its template reads; empty when none does
    std::string commandText;   // the template ("select first 0 * from KPXF_EMP_TVERBAFN"); empty: none
    std::string providerName;  // "dspVerbaFN"
    std::string remoteServer;  // the module's connection; empty for a dataset without one
    int packetRecords = 0;     // as stored; the module's create step may change it
    bool fetchOnDemand = true;
};

// The four modules, in package order.
const std::vector<TCatalogueModule>& CatalogueModules();
// Every dataset, module by module, each in the order its module holds them.
const std::vector<TCatalogueEntry>& DatasetCatalogue();

// A module by class or object name, without regard to case; nullptr when unknown.
const TCatalogueModule* FindCatalogueModule(std::string_view module);
// The datasets of a module (class or object name); empty when the module is unknown.
std::vector<const TCatalogueEntry*> CatalogueOf(std::string_view module);
// One dataset, module and dataset names found without regard to case; nullptr when unknown.
const TCatalogueEntry* FindCatalogueEntry(std::string_view module, std::string_view dataset);

// The dataset of the live module, opened on the host's database with its current command text:
// OpenCatalogueDataset(host, "dmFolhaEmpresaConsulta", "tbVerbaFN"). Error naming what is missing
// when the module or dataset is not in the catalogue, the module has not been created, the host
// has no module registry or no database, or the dataset has no command of its own.
TClientDataSet& OpenCatalogueDataset(THostContext& host, std::string_view module, std::string_view dataset);

}  // namespace pm
