/*
 * Names the competences that one payment day's complementary payrolls cover for an employee. Texto
 * queries a whole company and day at once and answers from competencias_ until either of the two
 * changes. Data written to the tables meanwhile is not seen until then, or until Limpa is called.
 */
#include "reports/TCompetenciasAgrupadas.h"

#include <algorithm>

#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/dao/TSQLMGR.h"

namespace pm {

void TCompetenciasAgrupadas::Limpa() {
    empresa_ = pagamento_ = -1;
    competencias_.clear();
}

std::string TCompetenciasAgrupadas::Texto(int empresa, int colaborador, int pagamento) {
    if (empresa != empresa_ || pagamento != pagamento_) {
        empresa_ = empresa;
        pagamento_ = pagamento;
        competencias_.clear();
        // The complementary payrolls of the day, those of the employee's own and of the
        // contracting parties', that complement no normal payroll of theirs.
        TSQLMGR q(db_);
        // The union drops competences found in both tables, and the ordering makes the first and
        // last of each employee's list the lowest and highest.
        q.CommandText("select * from (select distinct BDCODCOL, BDREFFN from KPXF_EMP_TFOLHACOMP where (BDCODEMP = ?) "
                      "and (BDREFFC = ?) and (coalesce(BDREFVINCFN, 0) = 0) union select distinct BDCODCOL, "
                      "BDREFTOMADOR as BDREFFN from KPXF_EMP_TFOLTOMCOMP where (BDCODEMP = ?) and (BDREFFC = ?) and "
                      "(coalesce(BDREFVINCFN, 0) = 0)) order by BDCODCOL, BDREFFN",
                      CommandMode::Open, {empresa, pagamento, empresa, pagamento});
        for (q.First(); !q.Eof(); q.Next()) competencias_[q.FN("BDCODCOL").AsInteger()].push_back(q.FN("BDREFFN").AsInteger());
    }
    const auto c = competencias_.find(colaborador);
    if (c == competencias_.end() || c->second.empty()) return {};
    const int menor = c->second.front(), maior = c->second.back();
    if (menor == maior) return ToLower(GetMesExtenso(menor % 100)) + "/" + std::to_string(menor / 100);
    // Only the two ends are named: 202401 and 202403 read as "De 01/2024 à 03/2024" even when
    // 202402 is not among them.
    return "De " + TReferencia_VEK(menor).GetParseToStr(FmtMonthYear) + " à " +
           TReferencia_VEK(maior).GetParseToStr(FmtMonthYear);
}

}  // namespace pm
