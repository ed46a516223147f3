#pragma once
#include "platform/vekcontrols/TExecutavelSemTela.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TEdit_Codigo_Search_VEK;
class TInconsistencias_VEK;
class TLabel;
class TSpeedButton;

// "Exportação inicial do eSocial": the non-periodic events of one worker that the start of the
// employer's eSocial did not declare (the start of his bond and its end when he has left), generated
// with the event generators and the worker marked as exported, all in one transaction. Opened by
// the calculation screens with their company and employee edits. An unattended run types both and
// exports with ExecutaSemTela; the generators' inconsistencies (Inconsistencias) reach it through
// the dialog service as a person sees them.
class TfrProcessoExportacaoInicialeSocial : public TfrSimples_VEK, public TExecutavelSemTela {
public:
    explicit TfrProcessoExportacaoInicialeSocial(TComponent* owner);

    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODCOL;
    TEdit_Codigo_Search_VEK* edCODCOL;
    TSpeedButton* spOK;
    TInconsistencias_VEK* Inconsistencias;

    void SetListaObj(const TListaObj& lista) override;
    void spOKClick(TObject* sender);
    // Exportar pressed: true when the events were requested and the worker marked as exported.
    bool ExecutaSemTela() override;

private:
    bool exportou_ = false;
};

}  // namespace pm
