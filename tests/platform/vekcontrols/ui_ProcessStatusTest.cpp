/*
 * Checks the progress window of a long process, with a small screen that runs five items in a
 * loop. The loop runs inside the button's click, so a cancel can arrive only while the window's
 * Update handles waiting messages. The handler merely sets a flag, which the loop reads before the
 * next item.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "ui_ScreenFixture.h"

namespace pm {
namespace {

// A process screen that walks its items with a progress window and stops when cancelled.
class TfrProcessoLongo : public TfrSimples_VEK {
public:
    explicit TfrProcessoLongo(TComponent* owner) : TfrSimples_VEK(owner) {
        spOK = Add<TSpeedButton>("spOK");
        spOK->OnClick = [this](TObject*) { Processa(); };
    }
    void Processa() {
        // Owned by the screen and not deleted at the end of the run, so its final state can still
        // be read.
        status = Create<TfrStatusProcesso>(this, 2);
        status->SetCaption("Calculando, aguarde...");
        status->SetPodeCancelar(true);
        status->OnCancel = [this](TObject*) { clickCancel = true; };
        status->SetMaximo(0, 5);
        status->Inicia();
        // A cancel never interrupts an item. If it arrives in the Update of item 2, the check for
        // item 3 ends the loop with processados at 2.
        for (int item = 1; item <= 5 && !clickCancel; ++item) {
            status->SetTexto(1, "Colaborador " + std::to_string(item));
            status->SetPosicao(0, item);
            ++processados;
            if (antesDoUpdate) antesDoUpdate(item);
            status->Update();
        }
        // Reached after a cancel as well as after the last item, so the window is hidden and the
        // cursor restored either way.
        status->Finaliza();
    }
    TSpeedButton* spOK;
    TfrStatusProcesso* status = nullptr;
    // Optional hook, called after the item is counted and before Update, so that a test can act in
    // the middle of the run.
    std::function<void(int)> antesDoUpdate;
    bool clickCancel = false;
    int processados = 0;
};

class ProcessStatusTest : public ScreenTest {};

TEST_F(ProcessStatusTest, APersonsCancelArrivesThroughUpdateAndStopsTheRun) {
    auto* form = Open<TfrProcessoLongo>();
    form->antesDoUpdate = [this, form](int item) {
        EXPECT_EQ(app->ActiveForm(), form->status);
        EXPECT_EQ(app->Cursor(), TCursor::crHourGlass);
        // Posted, not clicked directly: the click waits in the queue until Update of the same item
        // delivers it, as a person's click would.
        if (item == 2) app->Post([form] { FormDriver(*form->status).Click("btCancelar"); });
    };
    // Returns only when the whole run is over, so everything below sees the finished state.
    FormDriver(*form).Click("spOK");
    EXPECT_EQ(form->processados, 2);
    EXPECT_TRUE(form->clickCancel);
    EXPECT_TRUE(form->status->Cancelado());
    EXPECT_FALSE(form->status->Visible());
    EXPECT_EQ(form->status->Posicao(0), 5) << "finishing fills the bar";
    EXPECT_EQ(form->status->Texto(1), "Colaborador 2");
    EXPECT_EQ(app->Cursor(), TCursor::crDefault);
    EXPECT_EQ(app->ActiveForm(), form);
}

TEST_F(ProcessStatusTest, TheWindowHasOneToThreeBars) {
    auto* form = Open<TfrProcessoLongo>();
    auto* status = Create<TfrStatusProcesso>(form, 1);
    EXPECT_TRUE(status->pbBarra[0]->Visible());
    EXPECT_FALSE(status->pbBarra[1]->Visible());
    EXPECT_FALSE(status->PodeCancelar());
    // With one bar the only valid index is 0.
    EXPECT_THROW(status->SetPosicao(1, 1), Error);
    status->SetBarras(3);
    status->SetMaximo(2, 10);
    status->Incrementa(2, 4);
    // 4 + 40 would be 44; the position stops at the maximum of 10.
    status->Incrementa(2, 40);
    EXPECT_EQ(status->Posicao(2), 10);
    EXPECT_THROW(status->SetBarras(4), Error);
}

}  // namespace
}  // namespace pm
