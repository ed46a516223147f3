#pragma once
#include <string_view>
#include <vector>

#include "platform/ui/TDataModule.h"

namespace pm {

class TClientDataSet;
class TModuloInstance;

// A data module of the payroll catalogue: at construction it holds one client dataset per
// catalogue entry of its class, as stored (name, provider, connection, template, fifty records
// per packet, fetched on demand). Created by the host or the platform by class name, never by
// the module itself; once created it is handed to the host's module registry.
class TdmCatalogoFolha : public TDataModule {
public:
    // A dataset by name, without regard to case; nullptr when the module has none of the name.
    TClientDataSet* Dataset(std::string_view name) const;
    std::vector<TClientDataSet*> Datasets() const;

protected:
    TdmCatalogoFolha(TComponent* owner, std::string_view moduleClass);
    // Every owned client dataset: `records` per packet and fetched on demand.
    void SetPacketRecordsOfAll(int records);
    // The registry this module reaches through its owners; Error naming the module when none.
    TModuloInstance& Registry() const;
};

}  // namespace pm
