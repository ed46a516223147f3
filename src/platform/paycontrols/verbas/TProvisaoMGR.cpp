/*
 * Reads, zeroes and deletes the stored accrual rows of whichever table `tabela_` describes, so one
 * set of statements serves tables with different column names and line numbers. The filters append
 * SQL and bound values side by side, and the values must follow the order of the marks in the
 * finished text. The report goes its own way: a select without joins, then filtering by employee,
 * filling in of names and sorting in memory. For zeroing, Select_ParaZeramento opens the rows and
 * GetPostProvisaoZerada turns the current one into commands, which the caller runs.
 */
#include "platform/paycontrols/verbas/TProvisaoMGR.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/ResultSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

// " and (COLUNA between ? and ? or COLUNA = ?)" with the codes bound, consecutive codes as one
// range, so that a long selection stays a short condition; nothing for an empty list.
void AcrescentaCondicao(std::string& sql, DbParams& params, const char* coluna, std::vector<int64_t> codigos) {
    // An empty list means no restriction, not no rows: a caller that passes none gets every code.
    if (codigos.empty()) return;
    // Sorting and dropping duplicates put consecutive codes side by side. Codes 7, 2, 1, 2, 3
    // become 1, 2, 3, 7 and give `COLUNA between ? and ? or COLUNA = ?` with 1, 3 and 7 bound.
    std::sort(codigos.begin(), codigos.end());
    codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
    sql += " and (";
    for (size_t i = 0; i < codigos.size();) {
        size_t fim = i;
        while (fim + 1 < codigos.size() && codigos[fim + 1] == codigos[fim] + 1) ++fim;
        if (i > 0) sql += " or ";
        sql += coluna;
        if (fim == i) {
            sql += " = ?";
            params.push_back(codigos[i]);
        } else {
            sql += " between ? and ?";
            params.push_back(codigos[i]);
            params.push_back(codigos[fim]);
        }
        i = fim + 1;
    }
    sql += ")";
}

void Faixas(std::string& sql, DbParams& params, const char* coluna, const TFiltroRelatorioProvisao::TFaixas& faixas) {
    if (faixas.empty()) return;
    sql += " and (";
    for (size_t i = 0; i < faixas.size(); ++i) {
        sql += std::string(i > 0 ? " or " : "") + coluna + " between ? and ?";
        params.push_back(faixas[i].first);
        params.push_back(faixas[i].second);
    }
    sql += ")";
}

// The employee's row of `tabela` in force at the competence: " and exists (...)" over its column.
void FaixasVigente(std::string& sql, DbParams& params, const char* tabela, const char* coluna,
                   const TFiltroRelatorioProvisao::TFaixas& faixas, int competencia) {
    // Without ranges the whole exists is left out, or employees with no record in `tabela` up to
    // the competence would be dropped by a filter nobody set.
    if (faixas.empty()) return;
    sql += std::string(" and exists (select 1 from ") + tabela + " V where V.BDCODEMP = P.BDCODEMP and V.BDCODCOL = "
           "P.BDCODCOL and V.BDREFCOL = (select max(X.BDREFCOL) from " + tabela +
           " X where X.BDCODEMP = P.BDCODEMP and X.BDCODCOL = P.BDCODCOL and X.BDREFCOL <= ?)";
    params.push_back(competencia);
    Faixas(sql, params, (std::string("V.") + coluna).c_str(), faixas);
    sql += ")";
}

std::string Lista(const std::vector<int>& linhas) {
    std::string texto;
    for (int l : linhas) texto += (texto.empty() ? "" : ", ") + std::to_string(l);
    return texto;
}

// Whole division drops the month: 202407 / 100 * 100 + 1 gives 202401.
int InicioDoAno(int competencia) { return competencia / 100 * 100 + 1; }

// As an ascending order by of the engine: nulls first, numbers and dates by value, texts by their
// characters.
int ComparaValores(const DbValue& a, const DbValue& b) {
    // A null against a value gives -1 and a value against a null gives 1; two nulls are equal, so
    // a later column decides.
    if (a.IsNull() || b.IsNull()) return int(b.IsNull()) - int(a.IsNull());
    // The kind of `a` picks the comparison for both, so the values of a column are taken to be of
    // one kind.
    switch (a.GetKind()) {
        case DbValue::Kind::Integer: {
            const int64_t x = a.AsInt64(), y = b.AsInt64();
            return (x > y) - (x < y);
        }
        case DbValue::Kind::Currency: {
            const Currency x = a.AsCurrency(), y = b.AsCurrency();
            return (x > y) - (x < y);
        }
        case DbValue::Kind::Date: {
            const auto x = a.AsSysDays(), y = b.AsSysDays();
            return (x > y) - (x < y);
        }
        default: return a.AsString().compare(b.AsString());
    }
}

