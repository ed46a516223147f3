/*
 * Builds the SQL with which the automation of multiple links reads and saves one side of a
 * person's links. Where a method takes a TLadoMV, table and column names come from it, so one text
 * serves both contracts and self-employed registrations, while values travel as parameters. The
 * readers run at once through ReadRows; the other methods hand back an SqlCommand for the caller
 * to run. No state is kept between calls. What ties the pieces together is position: the values in
 * `dono` and `chave` must follow the order of the side's `dono` and `chaveEntrada` columns.
 */
#include "entries/TComandosMVAut.h"

#include "platform/db/DbContext.h"
#include "platform/db/ReadRows.h"
#include "platform/db/TableInfo.h"

namespace pm {
namespace {

// "A = ? and B = ?" over the columns, with `alias.` before each.
std::string IguaisMVAut(const std::vector<const char*>& colunas, const std::string& alias, const std::string& outro = {}) {
    // With `outro` empty each column is compared to a mark; otherwise to the same column of
    // another alias, which binds nothing. For columns K1 and K2, "A." and "F." give "A.K1 = F.K1
    // and A.K2 = F.K2". The alias brings its own dot, so an empty one leaves bare names.
    std::string texto;
    for (const char* c : colunas)
        texto += (texto.empty() ? "" : " and ") + alias + c + " = " + (outro.empty() ? std::string("?") : outro + c);
    return texto;
}

// The owner's values followed by the period's bounds, as the reads of the period bind them.
DbParams DonoNoPeriodoMVAut(const DbParams& dono, int inicial, int final) {
    DbParams params = dono;
    // `final` goes in twice because the statements test it twice: once for 0 (no upper bound) and
    // once as the bound itself.
    for (const DbValue& v : DbParams{inicial, final, final}) params.push_back(v);
    return params;
}

// Keeps "no row" apart from a stored number, which may itself be 0.
std::optional<int> PrimeiroInteiroMVAut(const DbRows& r) {
    if (r.rows.empty()) return std::nullopt;
    return r.rows.front()[0].AsInt32();
}

}  // namespace

DbRows TComandosMVAut::EntradasDoVinculo(DbContext& db, const TLadoMV& lado, const DbParams& dono, int inicial, int final) {
    const std::string ini = lado.refIni;
    const std::string fim = lado.refFim;
    // An overlap test: the entry must end at or after `inicial` (an end of 0 or null never ends)
    // and start at or before `final`. For a period 5 to 8, an entry 3 to 5 is read, and one
    // starting at 9 is not. `soAutomatizadas` is glued right after the conditions, so it must be
    // empty or begin with its own " and ".
    return ReadRows(db,
                    std::string("select MVINC.* from ") + lado.entradas + " MVINC where " + IguaisMVAut(lado.dono, "MVINC.") +
                        " and (coalesce(MVINC." + fim + ", 0) = 0 or MVINC." + fim + " >= ?) and (? = 0 or MVINC." + ini +
                        " <= ?)" + lado.soAutomatizadas + " order by " + lado.ordemEntradas,
                    DonoNoPeriodoMVAut(dono, inicial, final));
}

std::optional<int> TComandosMVAut::AdmissaoDoContrato(DbContext& db, int empresa, int colaborador) {
    return PrimeiroInteiroMVAut(
        ReadRows(db, "select BDREFADMCOL from KPX_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?", {empresa, colaborador}));
}

std::optional<int> TComandosMVAut::RescisaoDoContrato(DbContext& db, int empresa, int colaborador) {
    return PrimeiroInteiroMVAut(
        ReadRows(db, "select BDREFRESCISAO from KPX_EMP_TRESCISAO where BDCODEMP = ? and BDCODCOL = ?", {empresa, colaborador}));
}

int TComandosMVAut::UltimoCodigo(DbContext& db, const TLadoMV& lado, const DbParams& dono) {
    const DbRows r = ReadRows(
        db, std::string("select coalesce(max(BDCODMV), 0) as BDCODMV from ") + lado.entradas + " where " + IguaisMVAut(lado.dono, ""),
        dono);
    // An aggregate without group by yields one row even for an owner without entries, and coalesce
    // makes that row 0, so row 0 exists.
    return r.rows.at(0)[0].AsInt32();
}

DbRows TComandosMVAut::LinhasFgts(DbContext& db, const TLadoMV& lado, const DbParams& dono, int inicial, int final) {
    const std::string ref = lado.refFgts;
    // The subquery finds the latest row starting at or before `inicial`, and reading goes on from
    // there. With rows at 3, 6 and 9 and a period 7 to 9, it gives 6, so rows 6 and 9 are read.
    // When no row starts that early it gives 0 and the read begins at the first row. The inner
    // owner is tied to F, so the owner's values are bound once.
    return ReadRows(db,
                    std::string("select F.* from ") + lado.fgts + " F where " + IguaisMVAut(lado.dono, "F.") + " and F." + ref +
                        " >= (select coalesce(max(A." + ref + "), 0) from " + lado.fgts + " A where " +
                        IguaisMVAut(lado.dono, "A.", "F.") + " and A." + ref + " <= ?) and (? = 0 or F." + ref + " <= ?) order by F." +
                        ref,
                    DonoNoPeriodoMVAut(dono, inicial, final));
}

DbRows TComandosMVAut::VersaoEmVigor(DbContext& db, const TLadoMV& lado, const TVersionadoMV& v, const DbParams& dono,
                                     int competencia) {
    const std::string t = v.tabela;
    const std::string ref = v.referencia;
    DbParams params = dono;
    params.push_back(competencia);
    // With versions at 3 and 6, competence 5 picks 3. There is no coalesce here: without an
    // earlier version max is null, the equality fails and no row comes back.
    return ReadRows(db,
                    "select T.* from " + t + " T where " + IguaisMVAut(lado.dono, "T.") + " and T." + ref + " = (select max(A." + ref +
                        ") from " + t + " A where " + IguaisMVAut(lado.dono, "A.", "T.") + " and A." + ref + " <= ?)",
                    params);
}

// The start competence is part of the match, so other rows under the same CPF and code keep their
// end.
SqlCommand TComandosMVAut::EncerraAutomacao(int novoFim, const std::string& cpf, int codigo, int refIni) {
    return {"update KPXF_MVAUT set BDREFFIM = ? where BDCPF = ? and BDCODMVAUT = ? and BDREFINI = ?", {novoFim, cpf, codigo, refIni}};
}

namespace {

// " where K1 = ? and K2 = ?" over the entry's key.
std::string OndeEntradaMVAut(const TLadoMV& lado) {
    // The key needs at least one column, since the " where " is written only along with the first
    // one.
    std::string onde;
    for (const char* c : lado.chaveEntrada) onde += (onde.empty() ? " where " : " and ") + std::string(c) + " = ?";
    return onde;
}

}  // namespace

SqlCommand TComandosMVAut::ExcluiEntrada(const TLadoMV& lado, const DbParams& chave) {
    return {std::string("delete from ") + lado.entradas + OndeEntradaMVAut(lado), chave};
}

SqlCommand TComandosMVAut::AlteraEntrada(const TLadoMV& lado, const TEntradaMV& antes, const TEntradaMV& depois, const DbParams& chave) {
    // Both ends of the period are written on every call, changed or not.
    std::string campos = std::string(lado.refIni) + " = ?, " + lado.refFim + " = ?";
    DbParams valores{depois.refIni, depois.refFim};
    // The figures change only where the user typed others for a manual employer.
    if (depois.base != antes.base || depois.valor != antes.valor) {
        // A change in either figure writes both, which keeps the two columns and their two values
        // in step.
        campos += std::string(", ") + lado.baseInss + " = ?, " + lado.valorInss + " = ?";
        valores.push_back(depois.base);
        valores.push_back(depois.valor);
    }
    // The key goes last because its marks stand in the where, after all those of the set.
    valores.insert(valores.end(), chave.begin(), chave.end());
    return {std::string("update ") + lado.entradas + " set " + campos + OndeEntradaMVAut(lado), valores};
}

SqlCommand TComandosMVAut::InsereEntrada(const TLadoMV& lado, std::vector<std::pair<std::string, DbValue>> linha) {
    std::string colunas;
    std::string marcas;
    DbParams valores;
    // Names, marks and values grow in the same pass, so the nth mark belongs to the nth column.
    // `linha` is taken by value, which lets its values be moved out.
    for (auto& [coluna, valor] : linha) {
        colunas += (colunas.empty() ? "" : ", ") + coluna;
        marcas += marcas.empty() ? "?" : ", ?";
        valores.push_back(std::move(valor));
    }
    return {std::string("insert into ") + lado.entradas + " (" + colunas + ") values (" + marcas + ")", std::move(valores)};
}

// Matches the row that starts exactly at `competencia`, not the one merely in force then; without
// such a row nothing is updated.
SqlCommand TComandosMVAut::AlteraOcorrencia(const TLadoMV& lado, int ocorrencia, const DbParams& dono, int competencia) {
    DbParams valores{ocorrencia};
    valores.insert(valores.end(), dono.begin(), dono.end());
    valores.push_back(competencia);
    return {std::string("update ") + lado.fgts + " set " + lado.ocorrencia + " = ? where " + IguaisMVAut(lado.dono, "") + " and " +
                lado.refFgts + " = ?",
            valores};
}

SqlCommand TComandosMVAut::CopiaLinha(DbContext& db, const char* tabela, const DbRows& linhas, size_t linha,
                                      const std::vector<std::pair<std::string, DbValue>>& troca, const std::vector<const char*>& chave) {
    // The schema tells which columns of the read can be written back; when the table is not found
    // there, all of them are kept.
    const TableInfo* info = db.Schema().FindTable(tabela);
    std::string colunas;
    std::string marcas;
    DbParams valores;
    for (size_t i = 0; i < linhas.columns.size(); ++i) {
        const std::string& coluna = linhas.columns[i].name;
        // The rows may carry columns the table lacks, and a computed column cannot be assigned.
        if (info != nullptr && (!info->HasColumn(coluna) || info->IsComputed(coluna))) continue;
        DbValue valor = linhas.rows.at(linha)[i];
        // Replacement works only for columns present in the read, with the name spelled exactly
        // alike; if a name comes twice in `troca`, the last one wins.
        for (const auto& [nome, novo] : troca)
            if (nome == coluna) valor = novo;
        colunas += (colunas.empty() ? "" : ", ") + coluna;
        marcas += marcas.empty() ? "?" : ", ?";
        valores.push_back(std::move(valor));
    }
    // The matching columns decide between update and insert: a row with the same values there is
    // overwritten, otherwise a new one is added. A new competence in `troca` therefore makes a new
    // version only if its column is in `chave`.
    std::string matching;
    for (const char* c : chave) matching += (matching.empty() ? "" : ", ") + std::string(c);
    return {"update or insert into " + std::string(tabela) + " (" + colunas + ") values (" + marcas + ") matching (" + matching + ")",
            std::move(valores)};
}

// Matches on CPF and code without the start competence, so all rows under that code are unmarked
// together.
SqlCommand TComandosMVAut::DesmarcaModificada(const std::string& cpf, int codigo) {
    return {"update KPXF_MVAUT set BDMODIFICADO = 'FALSE', BDREFFIM = coalesce(BDREFFIM, 0) where BDCPF = ? and BDCODMVAUT = ?",
            {cpf, codigo}};
}

}  // namespace pm
