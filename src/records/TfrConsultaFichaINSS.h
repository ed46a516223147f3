#pragma once
#include "records/TfrConsultaFichaEntrada.h"

namespace pm {

class TFichaINSSMGR;

// "Consulta Ficha INSS": the pick list of the INSS sheet register; the company stays as typed.
class TfrConsultaFichaINSS : public TfrConsultaFichaEntrada {
public:
    explicit TfrConsultaFichaINSS(TComponent* owner);

protected:
    TDAOFactory* SetDAOFactory() override;
    void Seleciona(int empresa, int colaborador) override;
    void Copia(TForm& entrada) override;

private:
    TFichaINSSMGR* FFichaINSSDAO = nullptr;
};

}  // namespace pm