// The rows' order is taken over their positions, with each column of codes read once into plain
// numbers (a null below every code); other columns compare as values.
void OrdenaPorColunas(DbRows& linhas, const std::vector<std::string>& nomes) {
    struct Coluna {
        size_t indice = 0;
        std::vector<int64_t> codigos;  // empty: compared as values
    };
    // Stands for null in the plain numbers, so a real code with this value must not pass for one;
    // a column that has it falls back to comparing values.
    constexpr int64_t kNulo = std::numeric_limits<int64_t>::min();
    std::vector<Coluna> colunas;
    std::vector<bool> porCodigo;  // per column, while every value read is a code
    for (const std::string& nome : nomes) {
        const int c = linhas.IndexOf(nome);
        // IndexOf gives a negative number for an absent column, which must not become an index.
        if (c < 0) throw Error("A seleção da provisão não tem a coluna " + nome);
        colunas.emplace_back(Coluna{static_cast<size_t>(c), {}}).codigos.reserve(linhas.rows.size());
        porCodigo.push_back(true);
    }
    // row by row, each row's columns read at once
    for (const DbRow& r : linhas.rows)
        for (size_t k = 0; k < colunas.size(); ++k) {
            if (!porCodigo[k]) continue;
            Coluna& coluna = colunas[k];
            const DbValue& v = r[coluna.indice];
            if (!v.IsNull() && (v.GetKind() != DbValue::Kind::Integer || v.AsInt64() == kNulo)) {
                // One value that is no code disqualifies the whole column. The swap empties the
                // numbers and frees their memory, and the empty vector is what `antes` reads as
                // the sign to compare values.
                std::vector<int64_t>().swap(coluna.codigos);
                porCodigo[k] = false;
                continue;
            }
            coluna.codigos.push_back(v.IsNull() ? kNulo : v.AsInt64());
        }
    const auto antes = [&](size_t a, size_t b) {
        for (const Coluna& c : colunas) {
            if (!c.codigos.empty()) {
                if (c.codigos[a] != c.codigos[b]) return c.codigos[a] < c.codigos[b];
            } else if (const int o = ComparaValores(linhas.rows[a][c.indice], linhas.rows[b][c.indice]); o != 0) {
                return o < 0;
            }
        }
        return false;
    };
    // the engine mostly gives the rows in the order of its index already
    bool emOrdem = true;
    // One row that belongs before its predecessor is enough to need the sort; ties count as in
    // order, as the stable sort would leave them where they are.
    for (size_t i = 1; emOrdem && i < linhas.rows.size(); ++i) emOrdem = !antes(i, i - 1);
    if (emOrdem) return;
    std::vector<size_t> ordem(linhas.rows.size());
    for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = i;
    // Positions are sorted and not rows: `antes` indexes `codigos` by original position, so the
    // rows must not move until the order is complete.
    std::stable_sort(ordem.begin(), ordem.end(), antes);
    std::vector<DbRow> ordenadas;
    ordenadas.reserve(ordem.size());
    for (size_t i : ordem) ordenadas.push_back(std::move(linhas.rows[i]));
    linhas.rows = std::move(ordenadas);
}

}  // namespace

// The row's columns; with `semBaixa`, the balance's amounts with the year's write-offs of payments
// not made by a termination added back, from `inicio` to the row's competence.
std::string TProvisaoMGR::Colunas(bool semBaixa, int inicio, DbParams& params,
                                  const std::function<bool(std::string_view)>& lida) const {
    const TTabelaProvisao& t = tabela_;
    std::string sql = std::string("P.BDCODEMP, P.BDCODCOL, P.") + t.competencia + ", P." + t.linha;
    for (const char* c : t.outras)
        if (lida(c)) sql += std::string(", P.") + c;
    for (const char* c : t.valores) {
        if (!lida(c)) continue;
        // Only amounts in `medidas` are adjusted; the rest of `valores` keep the stored value even
        // with `semBaixa`.
        const bool medida = std::find_if(t.medidas.begin(), t.medidas.end(),
                                         [c](const char* m) { return std::string_view(m) == c; }) != t.medidas.end();
        if (!semBaixa || !medida) {
            sql += std::string(", P.") + c;
            continue;
        }
        // On the balance line, the stored amount less the sum of the write-off lines from `inicio`
        // to the row's own competence; on other lines, less 0. A null termination flag counts as
        // not a termination. The sum is coalesced because a sum over no rows is null and would
        // make the balance null.
        sql += std::string(", P.") + c + " - case when P." + t.linha + " = " + std::to_string(t.linhaSaldo) +
               " then coalesce((select sum(B." + c + ") from " + t.tabela + " B where B.BDCODEMP = P.BDCODEMP and "
               "B.BDCODCOL = P.BDCODCOL and B." + t.competencia + " between ? and P." + t.competencia + " and B." +
               t.linha + " = " + std::to_string(t.linhaBaixa) + " and coalesce(B." + t.rescisao +
               ", 'FALSE') <> 'TRUE'), 0) else 0 end as " + c;
        // One value per adjusted column, since each has its own mark. These marks are in the
        // select list, so a caller must run this before it binds the values of its where.
        params.push_back(inicio);
    }
    return sql;
}

TProvisaoMGR::TProvisaoMGR(DbContext& db, TComponent* owner, bool cad, const TTabelaProvisao& tabela)
    : TDAOFactory(db, owner, cad, tabela.tabela), tabela_(tabela) {}

