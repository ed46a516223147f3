#pragma once
#include <vector>

#include "platform/screens/staff/TEdit_CpfCnpj.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TConsultaGrupoDAO;

// "Novo lançamento manual": a link of the person at an employer outside the database, for the
// organiser's order: the employer's CNPJ (or CPF), the eSocial category and the INSS base and
// value it collected. Confirmed (modal result mrOk) only when the organiser's grid has no link of
// that document and category yet.
class TfrDadosOrganizaMultiplosVinculosTreeView : public TfrSimples_VEK {
public:
    static constexpr const char* kMsgDuplicado = "Já existe lançamento para este CNPJ e Categoria e^Social.";

    explicit TfrDadosOrganizaMultiplosVinculosTreeView(TComponent* owner);

    // [the organiser's grid], taken when of its class.
    void SetListaObj(const TListaObj& lista) override;

    TToolBar* tbDados;
    TSpeedButton* spOK;
    TSpeedButton* spCancelar;
    TGroupBox* gbResponsavel;
    TLabel* lbCNPJRESP;
    TEdit_CpfCnpj* edCNPJRESP;
    TLabel* lbCATEGORIAESOCIAL;
    TComboBox* cbCATEGORIAESOCIAL;
    TGroupBox* gbBases;
    TLabel* lbBASEINSSN;
    TEdit_Numerico_Padrao_VEK* edBASEINSSN;
    TLabel* lbVALORINSSN;
    TEdit_Numerico_Padrao_VEK* edVALORINSSN;
    TLabel* lbBASEIRRFN;
    TEdit_Numerico_Padrao_VEK* edBASEIRRFN;
    TLabel* lbVALORIRRFN;
    TEdit_Numerico_Padrao_VEK* edVALORIRRFN;
    TLabel* lbInformacao;

    // The category chosen; 0 when none.
    int Categoria() const;

    void spOKClick(TObject* sender);
    void spCancelarClick(TObject* sender);

protected:
    void FormCreate() override;
    void FormKeyDown(uint16_t& key, TShiftState shift) override;

private:
    bool ProcessoEstaOk();

    TConsultaGrupoDAO* grade_ = nullptr;
    std::vector<int> categorias_;
};

}  // namespace pm
