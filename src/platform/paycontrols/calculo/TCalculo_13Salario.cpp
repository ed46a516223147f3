/*
 * Calculates the 13th salary of the cursor's current employee, keeps it pending and writes it with
 * its pay items, details and IR sheet row in the commit's transaction. Execute and ExecuteCalc
 * both go through Calcula, which takes the tax tables and the employee's stored year, applies the
 * rules, turns the result into pay items and adds an entry to pendentes_; Grava later writes from
 * those entries alone. A selection must have positioned the cursor first. Problems in the tables,
 * the pay items or the rules go to the inconsistency list and leave nothing pending. Static
 * methods work without a cursor: the proportional 13th of a termination, what a year's 13th
 * already paid, and the deletion of a stored one.
 */
#include "platform/paycontrols/calculo/TCalculo_13Salario.h"

#include <algorithm>
#include <optional>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbColumn.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/CalculaFolhaMes.h"
#include "platform/paycontrols/calculo/ClassesVerbas13.h"
#include "platform/paycontrols/calculo/TCatalogoVerbas.h"
#include "platform/paycontrols/calculo/TLeitorEntrada13.h"
#include "platform/paycontrols/calculo/TRateioCalculo13.h"
#include "platform/paycontrols/calculo/TTabelasFolhaMes.h"
#include "platform/paycontrols/calculo/VerbasPorClasse.h"
#include "platform/paycontrols/decimo/Calcula13Salario.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/paycontrols/verbas/TGravadorFichaIRRF.h"
#include "platform/staff/contract/TTipoCalculoRH.h"

