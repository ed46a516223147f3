#include "platform/paycontrols/calculo/TRateioFolhaNormal.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Filter.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/RateioPorPesos.h"

namespace pm {
namespace {

// The stored header's amounts and the columns of the payroll per order that take their parts.
constexpr std::array<std::pair<const char*, const char*>, 11> kValores{{
    {"BDLIQUIDO", "BDLIQUIDO"}, {"BDSALBASEFN", "BDSALBASEFT"}, {"BDBINSSFN", "BDBINSSFT"},
    {"BDINSSFN", "BDINSSFT"}, {"BDBFGTSFN", "BDBFGTSFT"}, {"BDFGTSFN", "BDFGTSFT"},
    {"BDBIRRFFN", "BDBIRRFFT"}, {"BDIRRFFN", "BDIRRFFT"}, {"BDSALFAMFN", "BDSALFAMFT"},
    {"BDBRAISFN", "BDBRAISFT"}, {"BDDEPFN", "BDDEPFT"},
}};

Currency Valor(const DbValue& v) { return v.IsNull() ? Currency() : v.AsCurrency(); }

// The select of `colunas` from `tabela` (alias X) restricted by the filter and `extra`.
DbRows Consulta(Transaction& t, DbContext& db, const char* tabela, const std::string& colunas, const Filter& filtro,
                const std::string& extra, DbParams params) {
    const auto sql = filtro.Render(db.Schema().Table(tabela), "X");
    params.insert(params.end(), sql.params.begin(), sql.params.end());
    return t.Query("select " + colunas + " from " + std::string(tabela) + " X where " + extra +
                       (sql.text.empty() ? "" : " and " + sql.text) + " order by X.BDCODEMP, X.BDCODCOL",
                   params);
}

// The stored header's columns the apportionment reads, in the order Rateia takes them.
std::string ColunasFolha() {
    std::string colunas = "X.BDCODEMP, X.BDCODCOL, X.BDDATAPGTOFN, X.BDALIQIRRFFN";
    for (const auto& [origem, destino] : kValores) colunas += std::string(", X.") + origem;
    return colunas;
}

}  // namespace

Statement& TRateioFolhaNormal::Comando(std::optional<Statement>& comando, Transaction& t, const std::string& sql) {
    if (comando && conexao_ == &t.Connection()) comando->Use(t);
    else comando.emplace(t, sql);
    return *comando;
}

int TRateioFolhaNormal::CalculaRateio(Transaction& t, const Filter& empresas, const Filter& colaboradores, int referencia) {
    Prepara(t);
    const DbRows folhas = Consulta(t, db_, "KPXF_EMP_TFOLHANORMAL", ColunasFolha(), Filter(empresas).And(colaboradores),
                                   "X.BDREFFN = ?", {referencia});
    return Rateia(t, folhas.rows, referencia);
}

int TRateioFolhaNormal::CalculaRateio(Transaction& t, int empresa, const std::vector<int>& colaboradores, int referencia) {
    Prepara(t);
    Statement& folha = Comando(folha_, t,
                               "select " + ColunasFolha() +
                                   " from KPXF_EMP_TFOLHANORMAL X where X.BDCODEMP = ? and X.BDCODCOL = ? and X.BDREFFN = ?");
    std::vector<DbRow> folhas;
    for (int colaborador : colaboradores)
        for (DbRow& r : folha.Query({empresa, colaborador, referencia}).rows) folhas.push_back(std::move(r));
    return Rateia(t, folhas, referencia);
}

void TRateioFolhaNormal::Prepara(Transaction& t) {
    if (conexao_ == &t.Connection()) return;
    for (auto* comando : {&folha_, &ordens_, &gravadas_, &verbas_, &cabecalho_, &excluiVerbas_, &excluiOrdem_, &verba_})
        comando->reset();
    conexao_ = &t.Connection();
}

int TRateioFolhaNormal::Rateia(Transaction& t, const std::vector<DbRow>& folhas, int referencia) {
    if (folhas.empty()) return 0;
    // Each employee's rows by his key alone: the engine finds them by the primary keys.
    const std::string chave = " where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = ?";
    Statement& ordens = Comando(ordens_, t,
                                "select P.BDORDEM, coalesce(P.BDPERCFN, 0) from KPXF_EMP_TPREPFN P where P.BDCODEMP = ? "
                                "and P.BDCODCOL = ? and P.BDDATAENTRADA = (select max(Y.BDDATAENTRADA) from "
                                "KPXF_EMP_TPREPFN Y where Y.BDCODEMP = P.BDCODEMP and Y.BDCODCOL = P.BDCODCOL and "
                                "Y.BDDATAENTRADA <= ?) order by P.BDORDEM");
    Statement& gravadas = Comando(gravadas_, t, "select BDORDEM from KPXF_EMP_TFOLHATOMADOR" + chave);
    Statement& verbas = Comando(verbas_, t,
                                "select BDCODVER, BDREFVFN, BDVALVFN from KPXF_EMP_TVERBAFN where BDCODEMP = ? and "
                                "BDCODCOL = ? and BDREFFN = ? order by BDCODVER");
    std::string destino = "BDCODEMP, BDCODCOL, BDORDEM, BDREFTOMADOR, BDDATAPGTOFT, BDALIQIRRFFT";
    std::string marcadores = "?, ?, ?, ?, ?, ?";
    for (const auto& [origem, coluna] : kValores) {
        destino += std::string(", ") + coluna;
        marcadores += ", ?";
    }
    Statement& cabecalho = Comando(cabecalho_, t,
                                   "update or insert into KPXF_EMP_TFOLHATOMADOR (" + destino + ") values (" + marcadores +
                                       ") matching (BDCODEMP, BDCODCOL, BDORDEM, BDREFTOMADOR)");
    Statement& excluiVerbas = Comando(excluiVerbas_, t, "delete from KPXF_EMP_TVERBATOMADOR" + chave);
    Statement& excluiOrdem = Comando(excluiOrdem_, t, "delete from KPXF_EMP_TFOLHATOMADOR" + chave + " and BDORDEM = ?");
    Statement& verba = Comando(verba_, t,
                               "insert into KPXF_EMP_TVERBATOMADOR (BDCODEMP, BDCODCOL, BDORDEM, BDREFTOMADOR, BDCODVER, "
                               "BDREFVFT, BDVALVFT) values (?, ?, ?, ?, ?, ?, ?)");
    const TDateTime_VEK fimDoMes = TReferencia_VEK(referencia).GetUltDiaToDate();

    int rateados = 0;
    for (const DbRow& folha : folhas) {
        const int empresa = folha[0].AsInt32();
        const int colaborador = folha[1].AsInt32();
        const DbParams k{empresa, colaborador, referencia};
        std::set<int> jaGravadas;
        for (const DbRow& r : gravadas.Query(k).rows) jaGravadas.insert(r[0].AsInt32());
        if (FVerificaTempo == TTipoControleExiste::tceExecutarSemCalculo && !jaGravadas.empty()) continue;
        std::vector<int> emVigor;
        std::vector<Currency> pesos;
        for (const DbRow& r : ordens.Query({empresa, colaborador, fimDoMes}).rows) {
            emVigor.push_back(r[0].AsInt32());
            pesos.push_back(r[1].AsCurrency());
        }
        excluiVerbas.Run(k);
        for (int ordem : jaGravadas)
            if (std::find(emVigor.begin(), emVigor.end(), ordem) == emVigor.end())
                excluiOrdem.Run({empresa, colaborador, referencia, ordem});
        if (emVigor.empty()) continue;

        // The orders' percentages of 100, then every amount by them.
        const std::vector<Currency> percentuais = RateiaPorPesos(Currency::FromInteger(100), pesos);
        std::vector<std::vector<Currency>> partes;
        for (size_t i = 0; i < kValores.size(); ++i) partes.push_back(RateiaPorPesos(Valor(folha[4 + i]), percentuais));
        for (size_t o = 0; o < emVigor.size(); ++o) {
            DbParams linha{empresa, colaborador, emVigor[o], referencia, folha[2], folha[3]};
            for (const auto& p : partes) linha.push_back(p[o]);
            cabecalho.Run(linha);
        }
        for (const DbRow& v : verbas.Query(k).rows) {
            const auto valores = RateiaPorPesos(Valor(v[2]), percentuais);
            for (size_t o = 0; o < emVigor.size(); ++o)
                verba.Run({empresa, colaborador, emVigor[o], referencia, v[0], v[1], valores[o]});
        }
        ++rateados;
    }
    return rateados;
}

}  // namespace pm
