/*
 * Composes the statements that walk a RAIS year from company to employee to monthly lines, plus a
 * commissions check and a list of stored sheets. Each method returns text and values together and
 * keeps no state, so the caller carries the chosen company, employee and year from one call to the
 * next. Conditions that depend on a chosen code go through a Filter, which AcrescentaCondicao
 * writes after the fixed text; the procedures' arguments are pushed before it because their `?`
 * come first.
 */
#include "records/TConsultaFichaRAIS.h"

#include "platform/core/TDateTime_VEK.h"
#include "platform/db/Filter.h"
#include "records/TFiltroFicha.h"

namespace pm {

namespace {

// The sources of the commissions check: table, reference column, value column, and whether a row
// counts only in a competence without any payroll of the employee.
struct FonteComissaoRAIS {
    const char* tabela;
    const char* referencia;
    const char* valor;
    bool semFolha;
};
// Every entry becomes one select of the union in Comissoes with four bound values. The names go
// straight into the SQL text, since a table or column can't be bound as a value.
constexpr FonteComissaoRAIS kFontesComissaoRAIS[] = {
    {"KPXF_EMP_TVERBAFN", "BDREFFN", "BDVALVFN", false},
    {"KPXF_EMP_TVERBAINT", "BDREFFN", "BDVALVFN", false},
    {"KPXF_EMP_TVERBATOMADOR", "BDREFTOMADOR", "BDVALVFT", false},
    {"KPXF_EMP_TVERBATOMINT", "BDREFTOMADOR", "BDVALVFT", false},
    // the complementary payrolls keep the competence they complement in these columns
    {"KPXF_EMP_TVERBAFC", "BDREFFN", "BDVALVFC", false},
    {"KPXF_EMP_TVERBAFCTOMADOR", "BDREFTOMADOR", "BDVALVFC", false},
    {"KPXF_EMP_TFICHARV", "BDREFFRV", "BDVVALFRV", true},
};
// The payroll tables looked up for a source marked `semFolha`. They don't share one name for the
// reference column, so each entry carries its own.
constexpr struct {
    const char* tabela;
    const char* referencia;
} kFolhasRAIS[] = {{"KPXF_EMP_TFOLHANORMAL", "BDREFFN"}, {"KPXF_EMP_TFOLHATOMADOR", "BDREFTOMADOR"},
                   {"KPXF_EMP_TFOLHACOMP", "BDREFFN"},   {"KPXF_EMP_TFOLTOMCOMP", "BDREFTOMADOR"},
                   {"KPXF_EMP_TFOLHAINT", "BDREFFN"},    {"KPXF_EMP_TFOLHATOMINT", "BDREFTOMADOR"}};

}  // namespace

SqlCommand TConsultaFichaRAIS::Empresas(int ano, int empresa) {
    SqlCommand empresas;
    empresas.sql = "select distinct A.BDCODEMP, EMPR.BDNOMEMP from SP_SOMENTE_ATIVOS(?, ?";
    empresas.params = {TDateTime_VEK::FromYmd(ano, 1, 1), TDateTime_VEK::FromYmd(ano, 12, 31)};
    // The procedure is called with two arguments or with three; the third is written and bound
    // only for a chosen company, so the count of `?` matches the values.
    if (empresa != 0) {
        empresas.sql += ", ?";
        empresas.params.push_back(empresa);
    }
    empresas.sql += ") A join VW_TEMPRESAS_REF_JOIN EMPR on EMPR.BDCODEMP = A.BDCODEMP "
                    "join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = A.BDCODEMP";
    Filter umaEmpresa;
    if (empresa > 0) umaEmpresa.Where("BDCODEMP", empresa);
    // This statement has no condition yet, so the text passed in opens the where; Colaboradores
    // already has one and leaves that argument out.
    AcrescentaCondicao(empresas, umaEmpresa, "A", " where ");
    empresas.sql += " order by A.BDCODEMP";
    return empresas;
}

SqlCommand TConsultaFichaRAIS::Colaboradores(int ano, int empresa, int colaborador) {
    SqlCommand c;
    // The class comes through left joins and may be null. An employee whose BDCONTRCOL is known
    // and other than 1 still stays, because the inner condition is then false whatever the class
    // group is.
    c.sql = "select A.BDCODCOL, A.BDNOMCOL from SP_SOMENTE_ATIVOS_RAIS(?, ?, ?) A "
            "left join VW_KPX_EMP_TCOLCON_CAD COL on COL.BDCODEMP = A.BDCODEMP and COL.BDCODCOL = A.BDCODCOL "
            "join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = A.BDCODEMP "
            "left join VW_KPX_EMP_TCOLCON_VINC VINC on VINC.BDCODEMP = A.BDCODEMP and VINC.BDCODCOL = A.BDCODCOL "
            "left join KPX_BASE_TCLASSE CLASS on CLASS.BDCODCLA = VINC.BDCODCLA "
            "where not (COL.BDCONTRCOL = 1 AND CLASS.BDGRUPOCLA = 12)";
    c.params = {TDateTime_VEK::FromYmd(ano, 1, 1), TDateTime_VEK::FromYmd(ano, 12, 31), empresa};
    Filter umColaborador;
    if (colaborador > 0) umColaborador.Where("BDCODCOL", colaborador);
    AcrescentaCondicao(c, umColaborador, "A");
    c.sql += " order by A.BDCODCOL, A.BDNOMCOL";
    return c;
}

// The procedures' own arguments (company, employee, year) twice: the bases and the overtime hours
// of the overtime verbas per competence.
SqlCommand TConsultaFichaRAIS::Linhas(bool vazia, int empresa, int colaborador, int ano) {
    // For the empty form both procedure calls get literal zeros and no value is bound, while
    // `first 0` in the outer and the inner select keeps the columns and drops the rows.
    const std::string primeiro = vazia ? "first 0 " : "";
    const std::string args = vazia ? "(0, 0, 0)" : "(?, ?, ?)";
    SqlCommand c;
    // The overtime is summed per reference before it is joined, so it can't multiply the lines.
    // The join needs the reference alone, as both procedure calls are given the same company,
    // employee and year. Lines of one reference that differ in BDORIGEM each show that reference's
    // whole sum.
    c.sql = "select " + primeiro +
            "ffr.BDORIGEM, ffr.BDREF as BDREF, coalesce(ffr.BDBASEFN, 0) as BDBRAIS, coalesce(ffr.BDBASE13, 0) as BDB13, "
            "coalesce(ffr.BDBASEA13, 0) as BDBA13, coalesce(ffr.BDBASEC13, 0) as BDBC13, coalesce(HE.BDHE, 0) as BDHE, "
            "coalesce(ffr.BDAVPREV, 0) as BDAVPREV, coalesce(ffr.BDFERIND, 0) as BDFERIND, coalesce(ffr.BDGRATIF, 0) as BDGRATIF, "
            "coalesce(ffr.BDMULTA, 0) as BDMULTA, coalesce(ffr.BDSINDICAL, 0) as BDSINDICAL, "
            "coalesce(ffr.BDASSISTENCIAL, 0) as BDASSISTENCIAL, coalesce(ffr.BDCONFEDERATIVA, 0) as BDCONFEDERATIVA, "
            "coalesce(ffr.BDMENSALIDADE, 0) as BDMENSALIDADE "
            "from SP_VAL_RAIS_FF" + args + " ffr "
            "left join (select " + primeiro + "H.BDCODEMP, H.BDCODCOL, H.BDREF, sum(H.BDHE) as BDHE "
            "from SP_VAL_HE_RAIS_FF" + args + " H join KPX_BASE_TVERBAS VER on VER.BDCODVER = H.BDCODVER "
            "join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = H.BDCODEMP "
            "where VER.BDCLAVER like '0.006.0%' group by H.BDCODEMP, H.BDCODCOL, H.BDREF) HE on HE.BDREF = ffr.BDREF "
            "order by ffr.BDREF, ffr.BDORIGEM";
    // Bound twice in the same order, once for each procedure call in the text.
    if (!vazia) c.params = {empresa, colaborador, ano, empresa, colaborador, ano};
    return c;
}

SqlCommand TConsultaFichaRAIS::Comissoes(int ano, int empresa, int colaborador) {
    SqlCommand c;
    std::string uniao;
    for (const FonteComissaoRAIS& f : kFontesComissaoRAIS) {
        // A plain union would merge two equal rows, such as the same verba paid with the same
        // value in one reference by two payrolls, and lose one amount.
        if (!uniao.empty()) uniao += " union all ";
        uniao += std::string("select X.BDCODEMP, X.BDCODCOL, X.") + f.referencia + " as BDREF, X.BDCODVER, X." + f.valor +
                 " as BDVALOR from " + f.tabela + " X where X.BDCODEMP = ? and X.BDCODCOL = ? and X." + f.referencia +
                 " between ? and ?";
        // Pushed inside the loop so the values follow the selects: seven sources bind 28 values,
        // and for 2024 each range is 202401 to 202412.
        c.params.insert(c.params.end(), {empresa, colaborador, ano * 100 + 1, ano * 100 + 12});
        // Adds one `not exists` per payroll table, tied to the row's own company, employee and
        // reference. These compare columns only and bind nothing; a single payroll row in any of
        // the six tables excludes the row.
        if (f.semFolha)
            for (const auto& folha : kFolhasRAIS)
                uniao += std::string(" and not exists (select 1 from ") + folha.tabela +
                         " P where P.BDCODEMP = X.BDCODEMP and P.BDCODCOL = X.BDCODCOL and P." + folha.referencia + " = X." +
                         f.referencia + ")";
    }
    // Company and employee are fixed in every select, so the grouping yields one row at most, and
    // none when no verba has the RAIS flag. The other amounts are constant zeros.
    c.sql = "select U.BDCODEMP, U.BDCODCOL, sum(U.BDVALOR) as BDBRAIS, 0 as BDBA13, 0 as BDB13, 0 as BDBC13, 0 as BDHE, "
            "0 as BDAVPREV, 0 as BDFERIND, 0 as BDGRATIF, 0 as BDMULTA, 0 as BDSINDICAL, 0 as BDMENSALIDADE, "
            "0 as BDASSISTENCIAL, 0 as BDCONFEDERATIVA from (" +
            uniao +
            ") U join KPX_BASE_TVERBAS V on V.BDCODVER = U.BDCODVER "
            "where upper(COALESCE(V.BDRAISVER, 'FALSE')) = 'TRUE' group by U.BDCODEMP, U.BDCODCOL";
    return c;
}

SqlCommand TConsultaFichaRAIS::FichasRAIS(int empresa, int colaborador) {
    SqlCommand c;
    c.sql = "select BDCODEMP, BDCODCOL, BDREFFRAIS, BDRENDFRAIS, BDA13FRAIS, BD13FRAIS, BDC13FRAIS, BDAVISOPREVIOFRAIS, "
            "BDFERIASRESCISAOFRAIS, BDGRATIFICACAOFRAIS, BDMULTARESCFRAIS, BDCONTRSINDFRAIS, BDCONTCONFFRAIS, BDCONTASSISTFRAIS, "
            "BDCONTAASS1FRAIS from KPXF_EMP_TFICHARAIS";
    // A code of 0 adds no condition, so with both at 0 the whole table is listed.
    Filter chaves;
    if (empresa > 0) chaves.Where("BDCODEMP", empresa);
    if (colaborador > 0) chaves.Where("BDCODCOL", colaborador);
    AcrescentaCondicao(c, chaves, "", " where ");
    c.sql += " order by BDCODEMP, BDCODCOL, BDREFFRAIS desc";
    return c;
}

}  // namespace pm
