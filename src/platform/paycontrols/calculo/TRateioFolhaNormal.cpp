#include "platform/paycontrols/calculo/TRateioFolhaNormal.h"

#include <algorithm>
#include <array>
#include <map>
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

// What the writer stores in the header's columns of kValores, in the same order.
std::array<Currency, kValores.size()> Valores(const TValoresMesCalc& m) {
    return {m.liquido, m.salarioBase, m.baseInss, m.inss, m.baseFgts, m.fgts,
            m.baseIr,  m.ir,          m.salarioFamilia, m.baseRais, m.deducaoDependentes};
}

Currency Valor(const DbValue& v) { return v.IsNull() ? Currency() : v.AsCurrency(); }

// The stored header's columns the apportionment reads, in the order CalculaRateio takes them.
std::string ColunasFolha() {
    std::string colunas = "X.BDCODEMP, X.BDCODCOL, X.BDDATAPGTOFN, X.BDALIQIRRFFN";
    for (const auto& [origem, destino] : kValores) colunas += std::string(", X.") + origem;
    return colunas;
}

}  // namespace

struct TRateioFolhaNormal::Folha {
    struct Verba {
        DbValue codigo, referencia;
        Currency valor;
    };
    int empresa = 0;
    int colaborador = 0;
    DbValue dataPagamento, aliquotaIr;
    std::array<Currency, kValores.size()> valores;
    std::vector<Verba> verbas;  // by code
};

Statement& TRateioFolhaNormal::Comando(std::optional<Statement>& comando, Transaction& t, const std::string& sql) {
    if (comando && conexao_ == &t.Connection()) comando->Use(t);
    else comando.emplace(t, sql);
    return *comando;
}

int TRateioFolhaNormal::CalculaRateio(Transaction& t, const Filter& empresas, const Filter& colaboradores, int referencia) {
    Prepara(t);
    const Filter filtro = Filter(empresas).And(colaboradores);
    const auto onde = filtro.Render(db_.Schema().Table("KPXF_EMP_TFOLHANORMAL"), "X");
    DbParams params{referencia};
    params.insert(params.end(), onde.params.begin(), onde.params.end());
    const DbRows cabecalhos = t.Query("select " + ColunasFolha() + " from KPXF_EMP_TFOLHANORMAL X where X.BDREFFN = ?" +
                                          (onde.text.empty() ? "" : " and " + onde.text) + " order by X.BDCODEMP, X.BDCODCOL",
                                      params);
    Statement& verbas = Comando(verbas_, t,
                                "select BDCODVER, BDREFVFN, BDVALVFN from KPXF_EMP_TVERBAFN where BDCODEMP = ? and "
                                "BDCODCOL = ? and BDREFFN = ? order by BDCODVER");
    std::vector<Folha> folhas;
    for (const DbRow& c : cabecalhos.rows) {
        Folha& folha = folhas.emplace_back();
        folha.empresa = c[0].AsInt32();
        folha.colaborador = c[1].AsInt32();
        folha.dataPagamento = c[2];
        folha.aliquotaIr = c[3];
        for (size_t i = 0; i < kValores.size(); ++i) folha.valores[i] = Valor(c[4 + i]);
        for (const DbRow& v : verbas.Query({folha.empresa, folha.colaborador, referencia}).rows)
            folha.verbas.push_back({v[0], v[1], Valor(v[2])});
    }
    return Rateia(t, folhas, referencia);
}

int TRateioFolhaNormal::CalculaRateio(Transaction& t, const std::vector<TFolhaNormalCalculada>& calculos) {
    Prepara(t);
    std::map<int, std::vector<Folha>> porCompetencia;
    for (const TFolhaNormalCalculada& c : calculos) {
        // The values as the writer binds them, so that they are what the header and its verbas hold.
        Folha& folha = porCompetencia[c.referencia].emplace_back();
        folha.empresa = c.empresa;
        folha.colaborador = c.colaborador;
        folha.dataPagamento = DbValue(c.dataPagamento);
        folha.aliquotaIr = DbValue(c.resultado.valores.aliquotaIr);
        folha.valores = Valores(c.resultado.valores);
        for (const TVerbaCalc& v : c.resultado.verbas) folha.verbas.push_back({DbValue(v.codigo), DbValue(v.referencia), v.valor});
        std::sort(folha.verbas.begin(), folha.verbas.end(),
                  [](const Folha::Verba& a, const Folha::Verba& b) { return a.codigo.AsInt32() < b.codigo.AsInt32(); });
    }
    int rateados = 0;
    for (auto& [referencia, folhas] : porCompetencia) {
        std::stable_sort(folhas.begin(), folhas.end(), [](const Folha& a, const Folha& b) {
            return std::pair(a.empresa, a.colaborador) < std::pair(b.empresa, b.colaborador);
        });
        rateados += Rateia(t, folhas, referencia);
    }
    return rateados;
}

