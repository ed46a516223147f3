#pragma once
#include <functional>
#include <string>

#include "platform/core/TDateTime_VEK.h"
#include "platform/ui/TWeakRef.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"

namespace pm {

class TCheckBox;
class TEdit_Codigo_Padrao;
class TEdit_Codigo_Search_VEK;
class TEdit_Date_Padrao_VEK;
class TForm;
class TInconsistencias_VEK;
class TKPX_EMP_TVERDE_AMARELOMGR;
class TLabel;
class Transaction;

// "Cadastro de contrato de trabalho ^Verde e ^Amarelo": the periods of an employee hired under
// the Contrato Verde e Amarelo (category 7, eSocial 107 or 108), each starting from 01/01/2020 to
// 31/12/2022, never past the termination, and all of them within 730 days. The days are always
// end − start + 1, whichever of the two is typed. A saved period asks for its eSocial event (S-2200
// when it starts on the admission, S-2206 later); a deleted one excludes the S-2206 of its month.
class TfrLancamentoTrabalhoVerdeAmarelo : public TfrDigitacao_Padrao_VEK {
public:
    explicit TfrLancamentoTrabalhoVerdeAmarelo(TComponent* owner);
    ~TfrLancamentoTrabalhoVerdeAmarelo() override;

    TFieldsContainerFolha* fcContrato;
    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODCOL;
    TEdit_Codigo_Search_VEK* edCODCOL;
    TLabel* lbCODCONT;
    TEdit_Codigo_Search_VEK* edCODCONT;
    TLabel* lbDATAINI;
    TEdit_Date_Padrao_VEK* dtDATAINI;
    TLabel* lbDATAFIM;
    TEdit_Date_Padrao_VEK* dtDATAFIM;
    TLabel* lbDIASPRAZO;
    TEdit_Codigo_Padrao* edDIASPRAZO;
    TCheckBox* ckCONVRESCTI;
    TInconsistencias_VEK* InceSocial;

    void SetListaObj(const TListaObj& lista) override;

protected:
    void FormCreate() override;
    // Starts on the company chosen at login, as the other entries do.
    void FormShow() override;

private:
    void edCODCOLExit(TObject* sender);
    void dtDATAINIExit(TObject* sender);
    void dtDATAFIMExit(TObject* sender);
    void edDIASPRAZOExit(TObject* sender);
    void fcContratoAfterInsert(TObject* sender);
    void fcContratoAfterLoadFields(TObject* sender);
    void fcContratoValidateOK(TObject* sender, bool& inconsistente);
    void fcContratoBeforeConfirmation(TObject* sender);
    void fcContratoBeforeApplyUpdates(TObject* sender);
    void fcContratoAfterConfirmation(TObject* sender);
    void fcContratoBeforeDelete(TObject* sender);
    void fcContratoAfterDelete(TObject* sender);

    TDateTime_VEK Admissao() const;
    TDateTime_VEK Rescisao(const TDateTime_VEK& data) const;
    // The checks of the start and of the end, each telling its own refusal; false on the first.
    bool ValidaInicio();
    bool ValidaFim();
    bool ValidaDias();
    void RecusaComFoco(const std::string& mensagem, TWinControl* campo);
    // The web HR portal's record of the period on screen.
    void AnexaRegistroPortal();
    void GeraNaGravacao(const std::string& falha, const std::function<void(Transaction&)>& geracao);

    TKPX_EMP_TVERDE_AMARELOMGR* contratos_ = nullptr;
    TKPX_EMP_TVERDE_AMARELOMGR* consulta_ = nullptr;
    TWeakRef<TForm> chamador_;        // the form that opened this one, disabled meanwhile
    bool excluindo_ = false;          // a delete asked for its exclusion: the list is shown after it
};

}  // namespace pm
