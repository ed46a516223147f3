/*
 * Calculates the 13th-salary advance of the current employee for the competence of the run, from
 * its own percentage and twelfths or from the items edited in the grid. Execute and ExecuteCalc
 * both go through one calculation, which takes the employee's year from
 * TCalculo_13Salario::Entrada, deducts what was already advanced, turns the result into pay items
 * and queues it in pendentes_. Nothing reaches the tables until Grava runs over that queue inside
 * a transaction. An error leaves the employee without a queued advance and with empty results. The
 * remaining methods read, delete or trace advances already stored, keyed by company, employee and
 * competence (YYYYMM).
 */
#include "platform/paycontrols/calculo/TCalculo_Ad13Salario.h"

#include "platform/core/Texts.h"

#include <algorithm>
#include <deque>
#include <set>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/CalculaFolhaMes.h"
#include "platform/paycontrols/calculo/ClassesVerbas13.h"
#include "platform/paycontrols/calculo/TCalculo_13Salario.h"
#include "platform/paycontrols/calculo/TCatalogoVerbas.h"
#include "platform/paycontrols/calculo/TEnvioESocialGravado.h"
#include "platform/paycontrols/calculo/VerbasPorClasse.h"
#include "platform/paycontrols/ferias/CalculaFerias.h"
#include "platform/paycontrols/statutory/ArredondamentoFolha.h"
#include "platform/paycontrols/statutory/FgtsDeposit.h"

