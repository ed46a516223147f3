/*
 * Checks the registry that maps class names to the data and creator of screens, processes, reports
 * and data modules. The fixture registers three units before each test, and the counts in the
 * tests build on those three. Lookups ignore case, which also makes two names that differ only in
 * case collide. Instances are made through the registered creator, and the result has to carry the
 * name it was registered under.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_ScreenFixture.h"

namespace pm {
namespace local_platform_vekcontrols_loader_ClassRegistryTest {
namespace {

class TfrCadTabInssTeste : public TfrSimples_VEK {
public:
    using TfrSimples_VEK::TfrSimples_VEK;
};

class TfrProcessoTeste : public TfrSimples_VEK {
public:
    using TfrSimples_VEK::TfrSimples_VEK;
};

class TdmCatalogoTeste : public TDataModule {
public:
    using TDataModule::TDataModule;
};

// Another package's class whose name differs from TfrCadTabInssTeste only in case.
class TfrCADTABINSSTESTE : public TfrSimples_VEK {
public:
    using TfrSimples_VEK::TfrSimples_VEK;
};

namespace aninhado {
// It sits in a nested namespace so that a test can show that the registered name leaves the
// namespace out.
class TfrAninhada : public TfrSimples_VEK {
public:
    using TfrSimples_VEK::TfrSimples_VEK;
};
}  // namespace aninhado

class ClassRegistryTest : public ScreenTest {
protected:
    void SetUp() override {
        classes.RegisterUnit(ClassUnit<TfrCadTabInssTeste>("uCadTabInssTeste", TClassKind::Screen, "Tabela de INSS"));
        classes.RegisterUnit(ClassUnit<TfrProcessoTeste>("uProcessoTeste", TClassKind::Process, "Processo de teste"));
        classes.RegisterUnit(ClassUnit<TdmCatalogoTeste>("udmCatalogoTeste", TClassKind::DataModule, ""));
    }
};

TEST_F(ClassRegistryTest, ClassesAreFoundWithoutRegardToCase) {
    // The last spelling has a blank on each side, so the lookup must trim the name as well as
    // ignore its case.
    for (const char* name : {"TfrCadTabInssTeste", "TFRCADTABINSSTESTE", "tfrcadtabinssteste", " TfrCadTabInssTeste "}) {
        SCOPED_TRACE(name);
        const TRegisteredClass* entry = classes.GetClass(name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->name, "TfrCadTabInssTeste");
        EXPECT_EQ(entry->caption, "Tabela de INSS");
    }
    // A name that is only the beginning of a registered one does not match.
    EXPECT_EQ(classes.GetClass("TfrCadTabInss"), nullptr);
}

TEST_F(ClassRegistryTest, UnregisteringTwiceIsHarmlessAndRegisteringTwiceIsAFault) {
    // The first call removes the class despite the lower case. The other two find nothing and
    // change nothing, so the count goes from 3 to 2.
    classes.UnRegisterClass("tfrprocessoteste");
    classes.UnRegisterClass("TfrProcessoTeste");
    classes.UnRegisterClass("TfrNuncaRegistrada");
    EXPECT_FALSE(classes.IsRegistered("TfrProcessoTeste"));
    EXPECT_EQ(classes.Count(), 2u);
    // One unit repeats a class, the other brings a name that differs only in case. Both have an
    // empty caption, so finding "Tabela de INSS" afterwards proves that the first entry was not
    // overwritten.
    for (const TPackageUnit& again : {ClassUnit<TfrCadTabInssTeste>("uCadTabInssTeste", TClassKind::Screen, ""),
                                      ClassUnit<TfrCADTABINSSTESTE>("uOutroPacote", TClassKind::Screen, "")}) {
        SCOPED_TRACE(again.unitClass->name);
        EXPECT_THROW(classes.RegisterUnit(again), Error);
        EXPECT_EQ(classes.GetClass("TfrCadTabInssTeste")->caption, "Tabela de INSS");
    }
    // Removing a class frees its name, so registering it again is not a duplicate.
    classes.RegisterUnit(ClassUnit<TfrProcessoTeste>("uProcessoTeste", TClassKind::Process, "Processo de teste"));
    EXPECT_TRUE(classes.IsRegistered("TfrProcessoTeste"));
}

TEST_F(ClassRegistryTest, AUnitRegistersItsClassUnderTheClassesOwnName) {
    classes.RegisterUnit(ClassUnit<aninhado::TfrAninhada>("uAninhada", TClassKind::Report, "Aninhada"));
    const TRegisteredClass* entry = classes.GetClass("TfrAninhada");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, "TfrAninhada");
    EXPECT_EQ(entry->kind, TClassKind::Report);
    TComponent* made = classes.CreateInstance("tfraninhada", app.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassName(), entry->name);

    // A unit without a class adds no entry: the three of the fixture and TfrAninhada make 4.
    classes.RegisterUnit(LibraryUnit("uSoBiblioteca"));
    EXPECT_EQ(classes.Count(), 4u);
}

TEST_F(ClassRegistryTest, AHostListsTheClassesByKind) {
    std::vector<std::string> names;
    for (const auto* entry : classes.Classes()) names.push_back(entry->name);
    // The classes come back sorted by name, not in the order of registration, which put the data
    // module last.
    EXPECT_THAT(names, ::testing::ElementsAre("TdmCatalogoTeste", "TfrCadTabInssTeste", "TfrProcessoTeste"));
    ASSERT_EQ(classes.Classes(TClassKind::Process).size(), 1u);
    EXPECT_EQ(classes.Classes(TClassKind::Process)[0]->caption, "Processo de teste");
}

TEST_F(ClassRegistryTest, AnInstanceIsCreatedWithItsOwnerAndMustBeOfItsRegisteredClass) {
    TComponent* module = classes.CreateInstance("tdmcatalogoteste", app.get());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->Owner(), app.get());
    EXPECT_EQ(module->ClassName(), "TdmCatalogoTeste");
    // An unknown name gives null and not an exception, so callers have to test the result.
    EXPECT_EQ(classes.CreateInstance("TdmOutro", app.get()), nullptr);

    // This unit is built by hand so that its name and its creator disagree: it is registered as
    // TfrOutroNome but creates a TfrProcessoTeste. CreateInstance notices the difference and
    // throws.
    classes.RegisterUnit({"uOutroNome", TRegisteredClass{"TfrOutroNome", TClassKind::Screen, "", [](TComponent* owner) {
                                                     return TOwnedPtr<TComponent>(new TfrProcessoTeste(owner));
                                                 }, {}, {}}});
    EXPECT_THROW(classes.CreateInstance("TfrOutroNome", app.get()), Error);
}

}  // namespace
}  // namespace
}  // namespace pm
