#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_ScreenFixture.h"

namespace pm {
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

class ClassRegistryTest : public ScreenTest {
protected:
    void SetUp() override {
        classes.RegisterClass<TfrCadTabInssTeste>("TfrCadTabInssTeste", TClassKind::Screen, "Tabela de INSS");
        classes.RegisterClass<TfrProcessoTeste>("TfrProcessoTeste", TClassKind::Process, "Processo de teste");
        classes.RegisterClass<TdmCatalogoTeste>("TdmCatalogoTeste", TClassKind::DataModule, "");
    }
};

TEST_F(ClassRegistryTest, ClassesAreFoundWithoutRegardToCase) {
    for (const char* name : {"TfrCadTabInssTeste", "TFRCADTABINSSTESTE", "tfrcadtabinssteste", " TfrCadTabInssTeste "}) {
        SCOPED_TRACE(name);
        const TRegisteredClass* entry = classes.GetClass(name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->name, "TfrCadTabInssTeste");
        EXPECT_EQ(entry->caption, "Tabela de INSS");
    }
    EXPECT_EQ(classes.GetClass("TfrCadTabInss"), nullptr);
}

TEST_F(ClassRegistryTest, UnregisteringTwiceIsHarmlessAndRegisteringTwiceIsAFault) {
    classes.UnRegisterClass("tfrprocessoteste");
    classes.UnRegisterClass("TfrProcessoTeste");
    classes.UnRegisterClass("TfrNuncaRegistrada");
    EXPECT_FALSE(classes.IsRegistered("TfrProcessoTeste"));
    EXPECT_EQ(classes.Count(), 2u);
    EXPECT_THROW(classes.RegisterClass<TfrCadTabInssTeste>("TFRCADTABINSSTESTE", TClassKind::Screen, ""), Error);
    classes.RegisterClass<TfrProcessoTeste>("TfrProcessoTeste", TClassKind::Process, "Processo de teste");
    EXPECT_TRUE(classes.IsRegistered("TfrProcessoTeste"));
}

TEST_F(ClassRegistryTest, AHostListsTheClassesByKind) {
    std::vector<std::string> names;
    for (const auto* entry : classes.Classes()) names.push_back(entry->name);
    EXPECT_THAT(names, ::testing::ElementsAre("TdmCatalogoTeste", "TfrCadTabInssTeste", "TfrProcessoTeste"));
    ASSERT_EQ(classes.Classes(TClassKind::Process).size(), 1u);
    EXPECT_EQ(classes.Classes(TClassKind::Process)[0]->caption, "Processo de teste");
}

TEST_F(ClassRegistryTest, AnInstanceIsCreatedWithItsOwnerAndMustBeOfItsRegisteredClass) {
    TComponent* module = classes.CreateInstance("tdmcatalogoteste", app.get());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->Owner(), app.get());
    EXPECT_EQ(module->ClassName(), "TdmCatalogoTeste");
    EXPECT_EQ(classes.CreateInstance("TdmOutro", app.get()), nullptr);

    classes.RegisterClass({"TfrOutroNome", TClassKind::Screen, "",
                           [](TComponent* owner) { return TOwnedPtr<TComponent>(new TfrProcessoTeste(owner)); }});
    EXPECT_THROW(classes.CreateInstance("TfrOutroNome", app.get()), Error);
}

}  // namespace
}  // namespace pm
