#pragma once
#include "platform/paycontrols/calculo/TListaVerbasGrid.h"
#include "platform/screens/paycontrols/TfrDadosComplementaresPadrao.h"

namespace pm {

class TListView;

// "Origem das verbas": where each verba of the calculation a grid shows came from (a standing
// verba of an entity, the month's entries, the absences, the calculation itself), and the verbas
// a verba-não rule kept out, tinted red. Opened from the calculation grid with [the calculation's
// list of verbas]; a click on a column's title sorts by it.
class TfrConsultaOrigemVerbas : public TfrDadosComplementaresPadrao {
public:
    explicit TfrConsultaOrigemVerbas(TComponent* owner);

    TListView* lvOrigem;

    void SetListaObj(const TListaObj& lista) override;
    void lvOrigemColumnClick(TObject* sender, int coluna);

private:
    void AjustaColunas();
    void Monta();

    TListaVerbasGrid FLista;
};

}  // namespace pm
