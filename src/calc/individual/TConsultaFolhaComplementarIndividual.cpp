#include "calc/individual/TConsultaFolhaComplementarIndividual.h"

#include "platform/core/Texts.h"
#include "platform/db/ReadRows.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"

namespace pm {
std::optional<TConsultaFolhaComplementarIndividual::TAcordo> TConsultaFolhaComplementarIndividual::Acordo(int codigo) const {
    const DbRows r = ReadRows(
        db_,
        "select AC.BDCODEMP, AC.BDCODACCONV, AC.BDTPACCONV, AC.BDCODTPACCONV, AC.BDPAGAMENTO, AC.BDCOMPACCONV, AC.BDDTACCONV, "
        "AC.BDDTEFACCONV, AC.BDTIPOPROCESSO, AC.BDNUMPROCESSO, AC.BDDESCRRA, AC.BDTOTALDESPJDC, "
        "(select sum(TADV.BDVALORPAGO) from KPX_EMP_TACCONV_ADV TADV where TADV.BDCODEMP = AC.BDCODEMP and "
        "TADV.BDCODACCONV = AC.BDCODACCONV) from KPX_EMP_TACCONV AC where AC.BDCODEMP = ? and AC.BDCODACCONV = ?",
        {empresa_, codigo});
    if (r.rows.empty()) return std::nullopt;
    const DbRow& l = r.rows.front();
    TAcordo a;
    a.empresa = l[0].AsInt32();
    a.codigo = l[1].AsInt32();
    a.tipo = std::string(Trim(l[2].AsString()));
    a.codigoTipo = l[3].AsInt32();
    a.pagamento = l[4].AsInt32();
    a.dataPagamento = l[5].AsDate();
    a.dataAcordo = l[6].AsDate();
    a.efeito = l[7].AsDate();
    a.tipoProcesso = l[8].AsInt32();
    a.numeroProcesso = l[9].AsString();
    a.descricaoRRA = l[10].AsString();
    a.despesasJudiciais = l[11].AsCurrency();
    a.despesasAdvogados = l[12].AsCurrency();
    return a;
}

std::optional<TConsultaFolhaComplementarIndividual::TProcesso> TConsultaFolhaComplementarIndividual::ProcessoGravado(
    int competencia, int pagamento) const {
    const DbRows r = ReadRows(
        db_,
        "select first 1 t, n, d, v from (select BDTIPOPROCESSO t, BDNUMPROCESSO n, BDDESCRRA d, BDTOTALDESPJDC v "
        "from KPXF_EMP_TFOLHACOMP where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? and BDREFFC = ? union all "
        "select BDTIPOPROCESSO, BDNUMPROCESSO, BDDESCRRA, BDTOTALDESPJDC from KPXF_EMP_TFOLTOMCOMP where BDCODEMP = ? and "
        "BDCODCOL = ? and BDREFTOMADOR = ? and BDREFFC = ?)",
        {empresa_, colaborador_, competencia, pagamento, empresa_, colaborador_, competencia, pagamento});
    if (r.rows.empty()) return std::nullopt;
    const DbRow& l = r.rows.front();
    TProcesso p;
    p.tipo = l[0].AsInt32();
    p.numero = l[1].AsString();
    if (!l[2].IsNull()) p.descricaoRRA = l[2].AsString();
    if (!l[3].IsNull()) p.despesasJudiciais = l[3].AsCurrency();
    return p;
}

std::optional<TConsultaFolhaComplementarIndividual::TRescisao> TConsultaFolhaComplementarIndividual::UltimaRescisao() const {
    const DbRows r = ReadRows(db_,
                                    "select first 1 BDREFRESCISAO, BDDATARESCISAO, BDDATAPAGRESCISAO from KPX_EMP_TRESCISAO "
                                    "where BDCODEMP = ? and BDCODCOL = ? order by BDDATARESCISAO desc",
                                    {empresa_, colaborador_});
    if (r.rows.empty()) return std::nullopt;
    const DbRow& l = r.rows.front();
    TRescisao rescisao;
    if (!l[0].IsNull()) rescisao.referencia = l[0].AsInt32();
    rescisao.data = l[1].AsDate();
    rescisao.pagamento = l[2].AsDate();
    return rescisao;
}

TDateTime_VEK TConsultaFolhaComplementarIndividual::RescisaoComGRRF() const {
    const DbRows r =
        ReadRows(db_,
                       "select first 1 R.BDDATARESCISAO from KPX_EMP_TRESCISAO R join KPX_BASE_TPREPRESC P on "
                       "P.BDCODPRES = R.BDCODPRES where R.BDCODEMP = ? and R.BDCODCOL = ? and P.BDGRRFPRES in (1, 2) "
                       "order by R.BDDATARESCISAO desc",
                       {empresa_, colaborador_});
    return r.rows.empty() ? TDateTime_VEK() : r.rows.front()[0].AsDate();
}

bool TConsultaFolhaComplementarIndividual::RescisaoOuProjecaoNoMes(int competencia) const {
    const DbRows r = ReadRows(db_,
                                    "select BDDATARESCISAO, BDPROJECAOAVISO from KPX_EMP_TRESCISAO where BDCODEMP = ? and "
                                    "BDCODCOL = ? and BDDATARESCISAO is not null",
                                    {empresa_, colaborador_});
    for (const DbRow& l : r.rows) {
        if (l[0].AsDate().GetAnoMes() == competencia) return true;
        if (!l[1].IsNull() && l[1].AsDate().GetAnoMes() == competencia) return true;
    }
    return false;
}

TConsultaFolhaComplementarIndividual::TPagamentoNaCompetencia TConsultaFolhaComplementarIndividual::PagamentoNaCompetencia(
    int competencia) const {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows regra = leitura.Query(
        "select first 1 BDPAGEMP from KPXF_BASE_TEMPCALC where BDCODEMP = ? and BDREFEMP <= ? "
        "order by BDREFEMP desc",
        {empresa_, competencia});
    const DbRows rescisao = leitura.Query(
        "select first 1 BDDATAPAGRESCISAO from KPX_EMP_TRESCISAO where BDCODEMP = ? and "
        "BDCODCOL = ? and BDREFRESCISAO = ?",
        {empresa_, colaborador_, competencia});
    leitura.Commit();
    TPagamentoNaCompetencia p;
    p.empresaPagaNaCompetencia = !regra.rows.empty() && !regra.rows.front()[0].IsNull() && regra.rows.front()[0].AsInt32() == 1;
    if (!rescisao.rows.empty()) p.pagamentoRescisao = rescisao.rows.front()[0].AsDate();
    return p;
}

TDateTime_VEK TConsultaFolhaComplementarIndividual::PagamentoAnteriorDoAcordo(int acordo) const {
    const DbRows r = ReadRows(
        db_,
        "select first 1 d from (select BDDATAPAGFC d from KPXF_EMP_TFOLHACOMP where BDCODACCONV = ? and BDCODEMP = ? and "
        "BDCODCOL = ? union all select BDDATAPAGFC d from KPXF_EMP_TFOLTOMCOMP where BDCODACCONV = ? and BDCODEMP = ? and "
        "BDCODCOL = ?)",
        {acordo, empresa_, colaborador_, acordo, empresa_, colaborador_});
    return r.rows.empty() ? TDateTime_VEK() : r.rows.front()[0].AsDate();
}

std::vector<std::pair<int, int>> TConsultaFolhaComplementarIndividual::OutrosAcordosNoPagamento(int de, int ate, int pagamento,
                                                                                                int acordo) const {
    const DbRows r = ReadRows(db_,
                                    "select BDREFFN, BDCODACCONV from KPXF_EMP_TFOLHACOMP where BDCODEMP = ? and "
                                    "BDCODCOL = ? and BDREFFN between ? and ? and BDREFFC = ? and BDCODACCONV <> ? "
                                    "order by BDREFFN",
                                    {empresa_, colaborador_, de, ate, pagamento, acordo});
    std::vector<std::pair<int, int>> outros;
    for (const DbRow& l : r.rows) outros.emplace_back(l[0].AsInt32(), l[1].AsInt32());
    return outros;
}

DbRows TConsultaFolhaComplementarIndividual::VerbasComIncidencias(const char* tabela, const char* valor, int competencia,
                                                                  int contrato) const {
    std::string sql = std::string("select V.BDCODVER, B.BDDESCVER, B.BDTIPOCODVER, V.") + valor +
                      ", B.BDINSSVER, B.BDFGTSVER, B.BDIRVER, B.BDRAISVER, B.BDBASESFVER, B.BDPISVER from " + tabela +
                      " V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER where V.BDCODEMP = ? and V.BDCODCOL = ? and "
                      "V.BDREFFN = ?";
    DbParams params{empresa_, colaborador_, competencia};
    if (contrato > 0) {
        sql += " and V.BDCODCONTTI = ?";
        params.emplace_back(contrato);
    }
    return ReadRows(db_, sql + " order by B.BDTIPOCODVER, B.BDORDEMVER, V.BDCODVER", params);
}

}  // namespace pm
