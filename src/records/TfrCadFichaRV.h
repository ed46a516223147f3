#pragma once
#include "records/TfrCadFichaVerba.h"

namespace pm {

// "Cadastro de ficha de rendimentos variáveis": the variable-income rows of an employee kept by hand.
class TfrCadFichaRV : public TfrCadFichaVerba {
public:
    explicit TfrCadFichaRV(TComponent* owner);

protected:
    std::unique_ptr<TDAOFactory> CriaFicha() override;
};

}  // namespace pm
