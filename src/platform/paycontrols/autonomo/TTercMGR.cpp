/*
 * Loads contributors with their link, class and IR dependants, singly by code or in batches, and
 * answers which of them have a class or have services in a month. The single and the batch load
 * share one select and one row mapper, so they fill the same fields. Member methods open a read
 * transaction of their own, while the static ones run in the caller's and take a select of codes
 * as text.
 */
#include "platform/paycontrols/autonomo/TTercMGR.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

namespace {

// The left joins keep a contributor who has no link or class. The text ends at "where " so that
// the caller can append its condition, and the column order is what Registro reads by index.
constexpr const char* kRegistro =
    "select T.BDCODTER, T.BDNOMTER, T.BDCPFCNPJTER, V.BDCODCLA, C.BDDESCCLA, C.BDGRUPOCLA, T.BDSEXOTER, T.BDEMAILTER, "
    "T.BDDATANASCTER, T.BDNRODEPIRTER, T.BDUTILIZADESCSIMPLIFICADO, "
    "(select count(*) from KPX_BASE_TTERC_DEP D where D.BDCODTER = T.BDCODTER and upper(D.BDDEPIR) = 'TRUE') "
    "from TTERCEIROS T left join KPX_BASE_TTERC_VINC V on V.BDCODTER = T.BDCODTER "
    "left join KPX_BASE_TCLASSE C on C.BDCODCLA = V.BDCODCLA where ";

// Turns one kRegistro row into a record: null texts become empty, null numbers 0, and texts lose
// their outer blanks.
TTerceiroAutonomo Registro(const DbRow& l) {
    auto texto = [](const DbValue& v) { return v.IsNull() ? std::string() : std::string(Trim(v.AsString())); };
    auto inteiro = [](const DbValue& v) { return v.IsNull() ? 0 : v.AsInt32(); };
    TTerceiroAutonomo t;
    t.codigo = l[0].AsInt32();
    t.nome = texto(l[1]);
    t.cpf = texto(l[2]);
    t.codCla = inteiro(l[3]);
    t.descCla = texto(l[4]);
    t.grupoCla = inteiro(l[5]);
    t.sexo = texto(l[6]);
    t.email = texto(l[7]);
    t.nascimento = l[8].IsNull() ? TDateTime_VEK() : l[8].AsDate();
    t.dependentesTerceiro = inteiro(l[9]);
    // Only the exact text TRUE, once trimmed, turns this on; null or another spelling leaves it
    // false.
    t.usaDescontoSimplificado = !l[10].IsNull() && Trim(l[10].AsString()) == "TRUE";
    t.dependentesCadastro = inteiro(l[11]);
    return t;
}

}  // namespace

std::optional<TTerceiroAutonomo> TTercMGR::Carrega(int terceiro) const {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(std::string(kRegistro) + "T.BDCODTER = ?", {terceiro});
    leitura.Commit();
    if (linhas.rows.empty()) return std::nullopt;
    return Registro(linhas.rows.front());
}

std::map<int, TTerceiroAutonomo> TTercMGR::Carrega(Transaction& leitura, std::string_view onde, const DbParams& params) {
    std::map<int, TTerceiroAutonomo> terceiros;
    // `onde` is pasted into the SQL and its placeholders are filled from `params`. If the joins
    // give several rows for one code, try_emplace keeps the first.
    for (const DbRow& l : leitura.Query(std::string(kRegistro) + "T.BDCODTER in (" + std::string(onde) + ")", params).rows)
        terceiros.try_emplace(l[0].AsInt32(), Registro(l));
    return terceiros;
}

// A code absent from the set has no link row with a class.
std::set<int> TTercMGR::ComClasse(Transaction& leitura, std::string_view onde, const DbParams& params) {
    std::set<int> terceiros;
    for (const DbRow& l : leitura
                              .Query("select distinct BDCODTER from KPX_BASE_TTERC_VINC where BDCODCLA is not null and "
                                     "BDCODTER in (" + std::string(onde) + ")",
                                     params)
                              .rows)
        terceiros.insert(l[0].AsInt32());
    return terceiros;
}

bool TTercMGR::TemClasse(int terceiro) const {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas =
        leitura.Query("select first 1 BDCODTER from KPX_BASE_TTERC_VINC where BDCODTER = ? and BDCODCLA is not null", {terceiro});
    leitura.Commit();
    return !linhas.rows.empty();
}

std::vector<std::pair<int, std::string>> TTercMGR::Select_Processo_Calc(int competencia, int empresa) const {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    // A 0 switches its filter off, and both values are passed twice because the placeholders are
    // positional. The month is compared as year * 100 + month: a service of March 2024 gives 2024
    // * 100 + 3 = 202403. A contributor with several services appears once, thanks to distinct.
    const DbRows linhas = leitura.Query(
        "select distinct T.BDCODTER, T.BDNOMTER from TTERCEIROS T join KPX_BASE_TSERVTERC S on S.BDCODTER = T.BDCODTER "
        "where (? = 0 or S.BDCODEMP = ?) and (? = 0 or extract(year from S.BDDATASERV) * 100 + extract(month from S.BDDATASERV) = ?) "
        "order by T.BDCODTER",
        {empresa, empresa, competencia, competencia});
    leitura.Commit();
    std::vector<std::pair<int, std::string>> terceiros;
    for (const DbRow& l : linhas.rows)
        terceiros.emplace_back(l[0].AsInt32(), l[1].IsNull() ? std::string() : std::string(Trim(l[1].AsString())));
    return terceiros;
}

}  // namespace pm
