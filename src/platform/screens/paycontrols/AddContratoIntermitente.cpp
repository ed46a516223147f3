/*
 * Adds the four contract controls to the form and wires them together, returning plain pointers to
 * them. The search edit takes the company and employee edits as masters, and the button opens that
 * edit's consult.
 */
#include "platform/screens/paycontrols/AddContratoIntermitente.h"

#include "platform/staff/events/TKPX_EMP_TINTERMITENTEMGR.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TControlesContratoIntermitente AddContratoIntermitente(TForm& form, TEdit_Codigo_Search_VEK& empresa,
                                                       TEdit_Codigo_Search_VEK& colaborador) {
    TControlesContratoIntermitente c{};
    c.lbCODCONTTI = form.Add<TLabel>("lbCODCONTTI");
    c.lbCODCONTTI->SetCaption("Contrato:");
    c.edCODCONTTI = form.Add<TEdit_Codigo_Search_VEK>("edCODCONTTI");
    c.edCODCONTTI->SetPesquisa(TKPX_EMP_TINTERMITENTEMGR::kTable, "BDCODCONTTI", "BDCODCONTESOCIAL");
    c.edCODCONTTI->SetMaxLength(6);
    c.edCODCONTTI->AddMasterEdit(&empresa);
    c.edCODCONTTI->AddMasterEdit(&colaborador);
    c.pnCODCONTTI_DESC = form.Add<TPanel>("pnCODCONTTI_DESC");
    c.spCODCONTTI = form.Add<TSpeedButton>("spCODCONTTI");
    c.spCODCONTTI->SetCaption("...");
    c.spCODCONTTI->SetHint("Consulta de contratos intermitentes (F9)");
    // The lambda copies this pointer because c is a local returned by value, so a reference to it
    // would dangle once the function ends. A click does nothing while the edit cannot take focus.
    TEdit_Codigo_Search_VEK* edit = c.edCODCONTTI;
    c.spCODCONTTI->OnClick = [edit](TObject*) {
        if (!edit->CanFocus()) return;
        edit->SetFocus();
        edit->AbreConsulta();
    };
    return c;
}

}  // namespace pm
