#pragma once
#include <string>
#include <vector>

#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

// The verba edit: a code of the pay-item register (KPX_BASE_TVERBAS) with its description, and
// F9 for the consult of the verbas ("TfrConsultaVerbas"). A screen that offers only some verbas
// names their classifications (prefixes such as "0", "9.050.0"); the consult then lists only
// those.
class TEdit_Verba_Search : public TEdit_Codigo_Search_VEK {
public:
    static constexpr const char* kConsulta = "TfrConsultaVerbas";

    explicit TEdit_Verba_Search(TComponent* owner);

    const std::vector<std::string>& Classificacoes() const { return classificacoes_; }
    void SetClassificacoes(std::vector<std::string> classificacoes) { classificacoes_ = std::move(classificacoes); }

private:
    std::vector<std::string> classificacoes_;
};

}  // namespace pm
