/*
 * Works out what an employee is still owed of the year's 13th salary after the paid one, keeps it
 * pending and writes it to the database. Execute and ExecuteCalc both go through Calcula, which
 * refuses the cases without a complement, obtains the gross difference either by a fresh
 * calculation or from the grid, and taxes it as part of the whole 13th. A result that passes is
 * copied to resultado_ and verbas_ and queued in pendentes_, from which Grava later replaces the
 * stored rows. Cursor, contract and competence must be in place before a run, since they decide
 * the employee and the year.
 */
#include "platform/paycontrols/calculo/TCalculo_Complemento13Salario.h"

#include "platform/core/Texts.h"

#include <algorithm>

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
#include "platform/paycontrols/decimo/Calcula13Salario.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/paycontrols/verbas/TGravadorFichaIRRF.h"
#include "platform/paycontrols/statutory/FgtsDeposit.h"
#include "platform/staff/events/TFeriadosMGR.h"

namespace pm {
namespace {

// The value of BDPAGEMP that selects the last working day of December; any other value, a null or
// a missing row leads to the fifth working day of January.
constexpr int kPagaNoUltimoDiaUtil = 1;
// The classes Calcula works out itself in both kinds of run. Grid rows that belong to them are
// dropped, because fresh ones are added from the new result.
constexpr std::string_view kClassesCalculadasComplemento13[] = {kClasseInss13, kClasseIrrf13, kClasseFgts13};

// The complement's own row of the IR record sheet.
TChaveFichaIRRF ChaveFichaIRComplemento13(int empresa, int colaborador, int chave) {
    // Grava and ExcluiCalc both take the key from here, so a deletion finds the row a previous run
    // wrote. Changing a field would leave earlier rows behind.
    return {empresa, colaborador, {TFichaIRRFMGR::kComplemento13}, chave, {}, 0, {}, 0};
}

// Matches by prefix, so a pay item classified below one of the classes counts as belonging to it.
bool DaClasseComplemento13(const TVerbaCadastro& v, std::string_view classe) { return v.classificacao.starts_with(classe); }
bool CalculadaComplemento13(const TVerbaCadastro& v) {
    return std::any_of(std::begin(kClassesCalculadasComplemento13), std::end(kClassesCalculadasComplemento13),
                       [&](std::string_view c) { return DaClasseComplemento13(v, c); });
}
std::string MesAno(int referencia) { return TReferencia_VEK(referencia).GetParseToStr(FmtMonthYear); }

}  // namespace

TCalculo_Complemento13Salario::TCalculo_Complemento13Salario(DbContext& db, TComponent* owner,
                                                             std::string_view dataModule, std::string_view dataSet,
                                                             std::string_view tabela, int flag1, int flag2)
    : TCalculo(db, owner, dataModule, dataSet, tabela, flag1, flag2) {}

TCalculo_Complemento13Salario::~TCalculo_Complemento13Salario() = default;

// Takes the latest parameter row at or before December of the year, so a setting holds until a
// later row replaces it. No row, a null or a text other than exactly TRUE means the complement is
// calculated here.
bool TCalculo_Complemento13Salario::PagoNaFolhaDeDezembro(DbContext& db, int empresa, int ano) {
    Transaction t(db.Connection(), DbContext::ReadOptions());
    const DbRows par = t.Query("select first 1 BDCALCC13NAFNEMP from KPXF_BASE_TEMPPAR where BDCODEMP = ? and "
                               "BDREFEMP <= ? order by BDREFEMP desc",
                               {empresa, ano * 100 + 12});
    t.Commit();
    return !par.rows.empty() && !par.rows.front()[0].IsNull() && par.rows.front()[0].AsString() == "TRUE";
}

// For ano 2024 the rule is the latest row up to 202412. It gives either the last working day of
// 202412 or the fifth working day of (2024 + 1) * 100 + 1 = 202501.
TDateTime_VEK TCalculo_Complemento13Salario::DataDePagamento(DbContext& db, int empresa, int colaborador, int ano) {
    const int dezembro = ano * 100 + 12;
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows regra = leitura.Query("select first 1 BDPAGEMP from KPXF_BASE_TEMPCALC where BDCODEMP = ? and "
                                       "BDREFEMP <= ? order by BDREFEMP desc",
                                       {empresa, dezembro});
    leitura.Commit();
    auto feriados = TFeriadosMGR::CreateMgr(db, nullptr);
    // The place is looked up as of 1 December in both cases, so the January date also follows the
    // holidays of where the employee was then.
    const THolidayPlace local = feriados->GetLocalFeriados(empresa, colaborador, TDateTime_VEK::FromYmd(ano, 12, 1));
    // contributors have no 13th: the employees' rule is the one that applies
    if (!regra.rows.empty() && !regra.rows.front()[0].IsNull() && regra.rows.front()[0].AsInt32() == kPagaNoUltimoDiaUtil)
        return feriados->GetUltimoDiaUtilMes(local, TReferencia_VEK(dezembro));
    return feriados->GetQuintoDiaUtilMes(local, TReferencia_VEK((ano + 1) * 100 + 1));
}

void TCalculo_Complemento13Salario::Execute() { Calcula(std::nullopt); }

// Calcula receives a copy of the grid, so the list is untouched until Assign. After a refused run
// verbas_ is empty, and that is what the list is given.
void TCalculo_Complemento13Salario::ExecuteCalc(TListaVerbasGrid& lista) {
    Calcula(lista);
    lista.Assign(verbas_);
}

// The results are cleared first and filled at the very end, so each early return leaves the
// getters empty. Without a grid the difference is calculated; with one it is the sum of the rows
// the person left.
void TCalculo_Complemento13Salario::Calcula(const std::optional<TListaVerbasGrid>& editadas) {
    resultado_ = TResultadoComplemento13();
    verbas_.Clear();
    if (!catalogo_) catalogo_ = std::make_unique<TCatalogoVerbas>(TCatalogoVerbas::Carrega(db_));
    const TRHCOLAB_CONTR& c = GetContrato();
    // Competence 202411 gives ano 2024 and chave 202412: whichever month the run is made in, the
    // complement is keyed by December.
    const int ano = competencia_.GetAnoMesDB() / 100;
    const int chave = ano * 100 + 12;
    const std::pair id{GetCodEmp(), GetCodCol()};
    // Dropped before the checks below, so a recalculation that is refused does not leave the
    // earlier result waiting to be stored.
    std::erase_if(pendentes_, [&](const Pendente& p) { return std::pair(p.empresa, p.colaborador) == id; });
    const std::string quem = "Colaborador " + std::to_string(GetCodCol()) + " - " + c.GetNomCol() + ": ";
    // For outcomes where no complement is due, which is not a fault of the data; real obstacles go
    // through Add_Erro instead.
    auto informa = [&](const std::string& texto) {
        inconsistencias_->Add({TInconsistenciasCalc::Tipo::Informativo, id.first, id.second, quem + texto});
    };
    if (c.GetContribuinte() != 0) return informa("contribuinte não tem 13º salário.");
    if (PagoNaFolhaDeDezembro(db_, id.first, ano))
        return informa("o complemento do 13º salário é pago na folha normal de dezembro.");
    // The paid 13th is what the new total is compared with, and its INSS and IR are subtracted
    // further down, so nothing can be calculated without it.
    const std::optional<T13Pago> pago = TCalculo_13Salario::Pago(db_, id.first, id.second, ano, false);
    if (!pago) {
        inconsistencias_->Add_Erro(id.first, id.second,
                                   quem + "Não existe 13º salário calculado para esse colaborador/contribuinte, no ano de " +
                                       std::to_string(ano));
        return;
    }
    std::vector<std::string> erros;
    // Problems with the tables land in erros, and the calculation below is skipped while there is
    // one.
    const TTabelas13Salario tabelas = TCalculo_13Salario::TabelasDaCompetencia(db_, chave, erros);
    // the variable pay of the whole year, December's included; nothing advanced is deducted here
    TEntrada13Salario e = TCalculo_13Salario::Entrada(db_, c, chave, chave);
    e.adiantamento = e.adiantamentoFerias = Currency();

    // Built in a local and copied to resultado_ after the last check, so a failure halfway cannot
    // expose partial figures.
    TResultadoComplemento13 r;
    r.referenciaPaga = pago->referencia;
    r.bruto13 = pago->bruto;
    r.inss13 = pago->inss;
    r.ir13 = pago->ir;
    TResultado13Salario total;
    std::vector<TVerbaCalc> mantidas;
    if (erros.empty()) {
        if (editadas) {
            for (const TVerbaGrid& g : editadas->Itens()) {
                const TVerbaCadastro* v = catalogo_->Busca(g.codigo);
                if (!v) {
                    // An unknown code blocks the result but not the loop, so one run reports each
                    // unregistered pay item of the grid.
                    erros.push_back("Verba " + std::to_string(g.codigo) + " não cadastrada.");
                    continue;
                }
                // Keeping the INSS, IRRF or FGTS rows would take the old taxes off the difference
                // and also list them beside the new ones.
                if (CalculadaComplemento13(*v) || g.valor.IsZero()) continue;
                // Earnings of 500.00 and a deduction of 80.00 make a difference of 420.00. Rows of
                // another type are kept in the result without changing it.
                if (v->tipo == TTipoCodVerba::Provento) r.diferenca += g.valor;
                if (v->tipo == TTipoCodVerba::Desconto) r.diferenca -= g.valor;
                mantidas.push_back({v->codigo, v->descricao, v->classificacao, v->tipo, v->ordem, g.referencia,
                                    g.referenciaAuxiliar, g.valor, "Informado"});
            }
            // The edited difference is put on top of the paid gross, so that the tax is that of
            // the whole 13th: 3000.00 paid and 420.00 edited are taxed as 3420.00.
            total.bruto = r.bruto13 + r.diferenca;
            TEntrada13Salario semAdiantamentos = e;
            semAdiantamentos.adiantamento = semAdiantamentos.adiantamentoFerias = Currency();
            Tributa13Salario(total, semAdiantamentos, tabelas);
        } else {
            total = Calcula13Salario(e, tabelas);
            const TDiferenca13 d = Diferenca13Pago(total, *pago);
            r.salario = d.salario;
            r.medias = d.medias;
            r.diferenca = d.bruto;
        }
        erros.insert(erros.end(), total.erros.begin(), total.erros.end());
    }
    if (!erros.empty()) {
        for (const std::string& erro : erros) inconsistencias_->Add_Erro(id.first, id.second, quem + erro);
        return;
    }
    // A difference of zero or less ends a plain run quietly. An edited one goes on to the net
    // test, which reports it as an error because the person asked for those values.
    if (!editadas && r.diferenca.Sign() <= 0) return informa("não há diferença de 13º salário a complementar.");
    r.brutoTotal = total.bruto;
    r.baseInssTotal = total.baseInss;
    r.inssTotal = total.inss;
    r.baseIrTotal = total.baseIr;
    r.irTotal = total.ir;
    r.deducaoDependentes = total.deducaoDependentes;
    // Whole-year INSS of 450.00 against 400.00 already withheld leaves 50.00. If the new total
    // were 390.00 the result is zero, not a refund; the IR below follows the same rule.
    r.inss = std::max(Currency(), total.inss - pago->inss);
    r.ir = std::max(Currency(), total.ir - pago->ir);
    r.baseFgts = std::max(Currency(), r.diferenca);
    r.fgts = FgtsDeposit(r.baseFgts, e.aprendiz);
    // A difference of 1000.00 with 110.00 of INSS and 150.00 of IR pays 740.00. FGTS is left out
    // because it is a deposit, not a deduction from the employee.
    r.liquido = r.diferenca - r.inss - r.ir;
    if (r.liquido.Sign() <= 0) {
        inconsistencias_->Add_Erro(id.first, id.second,
                                   quem + "o complemento do 13º salário tem líquido de " + r.liquido.ToString() +
                                       " e não será gravado.");
        return;
    }

    const std::string pagoEm = " no 13º salário pago em " + MesAno(r.referenciaPaga);
    // In a grid run r.salario and r.medias are still zero, the difference being carried by the
    // rows in mantidas. The tax descriptions show the subtraction that led to each amount.
    const std::vector<TLinhaClasse> linhas{
        {kClasseSalario13, r.salario, {}, "Diferença do 13º salário"},
        {kClasseMedias13, r.medias, {}, "Diferença das médias (" + total.mediaVariaveis.ToString() + " ao mês)"},
        {kClasseInss13, r.inss, {},
         "INSS de " + total.baseInss.ToString() + ": " + total.inss.ToString() + " menos " + pago->inss.ToString() + pagoEm},
        {kClasseIrrf13, r.ir, {},
         "IRRF de " + total.baseIr.ToString() + ": " + total.ir.ToString() + " menos " + pago->ir.ToString() + pagoEm},
        {kClasseFgts13, r.fgts, {}, "Base " + r.baseFgts.ToString()},
    };
    // Can add errors of its own, which is why erros is tested once more before anything is kept.
    std::vector<TVerbaCalc> verbas = VerbasPorClasse(*catalogo_, linhas, mantidas, erros);
    if (!erros.empty()) {
        for (const std::string& erro : erros) inconsistencias_->Add_Erro(id.first, id.second, quem + erro);
        return;
    }
    // The copies to the members must come before the push_back below, which moves r and verbas
    // away.
    resultado_ = r;
    verbas_ = TVerbasCalc(verbas);
    // A date set by the caller wins; otherwise the company's rule decides the day.
    const TDateTime_VEK pagamento = pagamento_.IsEmpty() ? DataDePagamento(db_, id.first, id.second, ano) : pagamento_;
    pendentes_.push_back({id.first, id.second, ano, pagamento, e.salarioMensal, std::move(r), std::move(verbas)});
    if (grava_) CommitCalculo();
}

// The INSS and IR bases are those of the whole 13th, while the amounts beside them are what the
// complement alone withholds, so applying a rate to the base does not give the amount.
TBasesFolha TCalculo_Complemento13Salario::BasesFolha() const {
    TBasesFolha b;
    if (Pendentes() == 0) return b;
    const TResultadoComplemento13& r = resultado_;
    b.FBaseINSS13 = r.baseInssTotal;
    b.FValorINSS13 = r.inss;
    b.FBaseFGTS13 = r.baseFgts;
    b.FValorFGTS13 = r.fgts;
    b.FBaseIR13 = r.baseIrTotal;
    b.FValorIR13 = r.ir;
    b.FValorDep13 = r.deducaoDependentes;
    b.FBaseRais = r.diferenca;
    return b;
}

// The catalogue and the payment date set by the caller survive, so the next run uses both again.
void TCalculo_Complemento13Salario::FreeCalc() {
    Descarta();
    resultado_ = TResultadoComplemento13();
    verbas_.Clear();
    verbasNao_.Clear();
}

void TCalculo_Complemento13Salario::RollbackColaborador(int empresa, int colaborador) {
    std::erase_if(pendentes_, [&](const Pendente& p) { return p.empresa == empresa && p.colaborador == colaborador; });
}

bool TCalculo_Complemento13Salario::TemPendente(int empresa, int colaborador) const {
    return std::any_of(pendentes_.begin(), pendentes_.end(),
                       [&](const Pendente& p) { return p.empresa == empresa && p.colaborador == colaborador; });
}

// Marks each employee with a stored complement, including one paid in the normal payroll, which
// ExcluiArmazenados would leave alone.
void TCalculo_Complemento13Salario::LeEmpresa(Transaction& leitura, int empresa, TDadosEmpresa& dados) {
    for (const DbRow& c : leitura.Query("select distinct BDCODCOL from KPXF_EMP_TC13SAL where BDCODEMP = ? and BDREF13 = ?",
                                        {empresa, competencia_.GetChave13Salario()})
                              .rows)
        dados.armazenados.insert(c[0].AsInt32());
}

// The statement identifier is read before the delete because it sits in the row being removed. An
// employee whose identifier is blank is deleted too, but does not appear in the returned list.
std::vector<TCalculoExcluido> TCalculo_Complemento13Salario::ExcluiArmazenados(Transaction& t, int empresa,
                                                                               const std::vector<int>& colaboradores) {
    const int chave = competencia_.GetChave13Salario();
    std::vector<TCalculoExcluido> excluidos;
    for (int colaborador : colaboradores) {
        // a complement paid in the normal payroll belongs to that payroll and stays
        const DbRows c = t.Query("select coalesce(BDIDDEMONSTRATIVO, '') from KPXF_EMP_TC13SAL where BDCODEMP = ? and "
                                 "BDCODCOL = ? and BDREF13 = ? and upper(coalesce(BDPAGOFNC13, 'FALSE')) <> 'TRUE'",
                                 {empresa, colaborador, chave});
        if (c.rows.empty()) continue;
        // ExcluiCalc takes the year and rebuilds the key: 202412 / 100 = 2024, then 2024 * 100 +
        // 12.
        ExcluiCalc(t, empresa, colaborador, chave / 100);
        if (const std::string id(Trim(c.rows.front()[0].AsString())); !id.empty())
            excluidos.push_back({colaborador, id, chave, 0});
    }
    return excluidos;
}

// Deletes by key without looking at BDPAGOFNC13, so a caller that must spare the complements of
// the normal payroll has to test it first. The commit is left to the caller.
void TCalculo_Complemento13Salario::ExcluiCalc(Transaction& t, int empresa, int colaborador, int ano) {
    const int chave = ano * 100 + 12;
    t.Execute("delete from KPXF_EMP_TC13PENSAO_DEP where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?",
              {empresa, colaborador, chave});
    for (const SqlCommand& c : TGravadorFichaIRRF::Exclusao(ChaveFichaIRComplemento13(empresa, colaborador, chave)))
        t.Execute(c.sql, c.params);
    // The pay items go before the complement row they belong to.
    for (const char* tabela : {"KPXF_EMP_TVERBAC13", "KPXF_EMP_TC13SAL"})
        t.Execute(std::string("delete from ") + tabela + " where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?",
                  {empresa, colaborador, chave});
}

void TCalculo_Complemento13Salario::ExcluiCalc(DbContext& db, int empresa, int colaborador, int ano) {
    Transaction t(db.Connection(), db.WriteOptions());
    ExcluiCalc(t, empresa, colaborador, ano);
    t.Commit();
}

// Replaces instead of updating: whatever is stored under the key is deleted and inserted anew, so
// storing the same employee twice leaves one complement. The commit belongs to the caller.
void TCalculo_Complemento13Salario::Grava(Transaction& t) {
    // BDPAGOFNC13 is fixed at FALSE, which is what later lets ExcluiArmazenados pick the row up.
    const auto cabecalho = t.Prepared(
        "insert into KPXF_EMP_TC13SAL (BDCODEMP, BDCODCOL, BDREF13, BDREFC13, BDDATAPGTOC13, BDPAGOFNC13, "
        "BDLIQUIDO, BDSALBASEC13, BDBINSSC13, BDINSSC13, BDBFGTSC13, BDFGTSC13, BDBIRRFC13, BDIRRFC13, "
        "BDBRAISC13, BDDEPC13, BDBASEINSSC13, BDVALORINSSC13) "
        "values (?, ?, ?, ?, ?, 'FALSE', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const auto verba = t.Prepared(
        "insert into KPXF_EMP_TVERBAC13 (BDCODEMP, BDCODCOL, BDREF13, BDREFC13, BDCODVER, BDREFVC13, "
        "BDREFAUXVC13, BDVALVC13, BDSALBASE, BDBINSS, BDINSS, BDBFGTS, BDFGTS, BDBIRRF, BDIRRF) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    TGravadorFichaIRRF fichaIR;
    for (const Pendente& p : pendentes_) {
        const int chave = p.ano * 100 + 12;
        // Has to be built while the old row still exists; ExcluiCalc removes that row, and
        // Restaura needs the new one inserted.
        const TEnvioESocialGravado envio(t, "KPXF_EMP_TC13SAL", "BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?",
                                         {p.empresa, p.colaborador, chave});
        ExcluiCalc(t, p.empresa, p.colaborador, p.ano);
        const TResultadoComplemento13& r = p.resultado;
        cabecalho->Run({p.empresa, p.colaborador, chave, chave, p.pagamento, r.liquido, p.salarioBase, r.diferenca,
                        r.inss, r.baseFgts, r.fgts, r.baseIrTotal, r.ir, r.diferenca, r.deducaoDependentes,
                        r.baseInssTotal, r.inssTotal});
        envio.Restaura(t);
        for (const TVerbaCalc& v : p.verbas)
            verba->Run({p.empresa, p.colaborador, chave, chave, v.codigo, v.referencia, v.referenciaAuxiliar, v.valor,
                        p.salarioBase, r.diferenca, r.inss, r.baseFgts, r.fgts, r.baseIrTotal, r.ir});
        // the difference taxed with the year's 13th, in the month it is paid; the dependants were
        // deducted once, on the 13th's own row
        TLinhaFichaIRRF pagamento;
        pagamento.tipo = TFichaIRRFMGR::kComplemento13;
        pagamento.referencia = chave;
        pagamento.data = p.pagamento;
        // The difference alone is the income of this row, since the rest of the year's 13th was
        // paid before.
        pagamento.rendimento = r.diferenca;
        pagamento.inss = r.inss;
        pagamento.ir = r.ir;
        fichaIR.Substitui(t, ChaveFichaIRComplemento13(p.empresa, p.colaborador, chave), {pagamento});
    }
}

}  // namespace pm
