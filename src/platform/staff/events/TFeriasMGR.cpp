#include "platform/staff/events/TFeriasMGR.h"

#include <map>
#include <tuple>
#include <utility>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

void TFeriasMGR::SelectGozoNoPeriodo(const std::vector<int>& companies, const std::vector<int>& employees,
                                     const TDateTime_VEK& first, const TDateTime_VEK& last) {
    if (first.IsEmpty() || last.IsEmpty() || first > last) throw Error("o período das férias precisa de datas válidas");
    Filter filter;
    filter.WhereIn("BDCODEMP", std::vector<DbValue>(companies.begin(), companies.end()));
    if (!employees.empty()) filter.WhereIn("BDCODCOL", std::vector<DbValue>(employees.begin(), employees.end()));
    const Filter::Sql where = filter.Render(Db().Schema().Table(kTable), "F");
    DbParams params = where.params;
    params.push_back(last);
    params.push_back(first);
    CommandText("select F.BDCODEMP, F.BDCODCOL, F.BDINIPERGOZOFE, F.BDFIMPERGOZOFE from KPX_EMP_TFERIAS F where " +
                    where.text +
                    " and F.BDINIPERGOZOFE is not null and F.BDINIPERGOZOFE <= ?"
                    " and (F.BDFIMPERGOZOFE is null or F.BDFIMPERGOZOFE >= ?)"
                    " order by F.BDCODEMP, F.BDCODCOL, F.BDINIPERGOZOFE",
                CommandMode::Open, params);
}

bool TFeriasMGR::TemCalculo(int company, int employee, const TDateTime_VEK& iniPerAquis, int codigo) {
    Transaction t(Db().Connection(), DbContext::ReadOptions());
    return !t.Query("select 1 from KPX_EMP_TFERIAS where BDCODEMP = ? and BDCODCOL = ? and BDINIPERAQUISFE = ? and "
                    "BDCODFE = ?",
                    {company, employee, iniPerAquis, codigo})
                .rows.empty();
}

std::set<int> TFeriasMGR::ColaboradoresComGozoSeparado(int company) {
    std::set<int> colaboradores;
    Transaction t(Db().Connection(), DbContext::ReadOptions());
    const DbRows linhas = t.Query(
        "select distinct BDCODCOL from KPX_EMP_TFERIAS where BDCODEMP = ? and coalesce(BDQTDGOZORECIBOFE, 0) > 0", {company});
    for (const DbRow& l : linhas.rows) colaboradores.insert(l[0].AsInt32());
    return colaboradores;
}

std::vector<TFeriasMGR::TUltimasFerias> TFeriasMGR::Periodos(int company, int employee, bool coletivas, bool soUltima) {
    Transaction t(Db().Connection(), DbContext::ReadOptions());
    const DbRows linhas = t.Query(
        std::string(soUltima ? "select first 1 " : "select ") +
            "BDINIPERAQUISFE, BDCODFE, coalesce(BDINIGOZORECIBOFE, BDINIPERGOZOFE), coalesce(BDFIMGOZORECIBOFE, BDFIMPERGOZOFE), "
            "BDFIMPERAQUISFE from KPX_EMP_TFERIAS where BDCODEMP = ? and BDCODCOL = ?" +
            (coletivas ? " and BDCOLETIVASFE = 'TRUE'" : "") + " order by BDINIPERAQUISFE desc, BDCODFE desc",
        {company, employee});
    std::vector<TUltimasFerias> periodos;
    for (const DbRow& r : linhas.rows) {
        TUltimasFerias u;
        u.iniPerAquis = r[0].AsDate();
        u.codigo = r[1].AsInt32();
        if (!r[2].IsNull()) u.iniGozo = r[2].AsDate();
        if (!r[3].IsNull()) u.fimGozo = r[3].AsDate();
        if (!r[4].IsNull()) u.fimPerAquis = r[4].AsDate();
        periodos.push_back(u);
    }
    return periodos;
}

std::optional<TFeriasMGR::TUltimasFerias> TFeriasMGR::UltimasFerias(int company, int employee, bool coletivas) {
    const std::vector<TUltimasFerias> periodos = Periodos(company, employee, coletivas, true);
    if (periodos.empty()) return std::nullopt;
    return periodos.front();
}

