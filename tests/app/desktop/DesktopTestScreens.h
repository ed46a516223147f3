#pragma once
#include "platform/ui/ScreenModel.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm::test {

// A register screen as the module writes them: the company code checked when left forwards (its
// name shown beside it, the save button enabled), Brazilian dates, competences and amounts, a
// modal detail screen, and a save that asks first and writes a message to the database.
class TfrTesteDesktop : public TfrSimples_VEK {
public:
    explicit TfrTesteDesktop(TComponent* owner);

    TSpeedButton* spGravar;
    TSpeedButton* spFechar;
    TLabel* lbCODEMP;
    TEdit_Codigo_Padrao* edCODEMP;
    TLabel* lbNOMEMP;
    TLabel* lbDESCMEN;
    TEdit* edDESCMEN;
    TLabel* lbDATA;
    TEdit_Date_Padrao_VEK* edDATA;
    TLabel* lbCOMPETENCIA;
    TEdit_Competencia_VEK* edCOMPETENCIA;
    TLabel* lbVALOR;
    TEdit_Numerico_Padrao_VEK* edVALOR;
    TLabel* lbTEXTO;
    TMemo* mmTEXTO;
    TCheckBox* ckURGENTE;
    TLabel* lbSituacao;
    TButton* btDetalhe;
    TStatusBar* sbStatus;

    void edCODEMPExit(TObject*);
    void spGravarClick(TObject*);
    void spFecharClick(TObject*);
    void btDetalheClick(TObject*);

protected:
    void FormShow() override;
    // F5 recalculates, Ctrl+F5 recalculates everything, Ctrl+L clears the description.
    void FormKeyDown(uint16_t& key, TShiftState shift) override;
};

// The modal detail screen of TfrTesteDesktop.
class TfrTesteDetalhe : public TfrSimples_VEK {
public:
    explicit TfrTesteDetalhe(TComponent* owner);
    TLabel* lbObservacao;
    TEdit* edObservacao;
    TButton* btOK;
    TButton* btCancelar;
};

// Pages, a grid of verbas, a tree and a list; the second page cannot be left while locked.
class TfrTesteItens : public TfrSimples_VEK {
public:
    explicit TfrTesteItens(TComponent* owner);
    TPageControl* pcPaginas;
    TTabSheet* tsVerbas;
    TTabSheet* tsEstrutura;
    TStringGrid* sgVerbas;
    TLabel* lbArvore;
    TTreeView* tvMeses;
    TListView* lvEventos;
    TCheckBox* ckTrava;
    TGroupBox* gbOpcoes;
    TRadioGroup* rgOrdem;
    TComboBox* cbTipo;
    TLabel* lbTipo;
    TCheckListBox* clbCalculos;
    TLabel* lbEmpresa;
    TEdit_Codigo_Search_VEK* edCODEMP;
};

// A long process run step by step by a timer, in the progress window, with Cancel.
class TfrTesteProcesso : public TfrSimples_VEK {
public:
    static constexpr int kItens = 5;
    explicit TfrTesteProcesso(TComponent* owner);
    TButton* btProcessar;
    // The same items in one handler, which lets the window follow by the progress window's Update.
    TButton* btProcessarDeUmaVez;
    TLabel* lbSituacao;
    int execucoes = 0;
    TTimer* tmPasso;
    TfrStatusProcesso* status = nullptr;

    void btProcessarClick(TObject*);
    void btProcessarDeUmaVezClick(TObject*);
    void tmPassoTimer(TObject*);
};

// Registers the screens above under their class names.
void RegisterTestScreens(TClassRegistry& classes);

}  // namespace pm::test
