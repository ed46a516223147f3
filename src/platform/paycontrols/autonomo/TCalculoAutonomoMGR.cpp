/*
 * Reads and writes the stored calculation of a service, and sums what the contributor's earlier
 * services of the same month already based and withheld. The lookups run in short read
 * transactions of their own, so they do not see what a caller has written but not committed. Grava
 * and ExcluiCalc work inside the caller's transaction and leave the commit to it. The read and the
 * write of a calculation share one column list, whose order binds both. Accounting entries pass
 * two gates first: whether the payroll posts the service, and from which day.
 */
#include "platform/paycontrols/autonomo/TCalculoAutonomoMGR.h"

#include "platform/core/Texts.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

// The order is a contract: Select_Calc reads these 24 columns by position (0 is BDDATASERV, 23 is
// BDTETOINSS), and Grava binds its values in the same order after the three key columns. A new
// column needs its place in both, and one more placeholder in Grava.
constexpr const char* kColunasCalculo =
    "BDDATASERV, BDHORASERV, BDDATAPAGSERV, BDREFINSSSERV, BDREFIRSERV, BDVALORSERV, BDBASEINSS, BDVALORINSS, "
    "BDBASEINSSNMVNOVO, BDBASEINSSOUTROS, BDBASESESTSENAT, BDVALORSESTSENAT, BDBASEIRSERV, BDBASEIRBRUTO, BDDEDUCOESIR, "
    "BDDESCSIMPLIFICADO, BDBASEIR, BDVALORIRBRUTO, BDREDUCAOIR, BDVALORIR, BDNRODEPIR, BDLIQUIDO, BDIDDEMONSTRATIVO, BDTETOINSS";

// The rows are already held in memory when the transaction ends, so callers go on using them after
// the commit.
DbRows LeLinhasCalculo(DbContext& db, const std::string& sql, const DbParams& params) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    DbRows linhas = leitura.Query(sql, params);
    leitura.Commit();
    return linhas;
}

}  // namespace

// The key columns are not selected, so the result takes them from the arguments.
std::optional<TCalculoAutonomo> TCalculoAutonomoMGR::Select_Calc(int empresa, int terceiro, int servico) const {
    const DbRows linhas = LeLinhasCalculo(db_, std::string("select ") + kColunasCalculo +
                                      " from KPXF_BASE_CALC_TERC where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?",
                             {empresa, terceiro, servico});
    if (linhas.rows.empty()) return std::nullopt;
    const DbRow& l = linhas.rows.front();
    TCalculoAutonomo c;
    c.CODEMP = empresa;
    c.CODTER = terceiro;
    c.CODSERV = servico;
    c.DATASERV = l[0].AsDate();
    c.HORASERV = std::string(Trim(l[1].AsString()));
    c.DATAPAGSERV = l[2].AsDate();
    c.REFINSSSERV = l[3].AsInt32();
    c.REFIRSERV = l[4].AsInt32();
    c.valorServico = l[5].AsCurrency();
    c.baseInss = l[6].AsCurrency();
    c.valorInss = l[7].AsCurrency();
    c.BDBASEINSSNMVNOVO = l[8].AsCurrency();
    c.baseInssOutros = l[9].AsCurrency();
    c.baseSestSenat = l[10].AsCurrency();
    c.valorSestSenat = l[11].AsCurrency();
    c.baseIrServico = l[12].AsCurrency();
    c.BDBASEIRBRUTO = l[13].AsCurrency();
    c.deducoesIr = l[14].AsCurrency();
    // A null flag counts as not set, here and for the ceiling flag below.
    c.descontoSimplificado = !l[15].IsNull() && l[15].AsFlag();
    c.baseIr = l[16].AsCurrency();
    c.valorIrBruto = l[17].AsCurrency();
    c.reducaoIr = l[18].AsCurrency();
    c.valorIr = l[19].AsCurrency();
    c.dependentesIr = l[20].IsNull() ? 0 : l[20].AsInt32();
    c.liquido = l[21].AsCurrency();
    c.IDDEMONSTRATIVO = l[22].IsNull() ? std::string() : std::string(Trim(l[22].AsString()));
    c.tetoInss = !l[23].IsNull() && l[23].AsFlag();
    return c;
}

