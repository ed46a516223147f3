#include "obligations/monthly/QuebraVEKReport.h"

#include "platform/core/Texts.h"
#include "platform/staff/events/TUltimoDiaUtilAte.h"

namespace pm {

namespace {

// The value zero-padded to `largura`, or nothing when it does not fit.
std::optional<std::string> Zeros(int64_t valor, size_t largura) {
    if (valor < 0) return std::nullopt;
    std::string texto = std::to_string(valor);
    if (texto.size() > largura) return std::nullopt;
    return std::string(largura - texto.size(), '0') + texto;
}

}  // namespace

TQuebraVEKReport GetQuebraVEKReport(const TDadosQuebraVEKReport& d) {
    const auto recusa = [](std::string porque) { return TQuebraVEKReport{{}, std::move(porque)}; };
    const auto personalizacao = Zeros(d.personalizacao, 6);
    if (!personalizacao) return recusa("O código de personalização " + std::to_string(d.personalizacao) + " não cabe na chave do Vek Report.");
    const auto empresa = Zeros(d.codQTZ, 6);
    if (!empresa) return recusa("O código da empresa no Vek Report " + std::to_string(d.codQTZ) + " não cabe na chave.");
    if (d.codigoRelatorio.empty() || d.codigoRelatorio.size() > 4)
        return recusa("O código de relatório \"" + d.codigoRelatorio + "\" não cabe na chave do Vek Report.");
    if (d.ano < 1 || d.ano > 9999 || d.mes < 1 || d.mes > 13)
        return recusa("A referência " + std::to_string(d.mes) + "/" + std::to_string(d.ano) + " não é válida para a chave do Vek Report.");
    const auto colaborador = Zeros(d.colaborador, 9);
    if (!colaborador) return recusa("O código do colaborador " + std::to_string(d.colaborador) + " não cabe na chave do Vek Report.");
    std::string vencimento = "000000";
    if (d.vencimento && !d.vencimento->IsEmpty()) vencimento = std::to_string(d.vencimento->GetAnoMes() * 100LL + d.vencimento->Day()).substr(2);
    std::string centavos12 = std::string(12, '0'), centavos9 = std::string(9, '0');
    if (d.total) {
        // the amount in cents, rounded half up once
        const int64_t centavos = d.total->Round2().Raw() / 100;
        const auto doze = Zeros(centavos, 12);
        const auto nove = Zeros(centavos, 9);
        if (!doze || !nove)
            return recusa("O valor " + d.total->ToString() + " não cabe na chave do Vek Report (até 9.999.999,99).");
        centavos12 = *doze;
        centavos9 = *nove;
    }
    std::string chave = "U" + *personalizacao + *empresa + PadLeft(d.codigoRelatorio, 4, '_') +
                        Zeros(d.ano % 100, 2).value() + Zeros(d.mes, 2).value() + "00000000" + vencimento +
                        "000000000" + *colaborador + "__________" + centavos12 + "0" + "00" + "0000" + "_" + "_" +
                        "00" + centavos9 + "00000000";
    return {std::move(chave), {}};
}

TDateTime_VEK GetAnteriorDiaUtil(DbContext& db, int empresa, const TDateTime_VEK& data) {
    return TUltimoDiaUtilAte(db).Data(empresa, 0, data);
}

}  // namespace pm
