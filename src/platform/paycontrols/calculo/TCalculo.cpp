/*
 * Shared base of the payroll calculations: it selects the employees, walks through them and stores
 * what was calculated. Select_Calc comes first, as it sets the competence, the period and the
 * filters that the other methods read, and leaves the position on the first admitted employee.
 * Execute and Next then go through them, and the results stay pending until CommitCalculo has them
 * written by Grava. Data of a company is read when first asked for and kept until the next
 * selection. The write tries plain inserts first where the calculation allows it, and falls back
 * to replacing rows when a key already exists.
 */
#include "platform/paycontrols/calculo/TCalculo.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/core/Error.h"
#include "platform/db/DbColumn.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/Filter.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/staff/events/TFeriasMGR.h"
#include "platform/staff/events/TKPXF_MVAUTMGR.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"
#include "platform/staff/managers/TTEMPRESAS_REFMGR.h"
#include "platform/staff/events/TSitColMGR.h"
#include "platform/staff/events/TTransColMGR.h"
#include "platform/staff/events/TUltimoDiaUtilAte.h"
#include "platform/staff/events/TFeriadosMGR.h"

namespace pm {
namespace {

// Up to this many employees of a company are loaded one by one; from the ninth on the company is
// read whole and the others are dropped.
constexpr size_t kPoucosColaboradores = 8;
// Selections of more codes than this are applied to the rows read, not sent to the database.
constexpr size_t kMaxCodigosNaConsulta = 100;

// A list of the contract's codes given empty takes no one (the run parameters take an empty list
// for all of them).
bool ContratoSemCodigos(const TSelecaoCalculo& selecao) {
    // A list that was not given is different from one given empty: the first does not restrict,
    // the second makes the selection empty.
    for (const TCodigosSelecao* codigos :
         {&selecao.sindicatos, &selecao.classes, &selecao.funcoes, &selecao.centrosCusto})
        if (*codigos && (*codigos)->empty()) return true;
    return false;
}

}  // namespace

TCalculo::TCalculo(DbContext& db, TComponent* owner, std::string_view, std::string_view, std::string_view, int, int)
    : db_(db), owner_(owner), inconsistencias_(&propria_) {}

TCalculo::~TCalculo() = default;

TDateTime_VEK TCalculo::UltimoDiaUtilAte(int empresa, int colaborador, const TDateTime_VEK& data) {
    // Only companies that Select_Calc read whole share the reader kept in diasUteis_, created on
    // first use. For the others each call makes its own manager.
    if (!empresasEmLote_.contains(empresa))
        return TFeriadosMGR(db_, nullptr, false).GetUltimoDiaUtilAte(empresa, colaborador, data);
    if (!diasUteis_) diasUteis_ = std::make_unique<TUltimoDiaUtilAte>(db_);
    return diasUteis_->Data(empresa, colaborador, data);
}

void TCalculo::Select_Calc(const TSelecaoCalculo& selecao, TTabelasCalculo& tabelas, TParCalculo& par) {
    competencia_ = TReferencia_VEK(selecao.competencia);
    if (competencia_.IsEmpty()) throw Error("Competência não informada para o cálculo.");
    if (selecao.servicos) throw Error("Este cálculo não seleciona serviços.");
    inicio_ = selecao.primeiroDia.IsEmpty() ? competencia_.GetPriDiaToDate() : selecao.primeiroDia;
    fim_ = selecao.ultimoDia.IsEmpty() ? competencia_.GetUltDiaToDate() : selecao.ultimoDia;
    // Only the address is kept, so the caller's tables must outlive their use by this calculation.
    // The parameters below are copied, and the changes made to them do not reach the caller.
    tabelas_ = &tabelas;
    par_ = par;
    par_.wSindicato = selecao.sindicatos.value_or(std::vector<int64_t>{});
    par_.wClasse = selecao.classes.value_or(std::vector<int64_t>{});
    par_.wFuncao = selecao.funcoes.value_or(std::vector<int64_t>{});
    // Unlike the three lists above, an absent list of cost centres leaves the one that came in
    // `par` as it is.
    if (selecao.centrosCusto && !selecao.centrosCusto->empty()) par_.wCentrodeCusto = *selecao.centrosCusto;

    // A long selection is not sent as a list (the database takes lists of a limited size): the rows
    // read are kept to it here.
    std::optional<std::vector<int64_t>> longos[2];
    Filter chaves;
    const std::pair<const TCodigosSelecao&, const char*> colunas[] = {{selecao.empresas, "BDCODEMP"},
                                                                      {selecao.colaboradores, "BDCODCOL"}};
    for (size_t i = 0; i < 2; ++i) {
        const auto& [codigos, coluna] = colunas[i];
        if (!codigos) continue;
        // A list of exactly 100 codes still goes to the database. A longer one puts no condition
        // on its column, so the query reads more rows, and the sorted copy serves the binary
        // search that drops them below.
        if (codigos->size() > kMaxCodigosNaConsulta) {
            longos[i] = *codigos;
            std::sort(longos[i]->begin(), longos[i]->end());
        } else {
            chaves.WhereIn(coluna, TSelecaoCalculo::Valores(*codigos));
        }
    }
    // An employee without an admission date is kept; one admitted after the period's last day is
    // not.
    std::string sql =
        "select C.BDCODEMP, C.BDCODCOL from KPX_EMP_TCOLCON C where (C.BDDATAADMCOL is null or C.BDDATAADMCOL <= ?)";
    DbParams params{fim_};
    if (const Filter::Sql onde = chaves.RenderNamed("C"); !onde.text.empty()) {
        sql += " and " + onde.text;
        params.insert(params.end(), onde.params.begin(), onde.params.end());
    }
    // The order matters beyond presentation: the employee codes of each company are later searched
    // with binary_search, which needs them ascending.
    sql += " order by C.BDCODEMP, C.BDCODCOL";

    // Cleared before the reads, so a query that fails does not leave the previous selection in
    // place. The company data depends on the competence and goes with it.
    colaboradores_.clear();
    empresas_.clear();
    atual_ = 0;
    DbRows linhas;
    // When a contract list is empty no query is made, but the method still runs to its end with no
    // rows, so Selecionou is called all the same.
    if (!ContratoSemCodigos(selecao)) {
        Transaction leitura(db_.Connection(), DbContext::ReadOptions());
        linhas = leitura.Query(sql, params);
        leitura.Commit();
    }
    std::erase_if(linhas.rows, [&](const DbRow& linha) {
        for (int i = 0; i < 2; ++i)
            if (longos[i] && !std::binary_search(longos[i]->begin(), longos[i]->end(), linha[i].AsInt64())) return true;
        return false;
    });
    // A company with more than a few of its employees selected is read whole, in a few queries.
    std::map<int, std::vector<int>> porEmpresa;
    for (const DbRow& linha : linhas.rows) porEmpresa[linha[0].AsInt32()].push_back(linha[1].AsInt32());
    empresasEmLote_.clear();
    for (const auto& [empresa, selecionados] : porEmpresa) {
        std::vector<TRHCOLAB_CONTR> contratos;
        if (selecionados.size() <= kPoucosColaboradores) {
            for (int colaborador : selecionados) contratos.push_back(TRHCOLAB_CONTR::Carrega(db_, empresa, colaborador, competencia_));
        } else {
            empresasEmLote_.insert(empresa);
            // Reads the contract parts the calculation needs together with those its filters look
            // at, since Admite tests these same objects.
            contratos = TRHCOLAB_CONTR::CarregaEmpresa(db_, empresa, competencia_, {}, PartesContrato() | par_.PartesDosFiltros());
            std::erase_if(contratos, [&](const TRHCOLAB_CONTR& c) {
                return !std::binary_search(selecionados.begin(), selecionados.end(), c.GetCodCol());
            });
        }
        // With many employees selected the events are asked for without a list of employees; those
        // of employees not selected do no harm, as Admite looks events up by code.
        const Eventos eventos = LeEventos(empresa, selecionados.size() <= kPoucosColaboradores ? selecionados : std::vector<int>{});
        for (TRHCOLAB_CONTR& contrato : contratos)
            if (Admite(contrato, eventos)) colaboradores_.push_back(std::move(contrato));
    }
    Selecionou();
}

TCalculo::Eventos TCalculo::LeEventos(int empresa, const std::vector<int>& colaboradores) const {
    Eventos eventos;
    // Each kind of event is read only when its filter restricts something. Otherwise its map stays
    // empty and Admite finds nothing there to refuse.
    if (RegraFiltro(TFiltroCalculo::Situacoes, par_.wFiltraSituacoes) != TRegraFiltro::Todos) {
        auto situacoes = TSitColMGR::CreateMgr(db_, nullptr);
        situacoes->SelectSitRef({empresa}, colaboradores, inicio_, fim_);
        for (situacoes->First(); !situacoes->Eof(); situacoes->Next()) {
            // The start date falls back to the SEFIP one when the situation has none of its own.
            const TDateTime_VEK inicio = situacoes->GetDATAINISIT().IsEmpty() ? situacoes->GetDATAINISEFIP() : situacoes->GetDATAINISIT();
            eventos.situacoes.emplace(situacoes->GetCODCOL(), std::pair(inicio, situacoes->GetDATAFIMSIT()));
        }
    }
    if (RegraFiltro(TFiltroCalculo::Ferias, par_.wFiltraFerias) != TRegraFiltro::Todos) {
        auto ferias = TFeriasMGR::CreateMgr(db_, nullptr);
        ferias->SelectGozoNoPeriodo({empresa}, colaboradores, inicio_, fim_);
        for (ferias->First(); !ferias->Eof(); ferias->Next())
            eventos.ferias.emplace(ferias->GetCODCOL(), std::pair(ferias->GetINIPERGOZOFE(), ferias->GetFIMPERGOZOFE()));
    }
    if (RegraFiltro(TFiltroCalculo::Transferencias, par_.wFiltraTransferencias) != TRegraFiltro::Todos) {
        auto transferencias = TTransColMGR::CreateMgr(db_, nullptr);
        transferencias->Select_Calc_Ind_Novo(empresa);
        for (transferencias->First(); !transferencias->Eof(); transferencias->Next())
            if (transferencias->GetCODEMPORIG() == empresa)
                eventos.transferencias[transferencias->GetCODCOLORIG()] = transferencias->GetDATATRF();
    }
    return eventos;
}

// Applies the filters in turn, the contract's own first, as it needs no events. Every situation
// and every vacation of the employee must be admitted, so a single refused one leaves the employee
// out, while an employee with none passes.
bool TCalculo::Admite(const TRHCOLAB_CONTR& contrato, const Eventos& eventos) const {
    if (!par_.AdmiteColaborador(contrato, inicio_, fim_)) return false;
    const int colaborador = contrato.GetCodCol();
    if (auto t = eventos.transferencias.find(colaborador);
        t != eventos.transferencias.end() && !par_.AdmiteTransferencia(t->second, inicio_, fim_))
        return false;
    auto [de, ate] = eventos.situacoes.equal_range(colaborador);
    if (!std::all_of(de, ate, [&](const auto& s) { return par_.AdmiteSituacao(s.second.first, s.second.second, inicio_, fim_); }))
        return false;
    auto [feriasDe, feriasAte] = eventos.ferias.equal_range(colaborador);
    return std::all_of(feriasDe, feriasAte,
                       [&](const auto& f) { return par_.AdmiteFerias(f.second.first, f.second.second, inicio_, fim_); });
}

TBasesFolha TCalculo::BasesFolha() const {
    throw Error("Este tipo de cálculo não apresenta bases de folha.");
}

const TRHCOLAB_CONTR& TCalculo::GetContrato() const {
    // Guards the index below: after the last employee, or with nobody selected, there is no
    // contract to return.
    if (Eof()) throw Error("O cálculo não está posicionado em um colaborador.");
    return colaboradores_[atual_];
}

// Returns the company's data, reading it on the first call for each company after a selection.
const TCalculo::TDadosEmpresa& TCalculo::DadosEmpresa(int empresa) {
    if (auto lida = empresas_.find(empresa); lida != empresas_.end()) return lida->second;
    TDadosEmpresa dados;
    const int referencia = competencia_.GetAnoMesDB();
    auto situacao = TTEMPRESAS_REFMGR::CreateMgr(db_, nullptr, false);
    situacao->Select_SituacaoEmpresa({empresa}, referencia);
    // A company with no row for the competence counts as active.
    dados.inativa = !situacao->IsEmpty() && situacao->GetSITEMP();
    if (const TMultiplosVinculos mv = MultiplosVinculos(); mv != TMultiplosVinculos::Nenhum) {
        auto vinculos = TRHF_COLCON_MVINCMGR::CreateMgr(db_, nullptr);
        vinculos->Select_CalcEmpresa(empresa, referencia, mv == TMultiplosVinculos::FolhaNormal ? 0 : 1);
        // Rows whose linked company or employee code is missing or zero do not mark the employee
        // as having multiple links.
        for (vinculos->First(); !vinculos->Eof(); vinculos->Next())
            if (vinculos->FN("BDCODEMPVINC").AsInteger() > 0 && vinculos->FN("BDCODCOLVINC").AsInteger() > 0)
                dados.multiplosVinculos.insert(vinculos->GetCODCOL());
        // The company's contracts are matched by CPF against the organised links only when some
        // are in force: the match reads every contract of the company, and most months have none.
        Transaction consulta(db_.Connection(), DbContext::ReadOptions());
        const bool organizados = !consulta
                                      .Query("select first 1 1 from KPXF_MVAUT M where M.BDREFINI <= ? and "
                                             "(coalesce(M.BDREFFIM, 0) = 0 or M.BDREFFIM >= ?)",
                                             {referencia, referencia})
                                      .rows.empty();
        consulta.Commit();
        if (organizados) {
            auto organizacao = TKPXF_MVAUTMGR::CreateMgr(db_, nullptr);
            organizacao->Select_Empresa(empresa, referencia);
            for (organizacao->First(); !organizacao->Eof(); organizacao->Next())
                if (organizacao->GetMODIFICADO_Bool())
                    dados.vinculosAlterados.emplace(organizacao->GetCODCOL(), organizacao->GetCPF());
        }
    }
    // Runs after the links are filled in, so LeEmpresa can add to data already there. The result
    // is stored only if it succeeds; after an exception the next call reads everything again.
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    LeEmpresa(leitura, empresa, dados);
    leitura.Commit();
    return empresas_.emplace(empresa, std::move(dados)).first->second;
}

void TCalculo::LeEmpresa(Transaction&, int, TDadosEmpresa&) {}

std::vector<TCalculo::TVinculoSemCalculo> TCalculo::VinculosSemCalculo(int empresa, int colaborador) {
    const TMultiplosVinculos mv = MultiplosVinculos();
    // The company's cached set answers first, so an employee without links costs no query of his
    // own.
    if (mv == TMultiplosVinculos::Nenhum || !DadosEmpresa(empresa).multiplosVinculos.count(colaborador)) return {};
    auto vinculos = TRHF_COLCON_MVINCMGR::CreateMgr(db_, nullptr);
    std::vector<TVinculoSemCalculo> pendentes;
    if (!vinculos->Select_VincSemCalc(empresa, colaborador, mv == TMultiplosVinculos::FolhaNormal ? 0 : 1,
                                      competencia_.GetAnoMesDB(), mv == TMultiplosVinculos::Complemento13))
        return pendentes;
    // The CPF is read once, from the employee's own contract, and repeated in each pending link. A
    // missing or null one becomes an empty text, and a null BDCODTERVINC becomes 0.
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows cpf = leitura.Query("select BDCPFCOL from KPX_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?",
                                     {empresa, colaborador});
    leitura.Commit();
    for (vinculos->First(); !vinculos->Eof(); vinculos->Next())
        pendentes.push_back({vinculos->FN("BDCODEMPVINC").AsInteger(), vinculos->FN("BDCODCOLVINC").AsInteger(),
                             vinculos->FN("BDCODTERVINC").IsNull() ? 0 : vinculos->FN("BDCODTERVINC").AsInteger(),
                             cpf.rows.empty() || cpf.rows.front()[0].IsNull() ? std::string() : cpf.rows.front()[0].AsString()});
    return pendentes;
}

std::vector<TCalculoExcluido> TCalculo::ExcluiArmazenados(Transaction&, int, const std::vector<int>&) {
    throw Error("Este cálculo não tem exclusão geral.");
}

void TCalculo::RollbackColaborador(int, int) {
    throw Error("Este cálculo não descarta o cálculo pendente de um colaborador só.");
}

// Starts at the current position and not at the first employee, so those already passed are not
// calculated again.
void TCalculo::ExecuteTodos() {
    for (; !Eof(); Next()) Execute();
}

void TCalculo::CommitCalculo() { CommitCalculo({}); }

// Writes the pending calculations and whatever `junto` adds in one transaction, so both are stored
// or neither is. With nothing pending `junto` is not called. It can be called twice, when the
// write is repeated after a duplicate key, so it should do nothing outside the transaction that
// cannot be repeated.
void TCalculo::CommitCalculo(const std::function<void(Transaction&)>& junto) {
    if (Pendentes() == 0) return;
    Transaction transacao(db_.Connection(), db_.WriteOptions());
    GravaTolerandoRestos(transacao, [&] {
        Grava(transacao);
        if (junto) junto(transacao);
    });
    transacao.Commit();
    // Only after the commit: if the write fails, the calculations are still pending and can be
    // tried again.
    Descarta();
}

// Neither commits nor discards, as the outcome of the transaction is the caller's to decide.
void TCalculo::CommitCalculo(Transaction& transacao) {
    if (Pendentes() > 0) GravaTolerandoRestos(transacao, [&] { Grava(transacao); });
}

// Prepares two ways to write the same header: a plain insert, and one that replaces the row found
// by `chave` and returns its old company code, which is null when there was no such row.
TCalculo::TEscritaCabecalho TCalculo::PreparaCabecalho(Transaction& transacao, const std::string& into, const char* chave) {
    return {transacao.Prepared("insert " + into),
            transacao.Prepared("update or insert " + into + " matching (" + chave + ") returning old.BDCODEMP")};
}

// Writes a header and tells whether older rows of the same key may exist and must be deleted
// before the new ones go in. The plain insert returns false, since it succeeds only if the key was
// free. While a write is being repeated the answer is true for every header, whether it replaced a
// row or not.
bool TCalculo::GravaCabecalho(const TEscritaCabecalho& escrita, bool armazenado, const DbParams& valores) {
    if (gravando_ && !apagaRestos_ && !armazenado) {
        escrita.insere->Run(valores);
        return false;
    }
    const std::optional<DbRow> antigo = escrita.substitui->ExecuteReturning(valores);
    return apagaRestos_ || (antigo && !antigo->front().IsNull());
}

void TCalculo::GravaTolerandoRestos(Transaction& transacao, const std::function<void()>& escreve) {
    // A call made while a write is under way just runs inside it, so there is one savepoint and
    // one retry at the outermost level. Calculations that do not allow the shortcut write
    // directly, and their headers go through the replacing statement.
    if (gravando_ || !DispensaApagarNovos()) {
        escreve();
        return;
    }
    constexpr const char* kAntesDaGravacao = "PM_GRAVACAO";
    gravando_ = true;
    try {
        // Marks the point to return to, so a failed first try is undone without losing what the
        // caller wrote earlier in the transaction.
        transacao.Savepoint(kAntesDaGravacao);
        try {
            escreve();
        } catch (const EDatabaseError& erro) {
            // Only a duplicate key is worth a second try; other errors go up to the caller.
            if (!erro.IsDuplicateKey()) throw;
            transacao.RollbackToSavepoint(kAntesDaGravacao);
            // Makes GravaCabecalho replace instead of insert during the second run. The whole
            // write is repeated from its start, because the rollback also undid the headers that
            // had gone in.
            apagaRestos_ = true;
            escreve();
            apagaRestos_ = false;
        }
        transacao.ReleaseSavepoint(kAntesDaGravacao);
    } catch (...) {
        // Both flags are members and would outlast the failure, making the next write behave as if
        // it were nested or a retry.
        gravando_ = apagaRestos_ = false;
        throw;
    }
    gravando_ = false;
}

}  // namespace pm
