/*
 * Calculates a payroll of one type on one payment date for the employee under the cursor and holds
 * the result in memory until it is written. Selecionou must run first, since it creates the
 * reader, the catalogue and the tables that a calculation needs. Execute and ExecuteCalc both lead
 * to Calcula, which picks the contract, tables and reader of the date's month and gives the month
 * engine Prepara as a callback to narrow the input to the type. The result goes to the members
 * behind the getters and to pendentes_, which Grava turns into header, verbas, paid marks and IR
 * record lines. Types, other months, contracts and worksheet dates are cached and dropped again at
 * the next selection.
 */
#include "platform/paycontrols/calculo/TCalculo_FolhaAvulsa.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/BasesDoMesCalculado.h"
#include "platform/paycontrols/calculo/CalculaFolhaMes.h"
#include "platform/paycontrols/calculo/CalculaMesDoContrato.h"
#include "platform/paycontrols/calculo/LinhasFichaIRMes.h"
#include "platform/paycontrols/calculo/FolhasAvulsasGravadas.h"
#include "platform/paycontrols/calculo/FolhasNormaisGravadas.h"
#include "platform/paycontrols/calculo/TCatalogoVerbas.h"
#include "platform/paycontrols/calculo/TLeitorFolhaMes.h"
#include "platform/paycontrols/calculo/TTabelasFolhaMes.h"
#include "platform/paycontrols/statutory/TableProblems.h"
#include "platform/paycontrols/tables/TIrDadosMGR.h"
#include "platform/paycontrols/tables/TIrFaixasMGR.h"
#include "platform/paycontrols/verbas/ClassificacaoVerba.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/paycontrols/verbas/TGravadorFichaIRRF.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHAAVULSAMGR.h"
#include "platform/paycontrols/verbas/TKPX_BASE_TTIPOCALCAVULMGR.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/staff/contract/TTipoCalculoRH.h"

