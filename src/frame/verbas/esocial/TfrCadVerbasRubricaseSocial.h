#pragma once
#include <vector>

#include "frame/verbas/esocial/TfrListaVerbasESocial.h"

namespace pm {

class TVerbasConfigRubricaeSocialMGR;

// "Configuração de verbas para rubrica do ^eSocial": the pay items of a rubrica configuration
// key. The list stored, the rubricas table (S-1010) is asked again, in the same transaction, for
// every pay item whose association changed: a pay item added or removed itself, and for a
// classification group added or removed each pay item below it that has no association of its
// own (never the group, which is no rubrica); each once.
class TfrCadVerbasRubricaseSocial : public TfrListaVerbasESocial {
public:
    explicit TfrCadVerbasRubricaseSocial(TComponent* owner);

protected:
    TConfigVerbasMGR* CriaLista() override;
    void GravaJunto(Transaction& t, const std::vector<int>& alterados) override;

private:
    // The pay items whose S-1010 the change of `codigo` asks for, appended to `verbas` once each.
    static void VerbasDoCodigo(Transaction& t, int codigo, std::vector<int>& verbas);

    TVerbasConfigRubricaeSocialMGR* rubricas_ = nullptr;
};

}  // namespace pm
