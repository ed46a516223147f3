/*
 * Extends the inherited master filter with the competence of a date edit, held by weak reference,
 * so an edit without a date master keeps the inherited filter.
 */
#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"

#include "platform/db/SqlIdentifier.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"

namespace pm {

TEdit_Codigo_Search_Folha::TEdit_Codigo_Search_Folha(TComponent* owner) : TEdit_Codigo_Search_VEK(owner) {}

void TEdit_Codigo_Search_Folha::SetDataMaster(TEdit_Date_Padrao_VEK* master, std::string campoFiltroData) {
    dataMaster_ = TWeakRef<TEdit_Date_Padrao_VEK>(master);
    // A column name cannot be bound as a value, so it is checked as an identifier before it enters
    // a filter.
    campoFiltroData_ = CheckedIdentifier(campoFiltroData);
}

Filter TEdit_Codigo_Search_Folha::GetSQLEditsMaster() const {
    Filter filter = TEdit_Codigo_Search_VEK::GetSQLEditsMaster();
    if (const TEdit_Date_Padrao_VEK* master = DataMaster()) {
        if (master->ValidaData()) {
            if (const int competencia = master->GetData_AnoMesBD(); competencia > 0) {
                filter.Where(campoFiltroData_, competencia);
            }
        }
    }
    return filter;
}

}  // namespace pm
