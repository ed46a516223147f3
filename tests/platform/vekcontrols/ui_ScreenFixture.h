#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/ScreenModel.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "platform/veklink/THostContext.h"
#include "support/FormDriver.h"
#include "support/ScriptedDialogs.h"

namespace pm {

// A host as the module's screens meet it: application, host context, class registry, scripted
// dialogs and modal scripts, all wired by AttachHost.
class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() : app(CreateUnowned<TApplication>()), modals(*app) {
        host.SetDialogs(&dialogs);
        host.SetClasses(&classes);
        host.SetUsuario({7, "Ana", false});
        host.SetEmpresa(1);
        host.SetWP_REFERENCIA(202603);
        host.SetRelogio([] { return TDateTime_VEK::FromYmd(2026, 3, 20); });
        AttachHost(*app, host);
    }

    template <class T>
    T* Open(TComponent* owner = nullptr) {
        T* form = Create<T>(owner != nullptr ? owner : app.get());
        form->Show();
        return form;
    }

    ScriptedDialogs dialogs;
    TClassRegistry classes;
    THostContext host;
    TOwnedPtr<TApplication> app;
    ModalScripts modals;
};

}  // namespace pm
