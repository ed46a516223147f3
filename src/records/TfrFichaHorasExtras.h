#pragma once
#include <memory>

#include "platform/screens/paycontrols/TfrDigitacao_Padrao_Ficha_Folha.h"

namespace pm {

class TEdit_Competencia_VEK;
class TEdit_Numerico_Padrao_VEK;
class TEdit_Verba_Search;
class TFichaHE;
class TListView;

// "Ficha financeira de horas extras": the overtime items an employee's sheet keeps by hand, as a
// list: Enter on the amount adds the item (or changes the one of that verba and competence), OK
// stores the whole list at once.
class TfrFichaHorasExtras : public TfrDigitacao_Padrao_Ficha_Folha {
public:
    explicit TfrFichaHorasExtras(TComponent* owner);
    ~TfrFichaHorasExtras() override;

    TLabel* lbCODVER;
    TEdit_Verba_Search* edCODVER;
    TLabel* lbREFFHE;
    TEdit_Competencia_VEK* edREFFHE;
    TLabel* lbREFVALFHE;
    TEdit_Numerico_Padrao_VEK* edREFVALFHE;
    TListView* lvItensFicha;

    void edCODCOLExit(TObject* sender);
    void spOKClick(TObject* sender);

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    void AtualizaLV();
    void Adiciona();

    std::unique_ptr<TFichaHE> FFicha;
};

}  // namespace pm
