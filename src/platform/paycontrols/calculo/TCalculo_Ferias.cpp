/*
 * Calculates an employee's vacation, queues it and stores it with its pay items, monthly shares,
 * calculation base and income-tax sheet row. The three Execute methods differ in which amounts
 * they hold fixed; Fixa turns grid rows into those amounts and Calcula does the work. Calcula
 * joins contract, averages, tax tables and the INSS of the employee's other vacations, and queues
 * a result without errors in pendentes_ for Grava. dados_ describes the vacation and must be
 * filled before a run. verbas_, fixados_ and calculado_ remember the last run, so that the next
 * grid edit can tell typed values from calculated ones.
 */
#include "platform/paycontrols/calculo/TCalculo_Ferias.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/core/Error.h"
#include "platform/db/DbColumn.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/CalculaFolhaMes.h"
#include "platform/paycontrols/calculo/TCatalogoVerbas.h"
#include "platform/paycontrols/calculo/TEntradaFolhaMes.h"
#include "platform/paycontrols/calculo/TTabelasFolhaMes.h"
#include "platform/paycontrols/ferias/CalculaFerias.h"
#include "platform/paycontrols/ferias/TKPX_EMP_TFERIAS_COLETIVASMGR.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/paycontrols/verbas/TGravadorFichaIRRF.h"
#include "platform/staff/events/TFeriadosMGR.h"
#include "platform/paycontrols/ferias/RegrasDiasFerias.h"
#include "platform/paycontrols/medias/TMedias.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "platform/staff/contract/TTipoCalculoRH.h"