DbRows TFeriasMGR::GetImpressaoReciboFerias(const TSelecaoRecibo& s) {
    // One select per source of vacations, the same columns in the same order: the stored vacations,
    // and, for the notices, those only planned yet.
    DbParams params;
    auto parte = [&](bool programadas) {
        const char* valores = programadas ? "cast(null as numeric(18,4)) BDSALBASEFE, cast(null as numeric(18,4)) BDDIASFERFE, "
                                            "'FALSE' BDCALCA13FE, F.BDCOLETIVASFE BDCOLETIVAS, cast(null as numeric(18,4)) BDDEPIR, "
                                            "cast(null as numeric(18,4)) BDLIQUIDO, "
                                          : "F.BDSALBASEFE, F.BDDIASFERFE, F.BDCALCA13FE, F.BDCOLETIVASFE BDCOLETIVAS, "
                                            "F.BDDEPFE BDDEPIR, F.BDLIQUIDO, ";
        std::string sql =
            std::string("select F.BDCODEMP, EMP.BDNOMEMP, E.BDCNPJEMP, F.BDCODCOL, COL.BDNOMCOL, COL.BDCPFCOL, COL.BDEMAILCOL, "
                        "COL.BDDATAADMCOL, DOC.BDPISCOL, DOC.BDCTPSCOL, F.BDINIPERAQUISFE, F.BDFIMPERAQUISFE, F.BDCODFE, "
                        "F.BDINIPERGOZOFE, F.BDFIMPERGOZOFE, F.BDQTDGOZOFE BDDIASLICFE, F.BDQTDABONOFE, F.BDREFPAGABOFE, "
                        "F.BDDATAPAGFE, ") +
            valores +
            "FUC.BDDESCTFUC, coalesce(extract(year from F.BDINIPERGOZOFE) * 100 + extract(month from "
            "F.BDINIPERGOZOFE), F.BDREFPAGABOFE) BDREFERENCIA, " +
            (programadas ? "F.BDDATAAVISO, 'TRUE' BDPROGRAMADA " : "PR.BDDATAAVISO, 'FALSE' BDPROGRAMADA ") + "from " +
            (programadas ? "KPX_EMP_TFERIAS_PROG F " : "KPX_EMP_TFERIAS F ") +
            "join TEMPRESAS E on E.BDCODEMP = F.BDCODEMP "
            "left join TEMPRESAS_REF EMP on EMP.BDCODEMP = F.BDCODEMP and EMP.BDREFEMP = (select max(X.BDREFEMP) from "
            "TEMPRESAS_REF X where X.BDCODEMP = F.BDCODEMP) "
            "left join VW_COLABORADORES_REF_ATUAL COL on COL.BDCODEMP = F.BDCODEMP and COL.BDCODCOL = F.BDCODCOL "
            "left join KPX_EMP_TCOLCON_DOCREF DOC on DOC.BDCODEMP = F.BDCODEMP and DOC.BDCODCOL = F.BDCODCOL and "
            "DOC.BDREFCOL = (select max(X.BDREFCOL) from KPX_EMP_TCOLCON_DOCREF X where X.BDCODEMP = F.BDCODEMP and "
            "X.BDCODCOL = F.BDCODCOL) "
            // The function held when the enjoyment starts (the abono alone: when it is paid).
            "left join KPX_EMP_TCOL_VINCDIA VD on VD.BDCODEMP = F.BDCODEMP and VD.BDCODCOL = F.BDCODCOL and VD.BDDATACOL = "
            "(select max(X.BDDATACOL) from KPX_EMP_TCOL_VINCDIA X where X.BDCODEMP = F.BDCODEMP and X.BDCODCOL = F.BDCODCOL "
            "and X.BDDATACOL <= coalesce(F.BDINIPERGOZOFE, F.BDDATAPAGFE)) "
            "left join KPX_FUNCOES_TFUC FUC on FUC.BDCODPLAFUC = VD.BDCODPLAFUC and FUC.BDCODTFUC = VD.BDCODTFUC ";
        // The notice date typed on the plan of a vacation since calculated.
        if (!programadas)
            sql += "left join KPX_EMP_TFERIAS_PROG PR on PR.BDCODEMP = F.BDCODEMP and PR.BDCODCOL = F.BDCODCOL and "
                   "PR.BDINIPERAQUISFE = F.BDINIPERAQUISFE and PR.BDCODFE = F.BDCODFE ";
        // The competence and the day the vacation's filters read the employee's links at.
        const std::string competencia =
            "coalesce(extract(year from F.BDINIPERGOZOFE) * 100 + extract(month from F.BDINIPERGOZOFE), F.BDREFPAGABOFE)";
        const std::string dia = "coalesce(F.BDINIPERGOZOFE, F.BDDATAPAGFE)";
        auto vigente = [&](const char* tabela, const char* alias) {
            sql += std::string("left join ") + tabela + " " + alias + " on " + alias + ".BDCODEMP = F.BDCODEMP and " + alias +
                   ".BDCODCOL = F.BDCODCOL and " + alias + ".BDREFCOL = (select max(X.BDREFCOL) from " + tabela +
                   " X where X.BDCODEMP = F.BDCODEMP and X.BDCODCOL = F.BDCODCOL and X.BDREFCOL <= " + competencia + ") ";
        };
        if (!s.sindicatos.sql.empty()) vigente("KPX_EMP_TCOL_VINC", "SV");
        if (!s.classes.sql.empty()) vigente("KPX_EMP_TCOLCON_VINC", "CV");
        sql += "where 1 = 1";
        if (programadas)
            sql += " and not exists (select 1 from KPX_EMP_TFERIAS X where X.BDCODEMP = F.BDCODEMP and X.BDCODCOL = F.BDCODCOL "
                   "and X.BDINIPERAQUISFE = F.BDINIPERAQUISFE and X.BDCODFE = F.BDCODFE)";
        auto condicao = [&](const SqlCommand& c) {
            if (c.sql.empty()) return;
            sql += " and " + c.sql;
            params.insert(params.end(), c.params.begin(), c.params.end());
        };
        condicao(s.empresas);
        condicao(s.colaboradores);
        condicao(s.sindicatos);
        condicao(s.classes);
        condicao(s.funcoes);
        if (!s.centrosCusto.sql.empty()) {
            sql += " and exists (select 1 from KPXF_EMP_TPREPFN P where P.BDCODEMP = F.BDCODEMP and P.BDCODCOL = F.BDCODCOL and " +
                   s.centrosCusto.sql + " and P.BDDATAENTRADA = (select max(Q.BDDATAENTRADA) from KPXF_EMP_TPREPFN Q where "
                   "Q.BDCODEMP = F.BDCODEMP and Q.BDCODCOL = F.BDCODCOL and Q.BDDATAENTRADA <= " + dia + "))";
            params.insert(params.end(), s.centrosCusto.params.begin(), s.centrosCusto.params.end());
        }
        switch (s.filtro) {
            case TFiltroRecibo::PeriodoAquisitivo:
                if (s.ate.IsEmpty()) {
                    sql += " and F.BDINIPERAQUISFE = ?";
                    params.push_back(s.de);
                } else {
                    sql += " and F.BDINIPERAQUISFE between ? and ?";
                    params.insert(params.end(), {s.de, s.ate});
                }
                if (s.codigo > 0) {
                    sql += " and F.BDCODFE = ?";
                    params.push_back(s.codigo);
                }
                break;
            case TFiltroRecibo::PeriodoGozo: {
                const TDateTime_VEK ate = s.ate.IsEmpty() ? s.de : s.ate;
                sql += " and ((F.BDINIPERGOZOFE between ? and ?) or (F.BDINIPERGOZOFE is null and F.BDREFPAGABOFE between ? and ?))";
                params.insert(params.end(), {s.de, ate, s.de.GetAnoMes(), ate.GetAnoMes()});
                break;
            }
            case TFiltroRecibo::FeriasColetivas:
                sql += " and F.BDCOLETIVASFE = 'TRUE' and F.BDINIPERGOZOFE = ?";
                params.push_back(s.de);
                break;
        }
        return sql;
    };
    if (s.de.IsEmpty()) throw Error("os recibos de férias precisam da data inicial da seleção");
    std::string sql = parte(false);
    if (s.incluiProgramadas) sql += " union all " + parte(true);
    // By position: company, employee (or his name), acquisition start, code.
    sql += s.alfabetica ? " order by 1, 5, 4, 11, 13" : " order by 1, 4, 11, 13";
    Transaction t(Db().Connection(), DbContext::ReadOptions());
    return t.Query(sql, params);
}

