#include "platform/paycontrols/verbas/PagamentosDaCompetencia.h"

namespace pm {
namespace {

// Where each kind of employee's payments of a competence are stored.
struct TTabelasPagamento {
    const char* folha;  // the payroll of the competence (one per call for an intermittent worker)
    const char* verbasFolha;
    const char* comp;  // its complements
    const char* verbasComp;
    const char* contrato;  // the call's column, or a zero
};
constexpr TTabelasPagamento kComum{"KPXF_EMP_TFOLHANORMAL", "KPXF_EMP_TVERBAFN", "KPXF_EMP_TFOLHACOMP", "KPXF_EMP_TVERBAFC",
                                   "0"};
constexpr TTabelasPagamento kIntermitente{"KPXF_EMP_TFOLHAINT", "KPXF_EMP_TVERBAINT", "KPXF_EMP_TFOLHACOMPINT",
                                          "KPXF_EMP_TVERBAFCINT", "BDCODCONTTI"};

const TTabelasPagamento& Tabelas(const TPagamentosDaCompetencia& p) { return p.intermitente ? kIntermitente : kComum; }

std::string Col(const char* alias, const TTabelasPagamento& t) {
    return std::string(t.contrato) == "0" ? "0" : std::string(alias) + "." + t.contrato;
}

// The complements paid before the one consulted; of one day, those of the calls before its call.
std::string AntesDoConsultado(const char* alias, const TTabelasPagamento& t) {
    const std::string a(alias);
    if (std::string(t.contrato) == "0") return a + ".BDREFFC < ?";
    return "(" + a + ".BDREFFC < ? or (" + a + ".BDREFFC = ? and " + a + "." + t.contrato + " < ?))";
}

void ParamsAntes(DbParams& v, const TPagamentosDaCompetencia& p) {
    v.push_back(p.pagamento);
    if (p.intermitente) {
        v.push_back(p.pagamento);
        v.push_back(p.contrato);
    }
}

void ParamsChave(DbParams& v, const TPagamentosDaCompetencia& p) {
    v.push_back(p.codEmp);
    v.push_back(p.codCol);
    v.push_back(p.refIni);
    v.push_back(p.refFim);
}

constexpr const char* kZero = "cast(0 as numeric(18,4))";

std::string Z(const char* coluna) { return std::string("coalesce(") + coluna + ", 0)"; }

}  // namespace

TSqlPagamentos SqlPagamentosINSS(const TPagamentosDaCompetencia& p) {
    const TTabelasPagamento& t = Tabelas(p);
    TSqlPagamentos s;
    s.sql = std::string("select 0 as BDTIPOFOLHA, F.BDREFFN as BDREFFN, F.BDDATAPGTOFN as BDDATAPAG, ") + Col("F", t) +
            " as BDCODCONTTI, " + Z("F.BDBINSSFN") + " as BINSSFN, " + Z("F.BDBINSSFEFOLFN") + " as BINSSFE, " +
            Z("F.BDBINSS13FN") + " as BINSS13, " + Z("F.BDINSSFN") + " as VINSS, " + Z("F.BDINSSFEFOLFN") + " as VINSSFE, " +
            Z("F.BDINSS13FN") + " as VINSS13, 0 as BDREFFC from " + t.folha +
            " F where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDREFFN between ? and ?"
            " union all select 1, C.BDREFFN, C.BDDATAPAGFC, " +
            Col("C", t) + ", " + Z("C.BDBINSSFC") + ", " + Z("C.BDBINSSFEFOLFC") + ", " + Z("C.BDBINSS13FC") + ", " +
            Z("C.BDINSSFC") + ", " + Z("C.BDINSSFEFOLFC") + ", " + Z("C.BDINSS13FC") + ", C.BDREFFC from " + t.comp +
            " C where C.BDCODEMP = ? and C.BDCODCOL = ? and C.BDREFFN between ? and ? and " + AntesDoConsultado("C", t);
    ParamsChave(s.params, p);
    ParamsChave(s.params, p);
    ParamsAntes(s.params, p);
    if (!p.intermitente) {
        // the 13th salary paid in a December complemented
        s.sql += std::string(" union all select 2, S.BDREF13, S.BDDATAPGTO13, 0, ") + kZero + ", " + kZero + ", " +
                 Z("S.BDBINSS13") + ", " + kZero + ", " + kZero + ", " + Z("S.BDINSS13") +
                 ", 0 from KPXF_EMP_T13SAL S where S.BDCODEMP = ? and S.BDCODCOL = ? and S.BDREF13 between ? and ?";
        ParamsChave(s.params, p);
    }
    s.sql += " order by 2, 1, 11, 4";
    return s;
}

TSqlPagamentos SqlPagamentosFGTS(const TPagamentosDaCompetencia& p) {
    const TTabelasPagamento& t = Tabelas(p);
    TSqlPagamentos s;
    s.sql = std::string("select 0 as BDTIPOFOLHA, F.BDREFFN as BDREFFN, F.BDDATAPGTOFN as BDDATAPAG, ") + Col("F", t) +
            " as BDCODCONTTI, " + Z("F.BDBFGTSFN") + " + " + Z("F.BDBFGTSFEFN") + " as BFGTSFN, " + Z("F.BDBFGTS13FN") +
            " as BFGTS13, " + Z("F.BDFGTSFN") + " as VFGTS, " + kZero + " as VFGTSFE, " + Z("F.BDFGTS13FN") +
            " as VFGTS13, 0 as BDREFFC from " + t.folha +
            " F where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDREFFN between ? and ?"
            " union all select 1, C.BDREFFN, C.BDDATAPAGFC, " +
            Col("C", t) + ", " + Z("C.BDBFGTSFC") + " + " + Z("C.BDBFGTSFEFC") + ", " + Z("C.BDBFGTS13FC") + ", " +
            Z("C.BDFGTSFC") + ", " + kZero + ", " + Z("C.BDFGTS13FC") + ", C.BDREFFC from " + t.comp +
            " C where C.BDCODEMP = ? and C.BDCODCOL = ? and C.BDREFFN between ? and ? and " + AntesDoConsultado("C", t);
    ParamsChave(s.params, p);
    ParamsChave(s.params, p);
    ParamsAntes(s.params, p);
    if (!p.intermitente) {
        s.sql += std::string(" union all select 2, S.BDREF13, S.BDDATAPGTO13, 0, ") + kZero + ", " + Z("S.BDBFGTS13") + ", " +
                 kZero + ", " + kZero + ", " + Z("S.BDFGTS13") +
                 ", 0 from KPXF_EMP_T13SAL S where S.BDCODEMP = ? and S.BDCODCOL = ? and S.BDREF13 between ? and ?";
        ParamsChave(s.params, p);
    }
    s.sql += " order by 2, 1, 10, 4";
    return s;
}

TSqlPagamentos SqlPagamentosRais(const TPagamentosDaCompetencia& p) {
    const TTabelasPagamento& t = Tabelas(p);
    const std::string contratoF = std::string(t.contrato) == "0" ? "" : std::string(" and F.") + t.contrato + " = V." + t.contrato;
    const std::string contratoC = std::string(t.contrato) == "0" ? "" : std::string(" and C.") + t.contrato + " = V." + t.contrato;
    TSqlPagamentos s;
    s.sql = std::string("select 0 as BDTIPO, V.BDREFFN as BDREFFN, F.BDDATAPGTOFN as BDDATAPAG, 0 as BDREFFC, ") + Col("V", t) +
            " as BDCODCONTTI, V.BDCODVER as BDCODVER, coalesce(R.BDRAISVER, 'FALSE') as BDRAISVER, "
            "coalesce(R.BDBASESFVER, 0) as BDBASESFVER, R.BDCLAVER as BDCLAVER, " +
            Z("V.BDVALVFN") + " as BDVALVFN, " + Z("V.BDVALVIFN") + " as BDVALVIFN from " + t.verbasFolha + " V join " + t.folha +
            " F on F.BDCODEMP = V.BDCODEMP and F.BDCODCOL = V.BDCODCOL and F.BDREFFN = V.BDREFFN" + contratoF +
            " left join KPX_BASE_TVERBAS R on R.BDCODVER = V.BDCODVER"
            " where V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDREFFN between ? and ?"
            " union all select 1, V.BDREFFN, C.BDDATAPAGFC, V.BDREFFC, " +
            Col("V", t) + ", V.BDCODVER, coalesce(R.BDRAISVER, 'FALSE'), coalesce(R.BDBASESFVER, 0), R.BDCLAVER, " +
            Z("V.BDVALVFC") + ", " + Z("V.BDVALVIFC") + " from " + t.verbasComp + " V join " + t.comp +
            " C on C.BDCODEMP = V.BDCODEMP and C.BDCODCOL = V.BDCODCOL and C.BDREFFN = V.BDREFFN and C.BDREFFC = V.BDREFFC" +
            contratoC +
            " left join KPX_BASE_TVERBAS R on R.BDCODVER = V.BDCODVER"
            " where V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDREFFN between ? and ? and " +
            AntesDoConsultado("C", t) + " order by 2, 1, 4, 5, 6";
    ParamsChave(s.params, p);
    ParamsChave(s.params, p);
    ParamsAntes(s.params, p);
    return s;
}

}  // namespace pm
