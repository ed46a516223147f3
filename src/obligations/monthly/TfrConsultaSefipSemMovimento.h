#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TFieldsContainer;
class TKPX_BASE_TSEFIPSMMGR;

// "Consulta ^Sefip - ausência de fato gerador (sem movimento)": the companies exported to the
// SEFIP program without movement, of the company typed in the company field that opened it
// (every one when none was typed).
class TfrConsultaSefipSemMovimento : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaSefipSemMovimento(TComponent* owner);

    TFieldsContainer* fcSefipSM;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;
    int FiltroType(std::string_view coluna) const override;
    std::vector<int64_t> getStrCodigoType(std::string_view coluna, std::string_view texto) const override;

private:
    TKPX_BASE_TSEFIPSMMGR* exportadas_ = nullptr;
};

}  // namespace pm
