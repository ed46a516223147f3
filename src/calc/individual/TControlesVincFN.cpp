/*
 * Builds a panel with a check box, a competence and a payment date on the given form and returns
 * the pointers to them. What happens on a click or an exit is left to the dialog's two callbacks;
 * the competence is checked here before the second one runs.
 */
#include "calc/individual/TControlesVincFN.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/Events.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

TLabel* Rotulo(TfrSimples_VEK& f, std::string_view nome, std::string caption, TWinControl* pai) {
    TLabel* l = f.Add<TLabel>(nome, pai);
    l->SetCaption(std::move(caption));
    return l;
}

TControlesVincFN TControlesVincFN::Cria(TfrSimples_VEK& f, std::function<void()> aoMarcar,
                                        std::function<void()> aoInformarCompetencia) {
    TControlesVincFN c{};
    c.pnVincFN = f.Add<TPanel>("pnVincFN");
    c.ckVincFN = f.Add<TCheckBox>("ckVincFN", c.pnVincFN);
    c.ckVincFN->SetCaption("Pagar complementar na folha normal");
    // Neither callback is tested before the call, so an empty std::function would throw when its
    // event fires.
    c.ckVincFN->OnClick = [aoMarcar = std::move(aoMarcar)](TObject*) { aoMarcar(); };
    c.lbRefVincFN = Rotulo(f, "lbRefVincFN", "Pagamento na folha normal de:", c.pnVincFN);
    c.edRefVincFN = f.Add<TEdit_Date_Padrao_VEK>("edRefVincFN", c.pnVincFN);
    c.edRefVincFN->SetTipo(TTipoData::tdCompetencia);
    c.edRefVincFN->SetAceitaVazio(true);
    TEdit_Date_Padrao_VEK* ref = c.edRefVincFN;
    // The edit's pointer is copied because c is a local, gone by the time the handler runs; f is
    // held by reference, so the form must outlive the edit.
    c.edRefVincFN->OnExit = [&f, ref, aoInformar = std::move(aoInformarCompetencia)](TObject*) {
        // An emptied edit also ends here, so the dialog is not told when the competence is
        // cleared.
        if (ref->GetExitAcima() || ref->IsEmpty() || !ref->ValidaData()) return;
        const int ano = ref->GetData().Year();
        // 1901 and 3000 pass, 1900 and 3001 are refused; Abort keeps aoInformar from running with
        // a refused year.
        if (ano < 1901 || ano > 3000) {
            DlgInfOk(&f, "Ano inválido!\rAno limite de 1901 até 3000.");
            Abort();
        }
        aoInformar();
    };
    c.lbDataVincFN = Rotulo(f, "lbDataVincFN", "Data de pagamento:", c.pnVincFN);
    c.edDataVincFN = f.Add<TEdit_Date_Padrao_VEK>("edDataVincFN", c.pnVincFN);
    c.edDataVincFN->SetAceitaVazio(true);
    c.edDataVincFN->SetEnabled(false);
    return c;
}

}  // namespace pm
