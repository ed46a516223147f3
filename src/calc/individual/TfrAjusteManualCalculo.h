#pragma once
#include "platform/screens/paycontrols/TfrDadosComplementaresPadrao.h"

namespace pm {

class TForm;
class TMenuItem;
class TPopupMenu;
class TStringGrid_Calculo;

// "Ajuste manual de valores das verbas": the verbas of the calculation a screen shows, typed as
// they are to stand, then handed back to that screen's grid, which recalculates (F5). Opened from
// the calculation grid with [the grid, the calculation screen], which stays disabled while the
// dialog is open. A complementary payroll of an agreement over a range of competences is
// adjusted competence by competence ("Detalhado por competência"), and stays so.
class TfrAjusteManualCalculo : public TfrDadosComplementaresPadrao {
public:
    static constexpr const char* kAbandonar = "Deseja abandonar as alterações feitas no cálculo?";
    static constexpr const char* kDetalhado = "Detalhado por competência";
    // The screen of a complementary payroll over a range, and the edits of it this dialog reads.
    static constexpr const char* kTelaFolhaComp = "TfrCalculoIndividualFolhaComp";

    explicit TfrAjusteManualCalculo(TComponent* owner);

    TStringGrid_Calculo* sgCalcManual;
    TPopupMenu* pmCalcManual;
    TMenuItem* mmDetalhadoCompetencia;

    void SetListaObj(const TListaObj& lista) override;

protected:
    bool Confirma() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(TCloseAction& action) override;

private:
    // The calling screen is the complementary payroll of an agreement over several competences.
    bool PorCompetencia() const;

    TStringGrid_Calculo* FGrade = nullptr;
    TForm* FTela = nullptr;
    bool FPorCompetencia = false;
};

}  // namespace pm
