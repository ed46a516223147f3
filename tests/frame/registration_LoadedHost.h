#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "frame/registration/TModulePackage.h"
#include "frame/registration/PackageUnits.h"
#include "platform/ui/TApplication.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/vekcontrols/TPackageUnit.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TModuloInstance.h"
#include "platform/veklink/THostContext.h"
#include "support/TestDatabase.h"

namespace pm {

// Listed before LoadedHostTest among the bases, it outlives the host: the open datasets and
// screens go before the database does.
struct WithDatabase {
    test::TestDatabase db;
};

// A host that has loaded a package (the frame's units unless given): application, host context,
// class registry and the registry of live data modules, as a host wires them. Unloads the package
// when it goes.
class LoadedHostTest : public ::testing::Test {
protected:
    explicit LoadedHostTest(std::vector<TPackageUnit> units = FrameUnits())
        : app(CreateUnowned<TApplication>()), package(std::move(units)) {
        host.SetClasses(&classes);
        AttachHost(*app, host);
        modules = Create<TModuloInstance>(app.get());
        package.Initialize(classes);
    }
    ~LoadedHostTest() override {
        app->DestroyComponents();  // open datasets close while the database is still there
        package.Finalize(classes);
    }

    // A class of the package created by name, as the host does it.
    template <class T = TComponent>
    T* CreateByName(std::string_view className) {
        TComponent* made = classes.CreateInstance(className, app.get());
        EXPECT_NE(made, nullptr) << className;
        return dynamic_cast<T*>(made);
    }

    TClassRegistry classes;
    THostContext host;
    TOwnedPtr<TApplication> app;
    TModuloInstance* modules = nullptr;
    TModulePackage package;
};

}  // namespace pm
