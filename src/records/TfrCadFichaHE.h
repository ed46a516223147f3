#pragma once
#include "records/TfrCadFichaVerba.h"

namespace pm {

// "Cadastro de ficha de horas extras": the overtime rows of an employee kept by hand.
class TfrCadFichaHE : public TfrCadFichaVerba {
public:
    explicit TfrCadFichaHE(TComponent* owner);

protected:
    std::unique_ptr<TDAOFactory> CriaFicha() override;
};

}  // namespace pm