bool TProvisaoMGR::SelectConsulta(const TCodigos& empresas, const TCodigos& colaboradores, int competencia) {
    const std::string t = tabela_.tabela, ref = tabela_.competencia;
    std::string sql =
        "select P.*, (select first 1 R.BDNOMEMP from TEMPRESAS_REF R where R.BDCODEMP = P.BDCODEMP order by R.BDREFEMP "
        "desc) as BDNOMEMP, C.BDNOMCOL, CC.BDNOMCTA as BDNOMETOM, CC.BDNOMCTA from " + t +
        " P left join VW_COLABORADORES_REF_ATUAL C on C.BDCODEMP = P.BDCODEMP and C.BDCODCOL = P.BDCODCOL left join "
        "CENTROS_TPCC CC on CC.BDCODCENTRO = P.BDCODCENTRO and CC.BDCODTPCC = P.BDCODTPCC where 1 = 1";
    DbParams params;
    AcrescentaCondicao(sql, params, "P.BDCODEMP", empresas);
    AcrescentaCondicao(sql, params, "P.BDCODCOL", colaboradores);
    // Competence 0 puts no condition on it, and the rows then come by competence within each
    // employee.
    if (competencia != 0) {
        sql += " and P." + ref + " = ?";
        params.push_back(competencia);
    }
    sql += " order by P.BDCODEMP, P.BDCODCOL, P." + ref + ", P." + tabela_.ordemCentro + ", P." + tabela_.linha;
    CommandText(sql, CommandMode::Open, params);
    return !IsEmpty();
}

// Runs in the transaction given and leaves the commit to its owner. All lines, centres and periods
// of the employee at the competence go.
void TProvisaoMGR::DeleteApuracao(Transaction& t, const TTabelaProvisao& tabela, int empresa, int colaborador,
                                  int competencia) {
    t.Execute(std::string("delete from ") + tabela.tabela + " where BDCODEMP = ? and BDCODCOL = ? and " +
                  tabela.competencia + " = ?",
              {empresa, colaborador, competencia});
}

void TProvisaoMGR::DeleteApuracao(int empresa, int colaborador, int competencia) {
    Transaction t(Db().Connection(), Db().WriteOptions());
    DeleteApuracao(t, tabela_, empresa, colaborador, competencia);
    t.Commit();
}

// Takes the key from the current row, so a select must stand on one that has these columns. It
// deletes every row sharing that company, employee and competence, not just the current one.
void TProvisaoMGR::DeleteApuracao() {
    CommandText(std::string("delete from ") + tabela_.tabela + " where BDCODEMP = ? and BDCODCOL = ? and " +
                    tabela_.competencia + " = ?",
                CommandMode::Execute, {FN("BDCODEMP").Value(), FN("BDCODCOL").Value(), FN(tabela_.competencia).Value()});
}

uint64_t TProvisaoMGR::DeleteProvisao(const TCodigos& empresas, const TCodigos& colaboradores, int competencia,
                                      const TColaboradores& manter) {
    Transaction t(Db().Connection(), Db().WriteOptions());
    // The employees are listed first and deleted one by one, so that those in `manter` can be
    // passed over. It all runs in one transaction, so no delete is lasting until the commit at the
    // end.
    std::string sql = std::string("select distinct BDCODEMP, BDCODCOL from ") + tabela_.tabela + " where " +
                      tabela_.competencia + " = ?";
    DbParams params{competencia};
    AcrescentaCondicao(sql, params, "BDCODEMP", empresas);
    AcrescentaCondicao(sql, params, "BDCODCOL", colaboradores);
    uint64_t apagadas = 0;
    for (const DbRow& r : t.Query(sql, params).rows) {
        const int empresa = r[0].AsInt32(), colaborador = r[1].AsInt32();
        if (manter.count({empresa, colaborador})) continue;
        apagadas += t.Execute(std::string("delete from ") + tabela_.tabela + " where BDCODEMP = ? and BDCODCOL = ? and " +
                                  tabela_.competencia + " = ?",
                              {empresa, colaborador, competencia});
    }
    t.Commit();
    return apagadas;
}

bool TProvisaoMGR::Select_Relatorio_Provisao(const TFiltroRelatorioProvisao& f) {
    HoldComposedRows(LinhasRelatorio(f));
    return !IsEmpty();
}

