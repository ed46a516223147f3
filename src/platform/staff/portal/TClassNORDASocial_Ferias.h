#pragma once
#include <string>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/dao/TClassNORDASocial.h"
#include "platform/staff/events/TFiltroFeriasColetivas.h"

namespace pm {

// The web HR portal's record of the employees' vacations (KPXF_EMP_NORDA_FERIAS): the stored
// vacation waiting to go to the portal, one row per vacation (company, employee, acquisition start
// and code), which leaves with the vacation when it is deleted. Written in the transaction of the
// vacation's save or deletion.
class TClassNORDASocial_Ferias : public TClassNORDASocial {
public:
    explicit TClassNORDASocial_Ferias(std::string origem) : origem_(std::move(origem)) {}

    // The vacation GravaTabelaNORDASocial and ExcluiTabelaNORDASocial are about.
    void SetFerias(int empresa, int colaborador, const TDateTime_VEK& iniPerAquis, int codigo);
    // The collective vacations ExcluiTabelaNORDASocialFiltro removes the rows of.
    void SetFiltro(const TFiltroFeriasColetivas& filtro) { filtro_ = filtro; }
    const std::string& Origem() const { return origem_; }

    // What the row tells of the vacation.
    struct TGozo {
        TDateTime_VEK inicio;
        TDateTime_VEK fim;
        Currency dias;
        Currency diasAbono;
        TDateTime_VEK pagamento;
    };
    // The vacation as the transaction holds it now; Error when it is not stored.
    void GravaTabelaNORDASocial(Transaction& t) const override;
    // The vacation as its writer has just stored it in `t`.
    void GravaTabelaNORDASocial(Transaction& t, const TGozo& gozo) const;
    void ExcluiTabelaNORDASocial(Transaction& t) const override;
    // The rows of every vacation of the collective vacations of the filter; Error for a filter
    // without company or start. Returns how many rows went.
    int ExcluiTabelaNORDASocialFiltro(Transaction& t) const;

private:
    std::string origem_;
    int empresa_ = 0;
    int colaborador_ = 0;
    TDateTime_VEK iniPerAquis_;
    int codigo_ = 0;
    TFiltroFeriasColetivas filtro_;
};

}  // namespace pm