namespace pm {
namespace {

// The days a pay item of the receipt is referenced by.
enum class DiasDoItem { Gozo, Dobro, Abono };

// The pay items of the vacation receipt, by classification.
struct ItemRecibo {
    // The amounts are pointers to members, so that Verbas can read the result and Fixa can write
    // the fixed values by walking one table.
    const char* classe;
    Currency TResultadoFerias::*valor;
    DiasDoItem dias;
    std::optional<Currency> TFixadosFerias::*fixado;  // null: calculated again whatever the grid shows
};
// The table order is the order in which Verbas emits the items. An item with a null last column is
// recalculated in each run, so INSS and IR always follow the amounts above them.
const ItemRecibo kItens[] = {
    {"6.001.0.0", &TResultadoFerias::ferias, DiasDoItem::Gozo, &TFixadosFerias::ferias},
    {"6.001.0.1", &TResultadoFerias::medias, DiasDoItem::Gozo, &TFixadosFerias::medias},
    {"6.001.0.2", &TResultadoFerias::terco, DiasDoItem::Gozo, &TFixadosFerias::terco},
    {"6.001.0.3", &TResultadoFerias::dobra, DiasDoItem::Dobro, &TFixadosFerias::dobra},
    {"6.001.0.4", &TResultadoFerias::tercoDobra, DiasDoItem::Dobro, &TFixadosFerias::tercoDobra},
    {"6.002.0.0", &TResultadoFerias::abono, DiasDoItem::Abono, &TFixadosFerias::abono},
    {"6.002.0.1", &TResultadoFerias::tercoAbono, DiasDoItem::Abono, &TFixadosFerias::tercoAbono},
    {"6.003.0.0", &TResultadoFerias::adiantamento13, DiasDoItem::Abono, &TFixadosFerias::adiantamento13},
    {"9.010.0.1", &TResultadoFerias::inss, DiasDoItem::Gozo, nullptr},
    {"9.010.1.1", &TResultadoFerias::ir, DiasDoItem::Gozo, nullptr},
};

// The vacation's own rows of the IR record sheet.
TChaveFichaIRRF ChaveFichaIR(const DbParams& chave) {
    // Relies on the order company, employee, start of the acquisition period, vacation code, the
    // same one ApagaFerias binds. Both callers must build the key that way.
    return {chave[0].AsInt32(), chave[1].AsInt32(), {TFichaIRRFMGR::kFerias}, 0, chave[2].AsDate(), chave[3].AsInt32(), {}, 0};
}

// The vacation's rows but those of the IR sheet: the shares and verbas before the vacation they
// belong to, in one statement (a batch stores thousands of them).
void ApagaFerias(Transaction& t, const DbParams& chave) {
    // Each value is bound once and used in the five deletes, in the order EMP, COL, INI, COD. The
    // income-tax sheet is not touched here, so the caller has to delete or replace its row.
    t.Prepared(
         "execute block (EMP integer = ?, COL integer = ?, INI date = ?, COD integer = ?) as begin "
         "delete from KPX_EMP_TFERIAS_COLETIVAS where BDCODEMP = :EMP and BDCODCOL = :COL and BDINIPERAQUISFE = :INI and "
         "BDCODFE = :COD; "
         "delete from KPXF_EMP_TFERIASMES where BDCODEMP = :EMP and BDCODCOL = :COL and BDINIPERAQUISFE = :INI and "
         "BDCODFE = :COD; "
         "delete from KPXF_EMP_TFERIASBASECALC where BDCODEMP = :EMP and BDCODCOL = :COL and BDINIPERAQUISFE = :INI and "
         "BDCODFE = :COD; "
         "delete from KPXF_EMP_TVERBAFE where BDCODEMP = :EMP and BDCODCOL = :COL and BDINIPERAQUISFE = :INI and "
         "BDCODFE = :COD; "
         "delete from KPX_EMP_TFERIAS where BDCODEMP = :EMP and BDCODCOL = :COL and BDINIPERAQUISFE = :INI and "
         "BDCODFE = :COD; end")
        ->Run(chave);
}

}  // namespace

TCalculo_Ferias::TCalculo_Ferias(DbContext& db, TComponent* owner, std::string_view dataModule, std::string_view dataSet,
                                 std::string_view tabela, int flag1, int flag2)
    : TCalculo(db, owner, dataModule, dataSet, tabela, flag1, flag2) {}

TCalculo_Ferias::~TCalculo_Ferias() = default;

// Each verba's average of the acquisition period, as the averages builder pays it; the rows add
// up to the period's average the vacation is calculated on.
std::vector<TFeriasBaseCalcTextos::TLinha> TCalculo_Ferias::MediaVariaveis() const {
    // With no enjoyment, as when days are just sold, the reference becomes one year after the
    // start of the acquisition period, the day after that period ends.
    const TDateTime_VEK concessao = dados_.iniGozo.IsEmpty() ? dados_.iniPerAquis.AddYears(1) : dados_.iniGozo;
    TPerAqui periodo;
    periodo.FPerAquiIni = dados_.iniPerAquis;
    // A period starting on 10/03/2023 ends on 09/03/2024: one year on, less a day.
    periodo.FPerAquiFim = dados_.iniPerAquis.AddYears(1).AddDays(-1);
    periodo.FCompleto = true;
    TMedias medias;
    {
        // Reads a span wide enough for both the acquisition period and the twelve months before
        // the grant. A period from 03/2023 with enjoyment in 07/2024 reads from 202303, the
        // smaller of 202303 and 202307, to 202406, the larger of 202402 and 202406.
        const int de = std::min(dados_.iniPerAquis.GetAnoMes(), TReferencia_VEK(concessao.GetAnoMes()).AddMonths(-12).GetAnoMesDB());
        const int ate = std::max(TReferencia_VEK(dados_.iniPerAquis.GetAnoMes()).AddMonths(11).GetAnoMesDB(),
                                 TReferencia_VEK(concessao.GetAnoMes()).AddMonths(-1).GetAnoMesDB());
        Transaction leitura(db_.Connection(), DbContext::ReadOptions());
        std::map<int, TEntradaMedias> lidas = TMedias::LeLancamentos(leitura, GetCodEmp(), GetCodCol(), de, ate);
        leitura.Commit();
        // Indexing the map creates an empty entry when the employee had nothing in the span, so
        // the contract can still be filled in below.
        TEntradaMedias e = std::move(lidas[GetCodCol()]);
        TMedias::PreencheContrato(e, GetContrato());
        medias.SetEntrada(std::move(e));
    }
    medias.SetDataReferencia(concessao);
    medias.SetListaPeriodosAquisitivos({periodo});
    medias.Calcula({TTipoCalculoPeriodo::tcpFeriasVenc_Resc, TTipoCalculoPeriodo::tcpFeriasDobro});
    std::vector<TFeriasBaseCalcTextos::TLinha> linhas;
    // One period was handed to the builder, so the first item is the one wanted; with no item the
    // vacation has no averages and rests on the salary.
    if (medias.CalcPeriodos.Count() > 0)
        for (const TVerbaCalc& v : medias.CalcPeriodos.Items(0).VerbasMedias)
            if (!v.valor.IsZero()) linhas.push_back({v.codigo, v.descricao, v.valor});
    return linhas;
}

// Turns each nonzero amount of the result into the first pay item registered in its class. The
// loop goes on after a missing class, so one run names them all, and Calcula then refuses the
// vacation.
std::vector<TVerbaCalc> TCalculo_Ferias::Verbas(const TResultadoFerias& r, std::vector<std::string>& erros) const {
    std::vector<TVerbaCalc> verbas;
    for (const ItemRecibo& item : kItens) {
        const Currency valor = r.*item.valor;
        if (valor.IsZero()) continue;
        const TVerbaCadastro* v = catalogo_->PrimeiraDaClasse(item.classe);
        if (!v) {
            erros.push_back("Nenhuma verba cadastrada na classificação " + std::string(item.classe) + " para o valor de " +
                            valor.ToString() + ".");
            continue;
        }
        // With 20 days enjoyed, 5 of them doubled and 10 sold, the vacation pay shows 20, the
        // doubled pay 5 and the sold days 10.
        const Currency referencia = item.dias == DiasDoItem::Gozo    ? dados_.diasGozo
                                    : item.dias == DiasDoItem::Dobro ? r.diasDobro
                                                                     : dados_.diasAbono;
        verbas.push_back({v->codigo, v->descricao, v->classificacao, v->tipo, v->ordem, referencia, Currency(), valor, ""});
    }
    return verbas;
}

// Sums the IR base and tax of the employee's other stored vacations paid in the month. The
// vacation being calculated is excluded by period start and code, or a recalculation would count
// its own earlier version. The + 0 in the condition keeps the database from using an index on that
// column.
TCalculo_Ferias::TIrOutras TCalculo_Ferias::OutrasFerias(int mesPagamento) const {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    // By the employee's key alone: through the index of the company's paying month, each employee
    // of a collective vacation would walk every vacation of the company stored so far.
    const DbRows linhas = leitura.Query(
        "select coalesce(sum(BDBIRRFFE), 0), coalesce(sum(BDIRRFFE), 0) from KPX_EMP_TFERIAS where BDCODEMP = ? and "
        "BDCODCOL = ? and BDREFPAGFE + 0 = ? and not (BDINIPERAQUISFE = ? and BDCODFE = ?)",
        {GetCodEmp(), GetCodCol(), mesPagamento, dados_.iniPerAquis, dados_.codigo});
    leitura.Commit();
    // An aggregate without grouping returns one row even when nothing matches, and coalesce turns
    // its nulls into zero, so the first row can be read directly.
    return {linhas.rows.front()[0].AsCurrency(), linhas.rows.front()[1].AsCurrency()};
}

// Loads a competence once and shares it between the employees of a batch. The reference stays
// valid until FreeCalc empties the cache.
const TTabelasFolhaMes& TCalculo_Ferias::Tabelas(int competencia) {
    std::unique_ptr<TTabelasFolhaMes>& lidas = tabelas_[competencia];
    if (!lidas) lidas = std::make_unique<TTabelasFolhaMes>(TTabelasFolhaMes::Carrega(db_, competencia));
    return *lidas;
}

// Gathers, per competence, the INSS base and amount of the employee's other vacations, from the
// pending queue first and then from the database. Calcula passes them on so that this vacation's
// INSS takes them into account.
std::map<int, TEntradaFerias::TInssAnterior> TCalculo_Ferias::InssOutrasFerias(const TDateTime_VEK& de,
                                                                              const TDateTime_VEK& ate) const {
    std::map<int, TEntradaFerias::TInssAnterior> outras;
    const auto outra = [&](int empresa, int colaborador, const TDateTime_VEK& ini, int codigo) {
        // Same employee, but not the vacation being calculated. Start and code are tested
        // together, since one acquisition period may be split into several vacations.
        return empresa == GetCodEmp() && colaborador == GetCodCol() && !(ini == dados_.iniPerAquis && codigo == dados_.codigo);
    };
    std::set<std::pair<TDateTime_VEK, int>> pendentes;
    for (const Pendente& p : pendentes_) {
        if (!outra(p.empresa, p.colaborador, p.dados.iniPerAquis, p.dados.codigo)) continue;
        // Noted even when none of its months falls in the span: a vacation moved to other months
        // must still hide its stored version, which may lie inside it.
        pendentes.emplace(p.dados.iniPerAquis, p.dados.codigo);
        for (const TParcelaMesFerias& m : p.resultado.meses) {
            if (m.competencia < de.GetAnoMes() || m.competencia > ate.GetAnoMes()) continue;
            outras[m.competencia].base += m.baseInss;
            outras[m.competencia].inss += m.inss;
        }
    }
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select BDINIPERAQUISFE, BDCODFE, BDREFFE, BDBINSSFE, BDINSSFE from KPXF_EMP_TFERIASMES where BDCODEMP = ? and "
        "BDCODCOL = ? and BDREFFE between ? and ?",
        {GetCodEmp(), GetCodCol(), de.GetAnoMes(), ate.GetAnoMes()});
    leitura.Commit();
    for (const DbRow& l : linhas.rows) {
        const TDateTime_VEK ini = l[0].AsDate();
        const int codigo = l[1].AsInt32();
        // a stored vacation calculated again in this run counts as it is now
        if (!outra(GetCodEmp(), GetCodCol(), ini, codigo) || pendentes.count({ini, codigo})) continue;
        // Several vacations may share a competence, so the values add up; a null column counts as
        // zero.
        outras[l[2].AsInt32()].base += l[3].IsNull() ? Currency() : l[3].AsCurrency();
        outras[l[2].AsInt32()].inss += l[4].IsNull() ? Currency() : l[4].AsCurrency();
    }
    return outras;
}