DbRows TProvisaoMGR::LinhasRelatorio(const TFiltroRelatorioProvisao& f) const {
    const TTabelaProvisao& t = tabela_;
    // The rows are put in order here rather than by the engine: its sort would carry every column
    // of the wide rows, the names' empty texts among them, through temporary files.
    std::vector<std::string> ordemColunas{"BDCODEMP"};
    if (f.ordemExportacao) {
        ordemColunas.push_back("BDCODCOL");
    } else if (f.porCentro) {
        ordemColunas.insert(ordemColunas.end(), {"BDCODCENTRO", "BDCODTPCC", "BDCODCOL"});
    } else {
        ordemColunas.push_back("BDCODCOL");
    }
    ordemColunas.push_back(t.competencia);
    if (t.periodo) ordemColunas.push_back(t.periodo);
    ordemColunas.push_back(t.ordemCentro);
    // An export goes by the raw line number; the report goes by BDORDEM, the place `ordemLinhas`
    // gives the line.
    ordemColunas.push_back(f.ordemExportacao ? t.linha : "BDORDEM");
    // the columns asked for, those the rows are ordered by and, when a centre's name is asked, the
    // centre's key it is read by; every one when none is asked
    const auto pedida = [&](std::string_view c) {
        const auto igual = [c](const std::string& n) { return n == c; };
        // The employee's name is read for alphabetical order even when not asked for, since the
        // sort at the end needs it in the rows.
        return f.colunas.empty() || std::any_of(f.colunas.begin(), f.colunas.end(), igual) ||
               std::any_of(ordemColunas.begin(), ordemColunas.end(), igual) || (f.ordemAlfabetica && c == "BDNOMCOL");
    };
    const bool nomesCentro = pedida("BDNOMETOM") || pedida("BDNOMCTA") || pedida("BDCTALON");
    const auto lida = [&](std::string_view c) {
        return pedida(c) || (nomesCentro && (c == "BDCODCENTRO" || c == "BDCODTPCC"));
    };
    DbParams params;
    std::string sql = "select " + Colunas(f.naoBaixarAdiantamento, InicioDoAno(f.competencia), params, lida);
    std::string ordem = "case P." + std::string(t.linha);
    for (size_t i = 0; i < t.ordemLinhas.size(); ++i) {
        const std::string posicao = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
        ordem += " when " + std::to_string(t.ordemLinhas[i]) + " then '" + posicao + "'";
    }
    ordem += " else '99' end";
    // The names, the employee's contract and the centres are read once per company, employee or
    // centre below, not joined row by row: the joins' lookups cost more than the rows themselves.
    const std::pair<const char*, std::string> compostas[] = {
        {"BDNOMEMP", "cast(null as varchar(150))"}, {"BDNOMCOL", "cast(null as varchar(150))"},
        {"BDNOMETOM", "cast(null as varchar(150))"}, {"BDNOMCTA", "cast(null as varchar(150))"},
        {"BDCTALON", "cast(null as varchar(20))"},  {"BDORDEM", "cast(" + ordem + " as varchar(10))"}};
    // A typed null holds each name's place in the row; ComNomes and ComCentros fill it after the
    // select. BDORDEM alone is worked out by the engine, from the case above.
    for (const auto& [coluna, expressao] : compostas)
        if (lida(coluna)) sql += ", " + expressao + " as " + coluna;
    sql += std::string(" from ") + t.tabela + " P where P." + t.competencia + " = ?";
    params.push_back(f.competencia);
    // Colunas has taken the write-offs of this kind out of the balance, so their own lines are
    // left out as well; those of a termination stay.
    if (f.naoBaixarAdiantamento)
        sql += std::string(" and not (P.") + t.linha + " = " + std::to_string(t.linhaBaixa) + " and coalesce(P." +
               t.rescisao + ", 'FALSE') <> 'TRUE')";
    AcrescentaCondicao(sql, params, "P.BDCODEMP", f.empresas);
    AcrescentaCondicao(sql, params, "P.BDCODCOL", f.colaboradores);
    Faixas(sql, params, "P.BDCODTPCC", f.centros);
    FaixasVigente(sql, params, "KPX_EMP_TCOL_VINC", "BDCODSINTRAB", f.sindicatos, f.competencia);
    FaixasVigente(sql, params, "KPX_EMP_TCOLCON_VINC", "BDCODCLA", f.classes, f.competencia);
    // The function is dated by day and not by month, so it is matched up to the competence's last
    // day: for 202402, 29 February.
    if (!f.funcoes.empty()) {
        sql += " and exists (select 1 from KPX_EMP_TCOL_VINCDIA V where V.BDCODEMP = P.BDCODEMP and V.BDCODCOL = "
               "P.BDCODCOL and V.BDDATACOL = (select max(X.BDDATACOL) from KPX_EMP_TCOL_VINCDIA X where X.BDCODEMP = "
               "P.BDCODEMP and X.BDCODCOL = P.BDCODCOL and X.BDDATACOL <= ?)";
        params.push_back(TReferencia_VEK(f.competencia).GetUltDiaToDate());
        Faixas(sql, params, "V.BDCODTFUC", f.funcoes);
        sql += ")";
    }
    // Only the rows of an employee with a contract, in the situation chosen: told once per employee
    // below, not for each of his rows.
    const SqlCommand situacao = CondicaoSituacao(f.situacao, "COL", f.competencia);
    DbRows linhas;
    {
        Transaction leitura(Db().Connection(), DbContext::ReadOptions());
        linhas = leitura.Query(sql, params);
        {
            // `1 = 1` gives the filters below a where to add to; with no situation condition,
            // every employee that has a contract passes.
            std::string quem = "select COL.BDCODEMP, COL.BDCODCOL from KPX_EMP_TCOLCON COL where " +
                               (situacao.sql.empty() ? std::string("1 = 1") : situacao.sql);
            DbParams quemParams = situacao.params;
            AcrescentaCondicao(quem, quemParams, "COL.BDCODEMP", f.empresas);
            AcrescentaCondicao(quem, quemParams, "COL.BDCODCOL", f.colaboradores);
            std::set<std::pair<int64_t, int64_t>> naSituacao;
            for (const DbRow& r : leitura.Query(quem, quemParams).rows) naSituacao.emplace(r[0].AsInt64(), r[1].AsInt64());
            const size_t ie = static_cast<size_t>(linhas.IndexOf("BDCODEMP")),
                         ic = static_cast<size_t>(linhas.IndexOf("BDCODCOL"));
            // an employee's rows come together: his answer is looked up once for them
            std::pair<int64_t, int64_t> anterior{0, 0};
            // `primeira` makes the first row look its employee up even if his key equals the
            // starting 0, 0.
            bool fica = false, primeira = true;
            // The lambda's state is kept outside it, so it remembers the row before. Rows of one
            // employee that lie apart are only looked up again, with the same answer.
            std::erase_if(linhas.rows, [&](const DbRow& r) {
                const std::pair<int64_t, int64_t> quemE{r[ie].AsInt64(), r[ic].AsInt64()};
                if (primeira || quemE != anterior) fica = naSituacao.count(quemE) > 0;
                primeira = false;
                anterior = quemE;
                return !fica;
            });
        }
        // The names come after the filter, so they are read only for rows that stay, and before
        // the sort, which may go by name.
        ComNomes(leitura, linhas, f.competencia);
        ComCentros(leitura, linhas);
        leitura.Commit();
    }
    OrdenaPorColunas(linhas, ordemColunas);
    if (f.ordemAlfabetica && !f.ordemExportacao) {
        // by name within the company (and the cost centre), in the code order of the select otherwise
        const size_t empresa = static_cast<size_t>(linhas.IndexOf("BDCODEMP")),
                     nome = static_cast<size_t>(linhas.IndexOf("BDNOMCOL")),
                     centro = static_cast<size_t>(linhas.IndexOf("BDCODCENTRO")),
                     tomador = static_cast<size_t>(linhas.IndexOf("BDCODTPCC"));
        // The sort is stable, so rows with the same name keep the order by code, competence,
        // centre and line given to them just above.
        std::stable_sort(linhas.rows.begin(), linhas.rows.end(), [&](const DbRow& a, const DbRow& b) {
            if (a[empresa].AsInt64() != b[empresa].AsInt64()) return a[empresa].AsInt64() < b[empresa].AsInt64();
            if (f.porCentro) {
                if (a[centro].AsInt64() != b[centro].AsInt64()) return a[centro].AsInt64() < b[centro].AsInt64();
                if (a[tomador].AsInt64() != b[tomador].AsInt64()) return a[tomador].AsInt64() < b[tomador].AsInt64();
            }
            return a[nome].AsString() < b[nome].AsString();
        });
    }
    return linhas;
}

