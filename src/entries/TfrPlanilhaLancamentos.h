#pragma once
#include <string>
#include <vector>

#include "entries/TDescritorPlanilha.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/screens/paycontrols/TfrProcesso_Colaborador_Padrao_Folha.h"
#include "platform/ui/TWeakRef.h"

namespace pm {

class TCheckBox;
class TCompParamBoolean;
class TEdit;
class TEdit_Numerico_Padrao_VEK;
class TEdit_Ref_Horas;
class TEdit_Verba_Search;
class TGroupBox;
class TKPX_BASE_TTIPOCALCAVULMGR;
class TPlanilhaLancMGR;
class TRH_COLCONMGR;

// The verba-entry worksheet: one verba, entry date, reference, value (and "Zerar verba") applied
// in one run to the employee typed or to every employee of the selected companies that the union
// and class filters admit. An employee who already has the verba on that date is asked about:
// sum, replace or keep the stored entry, for him or for every later one of the run, or cancel.
//
// Each company's entries and its audit entry are written together in one transaction when the
// run moves to the next company and at its end: a company lands whole or not at all, and a
// failure stops the run without a success message. The three worksheets differ only by their
// descriptor.
class TfrPlanilhaLancamentos : public TfrProcesso_Colaborador_Padrao_Folha {
public:
    // Answers in force for the stored entries of a run (FStatusProc).
    enum TStatusProc : int {
        spNenhum = 0, spSomar, spSubstituir, spIgnorar, spSomarTodos, spSubstituirTodos, spIgnorarTodos, spCancelar
    };

    TfrPlanilhaLancamentos(TComponent* owner, const TDescritorPlanilha& descritor);
    ~TfrPlanilhaLancamentos() override;

    TLabel* lbDATALANC;
    TEdit_Date_Padrao_VEK* edDATALANC;
    TLabel* lbDiaSemana;
    TLabel* lbCODTCA = nullptr;
    TEdit_Codigo_Search_VEK* edCODTCA = nullptr;
    TLabel* lbCODVERBA;
    TEdit_Verba_Search* edCODVERBA;
    TLabel* pnCODVERBA;
    TGroupBox* gbcFiltros;
    TLabel* lbCODSINTRAB;
    TEdit* edCODSINTRAB;
    TLabel* lbCODCLA;
    TEdit* edCODCLA;
    TLabel* lbREFLANC;
    TEdit_Ref_Horas* edREFLANC;
    TLabel* lbVALLANC;
    TEdit_Numerico_Padrao_VEK* edVALLANC;
    TCheckBox* ckZerarVerba = nullptr;
    TSpeedButton* spIncrementarColaborador;
    TSpeedButton* spLimpaCampos = nullptr;

    const TDescritorPlanilha& Descritor() const { return descritor_; }
    void SetListaObj(const TListaObj& lista) override;

    void edCODCOLEnter(TObject* sender);
    void edDATALANCExit(TObject* sender);
    void edDATALANCKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
    void edCODTCAExit(TObject* sender);
    void edCODVERBAExit(TObject* sender);
    void edCODVERBAValidar(TObject* sender, bool& prInconsistencia);
    void edREFLANCChange(TObject* sender);
    void spLimpaCamposClick(TObject* sender);

protected:
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    void spConsultaClick(TObject* sender) override;
    void lbCODCOLCONClickCongela(TObject* sender, bool congelado) override;

    bool PodeIniciarProcesso() override;
    void InicioProcesso() override;
    void SelectProcesso() override;
    void ChamaProcesso() override;
    void Processo() override;
    void FimProcesso() override;
    bool fCancelaProcesso() override { return FStatusProc == spCancelar; }
    virtual void PosicionaFocus();

private:
    void ChamaConsulta();
    bool ValidaDataLancamento();
    void LimpaCampos();
    void pControlaZerar();
    void pLanFalFormClose();
    void AtualizaDiaSemana();
    void AtualizaClassesVerba();
    // The company's entries gathered so far and their audit entry, in one transaction.
    void GravaEmpresa();
    std::vector<std::string> LinhasLog() const;
    std::string GetDescricaoEdit(const TEdit& edit, const char* tabela, const char* codigo, const char* descricao) const;
    // Asks what to do with the stored entry the reading manager is on.
    int PerguntaDuplicado() const;
    // The entry's date for the current employee: the typed date, his admission later in the same
    // month, or empty when he is skipped (and why is listed).
    TDateTime_VEK DataParaColaborador(bool armazenado);
    bool IncidenciaIrrfRecusada();
    void AvisaAdmitidosDepois();
    void Incrementa();

    const TDescritorPlanilha& descritor_;
    TPlanilhaLancMGR* FPlanLancCadDAO = nullptr;
    TPlanilhaLancMGR* FPlanLancConsDAO = nullptr;
    TRH_COLCONMGR* FDAOColCon = nullptr;
    TKPX_BASE_TTIPOCALCAVULMGR* FDAOTipoFolha = nullptr;
    TLogEvent* FLogPlanilha;
    TCompParamBoolean* FParamChamada;  // "opened from a calculation", for the consult

    int FStatusProc = spNenhum;
    int FCodEmp = 0;
    int FColaboradores = 0;  // employees the run reached
    std::string FListaCol, FListaColUpdate;
    std::vector<SqlCommand> FComandosEmpresa;  // the current company's writes, not yet run
    std::vector<std::string> FClassesVerba;
    bool FExecutouProcesso = false;
    bool FChamadaPeloCalculo = false;
    bool FLanCalculo = false;
    bool FConcluiu = false;
    TDateTime_VEK FDataLanc;
    // The period of the calculation screen that opened the worksheet, when it passed it.
    TWeakRef<TEdit_Date_Padrao_VEK> edDATAINI;
    TWeakRef<TEdit_Date_Padrao_VEK> edDATAFIM;
    std::string FValidaVerbaFalta;
};

}  // namespace pm