// Takes the caller's transaction so that the row can go together with the service's verbas and
// memory, which TCalculo_Autonomo::ExcluiCalc deletes beside it.
void TCalculoAutonomoMGR::ExcluiCalc(Transaction& t, int empresa, int terceiro, int servico) {
    t.Execute("delete from KPXF_BASE_CALC_TERC where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?", {empresa, terceiro, servico});
}

// A single statement inserts or overwrites by the three key columns, and the old key it returns
// tells which of the two happened, so no read is needed beforehand. The caller uses the answer to
// know whether verbas and memory of an earlier calculation have to be replaced.
bool TCalculoAutonomoMGR::Grava(Transaction& t, const TCalculoAutonomo& c) {
    // An inserted row has no old key.
    const DbRows antes = t.Query(std::string("update or insert into KPXF_BASE_CALC_TERC (BDCODEMP, BDCODTER, BDCODSERV, ") + kColunasCalculo +
                  ") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                  "matching (BDCODEMP, BDCODTER, BDCODSERV) returning old.BDCODEMP",
              {c.CODEMP, c.CODTER, c.CODSERV, c.DATASERV, c.HORASERV, c.DATAPAGSERV, c.REFINSSSERV, c.REFIRSERV,
               c.valorServico, c.baseInss, c.valorInss, c.BDBASEINSSNMVNOVO, c.baseInssOutros, c.baseSestSenat,
               c.valorSestSenat, c.baseIrServico, c.BDBASEIRBRUTO, c.deducoesIr, c.descontoSimplificado ? "TRUE" : "FALSE",
               c.baseIr, c.valorIrBruto, c.reducaoIr, c.valorIr, c.dependentesIr, c.liquido,
               c.IDDEMONSTRATIVO.empty() ? DbValue() : DbValue(c.IDDEMONSTRATIVO), c.tetoInss ? "TRUE" : "FALSE"});
    return !antes.rows.empty() && !antes.rows.front()[0].IsNull();
}

// Base and withheld INSS of the services ordered before the given one: date, then hour, company
// and service, each compared only when those before it are equal. The company breaks ties and does
// not filter. For service 5 of company 2, a service of company 1 at the same date and hour counts
// whatever its code, while one of company 2 counts only with a code below 5.
std::pair<Currency, Currency> TCalculoAutonomoMGR::InssAnterior(int empresa, int terceiro, const TDateTime_VEK& data,
                                                                const std::string& hora, int servico) const {
    // Without a date there is no month to look in, and both amounts are zero.
    if (data.IsEmpty()) return {};
    const DbRows linhas = LeLinhasCalculo(
        db_,
        "select coalesce(sum(BDBASEINSS), 0), coalesce(sum(BDVALORINSS), 0) from KPXF_BASE_CALC_TERC "
        "where BDCODTER = ? and BDREFINSSSERV = ? and (BDDATASERV < ? or (BDDATASERV = ? and (BDHORASERV < ? or "
        "(BDHORASERV = ? and (BDCODEMP < ? or (BDCODEMP = ? and BDCODSERV < ?))))))",
        {terceiro, data.GetAnoMes(), data, data, hora, hora, empresa, empresa, servico});
    // An aggregate without grouping returns one row even when nothing matches, and coalesce makes
    // its sums zero, so front() needs no check.
    return {linhas.rows.front()[0].AsCurrency(), linhas.rows.front()[1].AsCurrency()};
}

// This and GetValorINSSAnterior each run the whole query for one half of its answer;
// Select_Calc_MVINSS gives both halves for one read.
Currency TCalculoAutonomoMGR::GetBaseINSSAnterior(int empresa, int terceiro, const TDateTime_VEK& data, const std::string& hora,
                                                  int servico) const {
    return InssAnterior(empresa, terceiro, data, hora, servico).first;
}