// The company's name in force at the competence (else its first) and the employee's latest, into
// the rows' BDNOMEMP and BDNOMCOL: a few queries per company of the rows.
void TProvisaoMGR::ComNomes(Transaction& t, DbRows& linhas, int competencia) {
    const int ie = linhas.IndexOf("BDCODEMP"), ic = linhas.IndexOf("BDCODCOL"), ine = linhas.IndexOf("BDNOMEMP"),
              inc = linhas.IndexOf("BDNOMCOL");
    if (ie < 0 || ic < 0) throw Error("A seleção da provisão não tem as colunas da empresa e do colaborador");
    // a name not selected is not read
    if (ine < 0 && inc < 0) return;
    // per company, the range of its employees' codes (a company's rows come together)
    std::map<int64_t, std::pair<int64_t, int64_t>> empresas;
    // Points into the map, whose nodes do not move when others are added, so a run of rows of one
    // company needs a single lookup.
    std::pair<int64_t, int64_t>* faixaAnterior = nullptr;
    int64_t empresaAnterior = 0;
    for (const DbRow& r : linhas.rows) {
        const int64_t e = r[static_cast<size_t>(ie)].AsInt64(), c = r[static_cast<size_t>(ic)].AsInt64();
        if (faixaAnterior == nullptr || e != empresaAnterior) {
            // The range starts at the row's own code and is then widened: codes 12, 5 and 9 end as
            // 5 to 12. A company met again later keeps the range it had, as try_emplace does not
            // replace it.
            faixaAnterior = &empresas.try_emplace(e, c, c).first->second;
            empresaAnterior = e;
        }
        *faixaAnterior = {std::min(faixaAnterior->first, c), std::max(faixaAnterior->second, c)};
    }
    std::map<int64_t, DbValue> nomesEmpresa;
    // each employee's latest register: company, employee, its competence and his name there
    struct Registro {
        int64_t empresa, colaborador, competencia;
        DbValue nome;
    };
    std::vector<Registro> registros;
    for (const auto& [empresa, faixa] : empresas) {
        if (ine >= 0) {
            DbRows nome = t.Query("select first 1 BDNOMEMP from TEMPRESAS_REF where BDCODEMP = ? and BDREFEMP <= ? order "
                                  "by BDREFEMP desc",
                                  {empresa, competencia});
            if (nome.rows.empty())
                nome = t.Query("select first 1 BDNOMEMP from TEMPRESAS_REF where BDCODEMP = ? order by BDREFEMP", {empresa});
            // A company with no register at all stays out of the map, and its rows keep the null
            // name.
            if (!nome.rows.empty()) nomesEmpresa[empresa] = nome.rows.front()[0];
        }
        if (inc < 0) continue;
        // the name of the latest register of each employee (the rows are of employees with a
        // contract), read from the registers themselves: the view finds the latest row by row
        ResultSet cadastros = t.Prepared("select BDCODCOL, BDREFCOL, BDNOMCOL from KPX_EMP_TCOLCON_CAD where BDCODEMP = ? "
                                         "and BDCODCOL between ? and ?")
                                  ->Open({empresa, faixa.first, faixa.second});
        while (cadastros.Next()) {
            const DbRow& r = cadastros.Row();
            registros.push_back({empresa, r[0].AsInt64(), r[1].AsInt64(), r[2]});
        }
    }
    const auto chave = [](const Registro& r) { return std::tuple(r.empresa, r.colaborador); };
    // the latest register of each employee first among his
    std::stable_sort(registros.begin(), registros.end(), [&](const Registro& a, const Registro& b) {
        return chave(a) != chave(b) ? chave(a) < chave(b) : a.competencia > b.competencia;
    });
    // Keeps the first register of each employee, which the order above made the latest. It needs
    // equal keys side by side, and leaves one sorted entry per employee for the lower_bound below.
    registros.erase(std::unique(registros.begin(), registros.end(),
                                [&](const Registro& a, const Registro& b) { return chave(a) == chave(b); }),
                    registros.end());
    // an employee's rows come together: his names are looked up once for them
    std::pair<int64_t, int64_t> anterior{0, 0};
    const DbValue *nomeEmpresa = nullptr, *nomeColaborador = nullptr;
    bool primeira = true;
    for (DbRow& r : linhas.rows) {
        const int64_t e = r[static_cast<size_t>(ie)].AsInt64(), c = r[static_cast<size_t>(ic)].AsInt64();
        if (primeira || std::pair(e, c) != anterior) {
            const auto ne = nomesEmpresa.find(e);
            // Null also when the column is not selected, where `ine` is negative and must not be
            // used as an index.
            nomeEmpresa = ne != nomesEmpresa.end() && ine >= 0 ? &ne->second : nullptr;
            const auto nc = std::lower_bound(registros.begin(), registros.end(), std::tuple(e, c),
                                             [&](const Registro& x, const std::tuple<int64_t, int64_t>& k) { return chave(x) < k; });
            // lower_bound gives the first key not below the one sought, which may be another
            // employee's; only an equal key counts.
            nomeColaborador = nc != registros.end() && chave(*nc) == std::tuple(e, c) ? &nc->nome : nullptr;
            primeira = false;
            anterior = {e, c};
        }
        if (nomeEmpresa) r[static_cast<size_t>(ine)] = *nomeEmpresa;
        if (nomeColaborador) r[static_cast<size_t>(inc)] = *nomeColaborador;
    }
}

