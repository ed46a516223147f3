#include "platform/paycontrols/calculo/TGravadorFolhaNormal.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <optional>
#include <string>

#include "platform/db/DbColumn.h"
#include "platform/db/DbRows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/DescontoConsignado.h"
#include "platform/paycontrols/calculo/LinhasFichaIRMes.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"

namespace pm {
namespace {

constexpr int kTamanhoDetalhe = 500;  // BDDETALHEFND
constexpr int kOrigemFolhaNormal = 0;  // BDTIPOEST: the overflow is the normal payroll's own

// The text cut to the column's characters, never inside a character.
std::string Corta(const std::string& texto) {
    size_t fim = std::min(texto.size(), static_cast<size_t>(kTamanhoDetalhe));
    while (fim < texto.size() && fim > 0 && (static_cast<unsigned char>(texto[fim]) & 0xC0) == 0x80) --fim;
    return texto.substr(0, fim);
}

}  // namespace

void TGravadorFolhaNormal::Grava(Transaction& t, const std::vector<TFolhaNormalCalculada>& calculos) {
    if (calculos.empty()) return;
    const std::string chave = " where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?";
    // The calculated header columns, in the order of both the insert and the update.
    const char* colunas[] = {"BDDATAPGTOFN", "BDLIQUIDO", "BDSALBASEFN", "BDBINSSFN", "BDINSSFN", "BDBFGTSFN",
                             "BDFGTSFN", "BDBIRRFFN", "BDIRRFFN", "BDALIQIRRFFN", "BDSALFAMFN", "BDBRAISFN",
                             "BDDEPFN", "BDTOTPROVFN", "BDTOTDESCFN", "BDFOLHAAUTOMATICA", "BDBINSS13FN", "BDINSS13FN",
                             "BDBFGTS13FN", "BDFGTS13FN", "BDBIRRF13FN", "BDIRRF13FN", "BDBASEMULTAFGTS", "BDMULTAFGTS",
                             "BDVALARRE", "BDVALEST", "BDTIPOEST"};
    const std::string folha = tabelas_.folha, verbas = tabelas_.verbas, detalhes = tabelas_.detalhes;
    std::string insercao = "insert into " + folha + " (BDCODEMP, BDCODCOL, BDREFFN";
    std::string marcadores = "?, ?, ?";
    std::string atualizacao;
    for (const char* coluna : colunas) {
        insercao += std::string(", ") + coluna;
        marcadores += ", ?";
        atualizacao += (atualizacao.empty() ? "update " + folha + " set " : ", ") + std::string(coluna) + " = ?";
    }
    const auto verba = t.Prepared("insert into " + verbas + " (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDREFVFN, "
                                  "BDREFAUXVFN, BDVALVFN, BDTIPOCODVFN) values (?, ?, ?, ?, ?, ?, ?, ?)");
    const auto detalhe = t.Prepared("insert into " + detalhes + " (BDCODEMP, BDCODCOL, BDREFFN, BDITEMFND, BDCODVER, "
                                    "BDREFVFND, BDREFAUXVFND, BDVALVFND, BDTIPODETFND, BDORDEMDETALHE, BDDETALHEFND) "
                                    "values (?, ?, ?, ?, ?, ?, ?, ?, 0, 1, ?)");
    const auto insere = t.Prepared(insercao + ") values (" + marcadores + ")");
    const std::vector<TFaixa> faixas = Faixas(calculos);
    const ParcelasConsignadas parcelas = LeParcelasConsignadas(t, faixas);
    Armazenados folhas, fichasIR;
    LeArmazenados(t, faixas, folhas, fichasIR);
    for (const TFolhaNormalCalculada& c : calculos) {
        const TValoresMesCalc& m = c.resultado.valores;
        DbParams valores{c.dataPagamento, m.liquido, m.salarioBase, m.baseInss, m.inss, m.baseFgts, m.fgts, m.baseIr,
                         m.ir, m.aliquotaIr, m.salarioFamilia, m.baseRais, m.deducaoDependentes, m.proventos,
                         m.descontos, c.automatica, m.baseInss13, m.inss13, m.baseFgts13, m.fgts13, m.baseIr13,
                         m.ir13, m.baseMultaFGTS, m.multaFGTS, m.arredondamento, m.estouro, kOrigemFolhaNormal};
        const DbParams k{c.empresa, c.colaborador, c.referencia};
        // A replaced month keeps its header row, so that what others wrote there (the eSocial
        // statement sent for it) outlives the new calculation; its verbas are written anew,
        // detail lines first as the foreign keys want. A month not stored is only inserted.
        const std::tuple quem(c.empresa, c.colaborador, c.referencia);
        bool substituida = false;
        if (folhas.contains(quem)) {
            DbParams atualizacaoParams = valores;
            atualizacaoParams.insert(atualizacaoParams.end(), k.begin(), k.end());
            substituida = t.Prepared(atualizacao + chave)->Execute(atualizacaoParams) > 0;
        }
        if (substituida) {
            t.Prepared("delete from " + detalhes + chave)->Run(k);
            t.Prepared("delete from " + verbas + chave)->Run(k);
        } else {
            valores.insert(valores.begin(), k.begin(), k.end());
            insere->Run(valores);
        }
        int item = 0;
        for (const TVerbaCalc& v : c.resultado.verbas) {
            verba->Run({c.empresa, c.colaborador, c.referencia, v.codigo, v.referencia, v.referenciaAuxiliar, v.valor,
                        static_cast<int>(v.tipo)});
            detalhe->Run({c.empresa, c.colaborador, c.referencia, ++item, v.codigo, v.referencia, v.referenciaAuxiliar,
                          v.valor, Corta(v.detalhe)});
        }
        const auto dele = parcelas.find({c.empresa, c.colaborador, c.referencia});
        GravaDescontoConsignado(t, c, dele == parcelas.end() ? std::vector<DbRow>() : dele->second);
        if (EscreveFichaIR()) GravaFichaIR(t, c, fichasIR.contains(quem));
    }
}

void TGravadorFolhaNormal::GravaFichaIR(Transaction& t, const TFolhaNormalCalculada& c, bool armazenada) {
    const std::vector<TLinhaFichaIRRF> linhas =
        c.rescisaoNoMes ? LinhasFichaIRMes(c.resultado.valores, c.referencia, c.dataPagamento,
                                           TFichaIRRFMGR::kFolhaNormalRescisao, TFichaIRRFMGR::kFolhaNormalRescisao13)
                        : LinhasFichaIRMes(c.resultado.valores, c.referencia, c.dataPagamento, TFichaIRRFMGR::kFolhaNormal, 0);
    const TChaveFichaIRRF chave{c.empresa, c.colaborador, TGravadorFichaIRRF::TiposFolhaNormal(), c.referencia, {}, 0, {}, 0};
    if (armazenada)
        fichaIR_.Substitui(t, chave, linhas);
    else
        fichaIR_.Insere(t, chave, linhas);
}

std::vector<TGravadorFolhaNormal::TFaixa> TGravadorFolhaNormal::Faixas(const std::vector<TFolhaNormalCalculada>& calculos) {
    constexpr int kFolgaDaFaixa = 4;
    std::map<std::pair<int, int>, std::vector<int>> porEmpresa;  // company and month: employees
    for (const TFolhaNormalCalculada& c : calculos) porEmpresa[{c.empresa, c.referencia}].push_back(c.colaborador);
    std::vector<TFaixa> faixas;
    for (auto& [chave, colaboradores] : porEmpresa) {
        std::sort(colaboradores.begin(), colaboradores.end());
        const int64_t faixa = int64_t{colaboradores.back()} - colaboradores.front() + 1;
        if (faixa <= kFolgaDaFaixa * static_cast<int64_t>(colaboradores.size()))
            faixas.push_back({chave.first, chave.second, colaboradores.front(), colaboradores.back()});
        else
            for (int colaborador : colaboradores) faixas.push_back({chave.first, chave.second, colaborador, colaborador});
    }
    return faixas;
}

void TGravadorFolhaNormal::LeArmazenados(Transaction& t, const std::vector<TFaixa>& faixas, Armazenados& folhas,
                                         Armazenados& fichasIR) {
    const auto cabecalhos = t.Prepared(std::string("select BDCODCOL from ") + tabelas_.folha +
                                       " where BDCODEMP = ? and BDREFFN = ? and BDCODCOL between ? and ?");
    for (const TFaixa& f : faixas) {
        for (const DbRow& r : cabecalhos->Query({f.empresa, f.referencia, f.de, f.ate}).rows)
            folhas.emplace(f.empresa, r[0].AsInt32(), f.referencia);
        if (!EscreveFichaIR()) continue;
        const TChaveFichaIRRF chave{f.empresa, 0, TGravadorFichaIRRF::TiposFolhaNormal(), f.referencia, {}, 0, {}, 0};
        for (int colaborador : TGravadorFichaIRRF::ComLinhas(t, chave, f.de, f.ate))
            fichasIR.emplace(f.empresa, colaborador, f.referencia);
    }
}

// One read per company and month of the batch instead of one per employee; a range may bring
// employees outside the batch, never looked up.
TGravadorFolhaNormal::ParcelasConsignadas TGravadorFolhaNormal::LeParcelasConsignadas(Transaction& t,
                                                                                      const std::vector<TFaixa>& faixas) {
    const auto consulta =
        t.Prepared("select I.BDCODCOL, I.BDCODPARC, I.BDPARCELAPI, I.BDVALORPI from KPX_EMP_TPARCELAMENTOS_ITENS I "
                   "join KPX_EMP_TPARCELAMENTOS P on P.BDCODEMP = I.BDCODEMP and P.BDCODCOL = I.BDCODCOL and "
                   "P.BDCODPARC = I.BDCODPARC where I.BDCODEMP = ? and I.BDCODCOL between ? and ? and I.BDREFPI = ? "
                   "and P.BDECONSIGNADO = 'TRUE' order by I.BDCODCOL, P.BDDATAINI, I.BDCODPARC, I.BDPARCELAPI");
    ParcelasConsignadas parcelas;
    for (const TFaixa& f : faixas)
        for (DbRow& p : consulta->Query({f.empresa, f.de, f.ate, f.referencia}).rows) {
            const int colaborador = p[0].AsInt32();
            p.erase(p.begin());
            parcelas[{f.empresa, colaborador, f.referencia}].push_back(std::move(p));
        }
    return parcelas;
}

// The consigned deductions of the month pay its instalments in the order the loans were taken,
// each up to its amount: an instalment the pay did not reach keeps what it got, zero at least,
// and the slip tells the employee of the shortfall.
void TGravadorFolhaNormal::GravaDescontoConsignado(Transaction& t, const TFolhaNormalCalculada& c,
                                                   const std::vector<DbRow>& parcelas) {
    std::vector<std::optional<Currency>> valores;
    for (const DbRow& p : parcelas) valores.push_back(p[2].IsNull() ? std::nullopt : std::optional(p[2].AsCurrency()));
    const std::vector<Currency> pagos = DistribuiDescontoConsignado(DescontoConsignado(c.resultado.verbas), valores);
    for (size_t i = 0; i < parcelas.size(); ++i)
        t.Prepared("update KPX_EMP_TPARCELAMENTOS_ITENS set BDVALORDESC = ? where BDCODEMP = ? and BDCODCOL = ? and "
                   "BDCODPARC = ? and BDREFPI = ? and BDPARCELAPI = ?")
            ->Run({pagos[i], c.empresa, c.colaborador, parcelas[i][0], c.referencia, parcelas[i][1]});
}

}  // namespace pm
