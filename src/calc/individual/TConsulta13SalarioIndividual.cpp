#include "calc/individual/TConsulta13SalarioIndividual.h"

#include "platform/db/ReadRows.h"
#include "platform/db/DbRows.h"

namespace pm {
namespace {

// The payment's month, or the competence of a 13th paid on no date.
int MesDoPagamento13(const DbRow& l) { return l[1].IsNull() ? l[0].AsInt32() : l[1].AsDate().GetAnoMes(); }

}  // namespace

std::optional<TConsulta13SalarioIndividual::TDecimoTerceiro> TConsulta13SalarioIndividual::Gravado(int chave13) const {
    const DbRows linhas =
        ReadRows(db_,
                       "select BDREF13, BDDATAPGTO13, BDIDDEMONSTRATIVO from KPXF_EMP_T13SAL where BDCODEMP = ? and "
                       "BDCODCOL = ? and BDREF13 = ?",
                       {empresa_, colaborador_, chave13});
    if (linhas.rows.empty()) return std::nullopt;
    const DbRow& l = linhas.rows.front();
    return TDecimoTerceiro{MesDoPagamento13(l), l[2].AsString()};
}

int TConsulta13SalarioIndividual::MesPagamentoNaOrigem(int chave13, const TDateTime_VEK& ultimoDia) const {
    const DbRows linhas = ReadRows(
        db_,
        "select first 1 S.BDREF13, S.BDDATAPGTO13 from KPX_EMP_TTRANSCOL T join KPXF_EMP_T13SAL S on S.BDCODEMP = "
        "T.BDCODEMPORIG and S.BDCODCOL = T.BDCODCOLORIG and S.BDREF13 = ? where T.BDCODEMPDEST = ? and T.BDCODCOLDEST = ? "
        "and T.BDDATATRF <= ? order by T.BDDATATRF desc",
        {chave13, empresa_, colaborador_, ultimoDia});
    return linhas.rows.empty() ? 0 : MesDoPagamento13(linhas.rows.front());
}

std::vector<TConsulta13SalarioIndividual::TAdiantamento> TConsulta13SalarioIndividual::AdiantamentosDoAno(int ano) const {
    const DbRows linhas =
        ReadRows(db_,
                       "select BDREFA13, BDCALCFERA13, BDIDDEMONSTRATIVO from KPXF_EMP_TA13SAL where BDCODEMP = ? and "
                       "BDCODCOL = ? and BDREFA13 between ? and ? order by BDREFA13",
                       {empresa_, colaborador_, ano * 100 + 1, ano * 100 + 12});
    std::vector<TAdiantamento> doAno;
    for (const DbRow& l : linhas.rows) doAno.push_back({l[0].AsInt32(), l[1].AsString() == "TRUE", l[2].AsString()});
    return doAno;
}

std::optional<std::pair<int, Currency>> TConsulta13SalarioIndividual::AdiantamentoNaRais(int ano) const {
    const DbRows rais =
        ReadRows(db_,
                       "select first 1 BDREFFRAIS, BDA13FRAIS from KPXF_EMP_TFICHARAIS where BDCODEMP = ? and BDCODCOL = ? "
                       "and BDREFFRAIS between ? and ? and BDA13FRAIS > 0 order by BDREFFRAIS",
                       {empresa_, colaborador_, ano * 100 + 1, ano * 100 + 12});
    if (rais.rows.empty()) return std::nullopt;
    return std::make_pair(rais.rows.front()[0].AsInt32(), rais.rows.front()[1].AsCurrency());
}

bool TConsulta13SalarioIndividual::ComplementoPagoNaFolha(int chave13) const {
    const DbRows complemento = ReadRows(
        db_, "select BDPAGOFNC13 from KPXF_EMP_TC13SAL where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ? and BDREFC13 = ?",
        {empresa_, colaborador_, chave13, chave13});
    return !complemento.rows.empty() && complemento.rows.front()[0].AsString() == "TRUE";
}

}  // namespace pm
