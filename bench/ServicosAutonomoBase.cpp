#include "ServicosAutonomoBase.h"

#include <fmt/format.h>

#include "platform/core/CpfCnpj.h"
#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"

namespace pm::bench {

namespace {

constexpr int kPorTerceiro = 10;
constexpr int kClasse = 20;
constexpr int kCidade = 3550308;

// Service `i` (from 0) of the base: its contributor, code, day of the month and value.
struct Servico {
    int terceiro;
    int codigo;
    int dia;
    Currency valor;
};
Servico DoIndice(int i) {
    return {i / kPorTerceiro + 1, i % kPorTerceiro + 1, 1 + i % kPorTerceiro * 2, Currency::FromInteger(600 + 100 * (i % 7))};
}

}  // namespace

ServicosAutonomo BaseServicosAutonomo(Transaction& t, int servicos, int competencia, bool gravaServicos) {
    const TReferencia_VEK mes(competencia);
    ServicosAutonomo base;
    base.empresa = GeraDadosDemonstracao(t, {kMinimoColaboradoresDemo, mes}).empresa;
    base.terceiros = (servicos + kPorTerceiro - 1) / kPorTerceiro;
    t.Execute("update or insert into TCIDADE (BDCODCID, BDNOMCID) values (?, 'São Paulo') matching (BDCODCID)", {kCidade});
    t.Execute("update or insert into KPX_BASE_TCLASSE (BDCODCLA, BDDESCCLA, BDGRUPOCLA) values (?, 'Autônomos', 2) "
              "matching (BDCODCLA)",
              {kClasse});
    for (int terceiro = 1; terceiro <= base.terceiros; ++terceiro) {
        t.Execute("insert into TTERCEIROS (BDCODTER, BDNOMTER, BDCPFCNPJTER, BDNRODEPIRTER, BDUTILIZADESCSIMPLIFICADO, "
                  "BDDATANASCTER, BDSEXOTER) values (?, ?, ?, 0, 'TRUE', ?, 'M')",
                  {terceiro, fmt::format("Autônomo {}", terceiro), MakeCpf(fmt::format("{:09}", 300000000 + terceiro)),
                   TDateTime_VEK::FromYmd(1980, 5, 20)});
        t.Execute("insert into KPX_BASE_TTERC_VINC (BDCODTER, BDCODCLA) values (?, ?)", {terceiro, kClasse});
    }
    if (!gravaServicos) return base;
    for (int i = 0; i < servicos; ++i) {
        const Servico s = DoIndice(i);
        const TDateTime_VEK data = TDateTime_VEK::FromYmd(mes.Year(), mes.Month(), s.dia);
        t.Execute("insert into KPX_BASE_TSERVTERC (BDCODEMP, BDCODTER, BDCODSERV, BDNRDOC, BDDATASERV, BDHORASERV, "
                  "BDDATAPAGSERV, BDVALORSERV, BDPERCISS, BDCODCID) values (?, ?, ?, ?, ?, '08:00', ?, ?, 0, ?)",
                  {base.empresa, s.terceiro, s.codigo, std::to_string(1000 + i), data, data, s.valor, kCidade});
    }
    return base;
}

std::string CsvServicosAutonomo(const ServicosAutonomo& base, int servicos, int competencia) {
    const TReferencia_VEK mes(competencia);
    std::string csv;
    for (int i = 0; i < servicos; ++i) {
        const Servico s = DoIndice(i);
        const std::string data = TDateTime_VEK::FromYmd(mes.Year(), mes.Month(), s.dia).ToString();
        csv += fmt::format("{};{};{};{};08:00;{};{};{}\n", base.empresa, s.terceiro, 1000 + i, data, data, s.valor.ToString(), kCidade);
    }
    return csv;
}

}  // namespace pm::bench