// The cost centre's name and accounting code (BDNOMCTA, BDCTALON) and the service taker's name
// (BDNOMETOM) of each row's centre and taker: one query per table for the rows' centres.
void TProvisaoMGR::ComCentros(Transaction& t, DbRows& linhas) {
    const int icentro = linhas.IndexOf("BDCODCENTRO"), itpcc = linhas.IndexOf("BDCODTPCC"), icta = linhas.IndexOf("BDNOMCTA"),
              ilon = linhas.IndexOf("BDCTALON"), itom = linhas.IndexOf("BDNOMETOM");
    // a name not selected is not read
    if (icta < 0 && ilon < 0 && itom < 0) return;
    if (icentro < 0 || itpcc < 0) throw Error("A seleção da provisão não tem as colunas dos centros de custo");
    // Lets the loop below write the three columns alike, passing over one that was not selected.
    const auto poe = [](DbRow& r, int coluna, const DbValue& v) {
        if (coluna >= 0) r[static_cast<size_t>(coluna)] = v;
    };
    using Chave = std::pair<int64_t, int64_t>;
    // There is no key when either half is null, so such rows get no name and a null is not read as
    // a code.
    const auto chave = [](const DbRow& r, int centro, int tpcc) -> std::optional<Chave> {
        const DbValue &c = r[static_cast<size_t>(centro)], &p = r[static_cast<size_t>(tpcc)];
        if (c.IsNull() || p.IsNull()) return std::nullopt;
        return Chave{c.AsInt64(), p.AsInt64()};
    };
    std::vector<int64_t> centros;
    for (const DbRow& r : linhas.rows)
        if (!r[static_cast<size_t>(icentro)].IsNull()) centros.push_back(r[static_cast<size_t>(icentro)].AsInt64());
    // Without centres there is nothing to look up, and the empty list would put no condition on
    // the two queries and read both tables whole.
    if (centros.empty()) return;
    // each table's row of a centre and taker (its key), by that key
    const auto porChave = [&](const std::string& select) {
        // Each select must begin with the centre and the taker, as `chave(r, 0, 1)` takes them by
        // position.
        std::string sql = select + " where 1 = 1";
        DbParams params;
        // Narrowed by centre alone; the taker is matched through the map's key, so rows of other
        // takers may be read in vain. Repeats among `centros` are dropped by AcrescentaCondicao.
        AcrescentaCondicao(sql, params, "BDCODCENTRO", centros);
        std::map<Chave, DbRow> mapa;
        for (DbRow& r : t.Query(sql, params).rows)
            if (const auto k = chave(r, 0, 1)) mapa.emplace(*k, std::move(r));
        return mapa;
    };
    const std::map<Chave, DbRow> contas = porChave("select BDCODCENTRO, BDCODTPCC, BDNOMCTA, BDCTALON from CENTROS_TPCC"),
                                 tomadores = porChave("select BDCODCENTRO, BDCODTPCC, BDNOMETOM from KPX_BASE_TCUSTOM");
    for (DbRow& r : linhas.rows) {
        const auto k = chave(r, icentro, itpcc);
        if (!k) continue;
        if (const auto c = contas.find(*k); c != contas.end()) {
            poe(r, icta, c->second[2]);
            poe(r, ilon, c->second[3]);
        }
        if (const auto o = tomadores.find(*k); o != tomadores.end()) poe(r, itom, o->second[2]);
    }
}

