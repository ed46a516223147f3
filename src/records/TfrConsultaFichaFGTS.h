#pragma once
#include "records/TfrConsultaFichaEntrada.h"

namespace pm {

class TFichaFGTSMGR;

// "Consulta Ficha FGTS": the pick list of the FGTS sheet register.
class TfrConsultaFichaFGTS : public TfrConsultaFichaEntrada {
public:
    explicit TfrConsultaFichaFGTS(TComponent* owner);

protected:
    TDAOFactory* SetDAOFactory() override;
    void Seleciona(int empresa, int colaborador) override;
    void Copia(TForm& entrada) override;

private:
    TFichaFGTSMGR* FFichaFGTSDAO = nullptr;
};

}  // namespace pm
