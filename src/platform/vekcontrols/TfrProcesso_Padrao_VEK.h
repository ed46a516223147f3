#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"

#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "platform/vekcontrols/TUnattendedDialogs.h"
#include "platform/veklink/TPermissoes.h"

namespace pm {

class TInconsistencias_VEK;
class TLogEvent;
class TfrStatusProcesso;

// The process screen: spOK runs the steps the screen overrides, each calling the base step first:
//
//   PodeIniciarProcesso  checks what was typed; false stops before anything runs
//   (GetPerguntaConfirmaProcesso: true asks GetMsgConfirmacaoProcesso first; "no" stops)
//   OnBeforeProcesso     the last check before the run begins; false stops (it told why)
//   InicioProcesso       the inconsistency list emptied, a new audit entry, the progress window
//   CreateDAO            the managers of the run
//   SelectProcesso       the rows to process
//   ChamaProcesso        runs Processo (the work itself)
//   FimProcesso          always, also after a failure: the progress window closed, the
//                        inconsistencies shown, the audit entry of the run written
//
// A step stops the run with an exception: the base shows it (an informative stop as information)
// and writes it to the audit log when the log is on; Abort() stops silently. Processo asks
// Cancelado() between its items, so the Cancel of the progress window ends the run.
//
// Run unattended (SetAutomatico, by a task), no dialog appears: every message of the screen
// goes to its inconsistency list, which is then the run's occurrence list, and the questions are
// answered by the task's decision.
class TfrProcesso_Padrao_VEK : public TfrSimples_VEK {
public:
    explicit TfrProcesso_Padrao_VEK(TComponent* owner);
    ~TfrProcesso_Padrao_VEK() override;

    // Runs the process as spOK does; true when it ran to the end without failure or cancel.
    bool ExecutaProcesso();
    bool Executando() const { return executando_; }
    // Whether the last run (spOK) went to its end without failure or cancel: false too when it
    // was refused before it began.
    bool UltimaExecucaoConcluida() const { return concluida_; }
    bool Cancelado() const;

    void SetAutomatico(bool automatico, TUnattendedDialogs::TDecision decide = nullptr);
    bool Automatico() const { return automatico_ != nullptr; }
    IDialogService* OwnDialogService() const override { return automatico_.get(); }

    // Whose user rights apply; the screen's own class by default.
    void SetPrivilegioForm(std::string name) { privilegioForm_ = std::move(name); }
    std::string PrivilegioForm() const { return privilegioForm_.empty() ? ClassName() : privilegioForm_; }
    TPermissoes Permissoes() const;

    TSpeedButton* spOK;
    TInconsistencias_VEK* Inconsistencias;
    // The audit log of the runs: off until the screen switches it on (GravarLog(true)).
    TLogEvent* FLogEvent;
    // The progress window of the run in course (nullptr between runs).
    TfrStatusProcesso* FStatus = nullptr;

    void spOKClick(TObject* sender);

protected:
    virtual bool PodeIniciarProcesso() { return true; }
    virtual bool GetPerguntaConfirmaProcesso() { return false; }
    virtual std::string GetMsgConfirmacaoProcesso() { return "Deseja realizar o processo?"; }
    virtual bool OnBeforeProcesso() { return true; }
    virtual void InicioProcesso();
    virtual void CreateDAO() {}
    virtual void SelectProcesso() {}
    virtual void ChamaProcesso();
    virtual void Processo() {}
    virtual void FimProcesso();

    // Task write-off: when ExecutaBaixaTarefa answers true, a run that reached its end writes off
    // the host's task item of this screen (TBaixaTarefa) for every company the run registered
    // with RegistraEmpresaBaixaTarefa, dated DataBaixaTarefa and completed by ComplementoTarefa.
    virtual bool ExecutaBaixaTarefa() { return false; }
    virtual std::string ComplementoTarefa() { return ""; }
    virtual TDateTime_VEK DataBaixaTarefa() { return {}; }
    virtual int ObrigacaoBaixaTarefa() { return 0; }
    void RegistraEmpresaBaixaTarefa(int empresa);

    // Another action of the screen than spOK's run (a deletion) tells how it ended as the run does.
    void SetUltimaExecucaoConcluida(bool concluida) { concluida_ = concluida; }

    // Bars of the progress window (1 to 3), and whether it offers Cancel.
    void SetBarrasStatus(int barras) { barras_ = barras; }
    void SetPodeCancelar(bool pode) { podeCancelar_ = pode; }

private:
    std::unique_ptr<TUnattendedDialogs> automatico_;
    std::string privilegioForm_;
    std::vector<int> empresasBaixa_;
    int barras_ = 1;
    bool podeCancelar_ = true;
    bool executando_ = false;
    bool falhou_ = false;
    bool concluida_ = false;
    // A Cancel that came while FimProcesso was still working (its window goes with it).
    bool canceladoNoFim_ = false;
};

}  // namespace pm