bool TProvisaoMGR::Select_SaldoProvisoes(const TCodigos& empresas, const TCodigos& colaboradores, int competencia,
                                         int linhaSaldo, bool naoBaixarAdiantamento) {
    const TTabelaProvisao& t = tabela_;
    DbParams params;
    std::string sql = "select " + Colunas(naoBaixarAdiantamento, InicioDoAno(competencia), params) + " from " + t.tabela +
                      " P where P." + t.competencia + " = ? and P." + t.linha + " = ?";
    // The balance carried into the competence is that of the month before: 202401 reads 202312.
    // The year's start bound by Colunas is still that of `competencia`, 202401, so in January the
    // range is empty and no write-off is taken out.
    params.push_back(TReferencia_VEK(competencia).AddMonths(-1).GetAnoMesDB());
    params.push_back(linhaSaldo);
    AcrescentaCondicao(sql, params, "P.BDCODEMP", empresas);
    AcrescentaCondicao(sql, params, "P.BDCODCOL", colaboradores);
    sql += std::string(" order by P.BDCODEMP, P.BDCODCOL") + (t.periodo ? std::string(", P.") + t.periodo : "") + ", P." +
           t.ordemCentro;
    CommandText(sql, CommandMode::Open, params);
    return !IsEmpty();
}

bool TProvisaoMGR::Select_SaldoInicial(const TCodigos& empresas, const TCodigos& colaboradores, int competencia,
                                       bool naoBaixarAdiantamento) {
    const TTabelaProvisao& t = tabela_;
    // With a period the rows are grouped by period and centre share; without one, by employee
    // alone, so all his shares are summed into one row.
    const std::string linha = std::string("P.") + t.linha, chave =
        std::string("P.BDCODEMP, P.BDCODCOL") + (t.periodo ? std::string(", P.") + t.periodo + ", P." + t.ordemCentro : "");
    DbParams params;
    std::string sql = "select " + chave;
    for (const char* c : t.medidas) {
        // the balance at the end of the month less what moved it in the month
        sql += std::string(", sum(case when ") + linha + " = " + std::to_string(t.linhaSaldo) + " then coalesce(P." + c +
               ", 0) when " + linha + " in (" + Lista(t.linhasMovimento) + ") then -coalesce(P." + c +
               ", 0) else 0 end)";
        if (naoBaixarAdiantamento) {
            sql += std::string(" - coalesce((select sum(B.") + c + ") from " + t.tabela + " B where B.BDCODEMP = "
                   "P.BDCODEMP and B.BDCODCOL = P.BDCODCOL and B." + t.competencia + " between ? and ? and B." + t.linha +
                   " = " + std::to_string(t.linhaBaixa) + " and coalesce(B." + t.rescisao + ", 'FALSE') <> 'TRUE'), 0)";
            // From the start of the year to the month before: for 202403, 202401 to 202402. For
            // January the start lies after the end, so no write-off is found and 0 is taken off.
            // Both are bound once per measure.
            params.push_back(InicioDoAno(competencia));
            params.push_back(TReferencia_VEK(competencia).AddMonths(-1).GetAnoMesDB());
        }
        sql += std::string(" as ") + c;
    }
    sql += std::string(" from ") + t.tabela + " P where P." + t.competencia + " = ?";
    params.push_back(competencia);
    AcrescentaCondicao(sql, params, "P.BDCODEMP", empresas);
    AcrescentaCondicao(sql, params, "P.BDCODCOL", colaboradores);
    sql += " group by " + chave + " order by " + chave;
    CommandText(sql, CommandMode::Open, params);
    return !IsEmpty();
}

// Gives an open result with the table's columns and no rows.
void TProvisaoMGR::Select_Vazio() { CommandText(std::string("select first 0 * from ") + tabela_.tabela, CommandMode::Open, {}); }

