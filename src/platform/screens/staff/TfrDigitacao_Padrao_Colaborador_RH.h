#pragma once
#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"

namespace pm {

class TEdit_Codigo_Search_VEK;
class TFieldsContainerFolha;
class TLabel;

// The entry of an employee's records: the company and employee edits (the first keys of the
// record, the employee looked up within the company) over a fields container the screen binds
// to its manager and adds its own fields to.
class TfrDigitacao_Padrao_Colaborador_RH : public TfrDigitacao_Padrao_VEK {
public:
    explicit TfrDigitacao_Padrao_Colaborador_RH(TComponent* owner);

    TFieldsContainerFolha* fcFolha;
    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODCOL;
    TEdit_Codigo_Search_VEK* edCODCOL;
};

}  // namespace pm