namespace pm {
namespace {

constexpr int kDezembro = 12;

// Matches by prefix, so an item classified below the class counts as belonging to it too.
bool DaClasseAd13(const TVerbaCadastro& v, std::string_view classe) { return v.classificacao.starts_with(classe); }

// The advances of the year other than those of `referencia` and `substituida`, paid on their own.
Currency OutrosAdiantamentos(DbContext& db, int empresa, int colaborador, int referencia, int substituida) {
    // The competence is YYYYMM, so 202506 gives 2025 and the query spans 202501 to 202512. A
    // `substituida` of 0 matches no stored competence and therefore excludes nothing.
    const int ano = referencia / 100;
    Transaction t(db.Connection(), DbContext::ReadOptions());
    // The aggregate without grouping returns one row even when no item matches, and coalesce makes
    // it 0, so front() has a row to read. Only earnings enter the sum.
    const Currency soma =
        t.Query("select coalesce(sum(V.BDVALVA13), 0) from KPXF_EMP_TVERBAA13 V join KPX_BASE_TVERBAS B on "
                "B.BDCODVER = V.BDCODVER where V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDREFA13 between ? and ? and "
                "V.BDREFA13 <> ? and V.BDREFA13 <> ? and B.BDTIPOCODVER = ?",
                {empresa, colaborador, ano * 100 + 1, ano * 100 + 12, referencia, substituida,
                 static_cast<int>(TTipoCodVerba::Provento)})
            .rows.front()[0]
            .AsCurrency();
    t.Commit();
    return soma;
}

std::string Detalhe(Currency base, Currency percentual, int avos) {
    return base.ToString() + " x " + percentual.ToString() + " % x " + std::to_string(avos) + "/12 avos";
}

}  // namespace

TCalculo_Ad13Salario::TCalculo_Ad13Salario(DbContext& db, TComponent* owner, std::string_view dataModule,
                                           std::string_view dataSet, std::string_view tabela, int flag1, int flag2)
    : TCalculo(db, owner, dataModule, dataSet, tabela, flag1, flag2) {}

TCalculo_Ad13Salario::~TCalculo_Ad13Salario() = default;

// The day argument is ignored: the salary comes from the contract's type, base salary and monthly
// hours.
Currency TCalculo_Ad13Salario::GetSalBaseDiaFolha_HoristaEsp(int) const {
    const TRHCOLAB_CONTR& c = GetContrato();
    return SalarioMensal(c.GetTipoColaborador(), c.GetSalarioBase(), c.GetHorasMensais());
}

void TCalculo_Ad13Salario::Execute() { Calcula(std::nullopt); }

// Calcula receives its own copy of the grid, so overwriting `lista` afterwards cannot disturb the
// input. After an error or an early return verbas_ is empty, and that is what the grid is
// assigned.
void TCalculo_Ad13Salario::ExecuteCalc(TListaVerbasGrid& lista) {
    Calcula(lista);
    lista.Assign(verbas_);
}

void TCalculo_Ad13Salario::Calcula(const std::optional<TListaVerbasGrid>& editadas) {
    // The last results are reset before any check, so an early return cannot leave the previous
    // employee's figures in the getters.
    resultado_ = TResultadoAd13Salario();
    verbas_.Clear();
    // The catalogue is loaded on the first calculation and reused by this object for the following
    // employees.
    if (!catalogo_) catalogo_ = std::make_unique<TCatalogoVerbas>(TCatalogoVerbas::Carrega(db_));
    const TRHCOLAB_CONTR& c = GetContrato();
    const int referencia = competencia_.GetAnoMesDB();
    const std::pair chave{GetCodEmp(), GetCodCol()};
    // An employee has at most one queued advance: the earlier one goes before the checks below, so
    // a recalculation that fails also withdraws it.
    std::erase_if(pendentes_, [&](const Pendente& p) { return std::pair(p.empresa, p.colaborador) == chave; });
    const std::string quem = "Colaborador " + std::to_string(GetCodCol()) + " - " + c.GetNomCol() + ": ";
    if (c.GetContribuinte() != 0) {
        inconsistencias_->Add({TInconsistenciasCalc::Tipo::Informativo, chave.first, chave.second,
                               quem + "contribuinte não tem 13º salário."});
        // Only an informative entry is added here, not an error, and nothing is queued.
        return;
    }
    // the second instalment is December's (Law 4.749/65, art. 1): the 13th salary itself
    if (referencia % 100 == kDezembro) {
        inconsistencias_->Add_Erro(chave.first, chave.second,
                                   quem + "não há adiantamento de 13º salário em dezembro; calcule o 13º salário.");
        return;
    }

    // The same reader that feeds the 13th salary itself, so the advance starts from the same
    // salary, variable average and vacation advances.
    const TEntrada13Salario e = TCalculo_13Salario::Entrada(db_, c, referencia);
    TResultadoAd13Salario r;
    r.percentual = percentual_;
    r.avos = AvosAdiantamento13(proporcionalidade_, e.admissao, referencia / 100, referencia % 100);
    // Percentage and twelfths are combined into one ratio over 1200. With 50 % and 6 twelfths the
    // factor is 300, so a salary of 3,000.00 gives 3,000.00 x 300 / 1200 = 750.00.
    const Currency fator = percentual_ * r.avos;
    const Currency cem12 = Currency::FromInteger(12 * 100);
    r.salario = e.salarioMensal.Prorated(fator, cem12, 2, kArredondamento);
    // the average printed, by the percentage and the twelfths: the one rounding of the advance's part
    r.mediaVariaveis = e.mediaVariaveis;
    r.medias = e.mediaVariaveis.Prorated(fator, cem12, 2, kArredondamento);
    // The competence being calculated and the one it replaces stay out of the sum, because writing
    // this advance deletes both; counting them would deduct the advance from itself.
    r.pagoNoAno = OutrosAdiantamentos(db_, chave.first, chave.second, referencia, substituida_) + e.adiantamentoFerias;

    std::vector<TLinhaClasse> linhas;
    std::vector<TVerbaCalc> mantidas;
    std::vector<std::string> erros;
    if (editadas) {
        for (const TVerbaGrid& g : editadas->Itens()) {
            const TVerbaCadastro* v = catalogo_->Busca(g.codigo);
            if (!v) {
                // An unknown code does not stop the loop, so the person sees every unregistered
                // item of the grid at once.
                erros.push_back("Verba " + std::to_string(g.codigo) + " não cadastrada.");
                continue;
            }
            // FGTS items of the grid are dropped because the deposit is calculated again below and
            // added as its own line; keeping them would duplicate it.
            if (DaClasseAd13(*v, kClasseFgts13) || g.valor.IsZero()) continue;
            // Items that are neither earning nor deduction are kept in the list but leave the
            // total unchanged.
            if (v->tipo == TTipoCodVerba::Provento) r.adiantamento += g.valor;
            else if (v->tipo == TTipoCodVerba::Desconto) r.adiantamento -= g.valor;
            mantidas.push_back({v->codigo, v->descricao, v->classificacao, v->tipo, v->ordem, g.referencia,
                                g.referenciaAuxiliar, g.valor, "Informado"});
        }
    } else {
        // the earlier advances come off the average first, then the salary
        const Currency dasMedias = std::min(r.pagoNoAno, r.medias);
        // Each part absorbs at most its own amount. With 600.00 already paid, an average part of
        // 200.00 and a salary part of 750.00, the average takes 200.00 and the salary 400.00,
        // leaving an advance of 350.00. With 1,200.00 paid both parts end at zero, never below.
        const Currency doSalario = std::min(r.pagoNoAno - dasMedias, r.salario);
        const std::string pago = r.pagoNoAno.IsZero() ? "" : " (adiantamentos anteriores deduzidos)";
        linhas.push_back({kClasseSalario13, r.salario - doSalario, r.percentual,
                          Detalhe(e.salarioMensal, r.percentual, r.avos) + pago});
        linhas.push_back({kClasseMedias13, r.medias - dasMedias, r.percentual,
                          Detalhe(r.mediaVariaveis, r.percentual, r.avos) + pago});
        r.adiantamento = r.salario + r.medias - dasMedias - doSalario;
    }
    // Edited deductions can exceed the earnings; the base then stops at zero, while the negative
    // total itself is refused further down.
    r.baseFgts = std::max(Currency(), r.adiantamento);
    r.fgts = FgtsDeposit(r.baseFgts, e.aprendiz);
    // No INSS or IRRF is taken from the advance, so the net equals the gross.
    r.liquido = r.adiantamento;
    linhas.push_back({kClasseFgts13, r.fgts, Currency(), "Base " + r.baseFgts.ToString()});

    // This call can still add to `erros`, so it has to come before the test that decides whether
    // the result is accepted.
    std::vector<TVerbaCalc> verbas = VerbasPorClasse(*catalogo_, linhas, mantidas, erros);
    if (r.adiantamento.Sign() < 0) erros.push_back("o adiantamento do 13º salário ficou negativo.");
    if (!erros.empty()) {
        for (const std::string& erro : erros) inconsistencias_->Add_Erro(chave.first, chave.second, quem + erro);
        return;
    }
    // A zero advance is a warning, not an error: it goes on to be queued like any other.
    if (r.adiantamento.IsZero())
        inconsistencias_->Add_Atencao(chave.first, chave.second,
                                      quem + "nada a adiantar do 13º salário: os adiantamentos do ano já somam " +
                                          r.pagoNoAno.ToString() + ".");
    // The members are copied here, before `r` and `verbas` are moved into the queue.
    resultado_ = r;
    verbas_ = TVerbasCalc(verbas);
    // paid in the month it is calculated for, by its last day the banks open
    const TDateTime_VEK pagamento =
        UltimoDiaUtilAte(chave.first, chave.second, TReferencia_VEK(referencia).GetUltDiaToDate());
    // The entry carries its own competence, replaced competence and proportionality, so Grava
    // writes what was calculated even if the object's settings change before it runs.
    pendentes_.push_back({chave.first, chave.second, referencia, substituida_, proporcionalidade_, e.salarioMensal,
                          std::move(r), std::move(verbas), pagamento});
    if (grava_) CommitCalculo();
}

// Returns default bases while nothing is pending. The RAIS base is the whole advance, whereas the
// FGTS base is the one floored at zero.
TBasesFolha TCalculo_Ad13Salario::BasesFolha() const {
    TBasesFolha b;
    if (Pendentes() == 0) return b;
    b.FSalarioBase = GetSalBaseDiaFolha_HoristaEsp(1);
    b.FBaseFGTS13 = resultado_.baseFgts;
    b.FValorFGTS13 = resultado_.fgts;
    b.FBaseRais = resultado_.adiantamento;
    return b;
}

// The loaded catalogue survives, so the next calculation need not read it again.
void TCalculo_Ad13Salario::FreeCalc() {
    Descarta();
    resultado_ = TResultadoAd13Salario();
    verbas_.Clear();
    verbasNao_.Clear();
}

// Touches the queue only: other employees stay pending and stored advances are not deleted.
void TCalculo_Ad13Salario::RollbackColaborador(int empresa, int colaborador) {
    std::erase_if(pendentes_, [&](const Pendente& p) { return p.empresa == empresa && p.colaborador == colaborador; });
}

// Walks the transfers backwards from the given employee, breadth first, to find the nearest origin
// with an advance in `ano`. If A came from B and B from C, B is examined first and C only when B
// has none.
TOrigemAd13 TCalculo_Ad13Salario::AdiantamentoNaOrigem(DbContext& db, int empresa, int colaborador, int ano) {
    TOrigemAd13 origem;
    Transaction t(db.Connection(), DbContext::ReadOptions());
    std::set<std::pair<int, int>> visitados{{empresa, colaborador}};
    std::deque<std::pair<int, int>> aVisitar{{empresa, colaborador}};
    while (!aVisitar.empty() && !origem.Encontrado()) {
        const auto [destino, colDestino] = aVisitar.front();
        aVisitar.pop_front();
        const DbRows vindas = t.Query("select BDCODEMPORIG, BDCODCOLORIG from KPX_EMP_TTRANSCOL where BDCODEMPDEST = ? and "
                                      "BDCODCOLDEST = ? and BDCODEMPORIG is not null and BDCODCOLORIG is not null "
                                      "order by BDDATATRF desc",
                                      {destino, colDestino});
        for (const DbRow& v : vindas.rows) {
            const std::pair elo{v[0].AsInt32(), v[1].AsInt32()};
            // A pair already visited is not queued again, which ends the walk on circular
            // transfers. The first such pair is recorded for the caller.
            if (!visitados.insert(elo).second) {
                if (!origem.Ciclo()) std::tie(origem.empresaCiclo, origem.colaboradorCiclo) = elo;
                continue;
            }
            // max() returns one row in any case, null when the origin has no advance that year;
            // with several, the latest competence is taken.
            const DbRows adiantamento = t.Query("select max(BDREFA13) from KPXF_EMP_TA13SAL where BDCODEMP = ? and "
                                                "BDCODCOL = ? and BDREFA13 between ? and ?",
                                                {elo.first, elo.second, ano * 100 + 1, ano * 100 + 12});
            const DbValue& referencia = adiantamento.rows.front()[0];
            // The rows come with the latest transfer first, so among origins of the same employee
            // the most recent one with an advance wins.
            if (!referencia.IsNull() && !origem.Encontrado()) {
                origem.empresa = elo.first;
                origem.referencia = referencia.AsInt32();
            }
            aVisitar.push_back(elo);
        }
    }
    t.Commit();
    return origem;
}

bool TCalculo_Ad13Salario::TemPendente(int empresa, int colaborador) const {
    return std::any_of(pendentes_.begin(), pendentes_.end(),
                       [&](const Pendente& p) { return p.empresa == empresa && p.colaborador == colaborador; });
}

void TCalculo_Ad13Salario::LeEmpresa(Transaction& leitura, int empresa, TDadosEmpresa& dados) {
    const int referencia = competencia_.GetAnoMesDB();
    const int ano = referencia / 100;
    TArmazenadosAd13& a = armazenados_[empresa];
    // Reads the whole year, in order of competence for each employee, but only advances of the
    // run's own competence mark the employee as stored in `dados`.
    for (const DbRow& r : leitura.Query("select BDCODCOL, BDREFA13, coalesce(BDCALCFERA13, 'FALSE'), coalesce(BDORIGCALC13, 0), "
                                        "coalesce(BDIDDEMONSTRATIVO, '') from KPXF_EMP_TA13SAL "
                                        "where BDCODEMP = ? and BDREFA13 between ? and ? order by BDCODCOL, BDREFA13",
                                        {empresa, ano * 100 + 1, ano * 100 + 12})
                              .rows) {
        a.adiantamentos[r[0].AsInt32()].push_back({r[1].AsInt32(), ToUpper(r[2].AsString()) == "TRUE", r[3].AsInt32() == 1,
                                                   r[4].AsString()});
        if (r[1].AsInt32() == referencia) dados.armazenados.insert(r[0].AsInt32());
    }
    // The 13th is keyed by YYYY12, whatever month it was paid in. A payment date of 28 November
    // 2025 gives 202511; without a date the key itself, 202512, stands in.
    for (const DbRow& d : leitura.Query("select BDCODCOL, coalesce(extract(year from BDDATAPGTO13) * 100 + "
                                        "extract(month from BDDATAPGTO13), BDREF13) from KPXF_EMP_T13SAL where "
                                        "BDCODEMP = ? and BDREF13 = ?",
                                        {empresa, ano * 100 + 12})
                              .rows)
        a.decimos[d[0].AsInt32()] = d[1].AsInt32();
}

// DadosEmpresa goes first because the company's reading is what fills the entry returned here.
const TCalculo_Ad13Salario::TArmazenadosAd13& TCalculo_Ad13Salario::ArmazenadosAd13(int empresa) {
    DadosEmpresa(empresa);
    return armazenados_[empresa];
}

std::vector<TCalculoExcluido> TCalculo_Ad13Salario::ExcluiArmazenados(Transaction& t, int empresa,
                                                                      const std::vector<int>& colaboradores) {
    const int referencia = competencia_.GetAnoMesDB();
    std::vector<TCalculoExcluido> excluidos;
    for (int colaborador : colaboradores) {
        // an advance paid with the vacation belongs to the vacation, which alone changes it
        const DbRows a = t.Query("select coalesce(BDIDDEMONSTRATIVO, '') from KPXF_EMP_TA13SAL where BDCODEMP = ? and "
                                 "BDCODCOL = ? and BDREFA13 = ? and upper(coalesce(BDCALCFERA13, 'FALSE')) <> 'TRUE'",
                                 {empresa, colaborador, referencia});
        // Employees with no advance of their own in the competence are skipped without an error.
        if (a.rows.empty()) continue;
        ExcluiCalc(t, empresa, colaborador, referencia);
        // The statement id was read before the delete, since the row that held it is gone by now.
        // Only advances with an id are returned; those without one are deleted just the same.
        if (const std::string id(Trim(a.rows.front()[0].AsString())); !id.empty())
            excluidos.push_back({colaborador, id, referencia, 0});
    }
    return excluidos;
}

void TCalculo_Ad13Salario::ExcluiCalc(Transaction& t, int empresa, int colaborador, int referencia) {
    // The header row goes last, after the alimony and item rows that hang on it.
    for (const char* tabela : {"KPXF_EMP_TA13PENSAO_DEP", "KPXF_EMP_TVERBAA13", "KPXF_EMP_TA13SAL"})
        t.Execute(std::string("delete from ") + tabela + " where BDCODEMP = ? and BDCODCOL = ? and BDREFA13 = ?",
                  {empresa, colaborador, referencia});
}

void TCalculo_Ad13Salario::ExcluiCalc(DbContext& db, int empresa, int colaborador, int referencia) {
    Transaction t(db.Connection(), db.WriteOptions());
    ExcluiCalc(t, empresa, colaborador, referencia);
    t.Commit();
}

// Writes the whole queue in the caller's transaction and does not commit, so either all the
// advances are stored or none.
void TCalculo_Ad13Salario::Grava(Transaction& t) {
    // The vacation flag is written as 'FALSE', which is what later lets ExcluiArmazenados delete
    // these advances.
    const auto cabecalho = t.Prepared(
        "insert into KPXF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDANOA13, BDDATAPGTOA13, "
        "BDCALCFERA13, BDPROPORC13, BDPERCENTUAL, BDLIQUIDO, BDSALBASEA13, BDBFGTSA13, BDFGTSA13, "
        "BDBRAISA13) values (?, ?, ?, ?, ?, 'FALSE', ?, ?, ?, ?, ?, ?, ?)");
    const auto verba = t.Prepared(
        "insert into KPXF_EMP_TVERBAA13 (BDCODEMP, BDCODCOL, BDREFA13, BDCODVER, BDREFVA13, BDREFAUXVA13, "
        "BDVALVA13, BDSALBASE, BDBFGTS13, BDFGTS13) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const Pendente& p : pendentes_) {
        // Zero means no other competence is replaced; when it equals the current one, the delete
        // below already covers it.
        if (p.substituida != 0 && p.substituida != p.referencia) ExcluiCalc(t, p.empresa, p.colaborador, p.substituida);
        // Must be built while the old row still exists, and restored only after the new header is
        // inserted, so that the eSocial data of the stored advance carries over to the new one.
        const TEnvioESocialGravado envio(t, "KPXF_EMP_TA13SAL", "BDCODEMP = ? and BDCODCOL = ? and BDREFA13 = ?",
                                         {p.empresa, p.colaborador, p.referencia});
        ExcluiCalc(t, p.empresa, p.colaborador, p.referencia);
        const TResultadoAd13Salario& r = p.resultado;
        cabecalho->Run({p.empresa, p.colaborador, p.referencia, p.referencia / 100, p.pagamento,
                        static_cast<int>(p.proporcionalidade), r.percentual, r.liquido, p.salarioBase, r.baseFgts,
                        r.fgts, r.adiantamento});
        envio.Restaura(t);
        // Each item row repeats the salary base and the FGTS figures of the whole advance; they
        // are not shares of the item and must not be summed.
        for (const TVerbaCalc& v : p.verbas)
            verba->Run({p.empresa, p.colaborador, p.referencia, v.codigo, v.referencia, v.referenciaAuxiliar, v.valor,
                        p.salarioBase, r.baseFgts, r.fgts});
    }
}

}  // namespace pm