DbRows TFeriasMGR::GetVerbasReciboFerias(const DbRows& ferias, const std::vector<int>& tipos) {
    if (tipos.empty()) throw Error("os recibos de férias pediram verbas de nenhum tipo");
    // One read per company over the acquisition starts the selection spans; the rows are handed
    // back vacation by vacation, in the selection's order, each vacation's by order and code.
    std::string sql =
        "select V.BDCODEMP, V.BDCODCOL, V.BDINIPERAQUISFE, V.BDCODFE, B.BDORDEMVER, V.BDCODVER, B.BDTIPOCODVER, "
        "B.BDCLAVER BDCLASSVER, B.BDDESCVER, B.BDDESCREDVER, V.BDREFVFE, V.BDREFAUXVFE BDREFAUXVER, V.BDVALVFE "
        "from KPXF_EMP_TVERBAFE V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER "
        "where V.BDCODEMP = ? and V.BDINIPERAQUISFE between ? and ? and B.BDTIPOCODVER in (";
    for (size_t i = 0; i < tipos.size(); ++i) sql += i == 0 ? "?" : ", ?";
    sql += ") order by V.BDCODCOL, V.BDINIPERAQUISFE, V.BDCODFE, B.BDORDEMVER, V.BDCODVER";
    using Chave = std::tuple<int, int, TDateTime_VEK, int>;
    auto chave = [](const DbValue& e, const DbValue& c, const DbValue& i, const DbValue& f) {
        return Chave{e.AsInt32(), c.AsInt32(), i.AsDate(), f.AsInt32()};
    };
    const int cEmp = ferias.IndexOf("BDCODEMP"), cCol = ferias.IndexOf("BDCODCOL"), cIni = ferias.IndexOf("BDINIPERAQUISFE"),
              cCod = ferias.IndexOf("BDCODFE");
    if (!ferias.rows.empty() && (cEmp < 0 || cCol < 0 || cIni < 0 || cCod < 0))
        throw Error("as férias dos recibos não trazem a chave das férias");
    auto at = [](const DbRow& r, int i) -> const DbValue& { return r[static_cast<size_t>(i)]; };
    std::map<Chave, std::vector<DbRow>> porFerias;
    std::map<int, std::pair<TDateTime_VEK, TDateTime_VEK>> empresas;  // acquisition starts asked for, per company
    for (const DbRow& r : ferias.rows) {
        porFerias.emplace(chave(at(r, cEmp), at(r, cCol), at(r, cIni), at(r, cCod)), std::vector<DbRow>());
        const int e = at(r, cEmp).AsInt32();
        const TDateTime_VEK ini = at(r, cIni).AsDate();
        auto [faixa, nova] = empresas.emplace(e, std::make_pair(ini, ini));
        if (!nova) {
            if (ini < faixa->second.first) faixa->second.first = ini;
            if (faixa->second.second < ini) faixa->second.second = ini;
        }
    }
    DbRows verbas;
    if (ferias.rows.empty()) return verbas;
    Transaction t(Db().Connection(), DbContext::ReadOptions());
    for (const auto& [empresa, faixa] : empresas) {
        DbParams params{empresa, faixa.first, faixa.second};
        for (int tipo : tipos) params.push_back(tipo);
        DbRows linhas = t.Query(sql, params);
        if (verbas.columns.empty()) verbas.columns = std::move(linhas.columns);
        for (DbRow& r : linhas.rows) {
            const auto lugar = porFerias.find(chave(r[0], r[1], r[2], r[3]));
            if (lugar != porFerias.end()) lugar->second.push_back(std::move(r));
        }
    }
    for (const DbRow& r : ferias.rows) {
        const std::vector<DbRow>& linhas = porFerias.at(chave(at(r, cEmp), at(r, cCol), at(r, cIni), at(r, cCod)));
        verbas.rows.insert(verbas.rows.end(), linhas.begin(), linhas.end());
    }
    return verbas;
}

}  // namespace pm
