/*
 * Reads a worker's statements from the payroll tables and writes their parts of the eSocial XML.
 * The payroll readers query the headers of one kind of payroll, start each record with
 * LeTrabalhador and add the pay items. What marks the kind (contract, agreement, complement date,
 * avulsa type) stays in the record, and IdProprio and GravaIdDemonstrativo choose by it. The
 * writers for agreements and terminations both pass through EscreveEstabLot and EscreveItens.
 * Queries and updates run in the caller's transaction, which nothing here commits.
 */
#include "platform/vekcontrols2/TRemuneracaoESocial.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/ValorPorCompetencia.h"
#include "platform/vekcontrols2/ValoresLidos.h"

namespace pm {
namespace {

// The rubricas table every event names (the pay items are shared by the companies).
constexpr const char* kIdTabelaRubricas = "FOLHA";

}  // namespace

// Competence 202403 gives FN202403, or RESC202403 for a termination. The payments side calls this
// same function, so a change of form reaches both the statement and the payment that refers to it.
std::string TRemuneracaoESocial::IdDemonstrativo(int competencia, bool rescisao) {
    return fmt::format("{}{}", rescisao ? "RESC" : "FN", competencia);
}

// Type 3 on 20/12/2024 gives FA320241220; the type is part of the id because two kinds can share a
// date.
std::string TRemuneracaoESocial::IdDemonstrativoAvulsa(int tipo, const TDateTime_VEK& data) {
    return fmt::format("FA{}{:04}{:02}{:02}", tipo, data.Year(), data.Month(), data.Day());
}

// A payment on 05/04/2024 gives FC20240405. The id holds the payment date alone, without
// competence or agreement, and TPagamentosESocial builds the payment's reference from it in the
// same way.
std::string TRemuneracaoESocial::IdDemonstrativoComplementar(const TDateTime_VEK& pagamento) {
    return fmt::format("FC{:04}{:02}{:02}", pagamento.Year(), pagamento.Month(), pagamento.Day());
}

// Gives one record per complement header of the competence, in order of payment, and an empty list
// when there is none. Here competencia is the month the pay refers to, whatever month it is paid
// in.
std::vector<TRemuneracaoESocial> TRemuneracaoESocial::LeFolhasComplementares(Transaction& t, int empresa, int colaborador,
                                                                             int competencia) {
    std::vector<TRemuneracaoESocial> folhas;
    // those of no agreement: a later agreement's complement is declared in the month that pays it
    const DbRows cabecalhos = t.Query(
        "select BDREFFC, BDDATAPAGFC, BDLIQUIDO, BDDEPFC, BDIDDEMONSTRATIVO from KPXF_EMP_TFOLHACOMP where BDCODEMP = ? "
        "and BDCODCOL = ? and BDREFFN = ? and coalesce(BDCODACCONV, 0) = 0 order by BDREFFC",
        {empresa, colaborador, competencia});
    for (const DbRow& f : cabecalhos.rows) {
        TRemuneracaoESocial r = LeTrabalhador(t, empresa, colaborador, competencia);
        // BDREFFC is itself a date as YYYYMMDD and stands in when the payment date is null.
        // Filling pagamentoComplementar is also what marks the record as a complement for
        // IdProprio.
        r.pagamentoComplementar = r.pagamento = f[1].IsNull() ? TDateTime_VEK::FromInt(f[0].AsInt32()) : f[1].AsDate();
        r.liquido = f[2].IsNull() ? Currency() : f[2].AsCurrency();
        r.deducaoDependentes = f[3].IsNull() ? Currency() : f[3].AsCurrency();
        r.idDemonstrativo = TextoLido(f[4]);
        // The same choice of items as in the normal payroll: codes of 13 characters in the chart
        // and values above zero. A header whose items are all filtered out is still returned, with
        // no items.
        for (const DbRow& v : t.Query("select F.BDCODVER, F.BDREFVFC, F.BDVALVFC from KPXF_EMP_TVERBAFC F join KPX_BASE_TVERBAS V "
                                      "on V.BDCODVER = F.BDCODVER where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDREFFN = ? "
                                      "and F.BDREFFC = ? and char_length(V.BDCLAVER) = 13 and F.BDVALVFC > 0 order by F.BDCODVER",
                                      {empresa, colaborador, competencia, f[0].AsInt32()})
                                  .rows)
            r.itens.push_back({v[0].AsInt32(), v[1].IsNull() ? Currency() : v[1].AsCurrency(), v[2].AsCurrency()});
        folhas.push_back(std::move(r));
    }
    return folhas;
}

int TRemuneracaoESocial::CompetenciaDeclarada(int competencia, const TDateTime_VEK& pagamento, int acordo) {
    // With agreement 7 paid on 15/03/2024, competence 202311 becomes 202403. With agreement 0, or
    // without a payment date, the competence comes back unchanged.
    return acordo > 0 && !pagamento.IsEmpty() ? pagamento.GetAnoMes() : competencia;
}

// Here competencia is the month of payment, unlike in LeFolhasComplementares. There is one record
// per payment date and agreement, and the months the agreement pays for go into periodosAnteriores
// instead of itens.
std::vector<TRemuneracaoESocial> TRemuneracaoESocial::LeComplementosAcordo(Transaction& t, int empresa, int colaborador,
                                                                           int competencia) {
    std::vector<TRemuneracaoESocial> folhas;
    // Bounds for dates held as YYYYMMDD numbers: 202403 gives 20240301 and 20240331. A day 31 that
    // the month lacks does no harm in a comparison of integers.
    const int inicio = competencia * 100 + 1, fim = competencia * 100 + 31;
    // The grouping joins the competences of one payment, so the net pay is summed. The agreement's
    // own columns are equal within a group, and max() merely lets them through the GROUP BY. The
    // inner join leaves out complements whose agreement is not registered.
    const DbRows cabecalhos = t.Query(
        "select F.BDREFFC, F.BDCODACCONV, sum(F.BDLIQUIDO), max(F.BDDEPFC), max(F.BDIDDEMONSTRATIVO), max(F.BDMESESRRA), "
        "max(A.BDDTACCONV), max(A.BDTPACCONV), max(A.BDCODTPACCONV), max(A.BDDESCACCONV), max(A.BDTIPOPROCESSO), "
        "max(A.BDNUMPROCESSO), max(A.BDDESCRRA) from KPXF_EMP_TFOLHACOMP F join KPX_EMP_TACCONV A on A.BDCODEMP = "
        "F.BDCODEMP and A.BDCODACCONV = F.BDCODACCONV where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDCODACCONV > 0 and "
        "F.BDREFFC between ? and ? group by F.BDREFFC, F.BDCODACCONV order by F.BDREFFC, F.BDCODACCONV",
        {empresa, colaborador, inicio, fim});
    for (const DbRow& f : cabecalhos.rows) {
        TRemuneracaoESocial r = LeTrabalhador(t, empresa, colaborador, competencia);
        r.pagamentoComplementar = r.pagamento = TDateTime_VEK::FromInt(f[0].AsInt32());
        r.liquido = f[2].IsNull() ? Currency() : f[2].AsCurrency();
        r.deducaoDependentes = f[3].IsNull() ? Currency() : f[3].AsCurrency();
        r.idDemonstrativo = TextoLido(f[4]);
        TAcordoESocial a;
        a.codigo = f[1].AsInt32();
        a.mesesRRA = f[5].IsNull() ? 0 : f[5].AsInt32();
        if (!f[6].IsNull()) a.assinatura = f[6].AsDate();
        a.tipo = TextoLido(f[7]);
        // The letter stored with the agreement wins. Without it, codes 1 to 8 become A to H, for
        // example 3 gives 'A' + 3 - 1 = 'C'; another code leaves the type empty, and EscreveAcordo
        // then writes no tpAcConv.
        if (a.tipo.empty() && !f[8].IsNull() && f[8].AsInt32() >= 1 && f[8].AsInt32() <= 8)
            a.tipo = std::string(1, static_cast<char>('A' + f[8].AsInt32() - 1));
        a.descricao = TextoLido(f[9]);
        a.tipoProcessoRRA = f[10].IsNull() ? 0 : f[10].AsInt32();
        a.numeroProcessoRRA = OnlyDigits(TextoLido(f[11]));
        a.descricaoRRA = TextoLido(f[12]);
        r.acordo = a;
        // The join back to the header keeps this agreement's items apart from those of other
        // complements paid on the same date.
        for (const DbRow& v : t.Query("select F.BDREFFN, F.BDCODVER, F.BDREFVFC, F.BDVALVFC from KPXF_EMP_TVERBAFC F join "
                                      "KPX_BASE_TVERBAS V on V.BDCODVER = F.BDCODVER join KPXF_EMP_TFOLHACOMP C on C.BDCODEMP = "
                                      "F.BDCODEMP and C.BDCODCOL = F.BDCODCOL and C.BDREFFN = F.BDREFFN and C.BDREFFC = F.BDREFFC "
                                      "where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDREFFC = ? and C.BDCODACCONV = ? and "
                                      "char_length(V.BDCLAVER) = 13 and F.BDVALVFC > 0 order by F.BDREFFN, F.BDCODVER",
                                      {empresa, colaborador, f[0].AsInt32(), a.codigo})
                                  .rows) {
            const int mes = v[0].AsInt32();
            // Compares with the last period alone, so it relies on the query's order by BDREFFN.
            // Without that order a month could be opened twice.
            if (r.periodosAnteriores.empty() || r.periodosAnteriores.back().competencia != mes)
                r.periodosAnteriores.push_back({mes, {}});
            r.periodosAnteriores.back().itens.push_back(
                {v[1].AsInt32(), v[2].IsNull() ? Currency() : v[2].AsCurrency(), v[3].AsCurrency()});
        }
        // An agreement payment without a single valid item is dropped, since it would have no
        // period to declare.
        if (!r.periodosAnteriores.empty()) folhas.push_back(std::move(r));
    }
    return folhas;
}

std::string TRemuneracaoESocial::IdDemonstrativoIntermitente(int contrato, int competencia) {
    // Contract 42 in 202403 gives FI202403000042: the competence comes first in the text although
    // it is the second parameter.
    return fmt::format("FI{}{:06}", competencia, contrato);
}

// Gives one record per intermittent contract with a payroll in the competence. The contract number
// kept in the record selects its items and later leads IdProprio and GravaIdDemonstrativo to the
// intermittent form.
std::vector<TRemuneracaoESocial> TRemuneracaoESocial::LeFolhasIntermitentes(Transaction& t, int empresa, int colaborador,
                                                                            int competencia) {
    std::vector<TRemuneracaoESocial> folhas;
    const DbRows cabecalhos = t.Query(
        "select BDCODCONTTI, BDDATAPGTOFN, BDLIQUIDO, BDDEPFN, BDIDDEMONSTRATIVO from KPXF_EMP_TFOLHAINT where BDCODEMP = ? "
        "and BDCODCOL = ? and BDREFFN = ? order by BDCODCONTTI",
        {empresa, colaborador, competencia});
    for (const DbRow& f : cabecalhos.rows) {
        TRemuneracaoESocial r = LeTrabalhador(t, empresa, colaborador, competencia);
        r.contratoIntermitente = f[0].AsInt32();
        // A null date leaves pagamento empty; no other column stands in for it.
        if (!f[1].IsNull()) r.pagamento = f[1].AsDate();
        r.liquido = f[2].IsNull() ? Currency() : f[2].AsCurrency();
        r.deducaoDependentes = f[3].IsNull() ? Currency() : f[3].AsCurrency();
        r.idDemonstrativo = TextoLido(f[4]);
        for (const DbRow& v : t.Query("select F.BDCODVER, F.BDREFVFN, F.BDVALVFN from KPXF_EMP_TVERBAINT F join KPX_BASE_TVERBAS V "
                                      "on V.BDCODVER = F.BDCODVER where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDCODCONTTI = ? "
                                      "and F.BDREFFN = ? and char_length(V.BDCLAVER) = 13 and F.BDVALVFN > 0 order by F.BDCODVER",
                                      {empresa, colaborador, r.contratoIntermitente, competencia})
                                  .rows)
            r.itens.push_back({v[0].AsInt32(), v[1].IsNull() ? Currency() : v[1].AsCurrency(), v[2].AsCurrency()});
        folhas.push_back(std::move(r));
    }
    return folhas;
}

// Needs acordo to be set, as it is dereferenced at once; LeComplementosAcordo returns records that
// have it. The calls below fix the order of the elements in the XML, so moving one changes the
// document's structure.
void TRemuneracaoESocial::EscreveAcordo(TEventoXml::No& dmDev) const {
    const TAcordoESocial& a = *acordo;
    // The group for accumulated income is written when months, process type 1 or 2 and a
    // description are all present; if one is lacking, the flag and the group are both left out.
    if (a.mesesRRA > 0 && (a.tipoProcessoRRA == 1 || a.tipoProcessoRRA == 2) && !a.descricaoRRA.empty()) {
        dmDev.Texto("indRRA", "S");
        TEventoXml::No rra = dmDev.Grupo("infoRRA");
        rra.Inteiro("tpProcRRA", a.tipoProcessoRRA);
        if (!a.numeroProcessoRRA.empty()) rra.Texto("nrProcRRA", a.numeroProcessoRRA);
        rra.Texto("descRRA", a.descricaoRRA).Inteiro("qtdMesesRRA", a.mesesRRA);
    }
    TEventoXml::No adc = dmDev.Grupo("infoPerAnt").Grupo("ideADC");
    if (!a.assinatura.IsEmpty()) adc.Data("dtAcConv", a.assinatura);
    adc.Texto("tpAcConv", a.tipo).Texto("dsc", a.descricao.empty() ? std::string("Acordo coletivo") : a.descricao);
    adc.Texto("remunSuc", "N");
    for (const TPeriodoAnteriorESocial& p : periodosAnteriores) {
        TEventoXml::No periodo = adc.Grupo("idePeriodo");
        periodo.Competencia("perRef", p.competencia);
        // A copy of the record with the period's items in place of its own lets EscreveEstabLot
        // serve unchanged. Establishment, lotação and matrícula are therefore the same in all
        // periods.
        TRemuneracaoESocial doPeriodo = *this;
        doPeriodo.itens = p.itens;
        doPeriodo.EscreveEstabLot(periodo, "remunPerAnt", "itensRemun");
    }
}

std::vector<int> TRemuneracaoESocial::DiasIntermitentes(Transaction& t, int empresa, int colaborador, int competencia) {
    const TReferencia_VEK mes(competencia);
    const TDateTime_VEK primeiro = mes.GetPriDiaToDate(), ultimo = mes.GetUltDiaToDate();
    // Size 32 lets the day of the month be the index, with slot 0 unused. Services that overlap
    // mark the same day once.
    std::vector<bool> trabalhado(32, false);
    for (const DbRow& r : t.Query("select BDDATAINISERVTI, coalesce(BDDATAFIMSERVTI, BDDATAINISERVTI) from KPX_EMP_TINTERMITENTE "
                                  "where BDCODEMP = ? and BDCODCOL = ? and BDDATAINISERVTI <= ? and "
                                  "coalesce(BDDATAFIMSERVTI, BDDATAINISERVTI) >= ?",
                                  {empresa, colaborador, ultimo, primeiro})
                              .rows) {
        // Services are cut to the month: one from 28 February to 3 March marks days 1, 2 and 3
        // when March is asked for. A service without an end date lasts one day.
        const TDateTime_VEK de = std::max(r[0].AsDate(), primeiro), ate = std::min(r[1].AsDate(), ultimo);
        for (TDateTime_VEK d = de; !(ate < d); d = d.AddDays(1)) trabalhado[static_cast<size_t>(d.Day())] = true;
    }
    std::vector<int> dias;
    for (int dia = 1; dia <= 31; ++dia)
        if (trabalhado[static_cast<size_t>(dia)]) dias.push_back(dia);
    // A month without services gives the single entry 0, so the list is not empty.
    if (dias.empty()) dias.push_back(0);
    return dias;
}

// True as soon as one kind of statement is found. The existence queries come first, and the normal
// payroll, which costs a full reading, comes last.
bool TRemuneracaoESocial::TemDemonstrativosDoMes(Transaction& t, int empresa, int colaborador, int competencia) {
    if (!t.Query("select first 1 1 from KPXF_EMP_TFOLHAAVULSA where BDCODEMP = ? and BDCODCOL = ? and BDREF = ?",
                 {empresa, colaborador, competencia})
             .rows.empty())
        return true;
    if (!t.Query("select first 1 1 from KPXF_EMP_TFOLHACOMP where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? and "
                 "coalesce(BDCODACCONV, 0) = 0",
                 {empresa, colaborador, competencia})
             .rows.empty())
        return true;
    // the agreements' complements paid in the month
    if (!t.Query("select first 1 1 from KPXF_EMP_TFOLHACOMP where BDCODEMP = ? and BDCODCOL = ? and BDCODACCONV > 0 and "
                 "BDREFFC between ? and ?",
                 {empresa, colaborador, competencia * 100 + 1, competencia * 100 + 31})
             .rows.empty())
        return true;
    const auto normal = LeFolhaNormal(t, empresa, colaborador, competencia);
    // A payroll in the month of a termination does not count here, because the termination event
    // declares it.
    return normal && normal->rescisao.IsEmpty();
}

bool TRemuneracaoESocial::DeclaradoNaRemuneracaoMensal(int tipoCalculo) {
    return tipoCalculo == kTipoCalculoFolhaNormal || tipoCalculo == kTipoCalculoFolhaAvulsa ||
           tipoCalculo == kTipoCalculoFolhaComplementar;
}

// The marks are tested from the special kinds down to the normal payroll, which is what remains
// when none is set. A termination's id is not given here: EscreveRescisao asks IdDemonstrativo for
// it directly.
std::string TRemuneracaoESocial::IdProprio() const {
    if (contratoIntermitente != 0) return IdDemonstrativoIntermitente(contratoIntermitente, competencia);
    if (!pagamentoComplementar.IsEmpty()) return IdDemonstrativoComplementar(pagamentoComplementar);
    return tipoAvulsa != 0 ? IdDemonstrativoAvulsa(tipoAvulsa, dataAvulsa) : IdDemonstrativo(competencia, false);
}

// Fills what all kinds of statement share: identity, establishment, name, category, termination
// and lotação. Throws when the worker does not exist in the company. The readers call it before
// adding their own amounts and items.
TRemuneracaoESocial TRemuneracaoESocial::LeTrabalhador(Transaction& t, int empresa, int colaborador, int competencia) {
    const DbRows colcon = t.Query(
        "select C.BDCPFCOL, C.BDMATRICULA, C.BDDATANASCCOL, E.BDCNPJEMP from KPX_EMP_TCOLCON C join TEMPRESAS E on "
        "E.BDCODEMP = C.BDCODEMP where C.BDCODEMP = ? and C.BDCODCOL = ?",
        {empresa, colaborador});
    if (colcon.rows.empty())
        throw Error(fmt::format("o colaborador {} da empresa {} não existe", colaborador, empresa));
    TRemuneracaoESocial r;
    r.empresa = empresa;
    r.colaborador = colaborador;
    r.competencia = competencia;
    const DbRow& c = colcon.rows.front();
    r.cpf = OnlyDigits(TextoLido(c[0]));
    // Without a registration number the worker's code serves as the matrícula.
    r.matricula = TextoLido(c[1]).empty() ? std::to_string(colaborador) : TextoLido(c[1]);
    if (!c[2].IsNull()) r.nascimento = c[2].AsDate();
    r.cnpjEstabelecimento = OnlyDigits(TextoLido(c[3]));
    // Name and category are kept by competence, so a past month is declared with the values looked
    // up for that month.
    r.nome = TextoLido(ValorPorCompetencia(t, "BDNOMCOL", "KPX_EMP_TCOLCON_CAD", empresa, colaborador, competencia));
    const DbValue categoria =
        ValorPorCompetencia(t, "BDCATEGORIAESOCIAL", "KPXF_EMP_TCOLCON_FGTSGPS", empresa, colaborador, competencia);
    r.categoria = categoria.IsNull() ? 0 : categoria.AsInt32();

    const DbRows rescisao = t.Query(
        "select first 1 BDDATARESCISAO from KPX_EMP_TRESCISAO where BDCODEMP = ? and BDCODCOL = ? and BDREFRESCISAO = ?",
        {empresa, colaborador, competencia});
    // Set only when the termination belongs to this same competence; elsewhere an empty rescisao
    // means there is none.
    if (!rescisao.rows.empty() && !rescisao.rows.front()[0].IsNull()) r.rescisao = rescisao.rows.front()[0].AsDate();

    // The cost centre the employee works for at the end of the month (or on his last day) and its lotação.
    const TDateTime_VEK fim = !r.rescisao.IsEmpty() ? r.rescisao : TDateTime_VEK::FromInt(int64_t{competencia} * 100 + 1).AddMonths(1).AddDays(-1);
    // Takes the latest placement that began by that day. The left join matters: with an inner
    // join, a centre absent from the register would let an older placement take its place.
    const DbRows lotacao = t.Query(
        "select first 1 L.BDCODLOTACAO from KPXF_EMP_TPREPFN A left join KPX_BASE_TCUSTOM L on L.BDCODCENTRO = "
        "A.BDCODCENTRO and L.BDCODTPCC = A.BDCODTPCC where A.BDCODEMP = ? and A.BDCODCOL = ? and A.BDDATAENTRADA <= ? "
        "order by A.BDDATAENTRADA desc",
        {empresa, colaborador, fim});
    if (!lotacao.rows.empty()) r.codLotacao = TextoLido(lotacao.rows.front()[0]);
    return r;
}

// Gives one record per avulsa payroll of the competence. Type and date together are its key, used
// below to find the items and in GravaIdDemonstrativo to find the header again.
std::vector<TRemuneracaoESocial> TRemuneracaoESocial::LeFolhasAvulsas(Transaction& t, int empresa, int colaborador,
                                                                      int competencia) {
    std::vector<TRemuneracaoESocial> folhas;
    const DbRows cabecalhos = t.Query(
        "select BDCODTCA, BDDATAFA, BDLIQUIDO, BDDEPFA, BDIDDEMONSTRATIVO from KPXF_EMP_TFOLHAAVULSA where BDCODEMP = ? "
        "and BDCODCOL = ? and BDREF = ? order by BDDATAFA, BDCODTCA",
        {empresa, colaborador, competencia});
    for (const DbRow& f : cabecalhos.rows) {
        TRemuneracaoESocial r = LeTrabalhador(t, empresa, colaborador, competencia);
        r.tipoAvulsa = f[0].AsInt32();
        // The payroll's own date is also its payment date.
        r.dataAvulsa = r.pagamento = f[1].AsDate();
        r.liquido = f[2].IsNull() ? Currency() : f[2].AsCurrency();
        r.deducaoDependentes = f[3].IsNull() ? Currency() : f[3].AsCurrency();
        r.idDemonstrativo = TextoLido(f[4]);
        for (const DbRow& v : t.Query("select F.BDCODVER, F.BDREFVFA, F.BDVALVFA from KPXF_EMP_TVERBAFA F join KPX_BASE_TVERBAS V "
                                      "on V.BDCODVER = F.BDCODVER where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDCODTCA = ? "
                                      "and F.BDDATAFA = ? and char_length(V.BDCLAVER) = 13 and F.BDVALVFA > 0 order by F.BDCODVER",
                                      {empresa, colaborador, r.tipoAvulsa, r.dataAvulsa})
                                  .rows)
            r.itens.push_back({v[0].AsInt32(), v[1].IsNull() ? Currency() : v[1].AsCurrency(), v[2].AsCurrency()});
        folhas.push_back(std::move(r));
    }
    return folhas;
}

std::optional<TRemuneracaoESocial> TRemuneracaoESocial::LeFolhaNormal(Transaction& t, int empresa, int colaborador,
                                                                       int competencia) {
    const DbRows folha = t.Query(
        "select BDDATAPGTOFN, BDLIQUIDO, BDDEPFN, BDIDDEMONSTRATIVO from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and "
        "BDCODCOL = ? and BDREFFN = ?",
        {empresa, colaborador, competencia});
    // Without a header there is no statement, and the worker is not looked up, so an unknown
    // worker gives an empty result here and no error.
    if (folha.rows.empty()) return std::nullopt;
    TRemuneracaoESocial r = LeTrabalhador(t, empresa, colaborador, competencia);
    const DbRow& f = folha.rows.front();
    if (!f[0].IsNull()) r.pagamento = f[0].AsDate();
    r.liquido = f[1].IsNull() ? Currency() : f[1].AsCurrency();
    r.deducaoDependentes = f[2].IsNull() ? Currency() : f[2].AsCurrency();
    r.idDemonstrativo = TextoLido(f[3]);

    // Only the pay items that are rubricas (level 5 of the chart), and only what has a value.
    for (const DbRow& v : t.Query("select F.BDCODVER, F.BDREFVFN, F.BDVALVFN from KPXF_EMP_TVERBAFN F join KPX_BASE_TVERBAS V "
                                  "on V.BDCODVER = F.BDCODVER where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDREFFN = ? "
                                  "and char_length(V.BDCLAVER) = 13 and F.BDVALVFN > 0 order by F.BDCODVER",
                                  {empresa, colaborador, competencia})
                              .rows)
        r.itens.push_back({v[0].AsInt32(), v[1].IsNull() ? Currency() : v[1].AsCurrency(), v[2].AsCurrency()});

    // The dependants are loaded for the normal payroll; the other payroll readers in this class
    // leave the list empty.
    r.dependentesIR = LeDependentesIR(t, empresa, colaborador, competencia);
    return r;
}

// Takes each dependant's latest version up to the competence and then asks whether that version
// counts for income tax. A dependant marked TRUE from 202301 and no longer from 202402 is listed
// for 202401 and missing for 202403. Putting the tax condition inside the subselect would bring
// back the older version.
std::vector<TDependenteIRESocial> TRemuneracaoESocial::LeDependentesIR(Transaction& t, int empresa, int colaborador,
                                                                       int competencia) {
    std::vector<TDependenteIRESocial> dependentes;
    for (const DbRow& d : t.Query(
             "select D.BDCPFDPN, D.BDNOMEDPN, D.BDDATANASCDPN, T.BDCODESOCIAL from KPX_EMP_TDEP_REF D left join "
             "KPX_TTIPO_DEP_ESOCIAL T on T.BDCODTIPODEP = D.BDPARENESCODPN where D.BDCODEMP = ? and D.BDCODCOL = ? and "
             "D.BDDEPIRDPN = 'TRUE' and D.BDREFDPN = (select max(X.BDREFDPN) from KPX_EMP_TDEP_REF X where X.BDCODEMP = "
             "D.BDCODEMP and X.BDCODCOL = D.BDCODCOL and X.BDCODDPN = D.BDCODDPN and X.BDREFDPN <= ?) order by D.BDCODDPN",
             {empresa, colaborador, competencia})
                              .rows) {
        TDependenteIRESocial dep;
        dep.cpf = OnlyDigits(TextoLido(d[0]));
        dep.nome = TextoLido(d[1]);
        if (!d[2].IsNull()) dep.nascimento = d[2].AsDate();
        // Type 0 stands for a kinship without an eSocial code.
        dep.tipo = d[3].IsNull() ? 0 : d[3].AsInt32();
        dependentes.push_back(std::move(dep));
    }
    return dependentes;
}

void TRemuneracaoESocial::EscreveRescisao(TEventoXml::No& info, bool porPeriodo) const {
    TEventoXml::No dmDev = info.Grupo("verbasResc").Grupo("dmDev");
    dmDev.Texto("ideDmDev", IdDemonstrativo(competencia, true));
    // porPeriodo adds the infoPerApur level between the statement and the establishment; otherwise
    // the establishment hangs directly from dmDev.
    TEventoXml::No destino = porPeriodo ? dmDev.Grupo("infoPerApur") : dmDev;
    // The empty group name puts the items directly under ideEstabLot, without a matrícula.
    EscreveEstabLot(destino, {}, "detVerbas");
}

void TRemuneracaoESocial::GravaIdDemonstrativo(Transaction& t, const std::string& id, int tipoEvento) const {
    // The agreement must be tested first: its record also has pagamentoComplementar set and would
    // otherwise take the branch for ordinary complements. There is no BDREFFN in this update,
    // because competencia holds the month of payment and the id belongs to all the competences the
    // agreement paid on that date.
    if (acordo) {
        t.Execute("update KPXF_EMP_TFOLHACOMP set BDIDDEMONSTRATIVO = ?, BDTIPOEVT = ? where BDCODEMP = ? and BDCODCOL = ? "
                  "and BDREFFC = ? and BDCODACCONV = ?",
                  {id, tipoEvento, empresa, colaborador, pagamentoComplementar.ToInt(), acordo->codigo});
        return;
    }
    if (contratoIntermitente != 0) {
        t.Execute("update KPXF_EMP_TFOLHAINT set BDIDDEMONSTRATIVO = ?, BDTIPOEVT = ? where BDCODEMP = ? and BDCODCOL = ? "
                  "and BDCODCONTTI = ? and BDREFFN = ?",
                  {id, tipoEvento, empresa, colaborador, contratoIntermitente, competencia});
        return;
    }
    // An ordinary complement is found by its competence as well as its date, since one date can
    // pay several competences, each with its own header.
    if (!pagamentoComplementar.IsEmpty()) {
        t.Execute("update KPXF_EMP_TFOLHACOMP set BDIDDEMONSTRATIVO = ?, BDTIPOEVT = ? where BDCODEMP = ? and BDCODCOL = ? "
                  "and BDREFFN = ? and BDREFFC = ?",
                  {id, tipoEvento, empresa, colaborador, competencia, pagamentoComplementar.ToInt()});
        return;
    }
    if (tipoAvulsa != 0) {
        t.Execute("update KPXF_EMP_TFOLHAAVULSA set BDIDDEMONSTRATIVO = ?, BDTIPOEVT = ? where BDCODEMP = ? and BDCODCOL = ? "
                  "and BDCODTCA = ? and BDDATAFA = ?",
                  {id, tipoEvento, empresa, colaborador, tipoAvulsa, dataAvulsa});
        return;
    }
    t.Execute("update KPXF_EMP_TFOLHANORMAL set BDIDDEMONSTRATIVO = ?, BDTIPOEVT = ? where BDCODEMP = ? and BDCODCOL = ? "
              "and BDREFFN = ?",
              {id, tipoEvento, empresa, colaborador, competencia});
}

// Writes the establishment with its lotação and then the items. With grupoItens, such as
// remunPerAnt, the items go into that group after the matrícula; without it they go straight into
// the establishment. An empty lotação writes no element, as the text writer skips blanks.
void TRemuneracaoESocial::EscreveEstabLot(TEventoXml::No& pai, std::string_view grupoItens, std::string_view elementoItem) const {
    TEventoXml::No estab = pai.Grupo("ideEstabLot");
    estab.Inteiro("tpInsc", 1).Texto("nrInsc", cnpjEstabelecimento).Texto("codLotacao", codLotacao);
    // A node is a light handle, so this copy points to the same element and can be redirected to
    // the group below.
    TEventoXml::No destino = estab;
    if (!grupoItens.empty()) {
        destino = estab.Grupo(grupoItens);
        destino.Texto("matricula", matricula);
    }
    EscreveItens(destino, elementoItem, itens);
}

void TRemuneracaoESocial::EscreveItens(TEventoXml::No& destino, std::string_view elementoItem,
                                       const std::vector<TItemRemuneracao>& itens) {
    for (const TItemRemuneracao& item : itens) {
        TEventoXml::No i = destino.Grupo(elementoItem);
        i.Texto("codRubr", std::to_string(item.rubrica)).Texto("ideTabRubr", kIdTabelaRubricas);
        // A quantity of zero, as the readers store for null, is left out, while the value is
        // written even when it is zero.
        if (item.quantidade > Currency()) i.Decimal("qtdRubr", item.quantidade, 2);
        i.Valor("vrRubr", item.valor);
    }
}

}  // namespace pm