void TCalculo_Ferias::Execute() { Calcula(nullptr); }

// Recalculates a stored vacation while holding its pay items at the stored amounts; INSS and IR
// are still worked out again. An item the stored vacation lacks is held at zero, so one stored
// without sold days does not gain them. With no pay items stored it is an ordinary calculation.
void TCalculo_Ferias::ExecuteMantendoVerbas() {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows armazenadas = leitura.Query(
        "select BDCODVER, BDREFVFE, BDREFAUXVFE, BDVALVFE from KPXF_EMP_TVERBAFE where BDCODEMP = ? and BDCODCOL = ? and "
        "BDINIPERAQUISFE = ? and BDCODFE = ? order by BDCODVER",
        {GetCodEmp(), GetCodCol(), dados_.iniPerAquis, dados_.codigo});
    leitura.Commit();
    if (armazenadas.rows.empty()) {
        Calcula(nullptr);
        return;
    }
    TListaVerbasGrid lista;
    for (const DbRow& v : armazenadas.rows)
        lista.Add({v[0].AsInt32(), v[1].IsNull() ? Currency() : v[1].AsCurrency(),
                   v[2].IsNull() ? Currency() : v[2].AsCurrency(), v[3].IsNull() ? Currency() : v[3].AsCurrency()});
    // Nothing on the screen is this vacation's calculation: every stored value is the person's.
    const TFixadosFerias fixados = Fixa(lista.Editadas(nullptr), nullptr);
    Calcula(&fixados);
}

