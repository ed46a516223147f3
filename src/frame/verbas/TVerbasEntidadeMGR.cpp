/*
 * Builds the SQL for whichever standing-verba table the descriptor names: table and column names
 * are joined into the text, values travel as parameters. SelectConsulta, Search and CopiaVerbas
 * load rows into the manager itself, replacing those it held. ComandoGrava and ComandoExclui run
 * nothing and only return a statement; CopiaVerbas collects such statements and runs them as one
 * script.
 */
#include "frame/verbas/TVerbasEntidadeMGR.h"

#include "platform/core/Error.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbContext.h"
#include "platform/db/SchemaCache.h"

namespace pm {

// Keeps the address of the descriptor, not a copy, so the descriptor must outlive the manager;
// those of DescritoresVerbas do.
TVerbasEntidadeMGR::TVerbasEntidadeMGR(DbContext& db, TComponent* owner, bool cad, const TDescritorVerbas& descritor)
    : TDAOFactory(db, owner, cad, descritor.tabela), descritor_(&descritor) {}

// Skips codes of 0 and stops at the shorter of the two lists. For the employee's table {5, 0}
// filters by company 5 alone, and {0, 0} or an empty list gives no condition, so every row is
// listed.
Filter TVerbasEntidadeMGR::FiltroChaves(const std::vector<int64_t>& chaves) const {
    Filter filtro;
    for (size_t i = 0; i < chaves.size() && i < descritor_->chaves.size(); ++i) {
        if (chaves[i] != 0) filtro.Where(descritor_->chaves[i].coluna, chaves[i]);
    }
    return filtro;
}

void TVerbasEntidadeMGR::SelectConsulta(const std::vector<int64_t>& chaves) {
    const TDescritorVerbas& d = *descritor_;
    std::string sql = "select t.*, v.BDDESCVER";
    // Left joins keep a row in the list when its verba or entity is missing from the register; its
    // name is then null.
    std::string joins = " left join KPX_BASE_TVERBAS v on v.BDCODVER = t.BDCODVER";
    std::string ordem = " order by ";
    for (size_t i = 0; i < d.chaves.size(); ++i) {
        const TChaveEntidade& c = d.chaves[i];
        const std::string alias = "l" + std::to_string(i);
        sql += ", " + alias + "." + c.descricao + " as " + c.colunaNome;
        joins += " left join " + c.tabela + " " + alias + " on ";
        // A key of the second level is numbered within the first.
        for (size_t j = 0; j <= i; ++j) {
            // For the employee this gives l1.BDCODEMP = t.BDCODEMP and l1.BDCODCOL = t.BDCODCOL.
            // Without the first condition, employees of other companies with the same code would
            // multiply the rows.
            if (j > 0) joins += " and ";
            joins += alias + "." + d.chaves[j].coluna + " = t." + d.chaves[j].coluna;
        }
        ordem += "t." + c.coluna + ", ";
    }
    // Completes the list after its trailing comma. Year, month and day in this order put the
    // starts of one verba in date order.
    ordem += d.sequencia ? "t.BDCHAVE" : "t.BDCODVER, t." + d.colAnoIni + ", t." + d.colMesIni + ", t." + d.colDiaIni;
    // The columns are qualified with t because the joined registers have key columns of the same
    // names.
    const Filter::Sql where = FiltroChaves(chaves).Render(Db().Schema().Table(d.tabela), "t");
    sql += " from " + d.tabela + " t" + joins;
    if (!where.text.empty()) sql += " where " + where.text;
    CommandText(sql + ordem, CommandMode::Open, where.params);
}

// Looks the code up together with the keys before it. Unlike in FiltroChaves a 0 is not skipped
// but compared as a code; a level beyond either list gives an empty name.
std::string TVerbasEntidadeMGR::NomeChave(size_t nivel, const std::vector<int64_t>& chaves) const {
    const TDescritorVerbas& d = *descritor_;
    if (nivel >= d.chaves.size() || nivel >= chaves.size()) return {};
    const TChaveEntidade& c = d.chaves[nivel];
    Filter filtro;
    for (size_t j = 0; j <= nivel; ++j) filtro.Where(d.chaves[j].coluna, chaves[j]);
    const Filter::Sql where = filtro.Render(Db().Schema().Table(c.tabela));
    // Uses a query from the pool, so the rows this manager is positioned on are not disturbed.
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select first 1 " + c.descricao + " from " + c.tabela + " where " + where.text, CommandMode::Open,
                     where.params);
    return sql->IsEmpty() ? std::string() : std::string(sql->FN(c.descricao).AsString());
}

