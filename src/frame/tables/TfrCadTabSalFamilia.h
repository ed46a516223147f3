#pragma once
#include <cstdint>

#include "frame/tables/TableDownloadOffer.h"
#include "platform/paycontrols/tables/TSalFamFaixasMGR.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_Grid_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

class TLabel;
class TEdit_Competencia_VEK;
class TEdit_Numerico_Padrao_VEK;
class TEdit_Codigo_Search_Folha;

// "Tabela de cálculo do salário família": the bands of a competence, typed one after the other
// (order, limit of remuneration, allowance per dependant), the grid showing those of the
// competence typed.
class TfrCadTabSalFamilia : public TfrDigitacao_Padrao_Grid {
public:
    explicit TfrCadTabSalFamilia(TComponent* owner);

    TLabel* lbREFSF;
    TEdit_Competencia_VEK* edREFSF;
    TLabel* lbEmVigor;
    TLabel* lbOrdem;
    TEdit_Codigo_Search_Folha* edOrdem;
    TLabel* lbBaseSF;
    TEdit_Numerico_Padrao_VEK* edBaseSF;
    TLabel* lbvalSF;
    TEdit_Numerico_Padrao_VEK* edvalSF;
    TSpeedButton* spAtuTabela;
    TFieldsContainerFolha* ContainerFolha;

    void edvalSFKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
    void ContainerFolhaAfterInsert(TObject* sender);
    void ContainerFolhaAfterConfirmation(TObject* sender);
    void spAtuTabelaClick(TObject* sender);

protected:
    TDAOFactory* SetDAOFactory() override;
    void SetGridConsulta() override;
    void FormCreate() override;
    void FormKeyDown(uint16_t& key, TShiftState shift) override;

private:
    TSalFamFaixasMGR* faixas_ = nullptr;
    TSalFamFaixasMGR* grade_ = nullptr;
    bool valorComEnter_ = false;
    TableDownloadOffer oferta_;
};

}  // namespace pm