// The grid is compared with the previous result when that result belongs to the same employee;
// otherwise there is nothing to compare with.
void TCalculo_Ferias::ExecuteCalc(TListaVerbasGrid& lista) {
    const TVerbasCalc* anteriores = calculado_ == std::pair(GetCodEmp(), GetCodCol()) ? &verbas_ : nullptr;
    // Must run before Calcula, which clears the verbas_ that anteriores points to.
    const TFixadosFerias fixados = Fixa(lista.Editadas(anteriores), anteriores);
    Calcula(&fixados);
    lista.Assign(verbas_);
}

// The grid's rows over the vacation's own pay items: a value the person changed is fixed, one left
// as the calculation showed it stays as it was (fixed or following the days), and an item the
// grid no longer holds is fixed at nothing. A verba the vacation does not pay stays out, and is told.
TFixadosFerias TCalculo_Ferias::Fixa(const std::vector<TLancamentoMes>& editadas, const TVerbasCalc* anteriores) {
    // Needed here as well as in Calcula, because the grid paths arrive at Fixa first.
    if (!catalogo_) catalogo_ = std::make_unique<TCatalogoVerbas>(TCatalogoVerbas::Carrega(db_));
    TFixadosFerias fixados;
    // Zero and no value differ: a fixed zero means the item is not paid, while an empty optional
    // lets the calculation decide. A row the person deleted therefore does not come back.
    for (const ItemRecibo& item : kItens) {
        const TVerbaCadastro* v = item.fixado ? catalogo_->PrimeiraDaClasse(item.classe) : nullptr;
        if (v != nullptr && std::none_of(editadas.begin(), editadas.end(), [&](const TLancamentoMes& l) {
                return l.codigo == v->codigo;
            }))
            fixados.*item.fixado = Currency();
    }
    for (const TLancamentoMes& l : editadas) {
        const ItemRecibo* proprio = nullptr;
        for (const ItemRecibo& item : kItens) {
            const TVerbaCadastro* v = catalogo_->PrimeiraDaClasse(item.classe);
            if (v != nullptr && v->codigo == l.codigo) proprio = &item;
        }
        if (proprio == nullptr) {
            const TVerbaCadastro* v = catalogo_->Busca(l.codigo);
            // A warning and not an error: the foreign pay item is left out and the vacation is
            // still calculated.
            inconsistencias_->Add_Atencao(GetCodEmp(), GetCodCol(),
                                          "A verba " + std::to_string(l.codigo) +
                                              (v ? " - " + v->descricao : std::string()) +
                                              " não faz parte do cálculo de férias e ficou fora dele.");
            continue;
        }
        // INSS and IR rows are ignored, and a row without an amount leaves its item to the
        // calculation.
        if (proprio->fixado == nullptr || !l.valor) continue;
        const TVerbaCalc* mostrada = anteriores ? anteriores->GetVerba(l.codigo) : nullptr;
        // If the last run showed 3000.00 and the row still says 3000.00, the earlier state is
        // carried over: unfixed stays unfixed and follows the days. Typing 3200.00 fixes it, and a
        // later run that shows 3200.00 unchanged keeps it fixed, because fixados_ already held
        // that value.
        fixados.*proprio->fixado = mostrada && mostrada->valor == *l.valor ? fixados_.*proprio->fixado : l.valor;
    }
    return fixados;
}

