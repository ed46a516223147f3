#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TInconsistencias_VEK;
class TKPX_BASE_TSERVTERCMGR;

// "Consulta de lançamento de serviços para o autônomo": the services of the company and
// contributor typed where it was opened, with their documents, dates, values, centre, city,
// activity and ISS. A service deleted here takes its calculation with it; the fiscal rows, the
// services an issued DARF holds and those under the calculation lock stay, as on the entry screen.
class TfrConsultaLancamentoServicosTerc : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaLancamentoServicosTerc(TComponent* owner);

    TFieldsContainerFolha* fcServicos;
    TInconsistencias_VEK* Inconsistencias;

protected:
    // The list's columns: the plain consult's or the short one's.
    TfrConsultaLancamentoServicosTerc(TComponent* owner, bool curta);
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;
    std::string MotivoNaoExclui(int registro) const override;
    // The services listed: of the company and contributor of the opener (all when not given).
    virtual void getConsulta(int empresa, int terceiro);

    TKPX_BASE_TSERVTERCMGR* servicos_ = nullptr;

private:
    void fcServicosBeforeDelete(TObject* sender);
};

}  // namespace pm
