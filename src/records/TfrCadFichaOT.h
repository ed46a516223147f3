#pragma once
#include "records/TfrCadFichaVerba.h"

namespace pm {

// "Cadastro de ficha outras": the other verbas of an employee kept by hand, with reference
// quantity and value.
class TfrCadFichaOT : public TfrCadFichaVerba {
public:
    explicit TfrCadFichaOT(TComponent* owner);

protected:
    std::unique_ptr<TDAOFactory> CriaFicha() override;
};

}  // namespace pm