namespace pm {
namespace {

// The classes every type takes besides its own: the informative items.
constexpr std::string_view kClasseInformativos = "9";

// A template because TipoFolha is a private nested struct: a free function cannot name it, but the
// members that call this can pass it in. A type that is not registered comes back with existe
// false and the other fields at their defaults, so the caller decides whether that is an error.
template <class Tipo> Tipo LeTipo(DbContext& db, int tipo) {
    auto mgr = TKPX_BASE_TTIPOCALCAVULMGR::CreateMgr(db, nullptr, false);
    Tipo t;
    t.existe = mgr->Select_CalculoInd(tipo);
    if (t.existe) {
        t.tipoCalculo = mgr->GetCODCTP();
        t.classificacao = mgr->GetCLAVER();
    }
    return t;
}

// The empty check comes first so that a type registered without a classification takes no standing
// item, whatever the comparison would answer for an empty class.
bool DaClasseAvulsa(const std::string& classificacao, std::string_view classe) {
    return !classe.empty() && ClassificacaoVerba::ComparaClassificacoes(classificacao, classe);
}

}  // namespace

TCalculo_FolhaAvulsa::TCalculo_FolhaAvulsa(DbContext& db, TComponent* owner, std::string_view dataModule,
                                           std::string_view dataSet, std::string_view tabela, int flag1, int flag2)
    : TCalculo(db, owner, dataModule, dataSet, tabela, flag1, flag2) {}

// Defined here and not in the header, where TCatalogoVerbas and TLeitorFolhaMes are only forward
// declared: the unique_ptr members need the complete types to destroy them.
TCalculo_FolhaAvulsa::~TCalculo_FolhaAvulsa() = default;

// Queries the register on every call. It leaves tipos_ alone, which a const method could not fill.
int TCalculo_FolhaAvulsa::GetTipoCalculo() const { return LeTipo<TipoFolha>(db_, FCodTCA).tipoCalculo; }

// With no company read whole, the register is queried each time. Otherwise the first request for a
// type fills tipos_ and later ones are answered from it, so 300 employees of one type cost a
// single read.
TCalculo_FolhaAvulsa::TipoFolha TCalculo_FolhaAvulsa::Tipo(int tipo) {
    if (empresasEmLote_.empty()) return LeTipo<TipoFolha>(db_, tipo);
    auto [t, novo] = tipos_.try_emplace(tipo);
    if (novo) t->second = LeTipo<TipoFolha>(db_, tipo);
    return t->second;
}

void TCalculo_FolhaAvulsa::Selecionou() {
    // The tables may already be held for this competence in the shared store, so they are loaded
    // only when there are none or they belong to another month.
    const TTabelasFolhaMes* tabelas = tabelas_->Busca<TTabelasFolhaMes>();
    if (!tabelas || tabelas->competencia != competencia_.GetAnoMesDB())
        tabelas = &tabelas_->Guarda(TTabelasFolhaMes::Carrega(db_, competencia_.GetAnoMesDB()));
    // Not owned: the object lives in tabelas_, so the pointer has to be taken again at each
    // selection.
    tabelasMes_ = tabelas;
    catalogo_ = std::make_unique<TCatalogoVerbas>(TCatalogoVerbas::Carrega(db_));
    leitor_ = std::make_unique<TLeitorFolhaMes>(db_, competencia_);
    // A company's employees read whole, in a few queries instead of a dozen per payroll; what a
    // payroll would take from that reading once (entries, vacations, other payrolls) it reads itself.
    for (int empresa : empresasEmLote_) leitor_->CarregaEmpresa(empresa);
    // The caches below depend on the period and the readers of the selection. Company 0 makes the
    // next FolhasDoPeriodo query again instead of returning dates of the former period.
    empresaFolhas_ = 0;
    folhasEmpresa_.clear();
    tipos_.clear();
    outrosMeses_.clear();
}

// Returns the tables and reader of a month other than the selected one, loading them on first use.
// Nodes of a std::map do not move, so a caller may keep the reference while further months are
// added.
TCalculo_FolhaAvulsa::OutroMes& TCalculo_FolhaAvulsa::Mes(int competencia) {
    auto [mes, novo] = outrosMeses_.try_emplace(competencia);
    if (novo) {
        mes->second.tabelas = std::make_unique<TTabelasFolhaMes>(TTabelasFolhaMes::Carrega(db_, competencia));
        mes->second.leitor = std::make_unique<TLeitorFolhaMes>(db_, TReferencia_VEK(competencia));
    }
    return mes->second;
}

// Holds the contracts of one company at a time for the given month. Moving to another company
// empties the map, so a reference returned earlier must not be kept across that change.
const TRHCOLAB_CONTR& TCalculo_FolhaAvulsa::ContratoNoMes(OutroMes& mes, int competencia) {
    const int empresa = GetCodEmp(), colaborador = GetCodCol();
    const TReferencia_VEK referencia(competencia);
    if (mes.empresaContratos != empresa) {
        mes.contratos.clear();
        mes.empresaContratos = empresa;
        // For a company in the batch, all contracts are read at once. empresasLidas outlives the
        // contract map, so coming back to a company reloads its contracts but does not make the
        // month's reader load it twice.
        if (empresasEmLote_.contains(empresa)) {
            for (TRHCOLAB_CONTR& c : TRHCOLAB_CONTR::CarregaEmpresa(db_, empresa, referencia))
                mes.contratos.emplace(c.GetCodCol(), std::move(c));
            if (mes.empresasLidas.insert(empresa).second) mes.leitor->CarregaEmpresa(empresa);
        }
    }
    auto contrato = mes.contratos.find(colaborador);
    // Reached with an empty map on an individual calculation, or when the company-wide read did
    // not bring this employee: the one contract is then loaded and kept.
    if (contrato == mes.contratos.end())
        contrato = mes.contratos.emplace(colaborador, TRHCOLAB_CONTR::Carrega(db_, empresa, colaborador, referencia)).first;
    return contrato->second;
}

// No edited items: the engine works from what the reader and Prepara supply.
void TCalculo_FolhaAvulsa::Execute() { Calcula(std::nullopt); }

void TCalculo_FolhaAvulsa::ExecuteCalc(TListaVerbasGrid& lista) {
    // Compared before Calcula, which resets calculado_. The previous verbas serve as the reference
    // for the grid's edits only when they belong to this same employee.
    const bool mesmo = calculado_ == std::pair(GetCodEmp(), GetCodCol());
    Calcula(lista.Editadas(mesmo ? &verbas_ : nullptr));
    // Calcula clears verbas_ at its start, so a calculation that yields no result leaves the grid
    // with an empty list, not with the former figures.
    lista.Assign(verbas_);
}

void TCalculo_FolhaAvulsa::Calcula(std::optional<std::vector<TLancamentoMes>> editadas) {
    // A run without its selection, type or date is the caller's mistake, never an empty payroll.
    if (!leitor_ || Eof()) throw Error("folha avulsa calculada sem colaborador selecionado");
    if (dataPagto_.IsEmpty()) throw Error("folha avulsa calculada sem a data");
    // Done before anything that can fail, so the getters never show the previous employee's values
    // after an unsuccessful run.
    Limpa();
    // the payroll is its date's month: another than the selection's has that month's contract,
    // tables and reading
    competenciaFolha_ = dataPagto_.GetAnoMes();
    // Null means the payroll falls in the selected month. With the selection at 202403 and a date
    // of 10 May 2024, competenciaFolha_ is 202405 and the contract, tables and reader all come
    // from Mes(202405).
    OutroMes* mes = competenciaFolha_ == competencia_.GetAnoMesDB() ? nullptr : &Mes(competenciaFolha_);
    const TRHCOLAB_CONTR& contrato = mes ? ContratoNoMes(*mes, competenciaFolha_) : GetContrato();
    const TTabelasFolhaMes& tabelas = mes ? *mes->tabelas : *tabelasMes_;
    const std::pair chave(contrato.GetCodEmp(), contrato.GetCodCol());
    // Drops the employee's pending result whatever its type or date, so pendentes_ holds at most
    // one payroll per employee.
    RollbackColaborador(chave.first, chave.second);
    std::optional<TResultadoFolhaMes> calculado = CalculaMesDoContrato(
        contrato, mes ? *mes->leitor : *leitor_, tabelas, *catalogo_, *inconsistencias_,
        [this, &tabelas](TEntradaFolhaMes& e) { Prepara(e, tabelas); }, std::move(editadas));
    // Without a result nothing becomes pending, and the values stay cleared.
    if (!calculado) return;
    TResultadoFolhaMes& resultado = *calculado;
    calculado_ = chave;
    // The copies for the getters are taken before the result is moved into pendentes_ a few lines
    // below; reversing the order would copy from an emptied object.
    verbas_ = TVerbasCalc(resultado.verbas);
    valores_ = resultado.valores;
    if (FBuscaContab) contabilizacao_.Contabiliza(verbas_);
    pendentes_.push_back({chave.first, chave.second, FCodTCA, dataPagto_, std::move(resultado), std::move(lancamentosLidos_)});
    // With grava_ set, each payroll is committed as soon as it is calculated; otherwise it waits
    // in pendentes_ for a later commit or rollback.
    if (grava_) CommitCalculo();
}

// Called by the engine with the input as read for the month's normal payroll. It strips what does
// not belong to this type, adds the type's worksheet entries and then fills in either the year's
// profit sharing or the other payrolls the taxes must take into account.
void TCalculo_FolhaAvulsa::Prepara(TEntradaFolhaMes& e, const TTabelasFolhaMes& tabelasMes) {
    const TipoFolha tipo = Tipo(FCodTCA);
    if (!tipo.existe) throw Error("o tipo de folha avulsa " + std::to_string(FCodTCA) + " não está cadastrado.");
    // only the items of the type: the standing ones under its classification, its worksheet entries
    std::vector<TVerbaFixaMes> fixas;
    for (TVerbaFixaMes& f : e.fixas) {
        // A standing item whose code is not in the catalogue has no classification to compare and
        // is left out.
        const TVerbaCadastro* v = catalogo_->Busca(f.codigo);
        if (v && DaClasseAvulsa(v->classificacao, tipo.classificacao)) fixas.push_back(std::move(f));
    }
    e.fixas = std::move(fixas);
    // The reader filled these for the normal payroll. Left in place, they would be paid a second
    // time here.
    e.lancamentos.clear();
    e.lancamentosMesAnterior.clear();
    e.ferias.clear();
    e.adiantamento = Currency();
    e.rescisaoNoMes.reset();
    e.feriados.clear();
    e.diasUteis = e.diasDescanso = 0;
    e.outrasFolhas = {};

    TFolhaAvulsaMes avulsa;
    avulsa.plr = tipo.tipoCalculo == kTipoCalculoPLR;
    const int empresa = e.empresa, colaborador = e.colaborador;
    const int competencia = competenciaFolha_;
    const int mesPagamento = dataPagto_.GetAnoMes();
    // The stored version of this very payroll, same type and same date, must not count as another
    // one. Recalculating type 3 of 10 May ignores the stored type 3 of 10 May but still counts
    // type 3 of 20 May.
    const auto outra = [&](const TFolhaAvulsaGravada& f) { return !(f.tipo == FCodTCA && f.data == dataPagto_); };

    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    // an entry another stored payroll of the type paid is not paid again
    lancamentosLidos_.clear();
    for (const DbRow& r : leitura.Query("select P.BDCODVER, P.BDREFVFA, P.BDVALVFA, P.BDDATALANCFA from KPXF_EMP_TPLANLANC_FA P "
                                        "where P.BDCODEMP = ? and P.BDCODCOL = ? and P.BDCODTCA = ? and P.BDDATALANCFA between "
                                        "? and ? and " + NaoPagoPorOutraFolha("?"),
                                        {empresa, colaborador, FCodTCA, lancamentosDe_.IsEmpty() ? inicio_ : lancamentosDe_,
                                         lancamentosAte_.IsEmpty() ? fim_ : lancamentosAte_, dataPagto_})
                              .rows) {
        // A value that is null or zero is passed as absent, not as an amount of zero. For the
        // reference only null is absent, so a zero reference is kept.
        e.lancamentos.push_back({r[0].AsInt32(), std::nullopt, r[1].IsNull() ? std::nullopt : std::optional(r[1].AsCurrency()),
                                 r[2].IsNull() || r[2].AsCurrency().IsZero() ? std::nullopt : std::optional(r[2].AsCurrency()),
                                 false, r[3].AsDate()});
        // Code and date are remembered so that Grava can mark these entries as paid once the
        // payroll is stored.
        lancamentosLidos_.push_back({r[0].AsInt32(), r[3].AsDate()});
    }

    if (avulsa.plr) {
        // the year's profit sharing and the type's own table
        const TDateTime_VEK inicioAno = TDateTime_VEK::FromYmd(dataPagto_.Year(), 1, 1);
        for (const TFolhaAvulsaGravada& f :
             LeFolhasAvulsasGravadas(leitura, empresa, colaborador, inicioAno, TDateTime_VEK::FromYmd(dataPagto_.Year(), 12, 31))) {
            // Only profit-sharing payrolls of the payment year count, and not the stored version
            // of this one. Two others with income of 3000.00 and 2000.00 give rendimentoPlrAno
            // 5000.00.
            if (!f.plr || !outra(f)) continue;
            avulsa.rendimentoPlrAno += f.rendimentoIr;
            avulsa.pensaoPlrAno += f.pensaoIr;
            avulsa.irPlrAno += f.ir;
        }
        const int codIr = tabelasMes.irrf.code;
        auto dados = TIrDadosMGR::CreateMgr(db_, nullptr, false);
        // Finding a row is not enough: its kind and its type must both match, otherwise the
        // calculation stops with the error below.
        if (!dados->Select_Calculo_Individual(codIr, FCodTCA, mesPagamento, kTipoCalculoFolhaAvulsa) ||
            dados->GetTIPOCALCFIR() != kTipoCalculoFolhaAvulsa || dados->GetCODTCA() != FCodTCA)
            throw Error("a tabela de IRRF " + std::to_string(codIr) + " não tem os dados de participação nos lucros do tipo de "
                        "folha avulsa " + std::to_string(FCodTCA) + " para " + dataPagto_.GetParseToStr(FmtMonthYear) + ".");
        avulsa.tabelaPlr = {codIr, dados->GetREFIR(), Currency(), Currency(), {}, dados->GetDESCMINIR()};
        auto faixas = TIrFaixasMGR::CreateMgr(db_, nullptr, false);
        faixas->SelectFaixasIR(codIr, dados->GetCODDIR());
        for (faixas->First(); !faixas->Eof(); faixas->Next())
            avulsa.tabelaPlr.bands.push_back({faixas->GetORDEMIR(), faixas->GetFAIXAIR(), faixas->GetALIQIR(), faixas->GetPARCDEDIR()});
        // The table assembled from the database is checked before use, and the first problem found
        // stops the calculation.
        const std::vector<std::string> problemas = TableProblems(avulsa.tabelaPlr);
        if (!problemas.empty()) throw Error(problemas.front());
        leitura.Commit();
        e.avulsa = std::move(avulsa);
        // Leaves before the other payrolls are summed: outrasFolhas was emptied above and stays
        // so, which keeps the month's other pay out of this calculation.
        return;
    }

    // the competence's normal payroll (with the vacation it deducted) and those paid in the month
    TOutrasFolhas& outras = e.outrasFolhas;
    // INSS is summed by competence and IRRF by payment month. Here both are the month of
    // dataPagto_, so the two calls look at the same month.
    SomaInssFolhaNormal(leitura, empresa, colaborador, competencia, outras);
    SomaIrFolhasNormaisPagas(leitura, *catalogo_, empresa, colaborador, mesPagamento, outras);
    std::vector<TFolhaAvulsaGravada> avulsas =
        LeFolhasAvulsasGravadas(leitura, empresa, colaborador, TReferencia_VEK(competencia).GetPriDiaToDate(),
                                TReferencia_VEK(competencia).GetUltDiaToDate());
    leitura.Commit();
    // The query brings the whole month, including this payroll's own stored version. Keeping it
    // would deduct from the new calculation what the old one withheld.
    avulsas.erase(std::remove_if(avulsas.begin(), avulsas.end(), [&](const TFolhaAvulsaGravada& f) { return !outra(f); }),
                  avulsas.end());
    SomaFolhasAvulsas(avulsas, competencia, mesPagamento, outras);
    e.avulsa = std::move(avulsa);
}

bool TCalculo_FolhaAvulsa::TemPendente(int empresa, int colaborador) const {
    return std::any_of(pendentes_.begin(), pendentes_.end(),
                       [&](const TFolhaAvulsaCalculada& p) { return p.empresa == empresa && p.colaborador == colaborador; });
}

std::vector<TCalculo_FolhaAvulsa::TFolhaDoPeriodo> TCalculo_FolhaAvulsa::FolhasDoPeriodo(int empresa, int colaborador) {
    // Queried once per company and kept until the company or the selection changes. FListaCODTCA
    // is applied while filling, so a change to that list has no effect on a company already
    // loaded.
    if (empresaFolhas_ != empresa) {
        folhasEmpresa_.clear();
        empresaFolhas_ = empresa;
        Transaction leitura(db_.Connection(), DbContext::ReadOptions());
        // a date whose entries all were paid by a stored payroll of another date has none to make
        for (const DbRow& r : leitura.Query("select distinct P.BDCODCOL, P.BDCODTCA, P.BDDATALANCFA from KPXF_EMP_TPLANLANC_FA P "
                                            "where P.BDCODEMP = ? and P.BDDATALANCFA between ? and ? and " +
                                                NaoPagoPorOutraFolha("P.BDDATALANCFA") +
                                                " order by P.BDCODCOL, P.BDDATALANCFA, P.BDCODTCA",
                                            {empresa, inicio_, fim_})
                                  .rows) {
            const int tipo = r[1].AsInt32();
            if (!FListaCODTCA.empty() && std::find(FListaCODTCA.begin(), FListaCODTCA.end(), tipo) == FListaCODTCA.end())
                continue;
            folhasEmpresa_.emplace(r[0].AsInt32(), TFolhaDoPeriodo{tipo, r[2].AsDate()});
        }
        leitura.Commit();
    }
    std::vector<TFolhaDoPeriodo> folhas;
    // A multimap keeps equal keys in insertion order, so the query's ordering by date and then
    // type survives for each employee.
    auto [de, ate] = folhasEmpresa_.equal_range(colaborador);
    for (auto f = de; f != ate; ++f) folhas.push_back(f->second);
    return folhas;
}

// Works inside the caller's transaction and does not commit it, so the deletions stand or fall
// with the caller's other work.
std::vector<TCalculoExcluido> TCalculo_FolhaAvulsa::ExcluiArmazenados(Transaction& t, int empresa,
                                                                      const std::vector<int>& colaboradores) {
    std::vector<TCalculoExcluido> excluidos;
    for (int colaborador : colaboradores)
        for (const DbRow& r : t.Query("select BDCODTCA, BDDATAFA, BDIDDEMONSTRATIVO from KPXF_EMP_TFOLHAAVULSA where "
                                      "BDCODEMP = ? and BDCODCOL = ? and BDDATAFA between ? and ?",
                                      {empresa, colaborador, inicio_, fim_})
                                  .rows) {
            const int tipo = r[0].AsInt32();
            if (!FListaCODTCA.empty() && std::find(FListaCODTCA.begin(), FListaCODTCA.end(), tipo) == FListaCODTCA.end())
                continue;
            const TDateTime_VEK data = r[1].AsDate();
            // Only payrolls with a non-blank statement identifier are reported back; the others
            // are deleted without appearing in the returned list.
            if (!r[2].IsNull() && !Trim(r[2].AsString()).empty())
                excluidos.push_back({colaborador, std::string(Trim(r[2].AsString())), data.GetAnoMes(), 0});
            TKPXF_EMP_TFOLHAAVULSAMGR::ExcluiCalc(t, empresa, colaborador, tipo, data);
        }
    return excluidos;
}

void TCalculo_FolhaAvulsa::RollbackColaborador(int empresa, int colaborador) {
    std::erase_if(pendentes_, [&](const TFolhaAvulsaCalculada& p) { return p.empresa == empresa && p.colaborador == colaborador; });
    // The values on display are cleared only if they are this employee's; another employee's last
    // result stays readable.
    if (calculado_ == std::pair(empresa, colaborador)) Limpa();
}

void TCalculo_FolhaAvulsa::Limpa() {
    calculado_ = {0, 0};
    verbas_.Clear();
    valores_ = TValoresMesCalc();
    contabilizacao_.ClearContabilizacao();
}

void TCalculo_FolhaAvulsa::FreeCalc() {
    Descarta();
    Limpa();
    // verbasNao_ is emptied only here. Limpa leaves it alone, so it survives from one calculation
    // to the next.
    verbasNao_.Clear();
}

TBasesFolha TCalculo_FolhaAvulsa::BasesFolha() const {
    // Depends on the pending list and not on valores_: with nothing pending the bases are all
    // empty.
    if (Pendentes() == 0) return {};
    return BasesDoMesCalculado(
        valores_, GetSalBaseDia(), contabilizacao_,
        {.decimo13 = GetDemitidoNoMes(), .dependentes13 = true, .dependentesComBase = true});
}

Currency TCalculo_FolhaAvulsa::GetSalBaseDia() const {
    const TRHCOLAB_CONTR& c = GetContrato();
    return SalarioMensal(c.GetTipoColaborador(), c.GetSalarioBase(), c.GetHorasMensais());
}

// A loose payroll replaced keeps its header row (the eSocial statement recorded there outlives the
// new calculation); its verbas are written anew.
void TCalculo_FolhaAvulsa::Grava(Transaction& t) {
    TGravadorFichaIRRF fichaIR;
    // Writes within the transaction received and leaves pendentes_ as it is.
    for (const TFolhaAvulsaCalculada& c : pendentes_) {
        const TValoresMesCalc& m = c.resultado.valores;
        const DbParams chave{c.empresa, c.colaborador, c.tipo, c.data};
        // The payroll's date fills both the key column BDDATAFA and the payment date, and BDREF
        // gets its year and month: 10 May 2024 is stored with 202405.
        t.Execute("update or insert into KPXF_EMP_TFOLHAAVULSA (BDCODEMP, BDCODCOL, BDCODTCA, BDDATAFA, BDREF, BDDATAPGTOFA, "
                  "BDLIQUIDO, BDSALBASEFA, BDBINSSFA, BDINSSFA, BDBINSS13FA, BDINSS13FA, BDBFGTSFA, BDFGTSFA, BDBFGTS13FA, "
                  "BDFGTS13FA, BDBIRRFFA, BDIRRFFA, BDBIRRF13FA, BDIRRF13FA, BDALIQIRRFFA, BDSALFAMFA, BDBRAISFA, BDDEPFA, "
                  "BDRENDIRFA, BDPENSAOFA) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                  "matching (BDCODEMP, BDCODCOL, BDCODTCA, BDDATAFA)",
                  {c.empresa, c.colaborador, c.tipo, c.data, c.data.GetAnoMes(), c.data, m.liquido, m.salarioBase, m.baseInss,
                   m.inss, m.baseInss13, m.inss13, m.baseFgts, m.fgts, m.baseFgts13, m.fgts13, m.baseIr, m.ir, m.baseIr13,
                   m.ir13, m.aliquotaIr, m.salarioFamilia, m.baseRais, m.deducaoDependentes, m.rendimentoIr,
                   m.pensaoAlimenticia});
        // A new calculation may no longer yield a verba the old one had, so the old rows are all
        // removed before the insert.
        t.Execute("delete from KPXF_EMP_TVERBAFA where BDCODEMP = ? and BDCODCOL = ? and BDCODTCA = ? and BDDATAFA = ?", chave);
        for (const TVerbaCalc& v : c.resultado.verbas)
            t.Execute("insert into KPXF_EMP_TVERBAFA (BDCODEMP, BDCODCOL, BDCODTCA, BDDATAFA, BDCODVER, BDREFVFA, BDREFAUXVFA, "
                      "BDVALVFA) values (?, ?, ?, ?, ?, ?, ?, ?)",
                      {c.empresa, c.colaborador, c.tipo, c.data, v.codigo, v.referencia, v.referenciaAuxiliar, v.valor});
        // the entries it paid, those of the verbas it stores, are paid by no other
        std::vector<TLancamentoAvulsoPago> pagos;
        // An entry that was read but whose verba is not in the result was not paid. It stays out
        // of the marks, so another payroll can still take it.
        for (const TLancamentoAvulsoPago& l : c.lancamentos)
            if (std::any_of(c.resultado.verbas.begin(), c.resultado.verbas.end(),
                            [&](const TVerbaCalc& v) { return v.codigo == l.verba; }))
                pagos.push_back(l);
        MarcaLancamentosPagos(t, c.empresa, c.colaborador, c.tipo, c.data, pagos);
        // its payment in the IR record sheet, a profit sharing's taxed by its own table, the 13th
        // salary it pays taxed apart on a row of its own
        fichaIR.Substitui(t, TKPXF_EMP_TFOLHAAVULSAMGR::ChaveFichaIR(c.empresa, c.colaborador, c.tipo, c.data),
                          LinhasFichaIRMes(m, c.data.GetAnoMes(), c.data, TFichaIRRFMGR::kFolhaAvulsa,
                                           TFichaIRRFMGR::kFolhaAvulsa13));
    }
}

}  // namespace pm
