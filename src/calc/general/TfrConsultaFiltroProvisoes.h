#pragma once
#include "platform/ui/TWeakRef.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TEdit_Codigo_Search_Folha;
class TEdit_Codigo_Search_VEK;
class TEdit_Competencia_VEK;
class TLabel;
class TSpeedButton;
class TToolBar;
class TfrConsultaProvisao_Padrao;

// "Filtro de provisões": the companies, employees and competence an accrual consult (its owner)
// lists. Opened from a run's consult it starts on the run's companies and employee, and a single
// one of them is fixed. The consult stays disabled while it is open.
class TfrConsultaFiltroProvisoes : public TfrSimples_VEK {
public:
    explicit TfrConsultaFiltroProvisoes(TComponent* owner);

    TToolBar* tbPadrao;
    TSpeedButton* spConfirmar;
    TSpeedButton* spCancelar;
    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODCOLCON;
    TEdit_Codigo_Search_Folha* edCODCOLCON;
    TLabel* lbReferencia;
    TEdit_Competencia_VEK* edReferencia;

    // The company and employee edits of the run the consult was opened from (null: none).
    void SetOrigem(TEdit_Codigo_Search_VEK* empresa, TEdit_Codigo_Search_VEK* colaborador);

    void spConfirmarClick(TObject* sender);
    void spCancelarClick(TObject* sender);

protected:
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    bool PodeFecharForm() override;

private:
    TfrConsultaProvisao_Padrao* Consulta() const;
    void Fecha();

    TWeakRef<TEdit_Codigo_Search_VEK> empresaOrigem_;
    TWeakRef<TEdit_Codigo_Search_VEK> colaboradorOrigem_;
    bool fechando_ = false;
};

}  // namespace pm
