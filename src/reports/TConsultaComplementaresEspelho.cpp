/*
 * Answers two questions about complementary payrolls by running the same select over four tables
 * joined with "union all". The tables differ in the name of their competence column, so each loop
 * pairs a table with its column while it builds the statement. The parameters are appended in the
 * same pass and must follow the order of the question marks in each part. Both methods open a read
 * transaction of their own and keep no state between calls.
 */
#include "reports/TConsultaComplementaresEspelho.h"

#include <tuple>
#include <utility>

#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols/ProjetoDebug.h"

namespace pm {
namespace {

// The kind of the complementary payroll calculated by a collective agreement.
constexpr int kComplementarPorAcordo = 3;

}  // namespace

bool TConsultaComplementaresEspelho::SobFGTSDigital(DbContext& db, const THostContext& host, const TFiltro& f) {
    std::string sql;
    DbParams params;
    for (const auto& [tabela, referencia] : {std::pair{"KPXF_EMP_TFOLHACOMP", "BDREFFN"}, {"KPXF_EMP_TFOLHACOMPINT", "BDREFFN"},
                                             {"KPXF_EMP_TFOLTOMCOMP", "BDREFTOMADOR"}, {"KPXF_EMP_TFOLTOMCOMPINT", "BDREFTOMADOR"}}) {
        if (!sql.empty()) sql += " union all ";
        // The competence column gets the same alias in each part, and the left join keeps payrolls
        // of a company that has no phasing row.
        sql += std::string("select FOLHA.BDCODTIPOFC, FOLHA.BDCODACCONV, FOLHA.") + referencia +
               " BDREFFN, FAS.BDDATAFGTSDIGITAL from " + tabela +
               " FOLHA left join KPX_ESOCIAL_TFASEAMENTO FAS on FAS.BDCODEMP = FOLHA.BDCODEMP where FOLHA.BDCODEMP = ?";
        params.emplace_back(f.empresa);
        if (f.colaborador >= 1) {
            sql += " and FOLHA.BDCODCOL = ?";
            params.emplace_back(f.colaborador);
        }
        // Turns the payment date into YYYYMM to compare it with the payment competence: a payment
        // on 15 March 2024 counts as 202403. A payroll without a payment date fails the comparison
        // and drops out.
        sql += " and extract(year from FOLHA.BDDATAPAGFC) * 100 + extract(month from FOLHA.BDDATAPAGFC) >= ? and FOLHA." +
               std::string(referencia) + " = ?";
        params.emplace_back(f.pagamento);
        params.emplace_back(f.competencia);
    }
    SalvaTextoArquivoProjeto(host, "Resumo - ValidaDataFGTSDigitalNaComplementar.sql", sql);
    Transaction t(db.Connection(), DbContext::ReadOptions());
    for (const DbRow& r : t.Query(sql, params).rows) {
        // A null start stays an empty date, and neither branch below accepts an empty one.
        const TDateTime_VEK inicio = r[3].IsNull() ? TDateTime_VEK() : r[3].AsDate();
        // Payrolls by agreement are judged only by the agreement's date. One whose agreement is
        // not found, or has no date, does not fall back to the competence test.
        if (!r[0].IsNull() && r[0].AsInt32() == kComplementarPorAcordo) {
            const DbRows acordo = t.Query("select ADC.BDDTACCONV from KPX_EMP_TACCONV ADC where ADC.BDCODEMP = ? and ADC.BDCODACCONV = ?",
                                          {f.empresa, r[1]});
            if (!inicio.IsEmpty() && !acordo.rows.empty() && !acordo.rows[0][0].IsNull() && inicio <= acordo.rows[0][0].AsDate())
                return true;
        } else if (!inicio.IsEmpty() && f.competencia >= inicio.GetAnoMes()) {
            // With a start in March 2024, competence 202403 returns true and 202402 goes on to the
            // next row.
            return true;
        }
    }
    return false;
}

std::string TConsultaComplementaresEspelho::Acordo(DbContext& db, int empresa, int colaborador, int competencia, int dia,
                                                  int contrato) {
    std::string sql;
    DbParams params;
    for (const auto& [tabela, ref, intermitente] :
         {std::tuple{"KPXF_EMP_TFOLHACOMP", "bdreffn", false}, {"KPXF_EMP_TFOLHACOMPINT", "bdreffn", true},
          {"KPXF_EMP_TFOLTOMCOMP", "bdreftomador", false}, {"KPXF_EMP_TFOLTOMCOMPINT", "bdreftomador", true}}) {
        if (!sql.empty()) sql += " union all ";
        sql += std::string("select folha.bdcodacconv, ADC.BDTPACCONV from ") + tabela +
               " folha left join KPX_EMP_TACCONV ADC on ADC.BDCODEMP = folha.bdcodemp and ADC.BDCODACCONV = folha.bdcodacconv"
               " where folha.bdcodemp = ? and folha.bdcodcol = ? and folha.bdreffc = ? and folha.bdcodacconv is not null and folha." +
               ref + " = ?";
        params.insert(params.end(), {DbValue(empresa), DbValue(colaborador), DbValue(dia), DbValue(competencia)});
        // Only the intermittent tables are filtered by contract, so its value is added just for
        // them, after the four that the parts share.
        if (intermitente) {
            sql += " and folha.bdcodcontti = ?";
            params.emplace_back(contrato);
        }
    }
    Transaction t(db.Connection(), DbContext::ReadOptions());
    std::string texto;
    // Each row with a code above zero overwrites the text, so the last one read is returned. An
    // agreement without a type leaves nothing after "Tipo".
    for (const DbRow& r : t.Query(sql, params).rows)
        if (!r[0].IsNull() && r[0].AsInt32() > 0)
            texto = "Código " + r[0].AsString() + " - Tipo " + (r[1].IsNull() ? std::string() : r[1].AsString());
    return texto;
}

}  // namespace pm
