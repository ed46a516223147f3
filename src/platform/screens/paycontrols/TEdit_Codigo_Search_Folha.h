#pragma once
#include <string>

#include "platform/ui/TComponent.h"
#include "platform/ui/TWeakRef.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

class TEdit_Date_Padrao_VEK;

// The payroll's code edit: a search edit whose records also depend on a competence or date typed
// in another edit (DataMaster: the competence of a band's table, say). The date master narrows
// the description lookup and the consults opened from the edit over CampoFiltroData.
class TEdit_Codigo_Search_Folha : public TEdit_Codigo_Search_VEK {
public:
    explicit TEdit_Codigo_Search_Folha(TComponent* owner);

    void SetDataMaster(TEdit_Date_Padrao_VEK* master, std::string campoFiltroData);
    TEdit_Date_Padrao_VEK* DataMaster() const { return dataMaster_.Get(); }
    const std::string& CampoFiltroData() const { return campoFiltroData_; }

    // The master edits' filter and, when the date master holds a competence, that competence
    // (YYYYMM) over CampoFiltroData.
    Filter GetSQLEditsMaster() const override;

private:
    TWeakRef<TEdit_Date_Padrao_VEK> dataMaster_;
    std::string campoFiltroData_;
};

}  // namespace pm
