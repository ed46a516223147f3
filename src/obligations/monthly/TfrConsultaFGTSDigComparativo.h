#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TKPXF_EMP_FGTSDIG_TRABMGR;

// "Consulta - ^Comparativo FGTS ^Digital": the rows the FGTS Digital worker reports left in
// KPXF_EMP_FGTSDIG_TRAB; spExcluir deletes, after a question, exactly the rows the selected line
// shows.
class TfrConsultaFGTSDigComparativo : public TfrConsulta_Padrao_VEK {
public:
    static constexpr const char* kDireito = "TfrCadEmpresas";

    explicit TfrConsultaFGTSDigComparativo(TComponent* owner);
    TFieldsContainerFolha* fieldsContainerFgtsDig;

    void spExcluirClick(TObject* sender);

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;

private:
    TKPXF_EMP_FGTSDIG_TRABMGR* FDAO = nullptr;
};

}  // namespace pm
