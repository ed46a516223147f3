/*
 * Computes, stores, corrects and reports the vouchers of a competence; the descriptor supplies the
 * tables and columns, so the same code serves different kinds of voucher. SetApuracao takes the
 * employees from Select_Apuracao, loads each company's month through MesDaEmpresa, counts days and
 * quantities with the functions of ApuracaoVale and writes each employee in his own transaction.
 * BDTPAPURACAO ties the steps together: computed rows carry 0, CorrigeQuantidade sets 1, and a
 * later run leaves an employee with such a row as he is. GetRelatorio starts from the stored
 * quantities and prices them with the unit values found in the item table when it runs.
 */
#include "platform/paycontrols/vales/TApuracaoValeMGR.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "platform/core/Error.h"
#include "platform/core/IListaProblemas.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/vales/ApuracaoVale.h"
#include "platform/staff/events/TFeriadosMGR.h"

namespace pm {

namespace {

// "?, ?, ?" for the codes, which join the parameters.
std::string MarcadoresCodigos(const std::vector<int>& codigos, DbParams& params) {
    // The codes go to the end of params, so the call must come when the values for all earlier
    // placeholders are already there and before any later one is added. Codes 3 and 7 give two
    // markers and append 3, then 7. An empty list would give an empty text, so callers test for it
    // first.
    std::string texto;
    for (int c : codigos) {
        texto += texto.empty() ? "?" : ", ?";
        params.push_back(c);
    }
    return texto;
}

std::string Concatena(const char* a, const std::string& b) { return std::string(a) + b; }

// Appends the days of a period that fall within the month. A vacation from 20 December to 10
// January adds, for January, the days 1 to 10. A period wholly outside the month adds nothing, as
// its start then lies after its end.
void ApuraDiasEntre(TDateTime_VEK inicio, TDateTime_VEK fim, const TDateTime_VEK& primeiro, const TDateTime_VEK& ultimo,
               std::vector<TDateTime_VEK>& dias) {
    if (inicio.IsEmpty()) return;
    // No end means still away, so the period runs to the month's last day.
    if (fim.IsEmpty() || fim > ultimo) fim = ultimo;
    if (inicio < primeiro) inicio = primeiro;
    for (; inicio <= fim; inicio.IncDia()) dias.push_back(inicio);
}

// One character per weekday, from Sunday: 0111110 is Monday to Friday. Places beyond the end of a
// short text count as days not worked.
std::array<bool, 7> Semana(const std::string& texto) {
    std::array<bool, 7> semana{};
    for (size_t i = 0; i < 7; ++i) semana[i] = i < texto.size() && texto[i] == '1';
    return semana;
}

// The monthly base salary at the month's end: a daily salary counts 30 days, an hourly one the
// month's hours.
Currency SalarioMensalVale(Transaction& tx, int empresa, int colaborador, const TReferencia_VEK& mes) {
    // The latest salary recorded up to the month's last day, so a raise within the month applies
    // to the whole of it.
    const DbRows salario = tx.Query("select first 1 BDSALBASECOL from KPX_EMP_TCOLCON_CALCDIA where BDCODEMP = ? and "
                                    "BDCODCOL = ? and BDDATACOL <= ? order by BDDATACOL desc",
                                    {empresa, colaborador, mes.GetUltDiaToDate()});
    // A zero salary makes DescontoValeTransporte return zero, so an employee without a salary
    // record has no share deducted.
    if (salario.rows.empty()) return Currency::Zero();
    const Currency base = salario.At(0, "BDSALBASECOL").AsCurrency();
    const DbRows tipo = tx.Query("select first 1 BDTIPOCOL, BDHORASMENSAISCOL from KPXF_EMP_TCOL_CALC where BDCODEMP = ? and "
                                 "BDCODCOL = ? and BDREFCOL <= ? order by BDREFCOL desc",
                                 {empresa, colaborador, mes.GetAnoMesDB()});
    // Without a record the kind is 0 and the base is returned as it stands. It also means that the
    // hours below are read only when a row exists.
    const int64_t kind = tipo.rows.empty() ? 0 : tipo.At(0, "BDTIPOCOL").AsInt64();
    // A daily 80.00 becomes 2400.00; below, an hourly 10.00 with 220 hours becomes 2200.00.
    if (kind == 1) return base * 30;
    if (kind == 2 || kind == 4) return base.MultipliedBy(tipo.At(0, "BDHORASMENSAISCOL").AsCurrency(), 2, RoundingRule::HalfUp);
    return base;
}

}  // namespace

TApuracaoValeMGR::TApuracaoValeMGR(DbContext& db, TComponent* owner, bool cad, const TDescritorVale& descritor)
    : TDAOFactory(db, owner, cad, descritor.tabela), descritor_(descritor) {}

DbRows TApuracaoValeMGR::Select_Apuracao(const TParametrosApuracao& p) {
    const TReferencia_VEK mes = TReferencia_VEK(p.competencia);
    DbParams params;
    // Distinct because an employee with several contracted items has several rows in the contracts
    // table. Someone admitted or terminated during the month is still listed: for January, a
    // termination on the 15th stays in and one on 31 December is left out.
    std::string sql = Concatena("select distinct V.BDCODEMP, V.BDCODCOL, C.BDNOMCOL, (select first 1 E.BDNOMEMP from TEMPRESAS_REF E "
                            "where E.BDCODEMP = V.BDCODEMP and E.BDREFEMP <= ? order by E.BDREFEMP desc) as BDNOMEMP from ",
                            descritor_.contratos) +
                      " V join VW_COLABORADORES_REF_ATUAL C on C.BDCODEMP = V.BDCODEMP and C.BDCODCOL = V.BDCODCOL "
                      "where C.BDDATAADMCOL <= ? and not exists (select 1 from KPX_EMP_TRESCISAO R where R.BDCODEMP = "
                      "V.BDCODEMP and R.BDCODCOL = V.BDCODCOL and R.BDDATARESCISAO < ?)";
    // the name's competence, the month's last day, its first day
    params = {p.competencia, mes.GetUltDiaToDate(), mes.GetPriDiaToDate()};
    // The placeholders are filled by position, so each optional condition adds its text and its
    // values together, after the three fixed ones.
    if (!p.empresas.empty()) sql += " and V.BDCODEMP in (" + MarcadoresCodigos(p.empresas, params) + ")";
    if (p.colaborador > 0) {
        sql += " and V.BDCODCOL = ?";
        params.push_back(p.colaborador);
    }
    // SetApuracao relies on the order by company: it reloads the company's data whenever the code
    // changes from one row to the next.
    sql += " order by V.BDCODEMP, V.BDCODCOL";
    Transaction tx(Db().Connection(), DbContext::ReadOptions());
    DbRows linhas = tx.Query(sql, params);
    tx.Commit();
    return linhas;
}

namespace {

// What the month of the run holds of one company's employees, read at once: their admissions,
// terminations, the days they do not come, their union (whose holidays they keep) and their items.
struct MesDaEmpresa {
    // The week belongs to the contracted item, not to the employee, so two items of one person can
    // have different day counts.
    struct Item {
        TItemVale item;
        std::array<bool, 7> semana;
    };
    // Holds the company's place only; SetApuracao puts each employee's union code into a copy.
    THolidayPlace local;
    // Only dates that cut the month short are kept. An employee missing from these maps counts
    // from the first day, or to the last.
    std::map<int, TDateTime_VEK> admissao, rescisao;
    std::map<int, int> sindicato;
    // Periods may overlap and repeat days here; DiasTrabalhadosVale only asks whether a day is
    // present, so a repeat is not discounted twice.
    std::map<int, std::vector<TDateTime_VEK>> ausente;
    std::map<int, std::vector<Item>> itens;

