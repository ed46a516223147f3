#pragma once
#include <string>

#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TSQLMGR;

// "Consulta sequencial": the payment sequence numbers of the stored complementary payrolls, those
// per competence and those per service taker together (a missing number is 0, the taker's
// competence under "Ref. folha normal"), of the company and employee the opener names: the two
// edits of its list, or the master edits of the sequence edit it serves; none of them, all.
class TfrConsultaSequencialCalc : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaSequencialCalc(TComponent* owner);

    TFieldsContainerFolha* ContainerSequencial;
    // The company and employee filtered on (0: any).
    int FCodEmp = 0;
    int FCodCol = 0;

    void SetListaObj(const TListaObj& lista) override;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormShow() override;
    // Opened from the calculation grid it only shows: the row chosen goes back only to the
    // sequence edit it serves as search consult.
    bool ExecuteRetornoConsulta(int registro) override;

private:
    void Abre();

    TSQLMGR* FDAOSequencial = nullptr;
};

}  // namespace pm
