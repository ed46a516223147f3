/*
 * Reads stored loose payrolls and adds their INSS and IRRF to the totals that another payroll
 * takes into account. The first overload only wraps the second in a read transaction of its own,
 * and a caller already inside a transaction uses the second directly. The rows read then go to
 * SomaFolhasAvulsas, which works in memory and can be called for several months over one wide
 * read.
 */
#include "platform/paycontrols/calculo/FolhasAvulsasGravadas.h"

#include <string>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

constexpr int kTipoCalculoPLR = 7;  // BDCODCTP of a type calculated as profit sharing

}  // namespace

std::vector<TFolhaAvulsaGravada> LeFolhasAvulsasGravadas(DbContext& db, int empresa, int colaborador, const TDateTime_VEK& de,
                                                         const TDateTime_VEK& ate) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    std::vector<TFolhaAvulsaGravada> folhas = LeFolhasAvulsasGravadas(leitura, empresa, colaborador, de, ate);
    leitura.Commit();
    return folhas;
}

std::vector<TFolhaAvulsaGravada> LeFolhasAvulsasGravadas(Transaction& leitura, int empresa, int colaborador,
                                                         const TDateTime_VEK& de, const TDateTime_VEK& ate) {
    // One employee's rows by the key's index: an "or" over the employee would read the whole company's
    // for every employee a run calculates.
    const std::string sql = std::string(
                                "select FA.BDCODCOL, FA.BDCODTCA, FA.BDDATAFA, T.BDCODCTP, FA.BDBINSSFA, FA.BDINSSFA, "
                                "FA.BDRENDIRFA, FA.BDPENSAOFA, FA.BDIRRFFA from KPXF_EMP_TFOLHAAVULSA FA left join "
                                "KPX_BASE_TTIPOCALCAVUL T on T.BDCODTCA = FA.BDCODTCA where FA.BDCODEMP = ? and ") +
                            (colaborador != 0 ? "FA.BDCODCOL = ? and " : "") +
                            "FA.BDDATAFA between ? and ? order by FA.BDCODCOL, FA.BDDATAFA, FA.BDCODTCA";
    // The values follow the order of the question marks: company, employee when one is given, then
    // the two dates. The employee's condition and its value hang on the same test, so both must
    // change together.
    DbParams parametros{empresa};
    if (colaborador != 0) parametros.push_back(colaborador);
    parametros.push_back(de);
    parametros.push_back(ate);
    const DbRows linhas = leitura.Query(sql, parametros);
    std::vector<TFolhaAvulsaGravada> folhas;
    for (const DbRow& r : linhas.rows)
        folhas.push_back({r[0].AsInt32(), r[1].AsInt32(), r[2].AsDate(), !r[3].IsNull() && r[3].AsInt32() == kTipoCalculoPLR,
                          r[4].AsCurrency(), r[5].AsCurrency(), r[6].AsCurrency(), r[7].AsCurrency(), r[8].AsCurrency()});
    return folhas;
}

void SomaFolhasAvulsas(const std::vector<TFolhaAvulsaGravada>& folhas, int competencia, int mesPagamento, TOutrasFolhas& outras) {
    for (const TFolhaAvulsaGravada& f : folhas) {
        // Left out before either month is tested, so profit sharing reaches neither sum.
        if (f.plr) continue;
        if (f.data.GetAnoMes() == competencia) {
            outras.baseInss += f.baseInss;
            outras.inss += f.inss;
        }
        // Not an "else": a payroll has one date for both uses. Dated in 202403, with competencia
        // 202403 and mesPagamento 202404, it adds its INSS above and nothing here; with both
        // 202403 it adds to both.
        if (f.data.GetAnoMes() == mesPagamento) {
            outras.SomaPagoNoMes(f.rendimentoIr, f.inss, f.pensaoIr, f.ir);
        }
    }
}

}  // namespace pm
