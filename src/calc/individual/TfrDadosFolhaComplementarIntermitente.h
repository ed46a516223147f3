#pragma once
#include <optional>
#include <string>
#include <vector>

#include "calc/individual/TConsultaFolhaComplementarIndividual.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/screens/paycontrols/TfrDadosComplementaresPadrao.h"

namespace pm {

class IDadosFolhaComplementar;
class TCheckBox;
class TComboBox;
class TEdit_Codigo_Search_VEK;
class TEdit_Date_Padrao_VEK;
class TLabel;
class TPanel;
class TSpeedButton;

// "Informações adicionais da folha complementar" of an intermittent call's complement (and of a
// complementary payroll, which may also be paid inside a normal payroll): the kind of complement,
// the agreement (ADC) the kind 3 needs, the payment date of the GRRF a termination calls for. Run
// modal by its owner, read and answered through IDadosFolhaComplementar, with the list [a stored
// complement exists (TBoolean_VEK)]; only a confirmation that passes every check hands the data
// back and lets the owner calculate.
class TfrDadosFolhaComplementarIntermitente : public TfrDadosComplementaresPadrao {
public:
    static constexpr const char* kSemTela =
        "As informações adicionais da folha complementar são abertas pela tela de cálculo da folha complementar.";
    explicit TfrDadosFolhaComplementarIntermitente(TComponent* owner);

    TLabel* lbMotivo;
    TComboBox* cbTipoFC;
    TLabel* lbCODACCONV;
    TEdit_Codigo_Search_VEK* edCODACCONV;
    TPanel* pnCODACCONV;
    TSpeedButton* sbCODACCONV;
    TLabel* lbDataGRRFFC;
    TEdit_Date_Padrao_VEK* edDATAGRRFFC;
    TPanel* pnVincFN;
    TCheckBox* ckVincFN;
    TLabel* lbRefVincFN;
    TEdit_Date_Padrao_VEK* edRefVincFN;
    TLabel* lbDataVincFN;
    TEdit_Date_Padrao_VEK* edDataVincFN;

    void SetListaObj(const TListaObj& lista) override;
    void cbTipoFCSelect(TObject* sender);

protected:
    void FormShow() override;
    void FormKeyDown(uint16_t& key, TShiftState shift) override;
    bool Confirma() override;

private:
    using TAcordo = TConsultaFolhaComplementarIndividual::TAcordo;
    std::optional<TAcordo> LeAcordo() const;
    // What is read of the owner's employee.
    TConsultaFolhaComplementarIndividual Consulta() const;
    int TipoEscolhido() const;
    void HabilitaAcordo();
    void pAtivaVincFN();
    void pAtivaRefVincFN();
    void UpdateDataVincFN();
    void DataGRRF();
    bool Recusa(const std::string& mensagem, TWinControl* foco = nullptr);

    IDadosFolhaComplementar* opener_ = nullptr;
    std::vector<int> tipos_;  // BDCODTIPOFC of each item of cbTipoFC
    TWinControl* FFirstCtrl = nullptr;
    bool FExisteFolha = false;
};

}  // namespace pm
