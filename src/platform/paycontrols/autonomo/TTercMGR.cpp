#include "platform/paycontrols/autonomo/TTercMGR.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

std::optional<TTerceiroAutonomo> TTercMGR::Carrega(int terceiro) const {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select T.BDNOMTER, T.BDCPFCNPJTER, V.BDCODCLA, C.BDDESCCLA, C.BDGRUPOCLA, T.BDSEXOTER, T.BDEMAILTER, T.BDDATANASCTER, "
        "T.BDNRODEPIRTER, T.BDUTILIZADESCSIMPLIFICADO, "
        "(select count(*) from KPX_BASE_TTERC_DEP D where D.BDCODTER = T.BDCODTER and upper(D.BDDEPIR) = 'TRUE') "
        "from TTERCEIROS T left join KPX_BASE_TTERC_VINC V on V.BDCODTER = T.BDCODTER "
        "left join KPX_BASE_TCLASSE C on C.BDCODCLA = V.BDCODCLA where T.BDCODTER = ?",
        {terceiro});
    leitura.Commit();
    if (linhas.rows.empty()) return std::nullopt;
    const DbRow& l = linhas.rows.front();
    auto texto = [](const DbValue& v) { return v.IsNull() ? std::string() : std::string(Trim(v.AsString())); };
    auto inteiro = [](const DbValue& v) { return v.IsNull() ? 0 : v.AsInt32(); };
    TTerceiroAutonomo t;
    t.codigo = terceiro;
    t.nome = texto(l[0]);
    t.cpf = texto(l[1]);
    t.codCla = inteiro(l[2]);
    t.descCla = texto(l[3]);
    t.grupoCla = inteiro(l[4]);
    t.sexo = texto(l[5]);
    t.email = texto(l[6]);
    t.nascimento = l[7].IsNull() ? TDateTime_VEK() : l[7].AsDate();
    t.dependentesTerceiro = inteiro(l[8]);
    t.usaDescontoSimplificado = !l[9].IsNull() && Trim(l[9].AsString()) == "TRUE";
    t.dependentesCadastro = inteiro(l[10]);
    return t;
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
