#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/vekcontrols/TfrRelatorio_Padrao_VEK.h"

namespace pm {

class TEdit_Codigo_Search_VEK;
class TMenuItem;
class TPopupMenu;

// The report of one company, of several ("1;3;5-8", or ticked with F11) or of every company
// (edCODEMP empty); the company left forwards is the checking-centre company of the run.
//
// The default configuration of a company: pressing spConfigPadraoRel puts the screen in the values
// saved for the company typed and holds them (the controls they set are disabled, but for the
// context of a run: ScreenUserConfig->ScreenItemsEnable); releasing it frees them. Its menu saves
// the screen's values as the company's default (mmSalvarConfig) and copies the company's default
// to other companies (mmReplicarConfig).
class TfrRelatorio_Empresa_Padrao : public TfrRelatorio_Padrao_VEK {
public:
    explicit TfrRelatorio_Empresa_Padrao(TComponent* owner);

    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TSpeedButton* spConfigPadraoRel;
    TPopupMenu* pmConfigPadraoRel;
    TMenuItem* mmSalvarConfig;
    TMenuItem* mmReplicarConfig;

    // The single company typed; 0 when none or several.
    int EmpresaInformada() const;
    // The companies of the run: those selected that are stored, or none for every company.
    std::vector<int> GetListEmpresas() const;
    bool ConfigPadraoMarcada() const;

    virtual void edCODEMPExit(TObject* sender);
    virtual void spConfigPadraoRelClick(TObject* sender);
    virtual void mmSalvarConfigClick(TObject* sender);
    void mmReplicarConfigClick(TObject* sender);

protected:
    // The companies selected, else every company of the database.
    std::vector<int> EmpresasImpressas() const override;
    // While the company's default is held, and in an unattended run, the e-mail file type it keeps.
    std::optional<int> TipoArquivoEmailPadrao() const override;
    // Components the saved defaults leave as they are.
    std::set<std::string> FListCompIgnore;
    // After the default configuration was put on or taken off: the screen's rules run again.
    virtual void AposConfigPadrao() {}
    // After the default was copied to the companies.
    virtual void AfterSaveEmpresasReplicadas(const std::vector<int>& empresas);
    // The default configuration's menu on while the button is up, off while it holds a default.
    void DesabilitarDropdownConfigPadrao(bool marcada);

private:
    void TravaConfigPadrao(bool travar);
};

}  // namespace pm
