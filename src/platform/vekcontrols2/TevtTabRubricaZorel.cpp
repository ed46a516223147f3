#include "platform/vekcontrols2/TevtTabRubricaZorel.h"

#include <array>

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {
namespace {

// The one rubricas table of the module (the pay items are shared by the companies).
constexpr const char* kTabelaRubricas = "FOLHA";

// The eSocial incidence of a pay item's own incidence (0 none, 1 month, 2 vacation, 3 13th salary)
// when its rubrica does not name one.
struct IncidenciaPadrao {
    std::array<const char*, 4> cp;
    std::array<const char*, 4> irrfProvento;
    std::array<const char*, 4> irrfDesconto;  // and informative items: not income
    std::array<const char*, 4> fgts;
};
constexpr IncidenciaPadrao kIncidencias{{"00", "11", "11", "12"},
                                        {"0", "11", "13", "12"},
                                        {"9", "11", "13", "12"},
                                        {"00", "11", "11", "12"}};

// tpRubr of the pay item's kind (0 earning, 1 deduction, 2 informative).
constexpr std::array<int, 3> kTipoRubrica{1, 2, 3};

std::string Incidencia(const DbValue& propria, int modulo, const std::array<const char*, 4>& padrao) {
    if (!propria.IsNull() && !propria.AsString().empty()) return propria.AsString();
    return padrao.at(static_cast<size_t>(modulo));
}

}  // namespace

const TevtTabelaZorel::Leiaute& TevtTabRubricaZorel::Descritor() const {
    static const Leiaute d{kEvtS1010, "evtTabRubrica", "infoRubrica", "ideRubrica", "dadosRubrica", "S-1010"};
    return d;
}

std::vector<int> TevtTabRubricaZorel::Empresas(Transaction& t) const {
    if (FCodigoEmpresa > 0) return {FCodigoEmpresa};
    std::vector<int> empresas;
    for (const DbRow& r : t.Query("select E.BDCODEMP from TEMPRESAS E join KPX_ESOCIAL_TFASEAMENTO F on F.BDCODEMP = "
                                  "E.BDCODEMP where E.BDCODMATRIZ is null order by E.BDCODEMP")
                              .rows)
        empresas.push_back(r[0].AsInt32());
    return empresas;
}

bool TevtTabRubricaZorel::NoEscopo(const std::string& chave) const {
    return FCodVerba == 0 || chave == std::to_string(FCodVerba);
}

void TevtTabRubricaZorel::Identificacao(TEventoXml::No& ide, const std::string& chave) const {
    ide.Texto("codRubr", chave).Texto("ideTabRubr", kTabelaRubricas);
}

std::vector<TevtTabelaZorel::ItemTabela> TevtTabRubricaZorel::Itens(Transaction& t, const TEmpregadorESocial&, int) {
    // Only the pay items themselves (level 5 of the classification), not the groups of the chart.
    std::string sql =
        "select BDCODVER, BDDESCVER, BDTIPOCODVER, BDNATRUBRVER, BDINSSVER, BDIRVER, BDFGTSVER, BDCODINCCPVER, "
        "BDCODINCIRRFVER, BDCODINCFGTSVER from KPX_BASE_TVERBAS where char_length(BDCLAVER) = 13";
    DbParams params;
    if (FCodVerba != 0) {
        sql += " and BDCODVER = ?";
        params.emplace_back(FCodVerba);
    } else {
        sql += " and BDATIVOVER = 'TRUE'";
    }
    std::vector<ItemTabela> itens;
    for (const DbRow& r : t.Query(sql + " order by BDCODVER", params).rows) {
        ItemTabela item;
        item.chave = r[0].AsString();
        item.descricao = fmt::format("rubrica {} - {}", r[0].AsString(), r[1].AsString());
        const bool provento = r[2].AsInt32() == 0;
        item.dados = [r, provento](TEventoXml::No& dados) {
            dados.Texto("dscRubr", r[1])
                .Inteiro("natRubr", r[3])
                .Inteiro("tpRubr", kTipoRubrica.at(static_cast<size_t>(r[2].AsInt32())))
                .Texto("codIncCP", Incidencia(r[7], r[4].AsInt32(), kIncidencias.cp))
                .Texto("codIncIRRF", Incidencia(r[8], r[5].AsInt32(),
                                                provento ? kIncidencias.irrfProvento : kIncidencias.irrfDesconto))
                .Texto("codIncFGTS", Incidencia(r[9], r[6].AsInt32(), kIncidencias.fgts));
        };
        itens.push_back(std::move(item));
    }
    if (FCodVerba != 0 && itens.empty() && !FDelete)
        throw Error(fmt::format("evento S-1010 solicitado para a verba {}, que não existe ou não é uma verba de cálculo", FCodVerba));
    if (FCodVerba != 0 && !itens.empty() && FDelete)
        throw Error(fmt::format("a exclusão do evento S-1010 da verba {} foi pedida antes da exclusão da verba", FCodVerba));
    return itens;
}

}  // namespace pm