bool TProvisaoMGR::Select_ParaZeramento(const TCodigos& empresas, const TCodigos& colaboradores, int competencia) {
    const TTabelaProvisao& t = tabela_;
    const std::string linha = std::string("P.") + t.linha,
                      chave = std::string("P.BDCODEMP, P.BDCODCOL, P.") + t.competencia +
                              (t.periodo ? std::string(", P.") + t.periodo : "");
    std::string zerada = linha + " in (0, " + std::to_string(t.linhaSaldo) + ")";
    for (const char* c : t.valores) zerada += std::string(" and coalesce(P.") + c + ", 0) = 0";
    // Columns outside the group need an aggregate; max takes one value of each for the rows
    // GetPostProvisaoZerada will insert.
    std::string sql = "select " + chave + ", max(P.BDCODCENTRO) as BDCODCENTRO, max(P.BDCODTPCC) as BDCODTPCC";
    if (t.periodo) sql += ", max(P.BDREFPERAQUI) as BDREFPERAQUI, max(P.BDDATAVENCPFER) as BDDATAVENCPFER";
    sql += ", sum(case when " + zerada + " then 0 else 1 end) as BDPENDENTE, sum(case when " + linha +
           " = 0 then 1 else 0 end) as BDPRINCIPAIS from " + t.tabela + " P where P." + t.competencia + " = ?";
    // The month before `competencia`, so the rows examined, and later rewritten, are those of the
    // balance the competence starts from.
    DbParams params{TReferencia_VEK(competencia).AddMonths(-1).GetAnoMesDB()};
    AcrescentaCondicao(sql, params, "P.BDCODEMP", empresas);
    AcrescentaCondicao(sql, params, "P.BDCODCOL", colaboradores);
    sql += " group by " + chave + " order by " + chave;
    CommandText(sql, CommandMode::Open, params);
    return !IsEmpty();
}

std::vector<SqlCommand> TProvisaoMGR::GetPostProvisaoZerada() const {
    if (Eof() || (FN("BDPENDENTE").AsInteger() == 0 && FN("BDPRINCIPAIS").AsInteger() > 0)) return {};
    const TTabelaProvisao& t = tabela_;
    const DbValue empresa = FN("BDCODEMP").Value(), colaborador = FN("BDCODCOL").Value(),
                  competencia = FN(t.competencia).Value();
    std::vector<SqlCommand> comandos;
    SqlCommand apaga;
    apaga.sql = std::string("delete from ") + t.tabela + " where BDCODEMP = ? and BDCODCOL = ? and " + t.competencia + " = ?";
    apaga.params = {empresa, colaborador, competencia};
    // With a period the delete keeps to the current one; the employee's other periods have rows of
    // their own in the select.
    if (t.periodo) {
        apaga.sql += std::string(" and ") + t.periodo + " = ?";
        apaga.params.push_back(FN(t.periodo).Value());
    }
    // The delete must run before the inserts: they write lines under the same key, and in the
    // other order it would take them away again.
    comandos.push_back(std::move(apaga));
    for (const int tipo : {0, t.linhaSaldo}) {
        SqlCommand insere;
        std::string colunas = std::string("BDCODEMP, BDCODCOL, ") + t.competencia + ", " + t.linha + ", " + t.ordemCentro +
                              ", BDCODCENTRO, BDCODTPCC", valores = "?, ?, ?, ?, 0, ?, ?";
        insere.params = {empresa, colaborador, competencia, tipo, FN("BDCODCENTRO").Value(), FN("BDCODTPCC").Value()};
        if (t.periodo) {
            colunas += std::string(", ") + t.periodo + ", BDREFPERAQUI, BDDATAVENCPFER";
            valores += ", ?, ?, ?";
            for (const char* c : {t.periodo, "BDREFPERAQUI", "BDDATAVENCPFER"}) insere.params.push_back(FN(c).Value());
        }
        for (const char* c : t.valores) {
            colunas += std::string(", ") + c;
            valores += ", 0";
        }
        insere.sql = std::string("insert into ") + t.tabela + " (" + colunas + ") values (" + valores + ")";
        comandos.push_back(std::move(insere));
    }
    return comandos;
}

SqlCommand TProvisaoMGR::GetSelect_RescFC(const TCodigos& empresas, const TCodigos& colaboradores, int competencia) const {
    SqlCommand c;
    // Picks the rows of KPXF_EMP_TFOLHACOMP dated in the month whose BDREFFN equals the
    // BDREFRESCISAO of a termination of the same employee. The distinct makes several rows of one
    // employee and reference count once.
    c.sql =
        "select distinct F.BDCODEMP, F.BDCODCOL, F.BDREFFN from KPXF_EMP_TFOLHACOMP F join KPX_EMP_TRESCISAO R on "
        "R.BDCODEMP = F.BDCODEMP and R.BDCODCOL = F.BDCODCOL and R.BDREFRESCISAO = F.BDREFFN where F.BDREFFC between ? "
        "and ?";
    // BDREFFC is compared as YYYYMMDD: 202403 gives 20240301 to 20240331. Day 31 serves shorter
    // months too, since the bounds are plain numbers and need not be real dates.
    c.params = {competencia * 100 + 1, competencia * 100 + 31};
    AcrescentaCondicao(c.sql, c.params, "F.BDCODEMP", empresas);
    AcrescentaCondicao(c.sql, c.params, "F.BDCODCOL", colaboradores);
    c.sql += " order by F.BDCODEMP, F.BDCODCOL";
    return c;
}

}  // namespace pm