// Runs the vacation described in dados_ for the current employee, with fixados null when nothing
// is held. Errors are collected and reported together, and such a run leaves no result and nothing
// pending.
void TCalculo_Ferias::Calcula(const TFixadosFerias* fixados) {
    resultado_ = TResultadoFerias();
    baseCalculo_ = TFeriasBaseCalcTextos();
    verbas_.Clear();
    // Stays at zero unless the run succeeds, so after a failure ExecuteCalc does not take the
    // emptied verbas_ for a previous result.
    calculado_ = {0, 0};
    // A new run of the vacation replaces the one pending, also when it fails.
    std::erase_if(pendentes_, [&](const Pendente& p) {
        // Period start and code are part of the match, so other vacations of the employee waiting
        // in the same run are kept.
        return p.empresa == GetCodEmp() && p.colaborador == GetCodCol() && p.dados.iniPerAquis == dados_.iniPerAquis &&
               p.dados.codigo == dados_.codigo;
    });
    if (!catalogo_) catalogo_ = std::make_unique<TCatalogoVerbas>(TCatalogoVerbas::Carrega(db_));
    const TRHCOLAB_CONTR& c = GetContrato();

    TEntradaFerias e;
    if (fixados != nullptr) e.fixados = *fixados;
    e.salarioMensal = SalarioMensal(c.GetTipoColaborador(), c.GetSalarioBase(), c.GetHorasMensais());
    const std::vector<TFeriasBaseCalcTextos::TLinha> medias = MediaVariaveis();
    // The average is the sum of the very lines stored as the calculation base, so the two agree.
    for (const TFeriasBaseCalcTextos::TLinha& m : medias) e.mediaVariaveis = e.mediaVariaveis + m.valor;
    e.iniGozo = dados_.iniGozo;
    e.diasGozo = dados_.diasGozo;
    e.fimGozo = dados_.fimGozo;
    e.feriadosSindicato = dados_.feriadosSindicato;
    // a payment date not given is proposed off the holidays of the employee's place
    if (dados_.dataPagamento.IsEmpty() && !e.iniGozo.IsEmpty())
        e.feriados = TFeriadosMGR::CreateMgr(db_, nullptr)
                         ->GetDiasDeFeriado(GetCodEmp(), GetCodCol(), e.iniGozo.AddDays(-33), e.iniGozo.AddDays(-2));
    e.diasAbono = dados_.diasAbono;
    e.dependentesIR = c.GetNroDependentesIRRF();
    e.aprendiz = c.GetTipoContrato() == TTipoContrato::Aprendiz;
    // the vacation of a period is granted in the twelve months after it (CLT art. 134)
    if (!dados_.fimPerAquis.IsEmpty()) e.fimPeriodoConcessivo = dados_.fimPerAquis.AddYears(1);
    e.calculaAdiantamento13 = dados_.calculaAdiantamento13;
    e.proporcAd13 = dados_.proporcAd13;
    e.percAd13 = dados_.percAd13;
    e.admissao = c.GetDataAdmissao();
    // The month the enjoyment starts, or the month given for paying the sold days when there is no
    // enjoyment.
    e.refPagamento = dados_.iniGozo.IsEmpty() ? dados_.refPagAbono : dados_.iniGozo.GetAnoMes();
    e.irAnterior = dados_.irAnterior;

    // INSS of every competence the enjoyment touches, IRRF of the payment's
    TTabelasFerias tabelas;
    std::vector<std::string> erros;
    // Needed before the calculation to choose the IRRF table. The given date comes first, then the
    // one derived from the start of the enjoyment and the holidays, then the first day of the
    // month in which the sold days are paid.
    const TDateTime_VEK pagamento =
        !dados_.dataPagamento.IsEmpty() ? dados_.dataPagamento
        : !e.iniGozo.IsEmpty()          ? DataPagamentoFerias(e.iniGozo, e.feriados)
                                        : TReferencia_VEK(dados_.refPagAbono).GetPriDiaToDate();
    if (!e.iniGozo.IsEmpty()) {
        const TDateTime_VEK fim = FimGozoFerias(e);
        // Stepping from the first of the month reaches each month touched: 20/07 to 08/08 visits
        // 01/07 and 01/08. Stepping from 20/07 itself would jump to 20/08, past the end, and miss
        // the August table.
        for (TDateTime_VEK d = e.iniGozo.FirstDayOfMonth(); d <= fim; d = d.AddMonths(1)) {
            const TTabelasFolhaMes& t = Tabelas(d.GetAnoMes());
            for (const std::string& p : t.problemas) erros.push_back(p);
            tabelas.inssPorCompetencia[d.GetAnoMes()] = t.inss;
        }
        e.inssAnterior = InssOutrasFerias(e.iniGozo, fim);
    }
    // IRRF follows the month of payment, which can precede the enjoyment: a vacation starting on
    // 01/08 and paid on 30/07 uses the July table.
    const TTabelasFolhaMes& ir = Tabelas(pagamento.GetAnoMes());
    for (const std::string& p : ir.problemas) erros.push_back(p);
    tabelas.irrf = ir.irrf;
    tabelas.reducao = ir.reducao;
    tabelas.reducaoSeAplica = ir.CobreTipo(kTipoCheckListFerias);

    TResultadoFerias r;
    // Skipped when a table has problems, so those are reported by themselves and not mixed with
    // errors that follow from them.
    if (erros.empty()) {
        r = CalculaFerias(e, tabelas);
        erros = r.erros;
    }
    // Verbas may add errors about unregistered classes, so the test below covers tables,
    // calculation and pay items alike.
    std::vector<TVerbaCalc> verbas = erros.empty() ? Verbas(r, erros) : std::vector<TVerbaCalc>{};
    const std::string quem = "Colaborador " + std::to_string(GetCodCol()) + " - " + c.GetNomCol() + ": ";
    if (!erros.empty()) {
        for (const std::string& erro : erros) inconsistencias_->Add_Erro(GetCodEmp(), GetCodCol(), quem + erro);
        return;
    }
    // Doubled days are a warning; the vacation is still calculated and queued.
    if (r.diasDobro.Sign() > 0)
        inconsistencias_->Add_Atencao(
            GetCodEmp(), GetCodCol(),
            quem + "o período concessivo do período aquisitivo de " + dados_.iniPerAquis.ToString() + " a " +
                dados_.fimPerAquis.ToString() + " terminou em " + e.fimPeriodoConcessivo.ToString() + ": " +
                FormataDias(r.diasDobro) + " dia(s) de gozo são pagos em dobro (CLT, art. 137).");
    // A date given by the person replaces the calculated one, and the earlier estimate fills in
    // when the calculation set none.
    if (!dados_.dataPagamento.IsEmpty()) r.dataPagamento = dados_.dataPagamento;
    else if (r.dataPagamento.IsEmpty()) r.dataPagamento = pagamento;
    resultado_ = r;
    // the calculation base: the salary, then each verba averaged into it
    baseCalculo_.linhas.clear();
    // The salary goes first and the averages after it; Grava numbers the lines in this order.
    baseCalculo_.linhas.push_back(TFeriasBaseCalcTextos::Texto(kSalarioBaseFerias, "Salário base", e.salarioMensal));
    for (const TFeriasBaseCalcTextos::TLinha& m : medias)
        baseCalculo_.linhas.push_back(TFeriasBaseCalcTextos::Texto(m.codigo, m.descricao, m.valor));
    verbas_ = TVerbasCalc(verbas);
    if (FBuscaContab) contabilizacao_.Contabiliza(verbas_);
    calculado_ = {GetCodEmp(), GetCodCol()};
    // Kept for the next Fixa, which has to know whether an unchanged row had been fixed before.
    fixados_ = e.fixados;
    // Uses the final payment date, and has to come before r is moved into the queue.
    outras_ = OutrasFerias(r.dataPagamento.GetAnoMes());
    pendentes_.push_back({GetCodEmp(), GetCodCol(), dados_, e.salarioMensal, e.dependentesIR, std::move(r), outras_,
                          std::move(verbas), baseCalculo_});
    // When grava_ is off the result stays in the queue.
    if (grava_) CommitCalculo();
}

