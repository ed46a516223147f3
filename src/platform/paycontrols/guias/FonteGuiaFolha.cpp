#include "platform/paycontrols/guias/FonteGuiaFolha.h"

#include <iterator>
#include <string>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/provisao/TTaxasEmpresa.h"

namespace pm {
namespace {

constexpr FonteGuiaFolha kFontesGuia[] = {
    {1, false, "KPXF_EMP_TFOLHANORMAL", "BDREFFN", false, false, "coalesce(H.BDBINSSFN, 0) + coalesce(H.BDBINSS13FN, 0)",
     "coalesce(H.BDINSSFN, 0) + coalesce(H.BDINSS13FN, 0)", "coalesce(H.BDBFGTSFN, 0) + coalesce(H.BDBFGTS13FN, 0)",
     "coalesce(H.BDSALFAMFN, 0)", "coalesce(H.BDSALMATEMPFN, 0) + coalesce(H.BDVSALMATEMP13FN, 0)"},
    {1, true, "KPXF_EMP_TFOLHANORMAL_PREV_RESC", "BDREFFN", false, false,
     "coalesce(H.BDBINSSFN, 0) + coalesce(H.BDBINSS13FN, 0)", "coalesce(H.BDINSSFN, 0) + coalesce(H.BDINSS13FN, 0)",
     "coalesce(H.BDBFGTSFN, 0) + coalesce(H.BDBFGTS13FN, 0)", "coalesce(H.BDSALFAMFN, 0)",
     "coalesce(H.BDSALMATEMPFN, 0) + coalesce(H.BDVSALMATEMP13FN, 0)"},
    {4, false, "KPXF_EMP_T13SAL", "BDREF13", false, true, "coalesce(H.BDBINSS13, 0)", "coalesce(H.BDINSS13, 0)",
     "coalesce(H.BDBFGTS13, 0)", "coalesce(H.BDSALFAM13, 0)", "coalesce(H.BDSALMATEMP13, 0)"},
    {5, false, "KPXF_EMP_TC13SAL", "BDREF13", false, true, "coalesce(H.BDBINSSC13, 0)", "coalesce(H.BDINSSC13, 0)",
     "coalesce(H.BDBFGTSC13, 0)", "coalesce(H.BDSALFAMC13, 0)", "coalesce(H.BDSALMATEMPC13, 0)"},
    {7, false, "KPXF_EMP_TFOLHACOMP", "BDREFFN", false, false, "coalesce(H.BDBINSSFC, 0) + coalesce(H.BDBINSS13FC, 0)",
     "coalesce(H.BDINSSFC, 0) + coalesce(H.BDINSS13FC, 0)", "coalesce(H.BDBFGTSFC, 0) + coalesce(H.BDBFGTS13FC, 0)",
     "coalesce(H.BDSALFAMFC, 0)", "coalesce(H.BDSALMATEMPFC, 0) + coalesce(H.BDVSALMATEMP13FC, 0)"},
    {18, false, "KPXF_EMP_TFOLHACOMP", "BDREFCOMP", true, false, "coalesce(H.BDBINSSFC, 0) + coalesce(H.BDBINSS13FC, 0)",
     "coalesce(H.BDINSSFC, 0) + coalesce(H.BDINSS13FC, 0)", "coalesce(H.BDBFGTSFC, 0) + coalesce(H.BDBFGTS13FC, 0)",
     "coalesce(H.BDSALFAMFC, 0)", "coalesce(H.BDSALMATEMPFC, 0) + coalesce(H.BDVSALMATEMP13FC, 0)"},
    {8, false, "KPXF_EMP_TFOLHAAVULSA", "BDREF", false, false, "coalesce(H.BDBINSSFA, 0) + coalesce(H.BDBINSS13FA, 0)",
     "coalesce(H.BDINSSFA, 0) + coalesce(H.BDINSS13FA, 0)", "coalesce(H.BDBFGTSFA, 0) + coalesce(H.BDBFGTS13FA, 0)",
     "coalesce(H.BDSALFAMFA, 0)", "coalesce(H.BDSALMATEMPFA, 0) + coalesce(H.BDVSALMATEMP13FA, 0)"},
};

int ChaveFonteGuia(const FonteGuiaFolha& f, int competencia, int pagamento) {
    if (f.pagamento) return pagamento;
    return f.decimo ? TReferencia_VEK(competencia).GetChave13Salario() : competencia;
}

}  // namespace

const FonteGuiaFolha* FonteGuiaFolha::Busca(int tipoCalculo, bool previa) {
    for (const FonteGuiaFolha& f : kFontesGuia)
        if (f.tipoCalculo == tipoCalculo && f.previa == previa) return &f;
    return nullptr;
}

std::vector<FonteGuiaFolha::Soma> FonteGuiaFolha::SomaPorCategoria(Transaction& t, int empresa,
                                                                   const std::vector<int>& colaboradores, int competencia,
                                                                   int pagamento) const {
    const int chave = ChaveFonteGuia(*this, competencia, pagamento);
    const int vigencia = pagamento > 0 && this->pagamento ? pagamento : competencia;
    // The category in force at the competence tells employees from contributors.
    std::string sql = std::string("select iif(coalesce(CAT.BDCATEGORIAESOCIAL, 0) between 700 and 799, 1, 0) CONTRIBUINTE, "
                                  "sum(") + baseInss + "), sum(" + inss + "), sum(" + baseFgts + "), sum(" + salarioFamilia +
                      "), sum(" + salarioMaternidade + ") from " + tabela +
                      " H left join KPXF_EMP_TCOLCON_FGTSGPS CAT on CAT.BDCODEMP = H.BDCODEMP and CAT.BDCODCOL = H.BDCODCOL "
                      "and CAT.BDREFCOL = (select max(X.BDREFCOL) from KPXF_EMP_TCOLCON_FGTSGPS X where X.BDCODEMP = "
                      "H.BDCODEMP and X.BDCODCOL = H.BDCODCOL and X.BDREFCOL <= ?) where H.BDCODEMP = ? and H." +
                      std::string(colunaCompetencia) + " = ?";
    DbParams params{vigencia, empresa, chave};
    if (!colaboradores.empty()) {
        sql += " and H.BDCODCOL in (";
        for (size_t i = 0; i < colaboradores.size(); ++i) {
            sql += i == 0 ? "?" : ", ?";
            params.push_back(colaboradores[i]);
        }
        sql += ")";
    }
    sql += " group by 1";
    std::vector<Soma> somas;
    for (const DbRow& r : t.Query(sql, params).rows) {
        Soma s;
        s.contribuinte = r[0].AsInt32() == 1;
        s.base = r[1].AsCurrency();
        s.inss = r[2].AsCurrency();
        s.baseFgts = r[3].AsCurrency();
        s.salarioFamilia = r[4].AsCurrency();
        s.salarioMaternidade = r[5].AsCurrency();
        somas.push_back(s);
    }
    return somas;
}

bool FonteGuiaFolha::EmpregadorDomestico(Transaction& t, int empresa) {
    return TTaxasEmpresa::EmpregadorDomestico(t, empresa);
}

std::vector<int> FonteGuiaFolha::Empresas(Transaction& t, int competencia, int pagamento) const {
    std::vector<int> empresas;
    for (const DbRow& r : t.Query(std::string("select distinct H.BDCODEMP from ") + tabela + " H where H." + std::string(colunaCompetencia) +
                                      " = ? order by 1",
                                  {ChaveFonteGuia(*this, competencia, pagamento)})
                              .rows)
        empresas.push_back(r[0].AsInt32());
    return empresas;
}

}  // namespace pm
