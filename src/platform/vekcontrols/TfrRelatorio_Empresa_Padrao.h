#pragma once
#include <vector>

#include "platform/vekcontrols/TfrRelatorio_Padrao_VEK.h"

namespace pm {

class TEdit_Codigo_Search_VEK;

// The report of one company or of every company (edCODEMP empty); the company left forwards is
// the checking-centre company of the run.
class TfrRelatorio_Empresa_Padrao : public TfrRelatorio_Padrao_VEK {
public:
    explicit TfrRelatorio_Empresa_Padrao(TComponent* owner);

    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;

    // The company typed; 0 when none.
    int EmpresaInformada() const;
    // The companies of the run: the one typed, or none for every company.
    std::vector<int> GetListEmpresas() const;

    virtual void edCODEMPExit(TObject* sender);

protected:
    // The company typed, else every company of the database.
    std::vector<int> EmpresasImpressas() const override;
};

}  // namespace pm