namespace pm {
namespace {

// The 13th salary's own row of the IR record sheet.
TChaveFichaIRRF ChaveFichaIR13(int empresa, int colaborador, int referencia) {
    // The key carries the competence itself, not the December key of the 13th's tables. Grava and
    // ExcluiCalc both build it here, so a row written for 202411 is found again only when the
    // deletion is asked for 202411.
    return {empresa, colaborador, {TFichaIRRFMGR::kDecimoTerceiro}, referencia, {}, 0, {}, 0};
}

// The pay items of the 13th by classification.
constexpr std::string_view kClasseAdiantamento13 = "7.061.0.2";
// Alimony of the 13th by court order or public deed: out of the IR base, as in the month.
constexpr std::string_view kClassePensao13 = "5.001.8.1";
// Calculated again on every recalculation, whatever the grid holds.
constexpr std::string_view kClassesCalculadas13[] = {kClasseAdiantamento13, kClasseInss13, kClasseIrrf13, kClasseFgts13};

// A class is a prefix: an item matches when its classification equals the class or continues it,
// so one class can take in several pay items.
bool DaClasse13(const TVerbaCadastro& v, std::string_view classe) { return v.classificacao.starts_with(classe); }
// Salary and averages are absent from the list on purpose of the edit: their grid values count as
// earnings, while a typed INSS, IR, FGTS or advance is ignored.
bool Calculada13(const TVerbaCadastro& v) {
    return std::any_of(std::begin(kClassesCalculadas13), std::end(kClassesCalculadas13),
                       [&](std::string_view c) { return DaClasse13(v, c); });
}

// Everything the 13th of `c` in `referencia` is calculated from, read from the stored year.
// The variable pay of the stored payrolls up to `ultimaVariavel` (0: the month before the competence).
TEntrada13Salario LeEntrada(DbContext& db, const TRHCOLAB_CONTR& c, int referencia, const TDateTime_VEK& fimContrato,
                            int ultimaVariavel = 0) {
    // Builds a reader for one employee and drops it; a run over many employees shares one through
    // EntradaDoAno or the overload that takes a reader.
    return TLeitorEntrada13(db, referencia, ultimaVariavel).Le(c, fimContrato);
}

// Picks from the month's payroll tables the ones the 13th needs. `problemas` is overwritten, not
// appended to, and the tables come back even when it is filled, so callers test it before
// calculating.
TTabelas13Salario LeTabelas(DbContext& db, int referencia, std::vector<std::string>& problemas) {
    const TTabelasFolhaMes mes = TTabelasFolhaMes::Carrega(db, referencia);
    problemas = mes.problemas;
    TTabelas13Salario t;
    t.inss = mes.inss;
    t.irrf = mes.irrf;
    t.reducao = mes.reducao;
    // The reduction is bound to kinds of calculation, so coverage is asked for the 13th's own
    // kind; the month's payroll being covered says nothing about it.
    t.reducaoSeAplica = mes.CobreTipo(kTipoCheckList13Salario);
    return t;
}

// The contract ends inside the year of the 13th: at the end of the projected notice when there is one.
TDateTime_VEK FimContrato(const TRHCOLAB_CONTR& c, int ano) {
    // Empty means the contract does not end in `ano`. The year is tested on the termination date
    // alone: one of 20 December 2024 with notice projected to 19 January 2025 counts for 2024 and
    // answers the January date.
    if (!c.GetTemRescisao() || c.GetDataRescisao().Year() != ano) return {};
    // The later date wins, so a projection that falls before the termination cannot shorten the
    // contract.
    return c.GetProjecaoAviso().IsEmpty() ? c.GetDataRescisao() : std::max(c.GetDataRescisao(), c.GetProjecaoAviso());
}

std::string TextoAvos(int avos) { return std::to_string(avos) + "/12 avos"; }

// The pay items of a calculated 13th: the computed lines and, after an edit, the grid's others.
std::vector<TVerbaCalc> Verbas(const TCatalogoVerbas& catalogo, const TResultado13Salario& r,
                               const std::vector<TVerbaCalc>& mantidas, std::vector<std::string>& erros) {
    // The avos go in as the reference of both earnings lines and are read back by Pago from the
    // stored salary item: 7 avos are stored as 7 and described as "7/12 avos".
    const Currency avos = Currency::FromInteger(r.avos);
    const std::vector<TLinhaClasse> linhas{
        {kClasseSalario13, r.salario13, avos, TextoAvos(r.avos)},
        {kClasseMedias13, r.medias13, avos, "Média mensal " + r.mediaVariaveis.ToString() + " x " + TextoAvos(r.avos)},
        {kClasseAdiantamento13, r.adiantamento, Currency(), "Adiantamentos pagos no ano"},
        {kClasseInss13, r.inss, Currency(), "Base " + r.baseInss.ToString()},
        {kClasseIrrf13, r.ir, r.irrf.table.rate, "Base " + r.baseIr.ToString()},
        {kClasseFgts13, r.fgts, Currency(), "Base " + r.baseFgts.ToString()},
    };
    // VerbasPorClasse can add to `erros` as well, which is why Calcula tests the list again after
    // this call.
    return VerbasPorClasse(catalogo, linhas, mantidas, erros);
}

}  // namespace

TCalculo_13Salario::TCalculo_13Salario(DbContext& db, TComponent* owner, std::string_view dataModule,
                                       std::string_view dataSet, std::string_view tabela, int flag1, int flag2)
    : TCalculo(db, owner, dataModule, dataSet, tabela, flag1, flag2) {}

TCalculo_13Salario::~TCalculo_13Salario() = default;

// What was stored and the year read belong to the previous selection; LeEmpresa and EntradaDoAno
// fill them again as the new employees are reached.
void TCalculo_13Salario::Selecionou() {
    armazenados13_.clear();
    leitor_.reset();
}

// The problems found while loading are kept beside the tables and appended on each call, so every
// employee calculated with them is reported, not just the first.
const TTabelas13Salario& TCalculo_13Salario::Tabelas(std::vector<std::string>& erros) {
    if (!tabelas13_) tabelas13_ = LeTabelas(db_, competencia_.GetAnoMesDB(), problemasTabelas_);
    erros.insert(erros.end(), problemasTabelas_.begin(), problemasTabelas_.end());
    return *tabelas13_;
}

// Answers a monthly amount: SalarioMensal gets the contract's type, base salary and monthly hours.
// BasesFolha shows it as the base salary.
Currency TCalculo_13Salario::GetSalBaseDia() const {
    const TRHCOLAB_CONTR& c = GetContrato();
    return SalarioMensal(c.GetTipoColaborador(), c.GetSalarioBase(), c.GetHorasMensais());
}

void TCalculo_13Salario::Execute() { Calcula(std::nullopt); }

// Calcula receives a copy of the grid, so the edits it reads are not disturbed when the list is
// then refilled with the calculated items.
void TCalculo_13Salario::ExecuteCalc(TListaVerbasGrid& lista) {
    Calcula(lista);
    lista.Assign(verbas_);
}

// With no grid the result comes from the stored year alone; with one, the grid's earnings and
// deductions replace the calculated ones and the taxes are worked out on them. The last result is
// emptied at the start and set again only on success, so an early return leaves no earlier
// employee's figures behind.
void TCalculo_13Salario::Calcula(const std::optional<TListaVerbasGrid>& editadas) {
    resultado_ = TResultado13Salario();
    verbas_.Clear();
    // Loaded at the first calculation and kept by the engine, as FreeCalc does not drop it.
    if (!catalogo_) catalogo_ = std::make_unique<TCatalogoVerbas>(TCatalogoVerbas::Carrega(db_));
    const TRHCOLAB_CONTR& c = GetContrato();
    const int referencia = competencia_.GetAnoMesDB();
    const std::pair chave{GetCodEmp(), GetCodCol()};
    // Removed before anything can fail: a recalculation never leaves two entries for one employee,
    // and a failed one leaves none, so the older figures cannot be committed by mistake.
    std::erase_if(pendentes_, [&](const Pendente& p) { return std::pair(p.empresa, p.colaborador) == chave; });
    // The 13th salary is the employees' (Law 4.090/62): a partner's or self-employed contributor's has none.
    if (c.GetContribuinte() != 0) {
        // Informative rather than an error, since having no 13th is the expected outcome for this
        // person.
        inconsistencias_->Add({TInconsistenciasCalc::Tipo::Informativo, GetCodEmp(), GetCodCol(),
                               "Colaborador " + std::to_string(GetCodCol()) + " - " + c.GetNomCol() +
                                   ": contribuinte não tem 13º salário."});
        return;
    }
    std::vector<std::string> erros;
    const TTabelas13Salario& tabelas = Tabelas(erros);
    const TEntrada13Salario e = EntradaDoAno(c, referencia);

    TResultado13Salario r;
    std::vector<TVerbaCalc> mantidas;
    // Table problems already in `erros` stop the rules from running; they are reported below with
    // the employee's name.
    if (erros.empty()) {
        r = Calcula13Salario(e, tabelas);
        if (editadas) {
            // the earnings as the person left them; what the rules calculate, calculated again
            TResultado13Salario editado;
            // Starting from an empty result clears the calculated earnings and taxes, so they are
            // not counted on top of the grid's. The avos and the monthly average survive because
            // Verbas needs them for references and details.
            editado.avos = r.avos;
            editado.mediaVariaveis = r.mediaVariaveis;
            r = editado;
            Currency outrosDescontos;
            for (const TVerbaGrid& g : editadas->Itens()) {
                // An unknown code is noted and the loop goes on, so one calculation reports all of
                // them; the errors then keep the result from becoming pending.
                const TVerbaCadastro* v = catalogo_->Busca(g.codigo);
                if (!v) {
                    erros.push_back("Verba " + std::to_string(g.codigo) + " não cadastrada.");
                    continue;
                }
                // A zero value takes the item out of the 13th: it is neither summed nor kept.
                if (Calculada13(*v) || g.valor.IsZero()) continue;
                // Items of other types are kept but touch no total. Example: salary 3000, averages
                // 200, alimony 300 and another deduction of 50 give a gross of 3200 and
                // outrosDescontos of 350.
                if (v->tipo == TTipoCodVerba::Provento) r.bruto += g.valor;
                else if (v->tipo == TTipoCodVerba::Desconto) outrosDescontos += g.valor;
                // Alimony counts twice on purpose: in outrosDescontos, which lowers the net, and
                // here, as the amount the IR treatment needs. In the example above
                // pensaoAlimenticia is 300 and outrosDescontos still 350.
                if (v->tipo == TTipoCodVerba::Desconto && DaClasse13(*v, kClassePensao13)) r.pensaoAlimenticia += g.valor;
                if (DaClasse13(*v, kClasseSalario13)) r.salario13 += g.valor;
                if (DaClasse13(*v, kClasseMedias13)) r.medias13 += g.valor;
                // Reference and value are the person's; description, classification, type and
                // order come from the catalogue, so grid text cannot alter how an item is
                // classified.
                mantidas.push_back({v->codigo, v->descricao, v->classificacao, v->tipo, v->ordem, g.referencia,
                                    g.referenciaAuxiliar, g.valor, "Informado"});
            }
            // Must follow the loop, which gathers the gross and the alimony it receives in `r`.
            // With no earnings there is nothing to tax.
            if (!r.bruto.IsZero()) Tributa13Salario(r, e, tabelas);
            // The grid's deductions are not handed to Tributa13Salario, so they are applied on top
            // of its totals: 350 of them raise descontos by 350 and lower liquido by 350.
            r.descontos += outrosDescontos;
            r.liquido -= outrosDescontos;
        }
        erros.insert(erros.end(), r.erros.begin(), r.erros.end());
    }
    // Items are made only from an error-free result.
    std::vector<TVerbaCalc> verbas = erros.empty() ? Verbas(*catalogo_, r, mantidas, erros) : std::vector<TVerbaCalc>{};
    if (!erros.empty()) {
        const std::string quem = "Colaborador " + std::to_string(GetCodCol()) + " - " + c.GetNomCol() + ": ";
        // One entry per error, each naming the employee. The return comes before pendentes_ is
        // touched, so nothing of this calculation can be stored.
        for (const std::string& erro : erros) inconsistencias_->Add_Erro(GetCodEmp(), GetCodCol(), quem + erro);
        return;
    }
    // Only a warning: the calculation goes on and becomes pending with its negative complement.
    if (!r.estouro.IsZero())
        inconsistencias_->Add_Atencao(GetCodEmp(), GetCodCol(),
                                         "Colaborador " + std::to_string(GetCodCol()) + " - " + c.GetNomCol() +
                                             ": os adiantamentos do 13º salário excedem o valor líquido em " +
                                             r.estouro.ToString() + " (complemento negativo).");
    // The copies for the screen are taken here because `r` and `verbas` are moved into the pending
    // entry below.
    resultado_ = r;
    verbas_ = TVerbasCalc(verbas);
    // paid by the 20th of the month (Law 4.749/65, art. 1), a day the banks close bringing it
    // forward, unless the screen gives a date of its own
    const TDateTime_VEK pagamento =
        !pagamento_.IsEmpty() ? pagamento_
                              : UltimoDiaUtilAte(chave.first, chave.second,
                                                 TDateTime_VEK::FromYmd(referencia / 100, referencia % 100, 20));
    // The entry carries its own competence, base salary and payment date, so Grava does not depend
    // on where the cursor stands by then. For 202411 the default date starts from 20 November
    // 2024.
    pendentes_.push_back(
        {chave.first, chave.second, referencia, e.salarioMensal, std::move(r), std::move(verbas), pagamento});
    // In immediate mode each employee is committed on his own; otherwise the entries pile up until
    // the caller commits the batch.
    if (grava_) CommitCalculo();
}

TEntrada13Salario TCalculo_13Salario::EntradaDoAno(const TRHCOLAB_CONTR& c, int referencia) {
    // A company selected whole has its employees' year read once for all of them.
    if (!leitor_ || leitor_->Referencia() != referencia) leitor_ = std::make_unique<TLeitorEntrada13>(db_, referencia);
    // Depends on empresasEmLote_, which the selection fills; an employee of any other company is
    // read by himself in Le.
    if (empresasEmLote_.contains(c.GetCodEmp())) leitor_->CarregaEmpresa(c.GetCodEmp());
    return leitor_->Le(c, FimContrato(c, referencia / 100));
}

bool TCalculo_13Salario::TemPendente(int empresa, int colaborador) const {
    return std::any_of(pendentes_.begin(), pendentes_.end(),
                       [&](const Pendente& p) { return p.empresa == empresa && p.colaborador == colaborador; });
}

// Called for a company through DadosEmpresa. It fills the base's set of stored calculations, which
// later decides how Grava writes a header, and this kind's own record of complements, advances and
// RAIS months.
void TCalculo_13Salario::LeEmpresa(Transaction& leitura, int empresa, TDadosEmpresa& dados) {
    const int referencia = competencia_.GetAnoMesDB();
    // The 13th is stored under December of its year whatever month it is calculated in: competence
    // 202411 gives 202412, the value Pago builds as ano * 100 + 12.
    const int chave = competencia_.GetChave13Salario();
    // Creates the entry even when the queries find nothing, so a company without a stored 13th has
    // empty sets.
    TArmazenados13& a = armazenados13_[empresa];
    for (const DbRow& g : leitura.Query("select BDCODCOL, BDREF13, BDDATAPGTO13 from KPXF_EMP_T13SAL where BDCODEMP = ? "
                                        "and BDREF13 = ?",
                                        {empresa, chave})
                              .rows) {
        dados.armazenados.insert(g[0].AsInt32());
        // The month paid comes from the payment date: 20 November 2024 gives 202411. Without a
        // date the December key, 202412, stands in.
        a.mesPago[g[0].AsInt32()] = g[2].IsNull() ? g[1].AsInt32() : g[2].AsDate().GetAnoMes();
    }
    for (const DbRow& c : leitura.Query("select distinct BDCODCOL from KPXF_EMP_TC13SAL where BDCODEMP = ? and BDREF13 = ?",
                                        {empresa, chave})
                              .rows)
        a.complementos.insert(c[0].AsInt32());
    // Advances dated after the competence and up to December: for 202411 that is 202412 alone, and
    // for 202412 the range is empty.
    for (const DbRow& p : leitura.Query("select distinct BDCODCOL from KPXF_EMP_TA13SAL where BDCODEMP = ? and BDREFA13 > ? "
                                        "and BDREFA13 <= ?",
                                        {empresa, referencia, chave})
                              .rows)
        a.adiantamentosPosteriores.insert(p[0].AsInt32());
    // `chave - 11` is January of the same year, 202401 for 202412, so the range is the calendar
    // year. Months whose 13th value is null or zero are left out.
    for (const DbRow& f : leitura.Query("select distinct BDCODCOL, BDREFFRAIS from KPXF_EMP_TFICHARAIS where BDCODEMP = ? and "
                                        "BDREFFRAIS between ? and ? and coalesce(BD13FRAIS, 0) <> 0",
                                        {empresa, chave - 11, chave})
                              .rows)
        a.fichaRais[f[0].AsInt32()].insert(f[1].AsInt32());
}

const TCalculo_13Salario::TArmazenados13& TCalculo_13Salario::Armazenados13(int empresa) {
    // Must come first: reading the company is what fills the entry, through LeEmpresa. Without it
    // the lookup below would just create an empty one.
    DadosEmpresa(empresa);
    return armazenados13_[empresa];
}

// Works in the caller's transaction, so the deletions land together with whatever else it does.
// Statements are answered only for the employees who had one sent.
std::vector<TCalculoExcluido> TCalculo_13Salario::ExcluiArmazenados(Transaction& t, int empresa,
                                                                    const std::vector<int>& colaboradores) {
    std::vector<TCalculoExcluido> excluidos;
    for (int colaborador : colaboradores) {
        // Read before the deletion, since the statement's identifier and the payment date live in
        // the header row that goes away.
        const DbRows gravado = t.Query("select BDIDDEMONSTRATIVO, BDDATAPGTO13 from KPXF_EMP_T13SAL where BDCODEMP = ? "
                                       "and BDCODCOL = ? and BDREF13 = ?",
                                       {empresa, colaborador, competencia_.GetChave13Salario()});
        if (gravado.rows.empty()) continue;
        const DbRow& g = gravado.rows.front();
        // A null or blank identifier means there is no statement to exclude; the calculation is
        // deleted all the same. The month reported is that of the payment date, or the run's
        // competence when there is none.
        if (!g[0].IsNull() && !std::string(Trim(g[0].AsString())).empty())
            excluidos.push_back({colaborador, std::string(Trim(g[0].AsString())),
                                 g[1].IsNull() ? competencia_.GetAnoMesDB() : g[1].AsDate().GetAnoMes(), 0});
        ExcluiCalc(t, empresa, colaborador, competencia_.GetAnoMesDB());
    }
    return excluidos;
}

TBasesFolha TCalculo_13Salario::BasesFolha() const {
    TBasesFolha b;
    // After a commit or a discard nothing is pending and the panel shows zeros, even though
    // resultado_ may still hold the last figures.
    if (Pendentes() == 0) return b;
    const TResultado13Salario& r = resultado_;
    b.FSalarioBase = GetSalBaseDia();
    // When the employee's multiple links gave a base of their own, that one is shown in place of
    // this contract's.
    b.FBaseINSS13 = r.baseInssMultiplosVinculos.IsZero() ? r.baseInss : r.baseInssMultiplosVinculos;
    b.FValorINSS13 = r.inss;
    b.FBaseFGTS13 = r.baseFgts;
    b.FValorFGTS13 = r.fgts;
    b.FBaseIR13 = r.baseIr;
    b.FValorIR13 = r.ir;
    if (!r.baseIr.IsZero()) b.FValorDep13 = r.deducaoDependentes;
    b.FBaseRais = r.bruto;
    b.FBaseIR13Bruta = r.irrf.base;
    // The tax from the table and the reduction are shown apart, beside FValorIR13, which takes the
    // final IR.
    b.FValorIR13Bruto = r.irrf.table.tax;
    b.FReducaoIR13 = r.irrf.reduction;
    return b;
}

// Dropping the reader makes the next calculation read the stored year anew, so payrolls changed in
// between are seen.
void TCalculo_13Salario::FreeCalc() {
    Descarta();
    leitor_.reset();
    resultado_ = TResultado13Salario();
    verbas_.Clear();
    verbasNao_.Clear();
}

void TCalculo_13Salario::RollbackColaborador(int empresa, int colaborador) {
    std::erase_if(pendentes_, [&](const Pendente& p) { return p.empresa == empresa && p.colaborador == colaborador; });
}

// Loads the contract as it stood in the termination's month. The date is checked before use here,
// and again in the overloads, because each can be called directly.
TResultado13Salario TCalculo_13Salario::CalculaProporcional(DbContext& db, int empresa, int colaborador,
                                                            const TDateTime_VEK& rescisao,
                                                            const TDateTime_VEK& fimAvisoProjetado) {
    if (rescisao.IsEmpty()) throw Error("CalculaProporcional: data da rescisão não informada");
    return CalculaProporcional(db, TRHCOLAB_CONTR::Carrega(db, empresa, colaborador, TReferencia_VEK(rescisao.GetAnoMes())),
                               rescisao, fimAvisoProjetado);
}

// Table problems are not thrown: they are passed on and come back in the result's erros.
TResultado13Salario TCalculo_13Salario::CalculaProporcional(DbContext& db, const TRHCOLAB_CONTR& c, const TDateTime_VEK& rescisao,
                                                            const TDateTime_VEK& fimAvisoProjetado) {
    if (rescisao.IsEmpty()) throw Error("CalculaProporcional: data da rescisão não informada");
    std::vector<std::string> problemas;
    const TTabelas13Salario tabelas = LeTabelas(db, rescisao.GetAnoMes(), problemas);
    return CalculaProporcional(db, c, rescisao, fimAvisoProjetado, tabelas, problemas);
}

// Lets a caller share tables and a reader among many terminations. When `problemas` is not empty
// the rules do not run and the amounts stay at their defaults, so erros must be checked before the
// result is used. With a reader, the query for an already paid 13th is made only if Pode13Gravado
// says there may be one.
TResultado13Salario TCalculo_13Salario::CalculaProporcional(DbContext& db, const TRHCOLAB_CONTR& c, const TDateTime_VEK& rescisao,
                                                            const TDateTime_VEK& fimAvisoProjetado,
                                                            const TTabelas13Salario& tabelas,
                                                            const std::vector<std::string>& problemas,
                                                            TLeitorEntrada13* leitor) {
    if (rescisao.IsEmpty()) throw Error("CalculaProporcional: data da rescisão não informada");
    const int empresa = c.GetCodEmp(), colaborador = c.GetCodCol();
    // The projected notice extends the period counted, but the tables and the variable pay still
    // go by the termination's month.
    const TDateTime_VEK fim = fimAvisoProjetado.IsEmpty() ? rescisao : std::max(rescisao, fimAvisoProjetado);
    const int referencia = rescisao.GetAnoMes();
    TResultado13Salario r;
    if (problemas.empty()) {
        // The whole competence is compared, not just the year: a reader made for 202411 is refused
        // for a termination in December 2024.
        if (leitor != nullptr && leitor->Referencia() != referencia)
            throw Error("CalculaProporcional: o ano lido não é o da competência da rescisão");
        TEntrada13Salario e = leitor != nullptr ? leitor->Le(c, fim) : LeEntrada(db, c, referencia, fim);
        // A projection into the next year earns avos there, counted separately: termination on 20
        // December 2024 with notice to 25 January 2025 has e.ano 2024, and the avos of 2025 go to
        // avosAnoSeguinte.
        if (fim.Year() > e.ano) e.avosAnoSeguinte = Avos13Salario(fim.Year(), e.admissao, fim, e.afastamentos, {});
        // a termination after the year's 13th was paid pays only what it adds to that one
        if (leitor == nullptr || leitor->Pode13Gravado(empresa, colaborador))
            if (const std::optional<T13Pago> pago = Pago(db, empresa, colaborador, e.ano, true)) e.pago = *pago;
        r = Calcula13Salario(e, tabelas);
    }
    // Table problems are put ahead of the calculation's own errors.
    r.erros.insert(r.erros.begin(), problemas.begin(), problemas.end());
    return r;
}

// `ultimaVariavel` limits the variable pay taken into the averages; 0 means up to the month before
// the competence.
TEntrada13Salario TCalculo_13Salario::Entrada(DbContext& db, const TRHCOLAB_CONTR& c, int referencia, int ultimaVariavel) {
    return LeEntrada(db, c, referencia, FimContrato(c, referencia / 100), ultimaVariavel);
}

TEntrada13Salario TCalculo_13Salario::Entrada(TLeitorEntrada13& leitor, const TRHCOLAB_CONTR& c) {
    return leitor.Le(c, FimContrato(c, leitor.Referencia() / 100));
}

// Answers nullopt when no 13th header is stored for the year, without looking for a complement.
// Otherwise the amounts are what was paid, with the complement added when asked for. It reads in a
// transaction of its own, so a caller's uncommitted writes are not seen.
std::optional<T13Pago> TCalculo_13Salario::Pago(DbContext& db, int empresa, int colaborador, int ano, bool comComplemento) {
    const int chave = ano * 100 + 12;
    const DbParams params{empresa, colaborador, chave};
    Transaction t(db.Connection(), DbContext::ReadOptions());
    // A payment date of 20 November 2024 gives 2024 * 100 + 11 = 202411; a null date makes the
    // whole expression null and BDREF13 is used.
    const DbRows cabecalho = t.Query(
        "select coalesce(extract(year from BDDATAPGTO13) * 100 + extract(month from BDDATAPGTO13), BDREF13), "
        "coalesce(BDBRAIS13, 0), coalesce(BDBINSS13, 0), coalesce(BDINSS13, 0), coalesce(BDBIRRF13, 0), "
        "coalesce(BDIRRF13, 0) from KPXF_EMP_T13SAL where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?",
        params);
    if (cabecalho.rows.empty()) {
        t.Commit();
        return std::nullopt;
    }
    const DbRow& c = cabecalho.rows.front();
    T13Pago pago;
    pago.referencia = c[0].AsInt32();
    pago.bruto = c[1].AsCurrency();
    pago.baseInss = c[2].AsCurrency();
    pago.inss = c[3].AsCurrency();
    pago.baseIr = c[4].AsCurrency();
    pago.ir = c[5].AsCurrency();
    // Sums one column over the items of a class, matching by prefix as DaClasse13 does. An
    // aggregate without grouping returns exactly one row, so front() is valid even when no item
    // matches, and coalesce makes that sum 0.
    const auto daClasse = [&](const char* verbas, std::string_view classe, const char* coluna) {
        return t.Query(std::string("select coalesce(sum(V.") + coluna + "), 0) from " + verbas + " V join KPX_BASE_TVERBAS B on "
                       "B.BDCODVER = V.BDCODVER where V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDREF13 = ? and "
                       "B.BDCLAVER starting with ?",
                       {empresa, colaborador, chave, std::string(classe)})
            .rows.front()[0]
            .AsCurrency();
    };
    pago.salario = daClasse("KPXF_EMP_TVERBA13", kClasseSalario13, "BDVALV13");
    pago.medias = daClasse("KPXF_EMP_TVERBA13", kClasseMedias13, "BDVALV13");
    // The reference of the salary item holds the avos, as Verbas set it.
    pago.avos = static_cast<int>(daClasse("KPXF_EMP_TVERBA13", kClasseSalario13, "BDREFV13").IntegerPart());
    if (comComplemento) {
        const DbRows complemento = t.Query(
            "select coalesce(BDBRAISC13, 0), coalesce(BDINSSC13, 0), coalesce(BDBIRRFC13, 0), coalesce(BDIRRFC13, 0) "
            "from KPXF_EMP_TC13SAL where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?",
            params);
        if (!complemento.rows.empty()) {
            const DbRow& k = complemento.rows.front();
            pago.bruto += k[0].AsCurrency();
            // The complement's gross also serves as its INSS base: a header base of 3000 and a
            // complement of 200 give 3200.
            pago.baseInss += k[0].AsCurrency();
            pago.inss += k[1].AsCurrency();
            // the complement's IR base is the whole year's 13th
            pago.baseIr = k[2].AsCurrency();
            // The tax withheld does add up, unlike its base: 50 in the header and 12 in the
            // complement give 62, while a base of 2800 followed by 2950 stays 2950.
            pago.ir += k[3].AsCurrency();
            pago.salario += daClasse("KPXF_EMP_TVERBAC13", kClasseSalario13, "BDVALVC13");
            pago.medias += daClasse("KPXF_EMP_TVERBAC13", kClasseMedias13, "BDVALVC13");
        }
    }
    t.Commit();
    return pago;
}

TTabelas13Salario TCalculo_13Salario::TabelasDaCompetencia(DbContext& db, int referencia, std::vector<std::string>& problemas) {
    return LeTabelas(db, referencia, problemas);
}

// The tables go by the December key, so any month of the year reaches them, but the IR sheet row
// goes by `referencia` itself. What hangs on the header is deleted before it.
void TCalculo_13Salario::ExcluiCalc(Transaction& t, int empresa, int colaborador, int referencia) {
    const DbParams chave{empresa, colaborador, TReferencia_VEK(referencia).GetChave13Salario()};
    ExcluiDependentes(t, chave);
    for (const SqlCommand& c : TGravadorFichaIRRF::Exclusao(ChaveFichaIR13(empresa, colaborador, referencia)))
        t.Execute(c.sql, c.params);
    t.Execute("delete from KPXF_EMP_T13SAL where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?", chave);
}

// Leaves the header alone, so Grava can clear the old items of a 13th it replaces. Apportionments
// and details go before the pay items they refer to.
void TCalculo_13Salario::ExcluiDependentes(Transaction& t, const DbParams& chave) {
    for (const char* tabela : {"KPXF_EMP_TVERBA_13_RAT", "KPXF_EMP_T13SAL_RAT", "KPXF_EMP_T13PENSAO_DEP",
                               "KPXF_EMP_TVERBA13_DET", "KPXF_EMP_TVERBA13"})
        t.Execute(std::string("delete from ") + tabela + " where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?", chave);
}

// Wraps the deletion in its own transaction, so items, sheet row and header go together.
void TCalculo_13Salario::ExcluiCalc(DbContext& db, int empresa, int colaborador, int referencia) {
    Transaction t(db.Connection(), db.WriteOptions());
    ExcluiCalc(t, empresa, colaborador, referencia);
    t.Commit();
}

// Shows the pending calculations in the form they would be stored, without writing anything.
std::vector<T13SalarioCalculado> TCalculo_13Salario::Calculados() const {
    std::vector<T13SalarioCalculado> calculados;
    for (const Pendente& p : pendentes_) {
        const TResultado13Salario& r = p.resultado;
        T13SalarioCalculado& c = calculados.emplace_back();
        c.empresa = p.empresa;
        c.colaborador = p.colaborador;
        c.referencia = p.referencia;
        // as Grava stores them in BDLIQUIDO, BDBINSS13, BDINSS13, BDBFGTS13, BDFGTS13, BDBIRRF13, BDIRRF13
        c.valores = {r.liquido, r.baseInss, r.inss, r.baseFgts, r.fgts, r.baseIr, r.ir};
        for (const TVerbaCalc& v : p.verbas) c.verbas.push_back({v.codigo, DbValue(v.referencia), v.valor});
    }
    return calculados;
}

// Writes all pending entries without changing or removing them, so the same calculations can be
// written again if the transaction fails or GravaTolerandoRestos has to repeat the writes. The
// statements are prepared once and run for each entry.
void TCalculo_13Salario::Grava(Transaction& t) {
    // The calculated header columns are written over a stored header's (the others kept) or into a
    // new one (GravaCabecalho).
    const TEscritaCabecalho cabecalho = PreparaCabecalho(
        t,
        "into KPXF_EMP_T13SAL (BDANO13, BDDATAPGTO13, BDLIQUIDO, BDSALBASE13, BDBINSS13, BDINSS13, BDBFGTS13, "
        "BDFGTS13, BDBIRRF13, BDIRRF13, BDDEP13, BDBRAIS13, BDCODEMP, BDCODCOL, BDREF13) values (?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?)",
        "BDCODEMP, BDCODCOL, BDREF13");
    const auto verba = t.Prepared(
        "insert into KPXF_EMP_TVERBA13 (BDCODEMP, BDCODCOL, BDREF13, BDCODVER, BDREFV13, BDREFAUXV13, BDVALV13, "
        "BDSALBASE, BDBINSS, BDINSS, BDBINSS13, BDINSS13, BDBFGTS, BDFGTS, BDBFGTS13, BDFGTS13, BDBIRRF, "
        "BDIRRF, BDBIRRF13, BDIRRF13, BDDEP) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const auto detalhe = t.Prepared(
        "insert into KPXF_EMP_TVERBA13_DET (BDCODEMP, BDCODCOL, BDREF13, BDITEM13D, BDCODVER, BDREFV13D, "
        "BDREFAUXV13D, BDVALV13D, BDTIPODET13D, BDORDEMDETALHE, BDDETALHE13D) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)");
    TGravadorFichaIRRF fichaIR;
    for (const Pendente& p : pendentes_) {
        const int chave = TReferencia_VEK(p.referencia).GetChave13Salario();
        const TResultado13Salario& r = p.resultado;
        // The order must follow the column list above, key columns last.
        DbParams valores{p.referencia / 100, p.pagamento, r.liquido, p.salarioBase, r.baseInss, r.inss, r.baseFgts,
                         r.fgts, r.baseIr, r.ir, r.deducaoDependentes, r.bruto, p.empresa, p.colaborador, chave};
        // A replaced 13th keeps its header row, so that what others wrote there (the eSocial
        // statement sent for it) outlives the new calculation; what hangs on it is written anew.
        if (GravaCabecalho(cabecalho, DadosEmpresa(p.empresa).armazenados.contains(p.colaborador), valores))
            ExcluiDependentes(t, {p.empresa, p.colaborador, chave});
        // Numbering restarts at 1 for each employee and serves both as the detail's key and as its
        // display order.
        int item = 0;
        for (const TVerbaCalc& v : p.verbas) {
            // The bases and taxes are the employee's totals repeated on every item, in the monthly
            // and the 13th columns alike. Two items of a 13th with INSS of 300 both hold 300, so
            // these columns must not be summed over the items.
            verba->Run({p.empresa, p.colaborador, chave, v.codigo, v.referencia, v.referenciaAuxiliar, v.valor,
                        p.salarioBase, r.baseInss, r.inss, r.baseInss, r.inss, r.baseFgts, r.fgts, r.baseFgts, r.fgts,
                        r.baseIr, r.ir, r.baseIr, r.ir, r.deducaoDependentes});
            ++item;
            detalhe->Run({p.empresa, p.colaborador, chave, item, v.codigo, v.referencia, v.referenciaAuxiliar, v.valor,
                          item, v.detalhe});
        }
        // taxed exclusively at source, apart from the month's income
        TLinhaFichaIRRF pagamento;
        pagamento.tipo = TFichaIRRFMGR::kDecimoTerceiro;
        pagamento.referencia = p.referencia;
        pagamento.data = p.pagamento;
        pagamento.rendimento = r.bruto;
        pagamento.inss = r.inss;
        pagamento.dependentes = r.deducaoDependentes;
        pagamento.pensao = r.pensaoAlimenticia;
        pagamento.ir = r.ir;
        // The sheet wants the discount, not the base left after it: gross 3000 with a simplified
        // base of 2400 records 600. With any other deduction the field keeps its default.
        if (r.irrf.deduction == IrrfDeduction::Simplified) pagamento.descontoSimplificado = r.bruto - r.irrf.simplifiedBase;
        fichaIR.Substitui(t, ChaveFichaIR13(p.empresa, p.colaborador, p.referencia), {pagamento});
    }
}

}  // namespace pm
