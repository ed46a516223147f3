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

// Shared and statutory tables for register screens: one record per packet.
class TdmFolhaCadastro : public TdmCatalogoFolha {
public:
    explicit TdmFolhaCadastro(TComponent* owner);

protected:
    void DataModuleCreate() override;
};

// Shared and statutory tables for consults. A server module: its datasets keep what is stored.
class TdmFolhaConsulta : public TdmCatalogoFolha {
public:
    explicit TdmFolhaConsulta(TComponent* owner);

protected:
    void DataModuleCreate() override { DSServerModuleCreate(); }
    void DSServerModuleCreate();
};

// Per-company tables for register screens: one record per packet.
class TdmFolhaEmpresaCadastro : public TdmCatalogoFolha {
public:
    explicit TdmFolhaEmpresaCadastro(TComponent* owner);

protected:
    void DataModuleCreate() override;
};

// Per-company tables for consults, reports and calculations: fifty records per packet.
class TdmFolhaEmpresaConsulta : public TdmCatalogoFolha {
public:
    explicit TdmFolhaEmpresaConsulta(TComponent* owner);

protected:
    void DataModuleCreate() override;
};

// The live instance of each module that the registry keeps, or nullptr.
TdmFolhaCadastro* dmFolhaCadastro(const TModuloInstance& modules);
TdmFolhaConsulta* dmFolhaConsulta(const TModuloInstance& modules);
TdmFolhaEmpresaCadastro* dmFolhaEmpresaCadastro(const TModuloInstance& modules);
TdmFolhaEmpresaConsulta* dmFolhaEmpresaConsulta(const TModuloInstance& modules);

}  // namespace pm
