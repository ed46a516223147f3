#pragma once
#include <string>

#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"

namespace pm {

class TEdit_Codigo_Search_Folha;
class TEdit_Codigo_Search_VEK;
class TEdit_Competencia_VEK;
class TEdit_Numerico_Padrao_VEK;
class TEdit_Verba_Search;
class TLabel;
class TRateioVerbasTomMGR;
class TRescisaoMGR;

// "Planilha de lançamentos para rateio de verbas": the share, in per cent, of one verba of one
// competence of an employee that a record of his allocation history receives, which the normal
// payroll charges to that record's cost centre or taker. A new row proposes what is left of
// 100 %; the shares of a verba in a competence never add up to more than 100 %.
class TfrLancamentoRateio : public TfrDigitacao_Padrao_VEK {
public:
    explicit TfrLancamentoRateio(TComponent* owner);

    TFieldsContainerFolha* ContainerRateio;
    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODCOL;
    TEdit_Codigo_Search_VEK* edCODCOL;
    TLabel* lbCODRTV;
    TEdit_Codigo_Search_Folha* edCODRTV;
    TLabel* lbREFRTV;
    TEdit_Competencia_VEK* edREFRTV;
    TLabel* lbCODVER;
    TEdit_Verba_Search* edCODVER;
    TLabel* lbORDEM;
    TEdit_Codigo_Search_VEK* edORDEM;
    TLabel* lbPERCRTV;
    TEdit_Numerico_Padrao_VEK* edPERCRTV;

protected:
    void FormCreate() override;
    // Starts on the company chosen at login, as the other entries do.
    void FormShow() override;

private:
    void edCODVERExit(TObject* sender);
    void edREFRTVExit(TObject* sender);
    void edPERCRTVEnter(TObject* sender);
    void ContainerRateioValidateOK(TObject* sender, bool& inconsistente);
    // The percentage the verba's other rows of the competence hold.
    Currency PercentualDosOutros() const;

    TRateioVerbasTomMGR* rateios_ = nullptr;
    TRescisaoMGR* rescisoes_ = nullptr;
    std::string proposto_;        // the percentage last proposed
    int competenciaAvisada_ = 0;  // the termination was told for it: leaving again passes
};

}  // namespace pm