bool TVerbasEntidadeMGR::Search(const std::vector<int64_t>& chaves, int codVer, int dia, int mes, int ano) {
    if (descritor_->sequencia) throw Error(descritor_->tabela + ": linhas numeradas não têm chave por data");
    Filter filtro;
    // Each key takes part, 0 included, and at() throws when fewer codes than keys are given. The
    // date parts are also compared as stored: a start typed 0/05/2026 is searched with day 0.
    for (size_t i = 0; i < descritor_->chaves.size(); ++i) filtro.Where(descritor_->chaves[i].coluna, chaves.at(i));
    filtro.Where("BDCODVER", codVer)
        .Where(descritor_->colDiaIni, dia)
        .Where(descritor_->colMesIni, mes)
        .Where(descritor_->colAnoIni, ano);
    Select(filtro);
    return !IsEmpty();
}

// Columns, marks and parameters grow in the same loop, which keeps each value on its own mark. Two
// columns A and B with key A give (A, B) values (?, ?) matching (A).
SqlCommand TVerbasEntidadeMGR::ComandoGrava(const std::vector<std::pair<std::string, DbValue>>& valores) const {
    SqlCommand comando;
    std::string colunas, marcas, chave;
    for (const auto& [coluna, valor] : valores) {
        colunas += (colunas.empty() ? "" : ", ") + coluna;
        marcas += marcas.empty() ? "?" : ", ?";
        comando.params.push_back(valor);
    }
    // The row to replace is found by the table's primary key columns, so valores should carry
    // them.
    for (const std::string& c : GetPKColumns()) chave += (chave.empty() ? "" : ", ") + c;
    comando.sql = "update or insert into " + descritor_->tabela + " (" + colunas + ") values (" + marcas +
                  ") matching (" + chave + ")";
    return comando;
}

SqlCommand TVerbasEntidadeMGR::ComandoExclui(const std::vector<int64_t>& chaves, int codVer, int dia, int mes,
                                             int ano) const {
    const TDescritorVerbas& d = *descritor_;
    SqlCommand comando{"delete from " + d.tabela + " where ", {}};
    for (size_t i = 0; i < d.chaves.size(); ++i) {
        comando.sql += d.chaves[i].coluna + " = ? and ";
        comando.params.push_back(chaves.at(i));
    }
    // Follows the last "and " of the loop. The parameters are pushed in the order of the marks:
    // entity keys, verba, day, month, year.
    comando.sql += "BDCODVER = ? and " + d.colDiaIni + " = ? and " + d.colMesIni + " = ? and " + d.colAnoIni + " = ?";
    for (int valor : {codVer, dia, mes, ano}) comando.params.push_back(valor);
    return comando;
}

int TVerbasEntidadeMGR::CopiaVerbas(const std::vector<int64_t>& origem, const std::vector<int64_t>& destino) {
    const TDescritorVerbas& d = *descritor_;
    Filter filtro;
    for (size_t i = 0; i < d.chaves.size(); ++i) filtro.Where(d.chaves[i].coluna, origem.at(i));
    Select(filtro);
    std::vector<SqlCommand> script;
    for (First(); !Eof(); Next()) {
        std::vector<std::pair<std::string, DbValue>> valores;
        // Takes each column of the selected row, so the copy needs no column list of its own; only
        // the entity's keys get the destination's codes. From {1, 10} to {1, 20} the employee
        // changes and verba, dates and formulas stay.
        for (int f = 0; f < FieldCount(); ++f) {
            const std::string& coluna = Column(f).name;
            valores.emplace_back(coluna, FN(coluna).Value());
            for (size_t i = 0; i < d.chaves.size(); ++i) {
                if (coluna == d.chaves[i].coluna) valores.back().second = destino.at(i);
            }
        }
        script.push_back(ComandoGrava(valores));
    }
    // Counts the rows read from the origin, whether each is inserted at the destination or
    // replaces a row there.
    const int copiadas = RecordCount();
    Executa_Script(script);
    return copiadas;
}

}  // namespace pm