Currency TCalculoAutonomoMGR::GetValorINSSAnterior(int empresa, int terceiro, const TDateTime_VEK& data, const std::string& hora,
                                                   int servico) const {
    return InssAnterior(empresa, terceiro, data, hora, servico).second;
}

// Here the company is a filter, and the month is that of the payment: a service done on 28/03 and
// paid on 05/04 counts in April. The order is payment date, service date, hour and service code.
// Without a payment date everything stays zero.
TCalculoAutonomoMGR::IrAnterior TCalculoAutonomoMGR::GetIrAnterior(int empresa, int terceiro, const TDateTime_VEK& pagamento,
                                                                   const TDateTime_VEK& data, const std::string& hora,
                                                                   int servico) const {
    IrAnterior r;
    if (pagamento.IsEmpty()) return r;
    // Both queries below share this condition and its ten parameters, so each must name the
    // calculation table C. Payment, date and hour are bound twice, once for "earlier" and once for
    // "equal, go on to the next column".
    const std::string antes =
        "C.BDCODEMP = ? and C.BDCODTER = ? and C.BDREFIRSERV = ? and (C.BDDATAPAGSERV < ? or (C.BDDATAPAGSERV = ? and "
        "(C.BDDATASERV < ? or (C.BDDATASERV = ? and (C.BDHORASERV < ? or (C.BDHORASERV = ? and C.BDCODSERV < ?))))))";
    const DbParams params{empresa, terceiro, pagamento.GetAnoMes(), pagamento, pagamento, data, data, hora, hora, servico};
    const DbRows somas = LeLinhasCalculo(db_,
                            "select coalesce(sum(C.BDBASEIRSERV), 0), coalesce(sum(C.BDVALORINSS), 0), "
                            "coalesce(sum(C.BDVALORIR), 0), count(*) from KPXF_BASE_CALC_TERC C where " + antes,
                            params);
    r.bruto = somas.rows.front()[0].AsCurrency();
    r.inss = somas.rows.front()[1].AsCurrency();
    r.ir = somas.rows.front()[2].AsCurrency();
    r.servicos = somas.rows.front()[3].AsInt32();
    // without services before it there is no alimony discounted on them
    if (r.servicos == 0) return r;
    // alimony discounted on those services deducts in the month as well
    const DbRows pensao = LeLinhasCalculo(db_,
                             "select coalesce(sum(V.BDVALOR), 0) from KPXF_BASE_CALC_TERC C "
                             "join KPXF_BASE_CALC_TERC_VERBAS V on V.BDCODEMP = C.BDCODEMP and V.BDCODTER = C.BDCODTER "
                             "and V.BDCODSERV = C.BDCODSERV join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER "
                             "where (B.BDCLAVER starting with '0.030.0.1' or B.BDCLAVER starting with '1.040.0.1') and " + antes,
                             params);
    // The two classification prefixes in this query are the ones Pensao tests in
    // TCalculo_Autonomo.cpp; changed in one place only, the two would no longer agree on what
    // alimony is.
    r.pensao = pensao.rows.front()[0].AsCurrency();
    return r;
}

// An empty date gives competence 0, in line with the zero amounts InssAnterior answers then.
TCalculoAutonomoMGR::MVAutonomo TCalculoAutonomoMGR::Select_Calc_MVINSS(int empresa, int terceiro, const TDateTime_VEK& data,
                                                                      const std::string& hora, int servico) const {
    const auto [base, valor] = InssAnterior(empresa, terceiro, data, hora, servico);
    return {kTipoBaseInss, data.IsEmpty() ? 0 : data.GetAnoMes(), base, valor};
}

// Passes on only the taxable gross and the IRRF; the INSS and alimony that GetIrAnterior also sums
// are left out. The competence is the payment's month, or 0 while there is no payment date.
TCalculoAutonomoMGR::MVAutonomo TCalculoAutonomoMGR::Select_Calc_MVIRRF(int empresa, int terceiro, const TDateTime_VEK& pagamento,
                                                                      const TDateTime_VEK& data, const std::string& hora,
                                                                      int servico) const {
    const IrAnterior ir = GetIrAnterior(empresa, terceiro, pagamento, data, hora, servico);
    return {kTipoBaseIrrf, pagamento.IsEmpty() ? 0 : pagamento.GetAnoMes(), ir.bruto, ir.ir};
}

