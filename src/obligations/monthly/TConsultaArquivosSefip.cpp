/*
 * Reads the stored SEFIP files and their lines with SQL put together from the optional filters.
 * Values are bound by position, so each piece of text and its parameters have to be added in the
 * same order.
 */
#include "obligations/monthly/TConsultaArquivosSefip.h"

#include "platform/db/DbContext.h"
#include "platform/db/ReadRows.h"

namespace pm {

DbRows TConsultaArquivosSefip::Arquivo(DbContext& db, int64_t chave) {
    return ReadRows(db, "select * from KPX_ARQ_EXP_SEFIP where bdchave = ?", {chave});
}

DbRows TConsultaArquivosSefip::Arquivos(DbContext& db, const Filtro& f) {
    std::vector<std::string> condicoes;
    DbParams params;
    // Adds a condition together with its value, which keeps the "?" marks and the parameters in
    // step; a condition without a mark passes nullopt.
    const auto condicao = [&](std::string texto, std::optional<DbValue> valor) {
        condicoes.push_back(std::move(texto));
        if (valor) params.push_back(std::move(*valor));
    };
    // A key replaces the filters of the else branch, but the company selection further down still
    // applies.
    if (f.chave) {
        condicao("arq.bdchave = ?", DbValue(*f.chave));
    } else {
        if (f.imposto) condicao("arq.bdcodimp = ?", DbValue(*f.imposto));
        if (f.competenciaInicial > 0) condicao("arq.BDCOMPETENCIA >= ?", DbValue(f.competenciaInicial));
        if (f.competenciaFinal > 0) condicao("arq.BDCOMPETENCIA <= ?", DbValue(f.competenciaFinal));
        if (f.tipo) condicao("arq.BDTIPO = ?", DbValue(*f.tipo));
        if (f.modalidade) condicao("arq.BDMODALIDADE = ?", DbValue(*f.modalidade));
        // Among files alike in competence, BDCODREC, kind, BDCOMPPAG and BDTIPOFOLCOMP, only the
        // highest export order passes: of 1, 2 and 3, the 3. The coalesce lets two nulls match,
        // which a plain "=" would not.
        if (f.apenasUltimaExportacao)
            condicao(
                "arq.bdordemexportacao = (select max(u.bdordemexportacao) from kpx_arq_exp_sefip u where u.bdcompetencia = "
                "arq.bdcompetencia and u.bdcodrec = arq.bdcodrec and u.bdtipo = arq.bdtipo and coalesce(u.bdcomppag, 0) = "
                "coalesce(arq.bdcomppag, 0) and coalesce(u.bdtipofolcomp, 0) = coalesce(arq.bdtipofolcomp, 0))",
                std::nullopt);
    }
    const SqlCommand empresas = f.empresas.Condicao("reg.bdcodemp");
    if (!empresas.sql.empty()) {
        condicao("exists (select * from kpx_arq_exp_sefip_reg reg where reg.bdchave = arq.bdchave and ((reg.bdcodemp is null) or (" +
                     empresas.sql + ")))",
                 std::nullopt);
        params.insert(params.end(), empresas.params.begin(), empresas.params.end());
    }
    std::string sql = "select * from kpx_arq_exp_sefip arq";
    // The first condition opens the "where" and the others follow with "and"; with no condition
    // every file is read.
    for (size_t i = 0; i < condicoes.size(); ++i) sql += (i == 0 ? " where " : " and ") + condicoes[i];
    sql += " order by arq.bdcompetencia, arq.bdchave";
    return ReadRows(db, sql, params);
}

std::vector<std::string> TConsultaArquivosSefip::Registros(DbContext& db, int chave, const TSelecaoCodigos& empresas) {
    const SqlCommand daEmpresa = empresas.Condicao("bdcodemp");
    const SqlCommand deOutra = empresas.Condicao("x.bdcodemp");
    std::string sql = "select BDREGISTRO from KPX_ARQ_EXP_SEFIP_REG where bdchave = ?";
    DbParams params{chave};
    // The selection is written twice, once for the line itself and once for the "exists", which
    // demands a line of a selected company. The parameters follow the text: key, selection, key,
    // selection.
    if (!daEmpresa.sql.empty()) {
        sql += " and ((bdcodemp is null) or (" + daEmpresa.sql +
               ")) and exists (select * from KPX_ARQ_EXP_SEFIP_REG x where x.bdchave = ? and (" + deOutra.sql + "))";
        params.insert(params.end(), daEmpresa.params.begin(), daEmpresa.params.end());
        params.push_back(chave);
        params.insert(params.end(), deOutra.params.begin(), deOutra.params.end());
    }
    sql += " order by BDORDEMARQ";
    const DbRows linhas = ReadRows(db, sql, params);
    std::vector<std::string> registros;
    for (size_t l = 0; l < linhas.rows.size(); ++l) registros.push_back(linhas.At(l, "BDREGISTRO").AsString());
    return registros;
}

}  // namespace pm
