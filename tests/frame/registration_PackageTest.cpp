/*
 * Tests how a package loads its units into a class registry and takes them out again. Each unit
 * has a counter that falls by one on a load and rises by one on an unload: classes enter the
 * registry when it leaves 0 and go when it returns there. The tests run sequences of loads and
 * unloads, units without a class, a name clash with another package and a unit listed twice. The
 * expected class names are taken from the frame's own unit list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/registration/TModulePackage.h"
#include "frame/registration/PackageUnits.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/ui/TDataModule.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/vekcontrols/TPackageUnit.h"
#include "platform/vekcontrols/TRegisteredClass.h"

namespace pm {
namespace {

namespace outro {
// Another package's data module, its name the same as one of the frame's but for case.
class TDMFOLHAEMPRESACADASTRO : public TDataModule {
public:
    using TDataModule::TDataModule;
};
}  // namespace outro

// Keeps the registry's own order, and the comparisons below depend on it.
std::vector<std::string> Registered(const TClassRegistry& classes) {
    std::vector<std::string> names;
    for (const TRegisteredClass* entry : classes.Classes()) names.push_back(entry->name);
    return names;
}

std::vector<std::string> PackageClasses() {
    std::vector<std::string> names;
    for (const TPackageUnit& unit : FrameUnits()) {
        // Units without a class have a null unitClass and contribute no name.
        if (unit.unitClass) names.push_back(unit.unitClass->name);
    }
    // Sorted without regard to case to agree with the order in which the registry lists its
    // classes; the vectors are compared element by element.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return ToUpper(a) < ToUpper(b);
    });
    return names;
}

// Loads ('I') and unloads ('F') in the order given.
void RunSteps(TModulePackage& package, TClassRegistry& classes, std::string_view steps) {
    // Any letter other than 'I' unloads.
    for (char step : steps) step == 'I' ? package.Initialize(classes) : package.Finalize(classes);
}

TEST(ModulePackage, OnlyTheFirstLoadRegistersAndOnlyTheLastUnloadUnregisters) {
    struct Case {
        const char* steps;
        bool registered;
        int counter;
    };
    // For "IIF" the counter goes 0, -1, -2, -1: one load is still open, so the classes stay. "IFI"
    // returns to 0 in between and registers them anew.
    const Case cases[] = {
        {"I", true, -1},
        {"IF", false, 0},
        {"II", true, -2},
        {"IIF", true, -1},
        {"IIFF", false, 0},
        {"IFI", true, -1},
        {"IFIF", false, 0},
    };
    const std::vector<std::string> all = PackageClasses();
    ASSERT_FALSE(all.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        TClassRegistry classes;
        TModulePackage package(FrameUnits());
        RunSteps(package, classes, c.steps);
        // A class registered twice would have thrown: each one is there once or not at all.
        EXPECT_EQ(Registered(classes), c.registered ? all : std::vector<std::string>{});
        for (const TPackageUnit& unit : package.Units()) EXPECT_EQ(package.Counter(unit.name), c.counter) << unit.name;
    }
}

TEST(ModulePackage, UnitsWithoutAClassOnlyMoveTheirCounter) {
    TClassRegistry classes;
    TModulePackage package(FrameUnits());
    package.Initialize(classes);
    // These units take part in the count like the others, but no class may appear under the names
    // that would match them.
    for (const char* unit : {"uAutoThreadFolhaPadrao", "uAmbienteConferenciaFolhaPadrao", "uConsImagemNordaSocial"}) {
        SCOPED_TRACE(unit);
        EXPECT_EQ(package.Counter(unit), -1);
    }
    for (const char* name : {"TAutoThreadFolhaPadrao", "TfrAmbienteConferenciaFolhaPadrao", "TfrConsImagemNordaSocial"}) {
        EXPECT_FALSE(classes.IsRegistered(name)) << name;
    }
    EXPECT_EQ(classes.Count(), PackageClasses().size());

    TClassRegistry other;
    TModulePackage libraries({LibraryUnit("uUm"), LibraryUnit("uDois")});
    libraries.Initialize(other);
    EXPECT_EQ(other.Count(), 0u);
    // Units are found without regard to case: "UUM" gives the counter of uUm. A name that the
    // package does not have raises an Error instead of reading as 0.
    EXPECT_EQ(libraries.Counter("UUM"), -1);
    libraries.Finalize(other);
    EXPECT_EQ(libraries.Counter("uDois"), 0);
    EXPECT_THROW(libraries.Counter("uTres"), Error);
}

TEST(ModulePackage, ALoadThatCannotRegisterLeavesTheRegistryAsItWas) {
    // Another package holds one of the names.
    TClassRegistry classes;
    // The two names differ in case alone, which is enough for a clash, because the registry
    // compares names without regard to case.
    classes.RegisterUnit(ClassUnit<outro::TDMFOLHAEMPRESACADASTRO>("udmOutro", TClassKind::DataModule, "de outro pacote"));
    TModulePackage package(FrameUnits());
    EXPECT_THROW(package.Initialize(classes), Error);
    // Classes registered before the clash was met must be gone again, and the entry of the other
    // package stays with its own caption.
    EXPECT_THAT(Registered(classes), ::testing::ElementsAre("TDMFOLHAEMPRESACADASTRO"));
    EXPECT_EQ(classes.GetClass("TdmFolhaEmpresaCadastro")->caption, "de outro pacote");
    // Counters are back at 0 for every unit. Otherwise the next load would count as a second one
    // and register nothing.
    for (const TPackageUnit& unit : package.Units()) EXPECT_EQ(package.Counter(unit.name), 0) << unit.name;

    // Once the name is free, the same package object loads in full, so a failed load does not
    // spoil it for later use.
    classes.UnRegisterClass("TdmFolhaEmpresaCadastro");
    package.Initialize(classes);
    EXPECT_EQ(Registered(classes), PackageClasses());
}

TEST(ModulePackage, AUnitNamedTwiceIsAFault) {
    // The second name differs in case only. The constructor itself raises the Error, before a
    // registry is involved.
    EXPECT_THROW(TModulePackage({LibraryUnit("uUtil"), LibraryUnit("UUTIL")}), Error);
}

}  // namespace
}  // namespace pm
