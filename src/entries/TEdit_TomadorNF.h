#pragma once
#include "platform/ui/TWeakRef.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

class TEdit_Date_Padrao_VEK;

// The cost centre (service taker) of a company: a code of the cost-centre plan the company keeps
// at the competence of its competence edit (the workstation's when that is empty).
class TEdit_TomadorNF : public TEdit_Codigo_Search_VEK {
public:
    explicit TEdit_TomadorNF(TComponent* owner);

    void SetEmpresa(TEdit_Codigo_Padrao* empresa, TEdit_Date_Padrao_VEK* competencia);
    // The company's plan now; 0 without a company or a plan.
    int Plano() const;

    Filter GetSQLEditsMaster() const override;

private:
    TWeakRef<TEdit_Date_Padrao_VEK> competencia_;
};

}  // namespace pm