// Payments of the same day are decided by the lowest service code; unlike in GetIrAnterior, the
// service's date and hour take no part.
std::optional<std::pair<int, TDateTime_VEK>> TCalculoAutonomoMGR::PrimeiroServicoMesIr(int empresa, int terceiro, int refIr) const {
    const DbRows linhas = LeLinhasCalculo(db_,
                             "select first 1 BDCODSERV, BDDATAPAGSERV from KPXF_BASE_CALC_TERC where BDCODEMP = ? and "
                             "BDCODTER = ? and BDREFIRSERV = ? order by BDDATAPAGSERV asc, BDCODSERV asc",
                             {empresa, terceiro, refIr});
    if (linhas.rows.empty()) return std::nullopt;
    return std::pair(linhas.rows.front()[0].AsInt32(), linhas.rows.front()[1].AsDate());
}

TDateTime_VEK TCalculoAutonomoMGR::InicioContabilizacao(int empresa) const {
    return TContabilizacaoMGR::InicioContabilizacao(db_, empresa);
}

// The service is left out only when its activity has the flag TRUE and the contributor's
// BDENQSIMPLESFEDTER is 3. A missing activity or a null flag counts as FALSE, and a null
// BDENQSIMPLESFEDTER as 0, so those services are posted. A service that is not entered, or whose
// contributor has no TTERCEIROS row, answers false.
bool TCalculoAutonomoMGR::ContabilizadoPelaFolha(int empresa, int terceiro, int servico) const {
    const DbRows linhas = LeLinhasCalculo(db_,
                             "select first 1 1 from KPX_BASE_TSERVTERC S "
                             "join TTERCEIROS REF on REF.BDCODTER = S.BDCODTER "
                             "left join TATVMUNICIPAL ATV on ATV.BDCODEMP = S.BDCODEMP and ATV.BDCODATVM = S.BDCODATVM "
                             "where S.BDCODEMP = ? and S.BDCODTER = ? and S.BDCODSERV = ? and "
                             "((coalesce(ATV.BDCONTABILIZAEFPJMEI, 'FALSE') = 'FALSE') or "
                             "((coalesce(ATV.BDCONTABILIZAEFPJMEI, 'FALSE') = 'TRUE') and (coalesce(REF.BDENQSIMPLESFEDTER, 0) <> 3)))",
                             {empresa, terceiro, servico});
    return !linhas.rows.empty();
}

// The start day is bound twice: when it is null the first test switches the lower limit off,
// otherwise entries dated before it are left out and one dated on that very day stays.
std::vector<TLancamentoContabilAutonomo> TCalculoAutonomoMGR::Select_Contabilizacao(int empresa, int terceiro, int servico) const {
    if (!ContabilizadoPelaFolha(empresa, terceiro, servico)) return {};
    const TDateTime_VEK inicio = InicioContabilizacao(empresa);
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select caut.BDDATALANC, caut.BDCODVER, caut.BDHISTORICO, caut.BDDEBITO, caut.BDCREDITO "
        "from VW_UNION_CONS_CONTABILIZACAO_AU caut where caut.BDCODEMPSUC = ? and caut.BDCODTER = ? and caut.BDCODSERV = ? "
        "and (cast(? as date) is null or caut.BDDATALANC >= ?) order by caut.BDORDEM, caut.BDCODVER",
        {empresa, terceiro, servico, inicio, inicio});
    leitura.Commit();
    std::vector<TLancamentoContabilAutonomo> lancamentos;
    for (const DbRow& l : linhas.rows)
        lancamentos.push_back({l[0].AsDate(), l[1].AsInt32(), std::string(Trim(l[2].AsString())), l[3].AsCurrency(), l[4].AsCurrency()});
    return lancamentos;
}

}  // namespace pm
