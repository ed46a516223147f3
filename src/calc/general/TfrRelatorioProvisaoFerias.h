/*
 * Binds the shared accrual report screen to the vacation descriptor, which supplies the texts,
 * columns and queries particular to that report.
 */
#pragma once
#include "calc/general/TfrRelatorioProvisao_Padrao.h"

namespace pm {

const TDescritorRelatorioProvisao& DescritorRelatorioProvisaoFerias();

// "Relatório de provisão de férias".
class TfrRelatorioProvisaoFerias : public TfrRelatorioProvisao_Padrao {
public:
    explicit TfrRelatorioProvisaoFerias(TComponent* owner)
        : TfrRelatorioProvisao_Padrao(owner, DescritorRelatorioProvisaoFerias()) {}
};

}  // namespace pm
