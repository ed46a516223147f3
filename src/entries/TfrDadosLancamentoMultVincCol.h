#pragma once

#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TFieldsContainer;
class TRHF_COLCON_MVINCMGR;

// "Cadastro vinculado ao lançamento para múltiplos vínculos": points an employee's multiple-link
// entry to another record of this database (an employee of a company, or a third party), whose
// own calculation then gives the INSS. Confirmed, the link goes into the entry as it is being
// typed; the entry screen saves it. Its owner is disabled while it is open.
class TfrDadosLancamentoMultVincCol : public TfrSimples_VEK {
public:
    explicit TfrDadosLancamentoMultVincCol(TComponent* owner);
    ~TfrDadosLancamentoMultVincCol() override;

    // [company edit, employee edit, the entry's manager], each taken when of its class.
    void SetListaObj(const TListaObj& lista) override;

    TToolBar* tbDados;
    TSpeedButton* spOK;
    TSpeedButton* spCancelar;
    TLabel* lbCODEMPVINC;
    TEdit_Codigo_Search_VEK* edCODEMPVINC;
    TLabel* lbCODCOLVINC;
    TEdit_Codigo_Search_VEK* edCODCOLVINC;
    TLabel* lbCODTERVINC;
    TEdit_Codigo_Search_VEK* edCODTERVINC;

    void spOKClick(TObject* sender);
    void spCancelarClick(TObject* sender);

protected:
    void FormKeyDown(uint16_t& key, TShiftState shift) override;

private:
    // The employee only with a company and no third party; the third party only without employee.
    void HabilitaColaborador();
    void HabilitaTerceiro();

    TEdit_Codigo_Search_VEK* empresa_ = nullptr;
    TEdit_Codigo_Search_VEK* colaborador_ = nullptr;
    TRHF_COLCON_MVINCMGR* entradas_ = nullptr;
    TFieldsContainer* entrada_ = nullptr;
    TForm* dono_ = nullptr;
};

}  // namespace pm