bool TCalculo_Ferias::TemPendente(int empresa, int colaborador) const {
    return std::any_of(pendentes_.begin(), pendentes_.end(),
                       [&](const Pendente& p) { return p.empresa == empresa && p.colaborador == colaborador; });
}

// The end of the enjoyment and the payment date come from the result, since the calculation may
// have worked them out when dados_ left them empty.
std::vector<TCalculo_Ferias::TFeriasPendente> TCalculo_Ferias::FeriasPendentes(int empresa, int colaborador) const {
    std::vector<TFeriasPendente> ferias;
    for (const Pendente& p : pendentes_)
        if (p.empresa == empresa && p.colaborador == colaborador)
            ferias.push_back({p.dados.iniPerAquis, p.dados.codigo, p.dados.iniGozo, p.resultado.fimGozo, p.dados.diasGozo,
                              p.dados.diasAbono, p.resultado.dataPagamento});
    return ferias;
}

// Every period of the employee goes: his collective vacation lands whole or not at all.
void TCalculo_Ferias::RollbackColaborador(int empresa, int colaborador) {
    // Affects the queue alone; the last result in the members stays readable.
    std::erase_if(pendentes_, [&](const Pendente& p) { return p.empresa == empresa && p.colaborador == colaborador; });
}

TBasesFolha TCalculo_Ferias::BasesFolha() const {
    const TResultadoFerias& r = resultado_;
    TBasesFolha b;
    b.FSalarioBase = r.remuneracao;
    b.FBaseINSSFeFol = r.baseInss;
    b.FValorINSSFeFol = r.inss;
    b.FBaseFGTSFer = r.baseFgts;
    b.FValorFGTSFer = r.fgts;
    b.FBaseIRFer = r.baseIr;
    b.FValorIRFer = r.ir;
    // The three values from irrf show how the tax was reached, with the table's tax and the
    // reduction apart, while FValorIRFer holds the tax the vacation withholds.
    b.FBaseIRBruta = r.irrf.base;
    b.FValorIRBruto = r.irrf.table.tax;
    b.FReducaoIR = r.irrf.reduction;
    b.FBaseIROut = outras_.base;
    b.FValorIROut = outras_.valor;
    b.FValorDepFer = r.DeducaoDependentes();
    return b;
}

