#pragma once
#include <string>
#include <vector>

#include "frame/verbas/esocial/TfrListaVerbasESocial.h"

namespace pm {

// "Configuração de verbas para rubrica do ^eSocial - ^Domésticos": the pay items of a domestic
// employer's rubrica, with whether each takes part in the INSS, FGTS and IRRF bases; the selection
// offers only the pay items whose incidences are the rubrica's. Opened from the rubrica register
// with [edCODIGO, edNOME, mmDESCRICAO], for a rubrica that is stored.
class TfrCadVerbasRubricaseSocialDomestica : public TfrListaVerbasESocial {
public:
    explicit TfrCadVerbasRubricaseSocialDomestica(TComponent* owner);

protected:
    TConfigVerbasMGR* CriaLista() override;
    std::vector<TListColumn> ColunasLista() const override;
    TListaObj ListaSelecao() override;
    void FormShow() override;

private:
    // The rubrica's incidences as stored ('TRUE' / 'FALSE'), in the list's order; empty when the
    // rubrica is not stored.
    std::vector<std::string> Incidencias() const;
};

}  // namespace pm
