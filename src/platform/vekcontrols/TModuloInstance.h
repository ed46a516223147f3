#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/ui/TComponent.h"
#include "platform/ui/TWeakRef.h"

namespace pm {

class TDataModule;

// The live data modules of a running host, by object name ("dmFolhaCadastro"), compared without
// regard to case. A data module hands itself over when it is created; the pointer turns null
// when the module is destroyed, so a reader never meets a freed module. The host keeps one,
// owned by its application (or by whatever owns the data modules); the modules find it through
// their owners with Of.
class TModuloInstance : public TComponent {
public:
    explicit TModuloInstance(TComponent* owner) : TComponent(owner) {}

    // Replaces what was kept under the name; nullptr forgets it.
    void SetModulo(std::string_view objectName, TDataModule* module);
    // The live module of the name, or nullptr.
    TDataModule* GetModulo(std::string_view objectName) const;

    void SetDMFOLHACADASTRO(TDataModule* module) { SetModulo("dmFolhaCadastro", module); }
    void SetDMFOLHACONSULTA(TDataModule* module) { SetModulo("dmFolhaConsulta", module); }
    void SetDMFOLHAEMPRESACADASTRO(TDataModule* module) { SetModulo("dmFolhaEmpresaCadastro", module); }
    void SetDMFOLHAEMPRESACONSULTA(TDataModule* module) { SetModulo("dmFolhaEmpresaConsulta", module); }
    TDataModule* GetDMFOLHACADASTRO() const { return GetModulo("dmFolhaCadastro"); }
    TDataModule* GetDMFOLHACONSULTA() const { return GetModulo("dmFolhaConsulta"); }
    TDataModule* GetDMFOLHAEMPRESACADASTRO() const { return GetModulo("dmFolhaEmpresaCadastro"); }
    TDataModule* GetDMFOLHAEMPRESACONSULTA() const { return GetModulo("dmFolhaEmpresaConsulta"); }

    // The registry that `from`, one of its owners, or a component owned by one of them is;
    // nullptr when there is none.
    static TModuloInstance* Of(const TComponent& from);

private:
    std::map<std::string, TWeakRef<TDataModule>> modules_;  // by upper-case name
};

}  // namespace pm
