#pragma once
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TEdit_Codigo_Search_VEK;
class TLabel;
class TSpeedButton;
class TToolBar;

// The entry of a list of an employee's sheet items: the company and employee edits and the OK
// button that stores the list; the screen keeps the list itself.
class TfrDigitacao_Padrao_Ficha_Folha : public TfrSimples_VEK {
public:
    explicit TfrDigitacao_Padrao_Ficha_Folha(TComponent* owner);

    TToolBar* tbPadrao;
    TSpeedButton* spOK;
    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODCOL;
    TEdit_Codigo_Search_VEK* edCODCOL;
};

}  // namespace pm
