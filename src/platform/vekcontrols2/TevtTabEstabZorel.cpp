#include "platform/vekcontrols2/TevtTabEstabZorel.h"

#include <fmt/format.h>

#include "platform/core/Texts.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

const TevtTabelaZorel::Leiaute& TevtTabEstabZorel::Descritor() const {
    static const Leiaute d{kEvtS1005, "evtTabEstab", "infoEstab", "ideEstab", "dadosEstab", "S-1005"};
    return d;
}

// The key is "<inscription type>:<number>".
void TevtTabEstabZorel::Identificacao(TEventoXml::No& ide, const std::string& chave) const {
    PartesDaChave(ide, chave, {"tpInsc", "nrInsc"});
}

std::vector<TevtTabelaZorel::ItemTabela> TevtTabEstabZorel::Itens(Transaction& t, const TEmpregadorESocial& empregador,
                                                                  int competencia) {
    std::string sql =
        "select E.BDCODEMP, E.BDCNPJEMP, coalesce(E.BDTIPOCAEPF, 0), E.BDDOCAUXILIARCAEPF, "
        "(select first 1 R.BDCNAEPREP from TEMPRESAS_REF R where R.BDCODEMP = E.BDCODEMP and R.BDREFEMP <= ? "
        "order by R.BDREFEMP desc), "
        "(select first 1 G.BDFAP from KPXF_BASE_TEMPGPS G where G.BDCODEMP = E.BDCODEMP and G.BDREFEMP <= ? "
        "order by G.BDREFEMP desc) "
        "from TEMPRESAS E where (E.BDCODEMP = ? or E.BDCODMATRIZ = ?)";
    DbParams params{competencia, competencia, empregador.empresa, empregador.empresa};
    if (FCodEstabelecimento != 0) {
        sql += " and E.BDCODEMP = ?";
        params.emplace_back(FCodEstabelecimento);
    }
    std::vector<ItemTabela> itens;
    for (const DbRow& r : t.Query(sql + " order by E.BDCODEMP", params).rows) {
        const int tipoCaepf = r[2].AsInt32();
        ItemTabela item;
        item.chave = tipoCaepf > 0 ? "3:" + OnlyDigits(r[3].AsString()) : "1:" + OnlyDigits(r[1].AsString());
        item.descricao = fmt::format("estabelecimento da empresa {}", r[0].AsInt32());
        item.dados = [r, tipoCaepf](TEventoXml::No& dados) {
            dados.Codigo("cnaePrep", r[4].IsNull() ? std::nullopt : std::optional<int64_t>(r[4].AsInt64()), 7);
            if (!r[5].IsNull() && r[5].AsCurrency() > Currency::Zero()) dados.Grupo("aliqGilrat").Decimal("fap", r[5].AsCurrency(), 4);
            if (tipoCaepf > 0) dados.Grupo("infoCaepf").Inteiro("tpCaepf", tipoCaepf);
        };
        itens.push_back(std::move(item));
    }
    return itens;
}

}  // namespace pm