    static MesDaEmpresa Le(DbContext& db, const TDescritorVale& d, int empresa, int colaborador, const TReferencia_VEK& mes) {
        MesDaEmpresa m;
        const TDateTime_VEK primeiro = mes.GetPriDiaToDate(), ultimo = mes.GetUltDiaToDate();
        auto feriados = TFeriadosMGR::CreateMgr(db, nullptr);
        m.local = feriados->GetLocalFeriados(empresa, 0, primeiro);
        Transaction tx(db.Connection(), DbContext::ReadOptions());
        // the employee's (0: every employee of the company) rows of `sql`, whose first column is his code
        const auto Linhas = [&](const std::string& sql, DbParams mais) {
            // The company and the employee, twice, fill the first three placeholders, so a query
            // must have the condition on them before any other placeholder, and `mais` must follow
            // the order of the rest.
            DbParams params{empresa, colaborador, colaborador};
            params.insert(params.end(), mais.begin(), mais.end());
            return tx.Query(sql, params).rows;
        };
        const std::string deles = " where BDCODEMP = ? and (? = 0 or BDCODCOL = ?)";
        // An admission on the first day or earlier does not shorten the month and is left out.
        for (const DbRow& r : Linhas("select BDCODCOL, BDDATAADMCOL from KPX_EMP_TCOLCON" + deles, {}))
            if (!r[1].IsNull() && r[1].AsDate() > primeiro) m.admissao[r[0].AsInt32()] = r[1].AsDate();
        // The minimum gives one row per employee, with his earliest termination in the month.
        for (const DbRow& r : Linhas("select BDCODCOL, min(BDDATARESCISAO) from KPX_EMP_TRESCISAO" + deles +
                                         " and BDDATARESCISAO between ? and ? group by BDCODCOL",
                                     {primeiro, ultimo}))
            m.rescisao[r[0].AsInt32()] = r[1].AsDate();
        // vacation, leave and whole-day absences
        for (const DbRow& r : Linhas("select BDCODCOL, BDINIPERGOZOFE, BDFIMPERGOZOFE from KPX_EMP_TFERIAS" + deles +
                                         " and BDINIPERGOZOFE <= ? and BDFIMPERGOZOFE >= ?",
                                     {ultimo, primeiro}))
            ApuraDiasEntre(r[1].AsDate(), r[2].AsDate(), primeiro, ultimo, m.ausente[r[0].AsInt32()]);
        // a leave from its first day away: no trip to work (Lei 7.418/1985 art. 1) nor day worked in
        // the employer's first days of a sick leave either, though they are paid as salary
        for (const DbRow& r : Linhas("select BDCODCOL, BDDATAINISEFIP, BDDATAFIMSIT from KPX_EMP_TSITCOL" + deles +
                                         " and BDDATAINISEFIP <= ? and (BDDATAFIMSIT is null or BDDATAFIMSIT >= ?)",
                                     {ultimo, primeiro}))
            ApuraDiasEntre(r[1].AsDate(), r[2].AsDate(), primeiro, ultimo, m.ausente[r[0].AsInt32()]);
        // Only absences with BDTIPODESCFAL 0 remove a day. The query already limits them to the
        // month, so they are added without clipping.
        for (const DbRow& r : Linhas("select BDCODCOL, BDDATAFAL from KPX_EMP_TFALTAS_ITENS" + deles +
                                         " and BDDATAFAL between ? and ? and BDTIPODESCFAL = 0",
                                     {primeiro, ultimo}))
            m.ausente[r[0].AsInt32()].push_back(r[1].AsDate());
        // the union in force at the competence, else his first
        for (const DbRow& r : Linhas("select BDCODCOL, BDREFCOL, BDCODSINTRAB from KPX_EMP_TCOL_VINC" + deles +
                                         " order by BDCODCOL, BDREFCOL",
                                     {})) {
            const int col = r[0].AsInt32();
            // Rows come in ascending reference, so each one up to the month replaces the one
            // before: with two such rows and a later third, the second stands. A later row is
            // taken only when the employee has none yet.
            if (r[1].AsInt32() <= mes.GetAnoMesDB() || !m.sindicato.contains(col))
                m.sindicato[col] = r[2].IsNull() ? 0 : r[2].AsInt32();
        }
        // This query writes out its own condition because the columns need the V alias, but keeps
        // the same three placeholders in the same order. The inner join drops contracts whose item
        // is not in the company's item table. The columns are then read by position: employee,
        // item, quantity per day, week, unit value.
        const std::string item = d.colunaItem;
        for (const DbRow& r : Linhas(Concatena("select V.BDCODCOL, V.", item) + ", V." + d.colunaPorDia + ", V.BDDIASSEMANA, I." +
                                         d.valor + " from " + d.contratos + " V join " + d.itens +
                                         " I on I.BDCODEMP = V.BDCODEMP and I." + item + " = V." + item +
                                         " where V.BDCODEMP = ? and (? = 0 or V.BDCODCOL = ?) order by V.BDCODCOL, V." + item,
                                     {}))
            m.itens[r[0].AsInt32()].push_back({{r[1].AsInt32(), r[2].AsInt32(), r[4].AsCurrency()}, Semana(r[3].AsString())});
        tx.Commit();
        return m;
    }
};

}  // namespace

// Returns how many employees were written; those kept because of a manual correction are not
// counted. Running it again for the same competence replaces the computed rows.
int TApuracaoValeMGR::SetApuracao(const TParametrosApuracao& p) {
    FApurados = 0;
    const TReferencia_VEK mes = TReferencia_VEK(p.competencia);
    const DbRows colaboradores = Select_Apuracao(p);
    // Read once for the month, then filtered for each employee by his place and union.
    std::vector<THoliday> feriados;
    {
        auto f = TFeriadosMGR::CreateMgr(Db(), nullptr);
        f->SelectFer(mes.GetPriDiaToDate(), mes.GetUltDiaToDate());
        feriados = f->GetFeriados();
    }
    const std::string tabela = descritor_.tabela, item = descritor_.colunaItem;
    const std::string deste = " where BDCODEMP = ? and BDCODCOL = ? and BDCOMPETENCIA = ?";
    std::optional<MesDaEmpresa> daEmpresa;
    int empresaLida = 0;
    for (size_t i = 0; i < colaboradores.rows.size(); ++i) {
        const int empresa = colaboradores.At(i, "BDCODEMP").AsInt32();
        const int colaborador = colaboradores.At(i, "BDCODCOL").AsInt32();
        // A false answer from the callback stops the run before this employee; those already
        // committed stay written.
        if (p.progresso && !p.progresso(empresa, colaborador, static_cast<int>(i), static_cast<int>(colaboradores.rows.size())))
            break;
        // One load serves all the consecutive rows of a company, which spares a set of queries per
        // employee.
        if (!daEmpresa || empresaLida != empresa) {
            daEmpresa = MesDaEmpresa::Le(Db(), descritor_, empresa, p.colaborador, mes);
            empresaLida = empresa;
        }
        const MesDaEmpresa& m = *daEmpresa;
        const std::string quem = "Empresa " + std::to_string(empresa) + ", colaborador " + std::to_string(colaborador) + " - " +
                                 colaboradores.At(i, "BDNOMCOL").AsString();
        // One transaction per employee, so a failure or a stop later in the list does not undo
        // those before him.
        Transaction tx(Db().Connection(), Db().WriteOptions());
        // read in the transaction that writes: a correction made meanwhile is never overwritten
        if (tx.Query("select count(*) from " + tabela + deste + " and BDTPAPURACAO = 1", {empresa, colaborador, p.competencia})
                .rows.at(0)
                .at(0)
                .AsInt64() > 0) {
            if (p.problemas != nullptr)
                p.problemas->Problema(quem + ": a quantidade desta competência foi corrigida manualmente e foi mantida.");
            // One corrected row is enough to keep the whole month of this employee. Nothing was
            // written, so there is nothing to commit.
            continue;
        }
        TMesVale dados;
        dados.competencia = p.competencia;
        if (auto a = m.admissao.find(colaborador); a != m.admissao.end()) dados.admissao = a->second;
        if (auto r = m.rescisao.find(colaborador); r != m.rescisao.end()) dados.rescisao = r->second;
        if (auto a = m.ausente.find(colaborador); a != m.ausente.end()) dados.diasAusente = a->second;
        // A copy, so that this employee's union does not pass to the next one of the company.
        THolidayPlace local = m.local;
        if (auto s = m.sindicato.find(colaborador); s != m.sindicato.end()) local.unionCode = s->second;
        // Holidays join the other days away; one that falls within a vacation still counts once.
        for (const TDateTime_VEK& d : GetDiasDeFeriado(feriados, local)) dados.diasAusente.push_back(d);

        // Deleting first removes items no longer contracted and keeps a second run from inserting
        // the same rows again. Deletion and inserts share the transaction, so the old rows are not
        // lost if an insert fails.
        tx.Execute("delete from " + tabela + deste, {empresa, colaborador, p.competencia});
        const auto grava = tx.Prepared("insert into " + tabela + " (BDCODEMP, BDCODCOL, " + item +
                                       ", BDCOMPETENCIA, BDQUANTIDADE, BDTPAPURACAO) values (?, ?, ?, ?, ?, 0)");
        // An employee whose items were not found ends with no rows, yet is still counted as
        // processed.
        if (auto itens = m.itens.find(colaborador); itens != m.itens.end()) {
            for (const MesDaEmpresa::Item& it : itens->second) {
                // Only the week changes between items; the dates and days away set above serve
                // each of them.
                dados.semana = it.semana;
                // One item in gives one quantity out, so front is valid. With 21 days worked and 2
                // trips a day, 42 is stored. The value is not stored, as the report works it out
                // again.
                const TQuantidadeVale q = QuantidadesVale(DiasTrabalhadosVale(dados), {it.item}).front();
                grava->Run({empresa, colaborador, q.codigo, p.competencia, q.quantidade});
            }
        }
        tx.Commit();
        ++FApurados;
    }
    return FApurados;
}

void TApuracaoValeMGR::Select_Consulta(int empresa, int colaborador, int competencia) {
    const std::string item = descritor_.colunaItem;
    // The left joins keep a stored row in the list even when its employee or item is no longer
    // found.
    std::string sql = "select A.BDCODEMP, A.BDCODCOL, C.BDNOMCOL, A." + item + ", I." + descritor_.descricao +
                      " as BDDESCITEM, A.BDCOMPETENCIA, A.BDQUANTIDADE, A.BDTPAPURACAO from " + descritor_.tabela +
                      " A left join VW_COLABORADORES_REF_ATUAL C on C.BDCODEMP = A.BDCODEMP and C.BDCODCOL = A.BDCODCOL " +
                      "left join " + descritor_.itens + " I on I.BDCODEMP = A.BDCODEMP and I." + item + " = A." + item +
                      " where (? = 0 or A.BDCODEMP = ?) and (? = 0 or A.BDCODCOL = ?) and (? = 0 or A.BDCOMPETENCIA = ?) " +
                      "order by A.BDCODEMP, A.BDCODCOL, A.BDCOMPETENCIA, A." + item;
    // Each filter is passed twice, once for the test against 0 and once for the comparison; 0
    // turns that filter off.
    CommandText(sql, CommandMode::Open, {empresa, empresa, colaborador, colaborador, competencia, competencia});
}

// Changes the quantity of one item and marks all the employee's rows of the competence as
// corrected, which makes SetApuracao leave them alone.
void TApuracaoValeMGR::CorrigeQuantidade(int empresa, int colaborador, int item, int competencia, int quantidade) {
    if (quantidade < 0) throw Error("A quantidade não pode ser negativa!");
    const std::string tabela = descritor_.tabela;
    Transaction tx(Db().Connection(), Db().WriteOptions());
    const uint64_t linhas = tx.Execute("update " + tabela + " set BDQUANTIDADE = ?, BDTPAPURACAO = 1 where BDCODEMP = ? and " +
                                           "BDCODCOL = ? and " + descritor_.colunaItem + " = ? and BDCOMPETENCIA = ?",
                                       {quantidade, empresa, colaborador, item, competencia});
    // Zero rows means that the entry disappeared after it was listed, for instance through a new
    // run without that item. Throwing before the commit leaves the other rows unmarked.
    if (linhas != 1) throw Error("o lançamento corrigido não existe mais: consulte de novo");
    // The other items keep their quantities and take the mark, in step with a run that keeps or
    // replaces the month as a whole.
    tx.Execute("update " + tabela + " set BDTPAPURACAO = 1 where BDCODEMP = ? and BDCODCOL = ? and BDCOMPETENCIA = ?",
               {empresa, colaborador, competencia});
    tx.Commit();
}

DbRows TApuracaoValeMGR::GetRelatorio(const std::vector<int>& empresas, int colaborador, int competencia, int vias, int ordem) {
    if (vias < 1 || vias > 999) throw Error("o número de vias vai de 1 a 999");
    const TReferencia_VEK mes = TReferencia_VEK(competencia);
    const std::string item = descritor_.colunaItem;
    // These three fill the placeholders of the subqueries in the select list, which come before
    // the one in the where; that one is added after the text is built.
    DbParams params{competencia, competencia, competencia};
    std::string sql =
        "select A.BDCODEMP, (select first 1 E.BDNOMEMP from TEMPRESAS_REF E where E.BDCODEMP = A.BDCODEMP and E.BDREFEMP <= ? "
        "order by E.BDREFEMP desc) as BDNOMEMP, A.BDCODCOL, C.BDNOMCOL, A.BDCOMPETENCIA, A." + item + " as BDCODITEM, I." +
        descritor_.descricao + " as BDDESCITEM, A.BDQUANTIDADE, I." + descritor_.valor + " as BDVALORUNIT, " +
        "(select first 1 P.BDFECHAMENTO from KPXF_BASE_TEMPPAR P where P.BDCODEMP = A.BDCODEMP and P.BDREFEMP <= ? "
        "order by P.BDREFEMP desc) as BDFECHAMENTO, (select first 1 P.BDFECHAMENTOVT from KPXF_BASE_TEMPPAR P where "
        "P.BDCODEMP = A.BDCODEMP and P.BDREFEMP <= ? order by P.BDREFEMP desc) as BDFECHAMENTOVT from " + descritor_.tabela +
        " A left join VW_COLABORADORES_REF_ATUAL C on C.BDCODEMP = A.BDCODEMP and C.BDCODCOL = A.BDCODCOL left join " +
        descritor_.itens + " I on I.BDCODEMP = A.BDCODEMP and I." + item + " = A." + item + " where A.BDCOMPETENCIA = ?";
    params.push_back(competencia);
    if (!empresas.empty()) sql += " and A.BDCODEMP in (" + MarcadoresCodigos(empresas, params) + ")";
    if (colaborador > 0) {
        sql += " and A.BDCODCOL = ?";
        params.push_back(colaborador);
    }
    // Both orders end each employee's rows together, as the grouping below needs. By name, the
    // code after it keeps two people of the same name in one company from mixing.
    sql += ordem == 1 ? " order by A.BDCODEMP, C.BDNOMCOL, A.BDCODCOL, A." + item : " order by A.BDCODEMP, A.BDCODCOL, A." + item;
    // Stays open until the end of the loop, because the salaries are read through it for each
    // employee.
    Transaction tx(Db().Connection(), DbContext::ReadOptions());
    const DbRows base = tx.Query(sql, params);

    // Adding 100 keeps the leading zero: March gives 103, cut to 03, and with the year 2026 the
    // text becomes 032026.
    const std::string mes2 = std::to_string(100 + competencia % 100).substr(1);
    const std::string mesAno = mes2 + std::to_string(competencia / 100);
    DbRows saida;
    for (const DbColumn& c : base.columns) saida.columns.push_back(c);
    const size_t colunasBase = base.columns.size();
    const DbColumn& dinheiro = base.columns.at(static_cast<size_t>(base.IndexOf("BDVALORUNIT")));
    const DbColumn& texto = base.columns.at(static_cast<size_t>(base.IndexOf("BDNOMCOL")));
    for (const char* nome : {"BDVALOR", "BDTOTALCOL", "BDDESCONTO", "BDNRVIA", "BDMESANO"}) {
        const std::string_view n(nome);
        // Each added column copies a base column of the type it needs: the company code for the
        // copy number, the name for the month text, the unit value for the amounts. The field and
        // relation are then cleared, as the values are calculated and come from no table.
        DbColumn c = n == "BDNRVIA" ? base.columns.front() : n == "BDMESANO" ? texto : dinheiro;
        c.name = nome;
        c.field.clear();
        c.relation.clear();
        saida.columns.push_back(c);
    }
    // Per employee: his rows, his total and share, then as many copies as asked.
    for (size_t inicio = 0; inicio < base.rows.size();) {
        // The employee's rows are the half-open range from inicio to fim.
        size_t fim = inicio;
        const int empresa = base.At(inicio, "BDCODEMP").AsInt32(), col = base.At(inicio, "BDCODCOL").AsInt32();
        Currency total;
        std::vector<Currency> valores;
        while (fim < base.rows.size() && base.At(fim, "BDCODEMP").AsInt32() == empresa && base.At(fim, "BDCODCOL").AsInt32() == col) {
            // Each line is rounded before it is added, so the total equals the sum of the lines
            // printed.
            const Currency valor = (base.At(fim, "BDVALORUNIT").AsCurrency() * base.At(fim, "BDQUANTIDADE").AsInt64()).Round2();
            valores.push_back(valor);
            total += valor;
            ++fim;
        }
        // The share is worked out once on the employee's total, not per item, because its limit is
        // the cost of his vouchers together. Kinds of voucher without a salary deduction get zero
        // and no salary query.
        const Currency desconto =
            descritor_.descontoSalario ? DescontoValeTransporte(total, SalarioMensalVale(tx, empresa, col, mes)) : Currency::Zero();
        // A whole copy is finished before the next begins: 3 items and 2 copies give 6 rows, items
        // 1 to 3 for copy 1 and again for copy 2.
        for (int via = 1; via <= vias; ++via) {
            for (size_t r = inicio; r < fim; ++r) {
                DbRow linha = base.rows[r];
                // Fixes the width first, so that the five values pushed below land under the five
                // added columns. Their order must match the list of names above.
                linha.resize(colunasBase);
                linha.push_back(DbValue(valores[r - inicio]));
                // The total and the share repeat on every row of the employee, so summing these
                // columns over the rows would count them more than once.
                linha.push_back(DbValue(total));
                linha.push_back(DbValue(desconto));
                linha.push_back(DbValue(via));
                linha.push_back(DbValue(mesAno));
                saida.rows.push_back(std::move(linha));
            }
        }
        inicio = fim;
    }
    tx.Commit();
    return saida;
}

}  // namespace pm
