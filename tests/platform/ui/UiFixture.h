#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ScreenModel.h"
#include "support/FormDriver.h"
#include "support/ScriptedDialogs.h"

namespace pm {

// A small entry screen like the module's: company, employee, date, value, a flag, a kind
// combo, toolbar OK (no focus) and a push button. Exit handlers of the company and the date
// record what ran, and refuse company 999 by keeping the focus.
class TfrEntradaTeste : public TForm {
public:
    explicit TfrEntradaTeste(TComponent* owner) : TForm(owner) {
        SetCaption("Entrada de teste");
        pnTopo = Add<TPanel>("pnTopo");
        edCODEMP = Add<TEdit_Codigo_Padrao>("edCODEMP", pnTopo);
        edCODCOL = Add<TEdit_Codigo_Padrao>("edCODCOL", pnTopo);
        edCODCOL->SetMasterEdit(edCODEMP);
        dtDATA = Add<TEdit_Date_Padrao_VEK>("dtDATA", pnTopo);
        edVALOR = Add<TEdit_Numerico_Padrao_VEK>("edVALOR", pnTopo);
        ckATIVO = Add<TCheckBox>("ckATIVO", pnTopo);
        cbTipo = Add<TComboBox>("cbTipo", pnTopo);
        cbTipo->SetStyle(TComboBoxStyle::csDropDownList);
        for (const char* item : {"Mensal", "Quinzenal", "Semanal"}) cbTipo->Items().Add(item);
        tbBarra = Add<TToolBar>("tbBarra");
        spOK = Add<TToolButton>("spOK", tbBarra);
        btGravar = Add<TButton>("btGravar");

        edCODEMP->OnExit = Method(this, &TfrEntradaTeste::edCODEMPExit);
        dtDATA->OnExit = [this](TObject*) { log.push_back(dtDATA->GetExitAcima() ? "dtDATA acima" : "dtDATA checa"); };
        spOK->OnClick = [this](TObject*) { log.push_back("spOK " + edCODEMP->Text()); };
        btGravar->OnClick = [this](TObject*) { log.push_back("btGravar"); };
    }

    void edCODEMPExit(TObject*) {
        if (edCODEMP->GetExitAcima()) {
            log.push_back("edCODEMP acima");
            return;
        }
        log.push_back("edCODEMP checa " + edCODEMP->Text());
        if (edCODEMP->ValorInteger() == 999) {
            DlgWarOk(this, "Empresa 999 não existe.");
            edCODEMP->SetFocus();
        }
    }

    TPanel* pnTopo;
    TEdit_Codigo_Padrao* edCODEMP;
    TEdit_Codigo_Padrao* edCODCOL;
    TEdit_Date_Padrao_VEK* dtDATA;
    TEdit_Numerico_Padrao_VEK* edVALOR;
    TCheckBox* ckATIVO;
    TComboBox* cbTipo;
    TToolBar* tbBarra;
    TToolButton* spOK;
    TButton* btGravar;
    std::vector<std::string> log;
};

// An application with scripted dialogs and modal scripts, as every screen test has.
class UiTest : public ::testing::Test {
protected:
    UiTest() : app(CreateUnowned<TApplication>()), modals(*app) {
        app->SetDialogService(&dialogs);
        app->SetCurrentDateProvider([] { return TDateTime_VEK::FromYmd(2026, 3, 15); });
        app->SetCurrentReferenceProvider([] { return 202603; });
    }

    // A shown form of the class, owned by `owner` (the application when null).
    template <class T>
    T* Open(TComponent* owner = nullptr) {
        T* form = Create<T>(owner != nullptr ? owner : app.get());
        form->Show();
        return form;
    }

    ScriptedDialogs dialogs;
    TOwnedPtr<TApplication> app;
    ModalScripts modals;
};

}  // namespace pm
