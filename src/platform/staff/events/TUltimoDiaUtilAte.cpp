#include "platform/staff/events/TUltimoDiaUtilAte.h"

#include "platform/core/Error.h"
#include "platform/staff/events/TFeriadosMGR.h"
#include "platform/staff/managers/DataPagamentoFolha.h"

namespace pm {

namespace {

// No month holds more than a week of holidays and weekends in a row.
constexpr int kDiasAntes = 31;

}  // namespace

TDateTime_VEK TUltimoDiaUtilAte::Data(int empresa, int colaborador, const TDateTime_VEK& data) {
    if (data.IsEmpty()) throw Error("a data do pagamento não foi informada");
    // The place is the one in force when the days searched begin.
    const TDateTime_VEK inicio = data.AddDays(-kDiasAntes);
    TFeriadosMGR feriados(db_, nullptr, false);
    if (data != data_) {
        feriados.SelectFer(inicio, data);
        feriados_ = feriados.GetFeriados();
        data_ = data;
        empresa_ = 0;
    }
    if (empresa != empresa_) {
        localEmpresa_ = feriados.GetLocalFeriados(empresa, 0, inicio);
        sindicatos_ = feriados.GetSindicatosFeriados(empresa, inicio);
        empresa_ = empresa;
    }
    THolidayPlace local = localEmpresa_;
    if (colaborador > 0) {
        const auto sindicato = sindicatos_.find(colaborador);
        local.unionCode = sindicato == sindicatos_.end() ? 0 : sindicato->second;
    }
    return UltimoDiaUtilBancario(data, GetDiasDeFeriado(feriados_, local));
}

}  // namespace pm
