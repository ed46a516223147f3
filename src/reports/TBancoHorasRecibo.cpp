/*
 * Adds up bank-of-hours entries per employee and formats the balances for the pay slip. Carrega
 * turns each entry into whole minutes, sums them by company and employee, and stores the totals as
 * hours and minutes in saldos_. Busca reads that map, so it finds nothing until Carrega has run,
 * and Linha formats what Busca returns. The sums are kept in minutes because hours and minutes
 * don't add as decimals: 0,40 plus 0,30 is 1,10, not 0,70.
 */
#include "reports/TBancoHorasRecibo.h"

#include <array>
#include <cstdlib>

#include "platform/dao/TSQLMGR.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TLANBANCOHORASMGR.h"
#include "reports/CondicaoEmpresas.h"

namespace pm {

// Splits h.mm into hours and minutes: 8,30 becomes 830 hundredths, then 8 * 60 + 30 = 510 minutes.
// The sign is put back at the end, so -1,15 gives -75.
int64_t TBancoHorasRecibo::Minutos(Currency horas) {
    const int64_t centesimos = horas.RoundTo(2, RoundingRule::HalfUp).Raw() / 100;  // h.mm as hundredths
    const int64_t absoluto = std::llabs(centesimos);
    const int64_t minutos = absoluto / 100 * 60 + absoluto % 100;
    return centesimos < 0 ? -minutos : minutos;
}

// The reverse of Minutos: 510 minutes give 8 * 100 + 30 = 830 hundredths, which is 8,30.
Currency TBancoHorasRecibo::Horas(int64_t minutos) {
    const int64_t absoluto = std::llabs(minutos);
    const Currency horas = Currency::FromRaw((absoluto / 60 * 100 + absoluto % 60) * 100);
    return minutos < 0 ? -horas : horas;
}

// Each call replaces the balances of the one before.
void TBancoHorasRecibo::Carrega(DbContext& db, const std::vector<int>& empresas, int competencia) {
    saldos_.clear();
    DbParams params{competencia};
    const std::string sql = "select BDCODEMP, BDCODCOL, BDREFERENCIA, BDCREDITO, BDDEBITO from KPXF_EMP_TLANBANCOHORAS "
                            "where BDREFERENCIA <= ?" +
                            CondicaoEmpresas("BDCODEMP", empresas, params);
    TSQLMGR q(db);
    q.CommandText(sql, CommandMode::Open, params);
    std::map<std::pair<int, int>, std::array<int64_t, 3>> minutos;  // before the month, credit, debit
    // The bank adds as the company keeps its hours at the competence: hours and minutes (7,30 is
    // 7h30) or decimal hours (7,50 is 7h30).
    std::map<int, bool> emHoras;
    TKPXF_EMP_TLANBANCOHORASMGR parametros(db, nullptr, false);
    for (q.First(); !q.Eof(); q.Next()) {
        const int empresa = q.FN("BDCODEMP").AsInteger();
        auto forma = emHoras.find(empresa);
        // The company's way of keeping hours is asked for once and reused for its other rows.
        if (forma == emHoras.end()) forma = emHoras.emplace(empresa, parametros.ReferenciaEmHoras(empresa, competencia)).first;
        const auto emMinutos = [&](const char* coluna) -> int64_t {
            if (q.FN(coluna).IsNull()) return 0;
            const Currency horas = q.FN(coluna).AsCurrency();
            // Decimal hours are multiplied by 60 and rounded to whole minutes, so 8,50 gives 510,
            // the same as 8,30 in hours and minutes.
            return forma->second ? Minutos(horas)
                                 : horas.MultipliedBy(Currency::FromInteger(60), 0, RoundingRule::HalfUp).Raw() / Currency::kScale;
        };
        auto& m = minutos[{empresa, q.FN("BDCODCOL").AsInteger()}];
        const int64_t credito = emMinutos("BDCREDITO");
        const int64_t debito = emMinutos("BDDEBITO");
        if (q.FN("BDREFERENCIA").AsInteger() < competencia) {
            m[0] += credito - debito;
        } else {
            // The query stops at the competence, so what reaches this branch belongs to the month
            // itself.
            m[1] += credito;
            m[2] += debito;
        }
    }
    for (const auto& [chave, m] : minutos) saldos_[chave] = {Horas(m[0]), Horas(m[1]), Horas(m[2]), Horas(m[0] + m[1] - m[2])};
}

std::optional<TBancoHorasRecibo::Saldo> TBancoHorasRecibo::Busca(int empresa, int colaborador) const {
    const auto s = saldos_.find({empresa, colaborador});
    if (s == saldos_.end()) return std::nullopt;
    return s->second;
}

// The sign is taken off before the padding, so that the zero lands after it: -1,15 becomes "1:15",
// then "01:15", then "-01:15".
std::string TBancoHorasRecibo::Hora(Currency horas) {
    const bool negativa = horas.Sign() < 0;
    std::string texto = (negativa ? -horas : horas).ToString(2, false);
    for (char& c : texto)
        if (c == ',') c = ':';
    while (texto.size() <= 4) texto.insert(texto.begin(), '0');
    return negativa ? "-" + texto : texto;
}

std::string TBancoHorasRecibo::Linha(const std::optional<Saldo>& saldo) {
    const Saldo s = saldo.value_or(Saldo{});
    // A month without movement shows the balance on both ends.
    const Currency antes = s.credito.IsZero() && s.debito.IsZero() ? s.final : s.inicial;
    return Hora(antes) + " + " + Hora(s.credito) + " - " + Hora(s.debito) + " = " + Hora(s.final);
}

}  // namespace pm
