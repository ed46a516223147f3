#pragma once
#include "records/TfrCadFichaVerba.h"

namespace pm {

// "Cadastro de ficha de horas normais": the normal hours of an hourly employee kept by hand, one
// number per verba and competence (its value the same number).
class TfrCadFichaHN : public TfrCadFichaVerba {
public:
    explicit TfrCadFichaHN(TComponent* owner);

protected:
    std::unique_ptr<TDAOFactory> CriaFicha() override;
};

}  // namespace pm
