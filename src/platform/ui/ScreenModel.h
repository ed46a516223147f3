#pragma once
// The headless screen model: every screen, consult, process and report of the module is a plain
// C++ class over these types, with no toolkit code of its own. The desktop renders any form of
// the model (walking TWinControl::Controls) and forwards a person's actions into it through the
// User* methods (UserFocus, UserType, UserKey, UserClick, UserSelect, UserSelectCell,
// UserSelectNode, UserSelectTab, UserClose ...); tests drive the same methods through
// tests/support/FormDriver.h; an unattended task sets values and calls the handlers itself.
//
// How a screen is written (TfrSimples_VEK, the root of the module's screens, and the loader are
// in platform/vekcontrols):
//
//   class TfrCadExemplo : public TfrSimples_VEK {
//   public:
//       explicit TfrCadExemplo(TComponent* owner) : TfrSimples_VEK(owner) {
//           SetCaption("Cadastro de exemplo");
//           pnTopo = Add<TPanel>("pnTopo");                 // owned by the form, placed on it
//           lbCODEMP = Add<TLabel>("lbCODEMP", pnTopo);
//           lbCODEMP->SetCaption("Empresa:");
//           edCODEMP = Add<TEdit_Codigo_Padrao>("edCODEMP", pnTopo);   // tab order = creation order
//           edCODEMP->SetConsulta("TfrConsultaEmpresas");                 // F9 opens it by name
//           edCODEMP->OnExit = Method(this, &TfrCadExemplo::edCODEMPExit);
//           spOK = Add<TSpeedButton>("spOK");
//           spOK->OnClick = Method(this, &TfrCadExemplo::spOKClick);
//       }
//       // Controls are raw pointers: the form owns them and frees them.
//       TPanel* pnTopo; TLabel* lbCODEMP; TEdit_Codigo_Padrao* edCODEMP; TSpeedButton* spOK;
//
//       // Handlers, in the order a person meets them.
//       void edCODEMPExit(TObject*) {
//           if (edCODEMP->GetExitAcima()) return;          // left upwards: no checks
//           if (!edCODEMP->ValorInformado()) {
//               DlgWarOk(this, "Informe a empresa.");
//               edCODEMP->SetFocus();                        // inside OnExit: keeps the focus here
//           }
//       }
//       void spOKClick(TObject*) { ... }                     // a tool button takes no focus
//
//       void SetListaObj(const TListaObj& lista) override { // what the opener hands over
//           TfrSimples_VEK::SetListaObj(lista);
//           if (auto* empresa = lista.As<TEdit_Codigo_Padrao>(0)) edCODEMP->SetText(empresa->Text());
//       }
//
//   protected:
//       // Steps, each calling the base step first.
//       void FormCreate() override { TfrSimples_VEK::FormCreate(); ... }       // after construction
//       void FormShow() override { ...; edCODEMP->SetFocus(); }
//       void FormClose(TCloseAction& action) override { TfrSimples_VEK::FormClose(action); ... }
//       void FormDestroy() override { ...; TfrSimples_VEK::FormDestroy(); }   // before the controls go
//       void FormKeyDown(uint16_t& key, TShiftState shift) override { ... }   // KeyPreview is on
//   };
//   // and, as a row of its part's units, which the module's package registers under the class's
//   // own name: ClassUnit<TfrCadExemplo>("uCadExemplo", TClassKind::Screen, "Cadastro de exemplo")
//
// Rules the model keeps
// - Ownership: Create<T>(owner) and Add<T>(name, parent); the owner frees what it owns, last
//   created first. Objects created in a handler that are not components are members or locals
//   (unique_ptr), never leaked.
// - Exits: leaving an edit forwards (Tab, Enter, down arrow, a click elsewhere, SetFocus
//   elsewhere) runs its own check and then OnExit; leaving upwards (Shift+Tab, Esc, up arrow)
//   also runs OnExit, where GetExitAcima() answers true. An OnExit keeps the focus by calling
//   the edit's SetFocus() or Abort().
// - Keys: menu shortcuts, then the form (FormKeyDown/OnKeyDown when KeyPreview), then the
//   control's OnKeyDown, OnKeyPress, its own handling (F9 consult, F2 today), then the move.
//   A handler consumes a key by setting it to 0.
// - Messages: TApplication::PostKey / Post run after the current handler returns (the message
//   pump also runs due timers); ProcessMessages runs them at once.
// - Modal screens run through the application's modal runner; the other screens are disabled
//   meanwhile. Message boxes go through DlgInfOk, DlgWarOk, DlgConfSimNao and MessageDlgVEK,
//   answered by the dialog service of the sender (desktop, test script, unattended task).
// - Exceptions of a handler run by a person's action are shown as the suite shows them (EAbort
//   silently); a refused person action (EUserActionRefused) goes back to whoever forwarded it.
// - No global state: the application and the host context are objects handed in; a screen
//   reaches them through its owner chain (Application(), and Host() on the module's forms).

#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/EUserActionRefused.h"
#include "platform/ui/Events.h"
#include "platform/ui/IClassOpener.h"
#include "platform/ui/IDialogService.h"
#include "platform/ui/IModalRunner.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TBitBtn.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TCheckListBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TComponent.h"
#include "platform/ui/TComponentDeleter.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDataModule.h"
#include "platform/ui/TDialogRequest.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TListItem.h"
#include "platform/ui/TListView.h"
#include "platform/ui/TMainMenu.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TMenu.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TObject.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TProgressBar.h"
#include "platform/ui/TRadioGroup.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TStatusBar.h"
#include "platform/ui/TStringGrid.h"
#include "platform/ui/TStrings.h"
#include "platform/ui/TTabSheet.h"
#include "platform/ui/TTimer.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TToolButton.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeNodes.h"
#include "platform/ui/TTreeView.h"
#include "platform/ui/TWeakRef.h"
#include "platform/ui/TWinControl.h"
