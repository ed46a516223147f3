#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ScreenModel.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TUserRightsDatabase.h"
#include "platform/veklink/THostContext.h"
#include "support/FormDriver.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

namespace pm::test {

// A host as the module's screens meet it, on the test's own database: application, host context
// (user, company 1, competence 03/2026, the clock at 20/03/2026), class registry, scripted
// dialogs, modal scripts and the user rights kept in the database. The user logged in is Ana
// (code 7), no administrator, with no right until the test grants one.
class DbScreenTest : public ::testing::Test {
protected:
    explicit DbScreenTest(TestDatabase::Content content = TestDatabase::Content::Migrated);
    // On a copy of the database file `copyOf`.
    explicit DbScreenTest(const std::filesystem::path& copyOf);

    // A screen owned by the application (or `owner`), shown as the host shows it.
    template <class T>
    T* Open(TComponent* owner = nullptr) {
        T* form = Create<T>(owner != nullptr ? owner : app.get());
        form->Show();
        return form;
    }

    // The screen of the class another one opened (not modal); Error when none is open.
    TForm& Aberta(const char* classe) const;
    // The rows a consult's grid shows, their cells joined by " | ".
    static std::vector<std::string> LinhasDaGrade(TForm& consulta, const char* grade = "grGrid_Padrao_VEK");

    // Ana's rights on a screen class or named right, for every company.
    void Grant(std::string_view right, TPermissoes permissions) { rights.Grant(host.Usuario().codigo, right, 0, permissions); }

private:
    void AttachAna();

protected:
    TestDatabase db;
    TUserRightsDatabase rights;
    ScriptedDialogs dialogs;
    TClassRegistry classes;
    THostContext host;
    TOwnedPtr<TApplication> app;
    ModalScripts modals;
};

}  // namespace pm::test
