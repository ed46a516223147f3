#include "platform/paycontrols/verbas/CalculoNaCompetencia.h"

#include <string>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

namespace {
struct TTabelaCalculo {
    TCalculoArmazenado tipo;
    const char* tabela;
    const char* referencia;
    bool contrato;  // keyed by the intermittent contract too
};
constexpr TTabelaCalculo kTabelas[] = {
    {TCalculoArmazenado::FolhaNormal, "KPXF_EMP_TFOLHANORMAL", "BDREFFN", false},
    {TCalculoArmazenado::FolhaNormalTodos, "KPXF_EMP_TFOLHANORMAL", "BDREFFN", false},
    {TCalculoArmazenado::FolhaNormalTodos, "KPXF_EMP_TFOLHAINT", "BDREFFN", true},
    {TCalculoArmazenado::Adiantamento13, "KPXF_EMP_TA13SAL", "BDREFA13", false},
    {TCalculoArmazenado::Salario13, "KPXF_EMP_T13SAL", "BDREF13", false},
    {TCalculoArmazenado::Complemento13, "KPXF_EMP_TC13SAL", "BDREFC13", false},
    {TCalculoArmazenado::FolhaComplementar, "KPXF_EMP_TFOLHACOMP", "BDREFFN", false},
    {TCalculoArmazenado::FolhaComplementarInt, "KPXF_EMP_TFOLHACOMPINT", "BDREFFN", true},
};
}  // namespace

bool ExisteCalculoNaCompetencia(DbContext& db, TCalculoArmazenado tipo, int codEmp, int codCol, int competencia,
                                int contrato) {
    Transaction t(db.Connection(), DbContext::ReadOptions());
    bool existe = false;
    for (const TTabelaCalculo& c : kTabelas) {
        if (c.tipo != tipo || existe) continue;
        std::string sql = std::string("select count(*) from ") + c.tabela + " where BDCODEMP = ? and BDCODCOL = ? and " +
                          c.referencia + " = ?";
        DbParams params{codEmp, codCol, competencia};
        if (c.contrato && contrato >= 0) {
            sql += " and BDCODCONTTI = ?";
            params.push_back(contrato);
        }
        existe = t.Query(sql, params).rows.front()[0].AsInt32() > 0;
    }
    t.Commit();
    return existe;
}

}  // namespace pm
