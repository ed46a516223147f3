#pragma once
#include <optional>
#include <string>

#include "calc/individual/TConsultaFolhaComplementarIndividual.h"
#include "platform/core/Currency.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class IDadosFolhaComplementar;
class TCheckBox;
class TComboBox;
class TEdit;
class TEdit_Codigo_Search_VEK;
class TEdit_Date_Padrao_VEK;
class TEdit_Numerico_Padrao_VEK;
class TGroupBox;
class TImage;
class TLabel;
class TMemo;
class TPanel;
class TSpeedButton;
class TToolBar;

// "Informações adicionais da folha complementar": what a complementary payroll of one employee
// carries besides its verbas, completed before it is calculated or reviewed afterwards: the
// normal payroll that pays it, the payment date of its GRRF and, for income of an earlier year,
// the data of its process. Run modal by the complementary screens (its owner, which it reads and
// answers through IDadosFolhaComplementar) with the list [a stored complement exists (TBoolean_VEK)
// [, consult mode]]; only a confirmation it accepts writes the process data into the owner's
// engine and lets the owner calculate.
class TfrDadosFolhaComplementar : public TfrSimples_VEK {
public:
    // Told when the dialog is opened by name alone, without the complementary screen it completes.
    static constexpr const char* kSemTela =
        "As informações adicionais da folha complementar são abertas pela tela de cálculo da folha complementar.";
    explicit TfrDadosFolhaComplementar(TComponent* owner);

    TToolBar* tbPadrao;
    TSpeedButton* spConfirmar;
    TLabel* lbMotivo;
    TComboBox* cbTipoFC;
    TLabel* lbCODACCONV;
    TEdit_Codigo_Search_VEK* edCODACCONV;
    TSpeedButton* sbCODACCONV;
    TPanel* pnCODACCONV;
    TPanel* pnVincFN;
    TCheckBox* ckVincFN;
    TLabel* lbRefVincFN;
    TEdit_Date_Padrao_VEK* edRefVincFN;
    TLabel* lbDataVincFN;
    TEdit_Date_Padrao_VEK* edDataVincFN;
    TLabel* lbDataGRRFFC;
    TEdit_Date_Padrao_VEK* edDATAGRRFFC;
    TGroupBox* gbDadosAdicionaisRRA;
    TLabel* lbTipoProcesso;
    TComboBox* cbTipoProcesso;
    TLabel* lbNumeroProcesso;
    TEdit* edNumeroProcesso;
    TLabel* lbDescRRA;
    TMemo* mmDescRRA;
    TLabel* lbTotDespJudicial;
    TEdit_Numerico_Padrao_VEK* edTotDespJudicial;
    TLabel* lbValorDespAdv;
    TEdit_Numerico_Padrao_VEK* edValorDespAdv;
    // The eSocial marks of the process fields: ESO the layout requires the field, ESF it may be empty.
    TImage* imESOTipoProcesso;
    TImage* imESFNumeroProcesso;
    TImage* imESONumeroProcesso;
    TImage* imESODescricaoRRA;
    TImage* imESFTotDespJudiciais;
    TImage* imESFTotDespAdvogado;

    void SetListaObj(const TListaObj& lista) override;
    void spConfirmarClick(TObject* sender);

protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void FormKeyDown(uint16_t& key, TShiftState shift) override;

private:
    // The agreement typed in the owner, as its register keeps it.
    using TAcordo = TConsultaFolhaComplementarIndividual::TAcordo;
    std::optional<TAcordo> LeAcordo(int codigo) const;
    // What is read of the owner's employee.
    TConsultaFolhaComplementarIndividual Consulta() const;
    void HabilitaRRA(bool habilita);
    void pAtivaVincFN();
    void pAtivaRefVincFN();
    void UpdateDataVincFN();
    // The number's mark as the process kind wants it: optional for an administrative process,
    // required for a judicial one.
    void MarcasDoProcesso();
    void ProcessoGravado();
    void DataGRRF();
    // A check of the confirmation: the message, the focus; false.
    bool Recusa(const std::string& mensagem, TWinControl* foco = nullptr, bool aviso = false);
    bool ValidaNumeroProcesso();
    int TipoProcesso() const;

    IDadosFolhaComplementar* opener_ = nullptr;
    TWinControl* FFirstCtrl = nullptr;
    std::optional<TAcordo> acordo_;
    bool FExisteFolha = false;
    bool FConsulta = false;
    std::string FTextProcesso, FTextDescRRA;
    bool FAlterouNumeroProcesso = false;
    bool FAlterouDescricaoRRA = false;
    bool FValidaSaidaForm = false;
};

}  // namespace pm