// Also forgets the tax tables, so the next run reads them again; the catalogue of pay items stays
// loaded.
void TCalculo_Ferias::FreeCalc() {
    Descarta();
    resultado_ = TResultadoFerias();
    baseCalculo_ = TFeriasBaseCalcTextos();
    verbas_.Clear();
    calculado_ = {0, 0};
    fixados_ = TFixadosFerias();
    outras_ = TIrOutras();
    contabilizacao_.ClearContabilizacao();
    tabelas_.clear();
}

// Each pending vacation is deleted and inserted anew, so storing it twice leaves one copy. The
// statements are prepared once for the whole queue, and the commit is left to the caller.
void TCalculo_Ferias::Grava(Transaction& t) {
    const auto ferias = t.Prepared(
        "insert into KPX_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDFIMPERAQUISFE, "
        "BDINIPERGOZOFE, BDFIMPERGOZOFE, BDQTDGOZOFE, BDQTDABONOFE, BDREFPAGABOFE, BDDATAPAGFE, BDREFINIFE, "
        "BDREFFIMFE, BDREFPAGFE, BDCOLETIVASFE, BDCALCA13FE, BDTIPOA13FE, BDPERCA13FE, BDSALBASEFE, BDBINSSFE, "
        "BDINSSFE, BDBFGTSFE, BDFGTSFE, BDBIRRFFE, BDIRRFFE, BDDEPFE, BDLIQUIDO) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const auto verba = t.Prepared(
        "insert into KPXF_EMP_TVERBAFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDCODVER, BDREFVFE, "
        "BDREFAUXVFE, BDVALVFE, BDSALBASE, BDBINSSFEFOL, BDINSSFEFOL, BDBIRRFFE, BDIRRFFE, BDDEP, "
        "BDBASEIRBRUTARED, BDVALORIRBRUTARED, BDVALORRED, BDBASEIROUT, BDVALORIROUT) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const auto mes = t.Prepared(
        "insert into KPXF_EMP_TFERIASMES (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE, BDDIASFE, "
        "BDVALFERFE, BDVALMEDFE, BDVALTERCOFE, BDBINSSFE, BDINSSFE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const auto base = t.Prepared(
        "insert into KPXF_EMP_TFERIASBASECALC (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDITEMFEBC, "
        "BDDESCFEBC) values (?, ?, ?, ?, ?, ?)");
    TGravadorFichaIRRF fichaIR;
    for (const Pendente& p : pendentes_) {
        const TDadosCalculoFerias& d = p.dados;
        const TResultadoFerias& r = p.resultado;
        // The order must match the parameters of ApagaFerias and the positions ChaveFichaIR reads.
        const DbParams chave{p.empresa, p.colaborador, d.iniPerAquis, d.codigo};
        // (its IR sheet rows are replaced below)
        ApagaFerias(t, chave);
        // Enjoyment from 20/07/2024 to 08/08/2024 gives 202407 and 202408. Without enjoyment both
        // are the month in which the sold days are paid.
        const int refIni = d.iniGozo.IsEmpty() ? d.refPagAbono : d.iniGozo.GetAnoMes();
        const int refFim = r.fimGozo.IsEmpty() ? refIni : r.fimGozo.GetAnoMes();
        const Currency deducaoDependentes = r.DeducaoDependentes();
        ferias->Run({p.empresa,
                     p.colaborador,
                     d.iniPerAquis,
                     d.codigo,
                     d.fimPerAquis,
                     d.iniGozo,
                     r.fimGozo,
                     d.diasGozo,
                     d.diasAbono,
                     d.refPagAbono,
                     r.dataPagamento,
                     refIni,
                     refFim,
                     r.dataPagamento.GetAnoMes(),
                     d.coletivas,
                     d.calculaAdiantamento13,
                     static_cast<int>(d.proporcAd13),
                     d.percAd13,
                     p.salarioBase,
                     r.baseInss,
                     r.inss,
                     r.baseFgts,
                     r.fgts,
                     r.baseIr,
                     r.ir,
                     deducaoDependentes,
                     r.liquido});
        // Each pay item row repeats the bases and taxes of the whole vacation, so adding those
        // columns up over the rows would multiply them.
        for (const TVerbaCalc& v : p.verbas)
            verba->Run({p.empresa, p.colaborador, d.iniPerAquis, d.codigo, v.codigo, v.referencia, v.referenciaAuxiliar,
                        v.valor, p.salarioBase, r.baseInss, r.inss, r.baseIr, r.ir, deducaoDependentes, r.irrf.base,
                        r.irrf.table.tax, r.irrf.reduction, p.outras.base, p.outras.valor});
        if (d.coletivas && !d.iniColetivas.IsEmpty())
            t.Execute("insert into KPX_EMP_TFERIAS_COLETIVAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDINIFER, "
                      "BDQTDDIAS, BDFIMFER) values (?, ?, ?, ?, ?, ?, ?)",
                      {p.empresa, p.colaborador, d.iniPerAquis, d.codigo, d.iniColetivas, d.diasColetivas, d.fimColetivas});
        // Items are numbered from 1, which is the salary line; the averages follow from 2.
        for (size_t i = 0; i < p.base.linhas.size(); ++i)
            base->Run({p.empresa, p.colaborador, d.iniPerAquis, d.codigo, static_cast<int>(i) + 1, p.base.linhas[i]});
        // These monthly rows are what InssOutrasFerias reads when another vacation of the employee
        // touches the same competence.
        for (const TParcelaMesFerias& m : r.meses)
            mes->Run({p.empresa, p.colaborador, d.iniPerAquis, d.codigo, m.competencia, m.dias, m.ferias, m.medias,
                      m.terco, m.baseInss, m.inss});
        // taxed apart in the month it is paid
        TLinhaFichaIRRF pagamento;
        pagamento.tipo = TFichaIRRFMGR::kFerias;
        // The reference is the month the enjoyment starts, while the date below is the day of
        // payment, so the two may fall in different months.
        pagamento.referencia = refIni;
        pagamento.data = r.dataPagamento;
        // The sold days, their third and the advance of the 13th are left out of this income.
        pagamento.rendimento = r.ferias + r.medias + r.terco + r.dobra + r.tercoDobra;
        pagamento.inss = r.inss;
        pagamento.dependentes = deducaoDependentes;
        pagamento.ir = r.ir;
        // The sheet holds the discount as an amount, so it is recovered from the base: income of
        // 5000.00 with a simplified base of 4400.00 gives 600.00. With another deduction the field
        // keeps its default.
        if (r.irrf.deduction == IrrfDeduction::Simplified)
            pagamento.descontoSimplificado = pagamento.rendimento - r.irrf.simplifiedBase;
        fichaIR.Substitui(t, ChaveFichaIR(chave), {pagamento});
    }
}

