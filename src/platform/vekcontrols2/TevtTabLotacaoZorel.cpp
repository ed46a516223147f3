#include "platform/vekcontrols2/TevtTabLotacaoZorel.h"

#include <fmt/format.h>

#include "platform/core/Texts.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

const TevtTabelaZorel::Leiaute& TevtTabLotacaoZorel::Descritor() const {
    static const Leiaute d{kEvtS1020, "evtTabLotacao", "infoLotacao", "ideLotacao", "dadosLotacao", "S-1020"};
    return d;
}

void TevtTabLotacaoZorel::Identificacao(TEventoXml::No& ide, const std::string& chave) const {
    ide.Texto("codLotacao", chave);
}

std::vector<TevtTabelaZorel::ItemTabela> TevtTabLotacaoZorel::Itens(Transaction& t, const TEmpregadorESocial& empregador,
                                                                    int competencia) {
    int plano = FCodCentroCusto;
    if (plano == 0) {
        const DbRows r = t.Query("select first 1 BDCODCENTROS from TEMPRESAS_REF where BDCODEMP = ? and BDREFEMP <= ? "
                                 "order by BDREFEMP desc",
                                 {empregador.empresa, competencia});
        plano = r.rows.empty() ? 0 : r.rows.front()[0].AsInt32();
    }
    const DbRows fpasRows = t.Query(
        "select first 1 F.BDFPAS, F.BDCODTERC from KPXF_BASE_TEMPGPS G join KPX_BASE_TFPAS_TERCEIROS F on "
        "F.BDCODFPASTERC = G.BDCODFPASTERC where G.BDCODEMP = ? and G.BDREFEMP <= ? order by G.BDREFEMP desc",
        {empregador.empresa, competencia});
    const DbRow fpas = fpasRows.rows.empty() ? DbRow(2) : fpasRows.rows.front();

    std::string sql =
        "select C.BDCODTPCC, C.BDCODLOTACAO, C.BDCODLOT, C.BDCNPJTOM, C.BDCNPJCONT, C.BDCNPJPROP, P.BDNOMCTA "
        "from KPX_BASE_TCUSTOM C left join CENTROS_TPCC P on P.BDCODCENTRO = C.BDCODCENTRO and P.BDCODTPCC = C.BDCODTPCC "
        "where C.BDCODCENTRO = ? and coalesce(trim(C.BDCODLOTACAO), '') <> ''";
    DbParams params{plano};
    if (FCodTpcc != 0) {
        sql += " and C.BDCODTPCC = ?";
        params.emplace_back(FCodTpcc);
    }
    std::vector<ItemTabela> itens;
    for (const DbRow& r : t.Query(sql + " order by C.BDCODTPCC", params).rows) {
        ItemTabela item;
        item.chave = std::string(Trim(r[1].AsString()));
        item.descricao = fmt::format("lotação {} - {}", item.chave, r[6].AsString());
        item.dados = [r, fpas](TEventoXml::No& dados) {
            dados.Codigo("tpLotacao", r[2].IsNull() ? std::nullopt : std::optional<int64_t>(r[2].AsInt64()), 2);
            if (const std::string tomador = OnlyDigits(r[3].AsString()); !tomador.empty())
                dados.Inteiro("tpInsc", tomador.size() == 11 ? 2 : 1).Texto("nrInsc", tomador);
            dados.Grupo("fpasLotacao")
                .Codigo("fpas", fpas[0].IsNull() ? std::nullopt : std::optional<int64_t>(fpas[0].AsInt64()), 3)
                .Texto("codTercs", fpas[1]);
            if (const std::string contratante = OnlyDigits(r[4].AsString()); !contratante.empty()) {
                TEventoXml::No parcial = dados.Grupo("infoEmprParcial");
                parcial.Inteiro("tpInscContrat", contratante.size() == 11 ? 2 : 1).Texto("nrInscContrat", contratante);
                if (const std::string proprietario = OnlyDigits(r[5].AsString()); !proprietario.empty())
                    parcial.Inteiro("tpInscProp", proprietario.size() == 11 ? 2 : 1).Texto("nrInscProp", proprietario);
            }
        };
        itens.push_back(std::move(item));
    }
    return itens;
}

}  // namespace pm
