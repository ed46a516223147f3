#pragma once
#include <string>

#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TFieldsContainer;

// "Cadastro vinculado ao lançamento para múltiplos vínculos": points a multiple-link entry to
// another record of this database (an employee of a company, or a third party), whose own
// calculation then gives the INSS. Confirmed, the link goes into the entry's current row as it is
// being typed; the entry screen saves it. Its owner is disabled while it is open.
class TfrDadosLancamentoMultVincPadrao : public TfrSimples_VEK {
public:
    explicit TfrDadosLancamentoMultVincPadrao(TComponent* owner);
    ~TfrDadosLancamentoMultVincPadrao() override;

    // [company edit, worker edit, the entry's manager]: the edits here; the manager the screen's.
    void SetListaObj(const TListaObj& lista) override;

    TToolBar* tbDados;
    TSpeedButton* spOK;
    TSpeedButton* spCancelar;
    TLabel* lbCODEMPVINC;
    TEdit_Codigo_Search_VEK* edCODEMPVINC;
    TLabel* lbCODCOLVINC;
    TEdit_Codigo_Search_VEK* edCODCOLVINC;
    TLabel* lbCODTERVINC;
    TEdit_Codigo_Search_VEK* edCODTERVINC;

    void spOKClick(TObject* sender);
    void spCancelarClick(TObject* sender);

protected:
    // The manager of the entry's table was handed over.
    virtual bool TemGerenciador() const = 0;
    virtual bool PodeVincular(int empresa, int trabalhador, int empVinc, int colVinc, int terVinc,
                              std::string& mensagem) const = 0;

    // The link of the entry's current row; 0 is no link.
    void SetCODEMPVINC(int codigo);
    void SetCODCOLVINC(int codigo);
    void SetCODTERVINC(int codigo);

    void FormKeyDown(uint16_t& key, TShiftState shift) override;

private:
    // The employee only with a company and no third party; the third party only without employee.
    void HabilitaColaborador();
    void HabilitaTerceiro();
    void Escreve(const char* coluna, int codigo);

    TEdit_Codigo_Search_VEK* empresa_ = nullptr;
    TEdit_Codigo_Search_VEK* trabalhador_ = nullptr;
    TFieldsContainer* entrada_ = nullptr;
    TForm* dono_ = nullptr;
};

}  // namespace pm