// Opens and commits its own transaction; a caller that already has one uses the other overload,
// which does not commit.
void TCalculo_Ferias::ExcluiCalc(DbContext& db, int empresa, int colaborador, const TDateTime_VEK& iniPerAquis, int codigo) {
    Transaction t(db.Connection(), db.WriteOptions());
    ExcluiCalc(t, empresa, colaborador, iniPerAquis, codigo);
    t.Commit();
}

void TCalculo_Ferias::ExcluiCalc(Transaction& transacao, int empresa, int colaborador, const TDateTime_VEK& iniPerAquis,
                                 int codigo) {
    const DbParams chave{empresa, colaborador, iniPerAquis, codigo};
    // The sheet row is deleted separately because ApagaFerias does not cover it; leaving it would
    // keep the income of a vacation that is gone.
    TGravadorFichaIRRF().Exclui(transacao, ChaveFichaIR(chave));
    ApagaFerias(transacao, chave);
}

// Removes the selected employees' part of a collective vacation, identified by its start and
// number of days, and hands the work to the collective vacations manager. No statements are
// reported back, so the returned list is empty.
std::vector<TCalculoExcluido> TCalculo_Ferias::ExcluiArmazenados(Transaction& t, int empresa,
                                                                const std::vector<int>& colaboradores) {
    // Without the start there is no telling which collective vacation is meant, so it stops before
    // anything is deleted.
    if (exclusaoInicio_.IsEmpty()) throw Error("TCalculo_Ferias: início das férias coletivas da exclusão não informado");
    const std::set<int> selecionados(colaboradores.begin(), colaboradores.end());
    TKPX_EMP_TFERIAS_COLETIVASMGR coletivas(db_, owner_);
    coletivas.Exclui(t, {empresa, exclusaoInicio_, exclusaoDias_, 0}, &selecionados, nullptr);
    return {};
}

}  // namespace pm
