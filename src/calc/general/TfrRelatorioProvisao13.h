#pragma once
#include "calc/general/TfrRelatorioProvisao_Padrao.h"

namespace pm {

const TDescritorRelatorioProvisao& DescritorRelatorioProvisao13();

// "Relatório de provisão de 13º salário".
class TfrRelatorioProvisao13 : public TfrRelatorioProvisao_Padrao {
public:
    explicit TfrRelatorioProvisao13(TComponent* owner) : TfrRelatorioProvisao_Padrao(owner, DescritorRelatorioProvisao13()) {}
};

}  // namespace pm
