/*
 * Works out the employer's INSS on stored 13th salaries, or on their complements, in proportion to
 * the company's relieved revenue, and builds the update that stores it. Select_Calc opens the rows
 * with the year's revenue and keeps the year; for the current row, TemReceita should be asked
 * before GetUpdateProporcPBM, which throws without revenue.
 */
#include "platform/paycontrols/calculo/TProporc13PBMMGR.h"

#include <string>

#include "platform/core/Error.h"

namespace pm {
namespace {

struct Tabela {
    const char* tabela;
    const char* base;
    const char* valor;
    const char* chaveExtra;  // the complement's own competence
};
constexpr Tabela kDecimo{"KPXF_EMP_T13SAL", "BDBINSS13", "BDVALPBM13", nullptr};
constexpr Tabela kComplemento{"KPXF_EMP_TC13SAL", "BDBINSSC13", "BDVALPBMC13", "BDREFC13"};
constexpr int kAliquotaCheia = 20;

}  // namespace

int AliquotaPatronalDesonerada(int ano) {
    if (ano <= 2024) return 0;
    if (ano >= 2028) return kAliquotaCheia;
    // Five points a year from 2025: 2026 gives 5 * 2 = 10.
    return 5 * (ano - 2024);
}

Currency InssPatronalPBM(Currency base, Currency total, Currency desonerada, int ano) {
    if (total <= Currency() || desonerada < Currency() || desonerada > total)
        throw Error("A receita bruta do ano " + std::to_string(ano) + " não permite calcular a proporcionalidade.");
    // base x (20 % of the revenue outside the relief + the relieved rate of the relieved revenue) / revenue
    const int64_t numerador = kAliquotaCheia * (total - desonerada).Raw() + AliquotaPatronalDesonerada(ano) * desonerada.Raw();
    // With base 1000, revenue 100000, 60000 of it relieved, in 2025: (20 * 40000 + 5 * 60000) /
    // (100 * 100000) = 0.11, so 110.00. The scale of Raw cancels out, and the single division
    // avoids rounding twice.
    return base.Prorated(numerador, 100 * total.Raw(), 2, RoundingRule::HalfUp);
}

TProporc13PBMMGR::TProporc13PBMMGR(DbContext& db, TComponent* owner, TTipo tipo)
    : TDAOFactory(db, owner, false, tipo == TTipo::DecimoTerceiro ? kDecimo.tabela : kComplemento.tabela), tipo_(tipo) {}

bool TProporc13PBMMGR::Select_Calc(const std::vector<int64_t>& empresas, int colaborador, int ano) {
    const Tabela& t = tipo_ == TTipo::DecimoTerceiro ? kDecimo : kComplemento;
    ano_ = ano;
    // The left join keeps 13ths of companies without revenue rows; their totals come back null,
    // which TemReceita detects.
    std::string sql = std::string("select C.BDCODEMP, C.BDCODCOL, C.BDREF13") + (t.chaveExtra ? std::string(", C.") + t.chaveExtra : "") +
                      ", coalesce(C." + t.base + ", 0) as BDBASEINSS, R.BDRECEITATOTAL, R.BDRECEITADESONERADA from " + t.tabela +
                      " C left join (select BDCODEMP, sum(BDRECEITATOTAL) as BDRECEITATOTAL, sum(BDRECEITADESONERADA) as "
                      "BDRECEITADESONERADA from KPX_EMP_TRECEITA_PBM where BDREFRECEITA between ? and ? group by BDCODEMP) R "
                      "on R.BDCODEMP = C.BDCODEMP where C.BDREF13 = ?";
    // Bound in the order of the placeholders: for 2025, revenue months 202501 to 202512, then the
    // 13th's key 202512. Companies and employee follow as their conditions are appended.
    DbParams params{ano * 100 + 1, ano * 100 + 12, ano * 100 + 12};
    if (!empresas.empty()) {
        sql += " and C.BDCODEMP in (";
        for (size_t i = 0; i < empresas.size(); ++i) {
            sql += i > 0 ? ", ?" : "?";
            params.push_back(empresas[i]);
        }
        sql += ")";
    }
    if (colaborador > 0) {
        sql += " and C.BDCODCOL = ?";
        params.push_back(colaborador);
    }
    sql += " order by C.BDCODEMP, C.BDCODCOL";
    CommandText(sql, CommandMode::Open, params);
    return !IsEmpty();
}

bool TProporc13PBMMGR::TemReceita() const {
    return !FN("BDRECEITATOTAL").Value().IsNull() && FN("BDRECEITATOTAL").AsCurrency() > Currency();
}

SqlCommand TProporc13PBMMGR::GetUpdateProporcPBM() const {
    const Tabela& t = tipo_ == TTipo::DecimoTerceiro ? kDecimo : kComplemento;
    SqlCommand c;
    c.sql = std::string("update ") + t.tabela + " set " + t.valor + " = ? where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?";
    c.params = {InssPatronalPBM(FN("BDBASEINSS").AsCurrency(), FN("BDRECEITATOTAL").AsCurrency(),
                                FN("BDRECEITADESONERADA").AsCurrency(), ano_),
                FN("BDCODEMP").Value(), FN("BDCODCOL").Value(), FN("BDREF13").Value()};
    // A complement is also identified by its own competence, so the update must name it to leave
    // the employee's other complements of the year untouched.
    if (t.chaveExtra) {
        c.sql += std::string(" and ") + t.chaveExtra + " = ?";
        c.params.push_back(FN(t.chaveExtra).Value());
    }
    return c;
}

}  // namespace pm
