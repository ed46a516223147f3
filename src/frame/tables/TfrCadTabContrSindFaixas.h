#pragma once
#include "platform/paycontrols/tables/TContrSindFaixasMGR.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_Grid_VEK.h"

namespace pm {

class TEdit_Codigo_Search_VEK;
class TEdit_Competencia_VEK;
class TEdit_Numerico_Padrao_VEK;
class TLabel;

// "Tabela de contribuições sindicais patronais (faixas)": the bands of a contribution table in a
// competence, typed one after the other (from a value to a value, the rate and the additional
// amount), the grid showing those of the table and competence typed.
class TfrCadTabContrSindFaixas : public TfrDigitacao_Padrao_Grid {
public:
    static constexpr const char* kSemValorFinal = "O \"Valor Final\" deve ser informado.";
    static constexpr const char* kValorFinalMenor = "O \"Valor Final\" deve ser maior que o \"Valor Inicial\".";

    explicit TfrCadTabContrSindFaixas(TComponent* owner);

    TLabel* lbCODCONTRSIND;
    TEdit_Codigo_Search_VEK* edCODCONTRSIND;
    TLabel* lbREFCONTRSIND;
    TEdit_Competencia_VEK* edREFCONTRSIND;
    TLabel* lbClaIni;
    TEdit_Numerico_Padrao_VEK* edClaIni;
    TLabel* lbClaFim;
    TEdit_Numerico_Padrao_VEK* edClaFim;
    TLabel* lbAliquota;
    TEdit_Numerico_Padrao_VEK* edAliquota;
    TLabel* lbParcAdic;
    TEdit_Numerico_Padrao_VEK* edParcAdic;
    TFieldsContainerFolha* ContainerFolha;

    void ContainerFolhaValidateOK(TObject* sender, bool& inconsistente);

protected:
    TDAOFactory* SetDAOFactory() override;
    void SetGridConsulta() override;
    void FormCreate() override;

private:
    TContrSindFaixasMGR* faixas_ = nullptr;
    TContrSindFaixasMGR* grade_ = nullptr;
};

}  // namespace pm
