#include "platform/paycontrols/notas/TLancamentoNFProdRuralMGR.h"

#include "platform/dao/TSQLMGR.h"

namespace pm {

std::string SomenteAlfanumericos(std::string_view documento) {
    std::string texto;
    for (char c : documento)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) texto += c;
    return texto;
}

int TLancamentoNFProdRuralMGR::GetCHAVE_Servidor(DbContext& db, int empresa, int inicio) {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db);
    sql->CommandText("select max(BDCHAVE) as CHAVE from KPXF_EMP_TNFPRODRURAL where BDCODEMP = ?", CommandMode::Open, {empresa});
    return sql->FN("CHAVE").IsNull() ? inicio : std::max(inicio, sql->FN("CHAVE").AsInteger() + 1);
}

void TLancamentoNFProdRuralMGR::getConsultaNFCont(int empresa) {
    AbreConsulta(empresa,
                 ", T.BDNOMTER, A.BDDESCAQUIRUR, iif(char_length(trim(coalesce(T.BDCPFCNPJTER, ''))) > 11, 1, 0) as BDTIPONF",
                 "left join TTERCEIROS T on T.BDCODTER = N.BDCODTER left join TAQUISICAO_RURAL A on "
                 "A.BDCODAQUIRUR = N.BDCODAQUIRUR");
}

std::string TLancamentoNFProdRuralMGR::NumeroInscricaoProdutor(DbContext& db, int terceiro) {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db);
    sql->CommandText("select BDCPFCNPJTER from TTERCEIROS where BDCODTER = ?", CommandMode::Open, {terceiro});
    return sql->IsEmpty() ? std::string() : SomenteAlfanumericos(sql->FN("BDCPFCNPJTER").AsString());
}

std::optional<int> TLancamentoNFProdRuralMGR::AquisicaoProdutor(DbContext& db, int terceiro, int competencia) {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db);
    sql->CommandText("select first 1 BDCODAQUIRUR from TTERCEIRO_REF where BDCODTER = ? and BDREFEMP <= ? "
                     "order by BDREFEMP desc",
                     CommandMode::Open, {terceiro, competencia});
    if (sql->IsEmpty()) return std::nullopt;
    return sql->FN("BDCODAQUIRUR").IsNull() ? 0 : sql->FN("BDCODAQUIRUR").AsInteger();
}

std::optional<TTaxasAquisicaoRural> TLancamentoNFProdRuralMGR::TaxasAquisicao(DbContext& db, int aquisicao) {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db);
    sql->CommandText("select BDINSSAQUIRUR, BDRATAQUIRUR, BDSENARAQUIRUR from TAQUISICAO_RURAL where BDCODAQUIRUR = ?",
                     CommandMode::Open, {aquisicao});
    if (sql->IsEmpty()) return std::nullopt;
    auto taxa = [&](const char* coluna) { return sql->FN(coluna).IsNull() ? Currency() : sql->FN(coluna).AsCurrency(); };
    return TTaxasAquisicaoRural{taxa("BDINSSAQUIRUR"), taxa("BDRATAQUIRUR"), taxa("BDSENARAQUIRUR")};
}

}  // namespace pm
