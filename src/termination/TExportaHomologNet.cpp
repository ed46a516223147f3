#include "termination/TExportaHomologNet.h"

#include "platform/core/Error.h"
#include "platform/core/IListaProblemas.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/rescisao/RegrasRescisao.h"

namespace pm {

namespace {

std::string Digitos(std::string_view texto) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

}  // namespace

void TExportaHomologNet::Problema(std::string texto) {
    if (FInconsistencia == nullptr) throw Error(texto);
    FInconsistencia->Problema(std::move(texto));
}

bool TExportaHomologNet::ExportarColaborador(int empresa, int colaborador) {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows dados = leitura.Query(
        "select R.BDDATARESCISAO, coalesce(nullif(R.BDREFRESCISAO, 0), extract(year from R.BDDATARESCISAO) * 100 + "
        "extract(month from R.BDDATARESCISAO)), E.BDCNPJEMP, ER.BDNOMEMP, C.BDDATAADMCOL, N.BDNOMCOL "
        "from KPX_EMP_TRESCISAO R "
        "join TEMPRESAS E on E.BDCODEMP = R.BDCODEMP "
        "left join VW_TEMPRESAS_REF ER on ER.BDCODEMP = R.BDCODEMP "
        "join KPX_EMP_TCOLCON C on C.BDCODEMP = R.BDCODEMP and C.BDCODCOL = R.BDCODCOL "
        "left join VW_KPX_EMP_TCOLCON_CAD N on N.BDCODEMP = R.BDCODEMP and N.BDCODCOL = R.BDCODCOL "
        "where R.BDCODEMP = ? and R.BDCODCOL = ?",
        {empresa, colaborador});
    leitura.Commit();
    const std::string quem = "Empresa: " + std::to_string(empresa) + ", colaborador: " + std::to_string(colaborador);
    if (dados.rows.empty()) {
        Problema(quem + ". Colaborador sem rescisão: não há dados para o ^HomologNet.");
        return false;
    }
    const DbRow& r = dados.rows.front();
    const std::string nome = r[5].IsNull() ? std::string() : r[5].AsString();
    const std::string rotulo = "Colaborador: " + std::to_string(colaborador) + " - " + nome + ". ";
    bool ok = true;
    if (FVersao != kVersaoPadrao) {
        Problema(rotulo + "Versão do ^HomologNet não reconhecida: \"" + FVersao + "\" (a versão aceita é " + kVersaoPadrao + ").");
        ok = false;
    }
    const std::string inscricao = Digitos(r[2].IsNull() ? std::string() : r[2].AsString());
    const int tipoInscricao = inscricao.size() == 14 ? 1 : inscricao.size() == 12 ? 2 : 0;
    if (tipoInscricao == 0) {
        Problema(rotulo + "Tipo de inscrição da empresa inválido: informe o CNPJ (14 dígitos) ou o CEI (12 dígitos) no cadastro da empresa.");
        ok = false;
    }
    if (r[4].IsNull()) {
        Problema(rotulo + "A data de admissão não pode ser vazia.");
        ok = false;
    }
    if (r[0].IsNull()) {
        Problema(rotulo + "A data da rescisão não pode ser vazia.");
        ok = false;
    }
    if (!ok) return false;
    const int aviso = DiasAvisoPrevio(r[4].AsDate(), r[0].AsDate());
    Transaction escrita(db_.Connection(), db_.WriteOptions());
    // The averages follow the CLT (1); the week was worked in full and no Saturday was compensated,
    // the answers a termination without a union agreement gives.
    escrita.Execute(
        "update or insert into KPXF_EMP_THOMOLOGNET (BDCODEMP, BDCODCOL, BDNOMEMP, BDREFRESCISAO, BDNOMCOL, BDTIPINSC, BDCNPJ, "
        "BDSEMANA, BDSABADO, BDAVISO, BDCLTFER, BDCLT13, BDCLTAV, BDTIPOFER, BDTIPO13, BDQTDFER, BDMAIORFER, BDQTD13, BDMAIOR13, "
        "BDQTDAV, BDMAIORAV, BDVERSAO, BDDATAEXP) values (?, ?, ?, ?, ?, ?, ?, 1, 2, ?, 1, 1, 1, null, null, null, null, null, "
        "null, null, null, ?, current_timestamp) matching (BDCODEMP, BDCODCOL, BDREFRESCISAO)",
        {empresa, colaborador, r[3], r[1].AsInt32(), nome, tipoInscricao, inscricao, aviso, FVersao});
    escrita.Commit();
    return true;
}

}  // namespace pm