void TRateioFolhaNormal::Prepara(Transaction& t) {
    if (conexao_ == &t.Connection()) return;
    for (auto* comando : {&ordens_, &gravadas_, &verbas_, &cabecalho_, &excluiVerbas_, &excluiOrdem_, &verba_})
        comando->reset();
    conexao_ = &t.Connection();
}

// `folhas` in the order of company and employee.
int TRateioFolhaNormal::Rateia(Transaction& t, const std::vector<Folha>& folhas, int referencia) {
    if (folhas.empty()) return 0;
    // The allocations and the orders stored of a company's employees, from the first to the last
    // of the call, read at once: the engine walks their primary keys over that range.
    const std::string faixa = " where BDCODEMP = ? and BDCODCOL between ? and ?";
    Statement& ordens = Comando(ordens_, t,
                                "select P.BDCODCOL, P.BDORDEM, coalesce(P.BDPERCFN, 0) from KPXF_EMP_TPREPFN P where "
                                "P.BDCODEMP = ? and P.BDCODCOL between ? and ? and P.BDDATAENTRADA = (select "
                                "max(Y.BDDATAENTRADA) from KPXF_EMP_TPREPFN Y where Y.BDCODEMP = P.BDCODEMP and "
                                "Y.BDCODCOL = P.BDCODCOL and Y.BDDATAENTRADA <= ?) order by P.BDCODCOL, P.BDORDEM");
    Statement& gravadas =
        Comando(gravadas_, t, "select BDCODCOL, BDORDEM from KPXF_EMP_TFOLHATOMADOR" + faixa + " and BDREFTOMADOR = ?");
    // Each employee's rows by his key alone: the engine finds them by the primary keys.
    const std::string chave = " where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = ?";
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

    struct Ordens {
        std::vector<int> emVigor;
        std::vector<Currency> pesos;
        std::set<int> gravadas;
    };
    int rateados = 0;
    for (auto inicio = folhas.begin(); inicio != folhas.end();) {
        const int empresa = inicio->empresa;
        const auto fim = std::find_if(inicio, folhas.end(), [&](const Folha& f) { return f.empresa != empresa; });
        const int primeiro = inicio->colaborador, ultimo = std::prev(fim)->colaborador;
        std::map<int, Ordens> porColaborador;
        for (const DbRow& r : ordens.Query({empresa, primeiro, ultimo, fimDoMes}).rows) {
            Ordens& o = porColaborador[r[0].AsInt32()];
            o.emVigor.push_back(r[1].AsInt32());
            o.pesos.push_back(r[2].AsCurrency());
        }
        for (const DbRow& r : gravadas.Query({empresa, primeiro, ultimo, referencia}).rows)
            porColaborador[r[0].AsInt32()].gravadas.insert(r[1].AsInt32());

        for (; inicio != fim; ++inicio) {
            const Folha& folha = *inicio;
            const int colaborador = folha.colaborador;
            const DbParams k{empresa, colaborador, referencia};
            const Ordens& o = porColaborador[colaborador];
            if (FVerificaTempo == TTipoControleExiste::tceExecutarSemCalculo && !o.gravadas.empty()) continue;
            excluiVerbas.Run(k);
            for (int ordem : o.gravadas)
                if (std::find(o.emVigor.begin(), o.emVigor.end(), ordem) == o.emVigor.end())
                    excluiOrdem.Run({empresa, colaborador, referencia, ordem});
            if (o.emVigor.empty()) continue;

            // The orders' percentages of 100, then every amount by them.
            const std::vector<Currency> percentuais = RateiaPorPesos(Currency::FromInteger(100), o.pesos);
            std::vector<std::vector<Currency>> partes;
            for (const Currency& valor : folha.valores) partes.push_back(RateiaPorPesos(valor, percentuais));
            for (size_t i = 0; i < o.emVigor.size(); ++i) {
                DbParams linha{empresa, colaborador, o.emVigor[i], referencia, folha.dataPagamento, folha.aliquotaIr};
                for (const auto& p : partes) linha.push_back(p[i]);
                cabecalho.Run(linha);
            }
            for (const Folha::Verba& v : folha.verbas) {
                const auto valores = RateiaPorPesos(v.valor, percentuais);
                for (size_t i = 0; i < o.emVigor.size(); ++i)
                    verba.Run({empresa, colaborador, o.emVigor[i], referencia, v.codigo, v.referencia, valores[i]});
            }
            ++rateados;
        }
    }
    return rateados;
}

}  // namespace pm
