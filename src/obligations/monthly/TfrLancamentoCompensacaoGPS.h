#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"

namespace pm {

class TCheckBox;
class TEdit;
class TEdit_Codigo_Search_VEK;
class TEdit_Competencia_VEK;
class TEdit_Date_Padrao_VEK;
class TEdit_Numerico_Padrao_VEK;
class TLabel;
class TLancamentoCompensacaoGPSMGR;

// "Lançamento de compensação de GPS": an excess of a competence (or of a year's 13th) that the
// GPS of a range of months deducts, at most a percentage of each guide, up to an amount. The entry
// is posted to the accounting with its save, in the save's transaction and under its key.
class TfrLancamentoCompensacaoGPS : public TfrDigitacao_Padrao_VEK {
public:
    static constexpr const char* kRecurso = "frLancamentoCompensacaoGPS";
    static constexpr const char* kCaption = "Lançamento de compensação de GPS";
    static constexpr const char* kAcompanhamento = "TfrConsultaAcompanhamentoDeducaoGPS";
    // What a user is told when an accounting or entry lock covers the entry's date.
    static std::string MensagemBloqueio(const std::string& usuario);
    explicit TfrLancamentoCompensacaoGPS(TComponent* owner);

    TFieldsContainerFolha* FieldsContainerFolha;
    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCHAVE;
    TEdit_Codigo_Search_VEK* edCHAVE;
    TLabel* lbREFCGPS;
    TEdit_Date_Padrao_VEK* edREFCGPS;
    TCheckBox* ck13;
    TLabel* lbCODTPCC;
    TEdit_Numerico_Padrao_VEK* edCODTPCC;
    TLabel* lbREFINICGPS;
    TEdit_Competencia_VEK* edREFINICGPS;
    TLabel* lbREFFIMCGPS;
    TEdit_Competencia_VEK* edREFFIMCGPS;
    TLabel* lbPERCGPS;
    TEdit_Numerico_Padrao_VEK* edPERCGPS;
    TLabel* lbVALDESCCGPS;
    TEdit_Numerico_Padrao_VEK* edVALDESCCGPS;
    TLabel* lbOBSCGPS;
    TEdit* edOBSCGPS;
    TSpeedButton* spOnline;
    TSpeedButton* spConsRef;
    bool FProcObjNaoIncid = false;

    void ck13Click(TObject* sender);
    void edREFCGPSExit(TObject* sender);
    void edREFINICGPSValidar(TObject* sender);
    void edREFFIMCGPSValidar(TObject* sender);
    void spOnlineClick(TObject* sender);
    void spConsRefClick(TObject* sender);
    TLancamentoCompensacaoGPSMGR& Lancamentos() const { return *FLancamentoCompGPSDAO; }

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    // The competence stored: YYYYMM, or the year followed by 13 for a 13th-salary entry; 0 when
    // the field holds no valid value.
    int CompetenciaArmazenada() const;
    void pVerificaProcesso();
    // kind 0 the first month, 1 the last; false (told, focused) when it breaks its rule.
    bool ValidaMes(int tipo);
    bool ExisteBloqueio();
    void AfterLoadFields(TObject*);
    void ValidateOK(TObject*, bool& inconsistente);
    void BeforeApplyUpdates(TObject*);
    void BeforeDelete(TObject*);

    TLancamentoCompensacaoGPSMGR* FLancamentoCompGPSDAO = nullptr;
    bool novaChave_ = false;
};

}  // namespace pm
