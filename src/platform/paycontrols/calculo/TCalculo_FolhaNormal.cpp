/*
 * Calculates the normal monthly payroll of the employee on the cursor and holds the results until
 * they are written. Selecionou prepares the month's tables, the verba catalogue and the reader, so
 * it has to run before a calculation. Execute, ExecuteCalc and ExecuteMantendoVerbas differ only
 * in the edited lines they hand to Calcula, which keeps the latest result for the screen and
 * queues it in `pendentes_`. Grava writes that queue, to the normal payroll or to the termination
 * preview. BasesFolha and the deletion methods serve the screens around the calculation.
 */
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal.h"

#include "platform/db/DbRows.h"
#include "platform/db/DbColumn.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/CalculaFolhaMes.h"
#include "platform/paycontrols/calculo/TCatalogoVerbas.h"
#include "platform/paycontrols/calculo/TGravadorFolhaNormal.h"
#include "platform/paycontrols/calculo/TLeitorFolhaMes.h"
#include "platform/paycontrols/calculo/TTabelasFolhaMes.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/paycontrols/verbas/TFolhaNormalMGR.h"
#include "platform/staff/managers/DataPagamentoFolha.h"
#include "platform/staff/managers/TDatasPagamentoFolha.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

TCalculo_FolhaNormal::TCalculo_FolhaNormal(DbContext& db, TComponent* owner, std::string_view dataModule,
                                           std::string_view dataSet, std::string_view tabela, int flag1, int flag2)
    : TCalculo(db, owner, dataModule, dataSet, tabela, flag1, flag2) {}

TCalculo_FolhaNormal::~TCalculo_FolhaNormal() = default;

// Starts a new selection: what was cached per company is dropped, and the catalogue and reader are
// built again for the current competence.
void TCalculo_FolhaNormal::Selecionou() {
    complementares_.clear();
    verbasArmazenadas_.clear();
    const TTabelasFolhaMes* tabelas = tabelas_->Busca<TTabelasFolhaMes>();
    // The tables are kept in `tabelas_` and used again while the competence is the same; after a
    // change from 202401 to 202402 they are loaded anew. `tabelasMes_` only points at the stored
    // object and does not own it.
    if (!tabelas || tabelas->competencia != competencia_.GetAnoMesDB())
        tabelas = &tabelas_->Guarda(TTabelasFolhaMes::Carrega(db_, competencia_.GetAnoMesDB()));
    tabelasMes_ = tabelas;
    // Problems of the tables are reported once per selection, so the mark is reset here.
    problemasInformados_ = false;
    catalogo_ = std::make_unique<TCatalogoVerbas>(TCatalogoVerbas::Carrega(db_));
    leitor_ = std::make_unique<TLeitorFolhaMes>(db_, competencia_, previaRescisao_);
    datasPagamento_.reset();
    // In a batch run the companies are loaded into the reader before the first employee is
    // calculated.
    for (int empresa : empresasEmLote_) leitor_->CarregaEmpresa(empresa);
}

// No edited lines are passed, so the verbas come entirely from the calculation.
void TCalculo_FolhaNormal::Execute() { Calcula(std::nullopt); }

// Reads in one go which employees of the company have the competence's payroll stored and which
// have a complement of it, so that the question needs no query per employee. The complement's set
// is created even when it stays empty.
void TCalculo_FolhaNormal::LeEmpresa(Transaction& leitura, int empresa, TDadosEmpresa& dados) {
    const int referencia = competencia_.GetAnoMesDB();
    for (const DbRow& r :
         leitura.Query("select BDCODCOL from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDREFFN = ?", {empresa, referencia})
             .rows)
        dados.armazenados.insert(r[0].AsInt32());
    std::set<int>& complementares = complementares_[empresa];
    for (const DbRow& r : leitura.Query("select distinct BDCODCOL from KPXF_EMP_TFOLHACOMP where BDCODEMP = ? and BDREFFN = ?",
                                        {empresa, referencia})
                              .rows)
        complementares.insert(r[0].AsInt32());
}

// DadosEmpresa is called for its effect, not its result: the company has to be read through
// LeEmpresa before `complementares_` can answer. Asked without it, the map would create an empty
// set and say no for everyone.
bool TCalculo_FolhaNormal::TemFolhaComplementar(int empresa, int colaborador) {
    DadosEmpresa(empresa);
    return complementares_[empresa].count(colaborador) > 0;
}

// Calculates again with the verbas of the stored payroll as the starting list. The first employee
// of a company loads the stored verbas of all its employees; the others are served from that map
// until the next selection.
void TCalculo_FolhaNormal::ExecuteMantendoVerbas() {
    const int empresa = GetCodEmp();
    auto lidas = verbasArmazenadas_.find(empresa);
    if (lidas == verbasArmazenadas_.end()) {
        // Through the month's headers: the verbas' key has the employee before the month.
        Transaction leitura(db_.Connection(), DbContext::ReadOptions());
        std::map<int, TListaVerbasGrid> verbas;
        for (const DbRow& v : leitura.Query("select V.BDCODCOL, V.BDCODVER, V.BDREFVFN, V.BDREFAUXVFN, V.BDVALVFN from "
                                            "KPXF_EMP_TFOLHANORMAL F join KPXF_EMP_TVERBAFN V on V.BDCODEMP = F.BDCODEMP "
                                            "and V.BDCODCOL = F.BDCODCOL and V.BDREFFN = F.BDREFFN where F.BDCODEMP = ? "
                                            "and F.BDREFFN = ? order by V.BDCODCOL, V.BDCODVER",
                                            {empresa, competencia_.GetAnoMesDB()})
                                  .rows)
            verbas[v[0].AsInt32()].Add({v[1].AsInt32(), v[2].AsCurrency(), v[3].AsCurrency(), v[4].AsCurrency()});
        leitura.Commit();
        // The map is kept even when the query found nothing, so a company without stored payrolls
        // is not queried again for each employee.
        lidas = verbasArmazenadas_.emplace(empresa, std::move(verbas)).first;
    }
    const auto armazenadas = lidas->second.find(GetCodCol());
    // An employee with no stored verbas has nothing to keep and gets an ordinary calculation.
    if (armazenadas == lidas->second.end()) {
        Execute();
        return;
    }
    // A copy is taken because ExecuteCalc overwrites the list with the new result, and the cached
    // verbas must remain as they were read.
    TListaVerbasGrid lista = armazenadas->second;
    ExecuteCalc(lista);
}

// Deletes the stored payrolls of the competence in the caller's transaction and returns the
// accepted eSocial statements they had, one entry per statement identifier. An employee with two
// accepted statements gives two entries; one with none gives no entry, but the payroll is still
// deleted. Those without a stored payroll are skipped.
std::vector<TCalculoExcluido> TCalculo_FolhaNormal::ExcluiArmazenados(Transaction& t, int empresa,
                                                                      const std::vector<int>& colaboradores) {
    const int referencia = competencia_.GetAnoMesDB();
    std::vector<TCalculoExcluido> excluidos;
    // In preview mode the normal payroll is left alone, and the returned list is empty because
    // previews have no statements.
    if (previaRescisao_) {
        ExcluiPrevias(t, empresa, colaboradores);
        return excluidos;
    }
    for (int colaborador : colaboradores) {
        if (t.Query("select 1 from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?",
                    {empresa, colaborador, referencia})
                .rows.empty())
            continue;
        // The remuneration statements of the month the government accepted go with it.
        for (const DbRow& enviado : t.Query("select distinct BDIDDEMONSTRATIVO from KPX_ESOCIAL_TARQUIVO where "
                                            "BDCODEMP = ? and BDCODCOL = ? and BDCODTIPO = ? and BDREFARQ = ? and "
                                            "BDSTATUS = ? and coalesce(BDTIPOCALC, 1) = 1 and BDIDDEMONSTRATIVO is not null",
                                            {empresa, colaborador, kEvtS1200, referencia, kStatusEvtAceito})
                                        .rows)
            excluidos.push_back({colaborador, enviado[0].AsString(), referencia, 1});
        // The statements are collected before the payroll is removed, so the list does not depend
        // on what the deletion takes with it.
        TFolhaNormalMGR::ExcluiCalc(t, empresa, colaborador, referencia);
    }
    return excluidos;
}

// The stored preview payrolls of the competence whose preview termination the deletion's filters
// take (notification date, reason, notice kind); the preview terminations stay. A preview declares
// nothing to the eSocial.
void TCalculo_FolhaNormal::ExcluiPrevias(Transaction& t, int empresa, const std::vector<int>& colaboradores) {
    const TParCalculo& par = Par();
    // The condition refers to the alias T that each delete below gives its table. Every question
    // mark added to the text needs its value pushed to `filtros` in the same order.
    std::string condicao = "exists (select 1 from KPX_EMP_TRESCISAO_PREVIA P where P.BDCODEMP = T.BDCODEMP and "
                           "P.BDCODCOL = T.BDCODCOL and P.BDREFRESCISAOPREV = ?";
    DbParams filtros{competencia_.GetAnoMesDB()};
    if (!par.wDataNotificacao.IsEmpty()) {
        condicao += " and P.BDDATANOTIF = ?";
        filtros.push_back(par.wDataNotificacao);
    }
    // Zero means no filter by reason, whereas for the notice kind below zero is a real choice and
    // only a negative value turns the filter off.
    if (par.wMotivoPrevia > 0) {
        condicao += " and P.BDCODPRES = ?";
        filtros.push_back(par.wMotivoPrevia);
    }
    if (par.wAvisoPrevia >= 0) {
        condicao += " and P.BDTIPOAVPREV = ?";
        filtros.push_back(par.wAvisoPrevia);
    }
    condicao += ")";
    // A table with a null `competencia` is not limited by its own month column; the preview
    // termination in the condition still limits it.
    struct TTabelaPrevia {
        const char* tabela;
        const char* competencia;
    };
    // details first, the header last; the service takers' rows are the preview's whatever their date
    constexpr TTabelaPrevia kTabelas[] = {{"KPXF_EMP_TVERBAFN_PREV_RESC_DET", "BDREFFN"},
                                          {"KPXF_EMP_TVERBAFN_PREV_RESC", "BDREFFN"},
                                          {"KPXF_EMP_TFOLTOM_PREV_RESC", nullptr},
                                          {"KPXF_EMP_TFOLHANORMAL_PREV_RESC", "BDREFFN"}};
    for (int colaborador : colaboradores)
        for (const TTabelaPrevia& p : kTabelas) {
            // Values follow the order of the marks: company, employee, the table's competence if
            // it has one, then the filters. With a notification date that makes company, employee,
            // competence, competence, date; for the service takers' table the competence appears
            // once.
            DbParams params{empresa, colaborador};
            std::string sql = std::string("delete from ") + p.tabela + " T where T.BDCODEMP = ? and T.BDCODCOL = ? and ";
            if (p.competencia != nullptr) {
                sql += std::string("T.") + p.competencia + " = ? and ";
                params.push_back(competencia_.GetAnoMesDB());
            }
            params.insert(params.end(), filtros.begin(), filtros.end());
            t.Execute(sql + condicao, params);
        }
}

// Calculates with the lines of the grid and returns the result in the same list. If the
// calculation fails, Calcula has already cleared `verbas_`, so the list comes back empty.
void TCalculo_FolhaNormal::ExecuteCalc(TListaVerbasGrid& lista) {
    // The previous verbas are handed over only when they are this employee's, since another
    // employee's values say nothing about what was edited here. They are read before Calcula
    // clears them.
    const bool mesmo = calculado_ == std::pair(GetCodEmp(), GetCodCol());
    Calcula(lista.Editadas(mesmo ? &verbas_ : nullptr));
    lista.Assign(verbas_);
}

// The single path of calculation: clear, read the month's input, calculate, keep the result and
// queue it. Each early return leaves the employee with nothing on screen and nothing pending, so
// an older result cannot be written after a failed attempt.
void TCalculo_FolhaNormal::Calcula(std::optional<std::vector<TLancamentoMes>> editadas) {
    Limpa();
    const TRHCOLAB_CONTR& contrato = GetContrato();
    const std::pair chave(contrato.GetCodEmp(), contrato.GetCodCol());
    // A new calculation of the employee replaces the one pending.
    RemovePendente(chave);
    // A problem in the month's tables stops every employee of the selection. It is reported under
    // employee 0, as it belongs to the month and not to a person, and only the first time.
    if (!tabelasMes_->problemas.empty()) {
        if (!problemasInformados_)
            for (const std::string& problema : tabelasMes_->problemas) inconsistencias_->Add_Erro(chave.first, 0, problema);
        problemasInformados_ = true;
        return;
    }
    TEntradaFolhaMes entrada = leitor_->Le(contrato);
    entrada.editadas = std::move(editadas);
    TResultadoFolhaMes resultado = CalculaFolhaMes(entrada, *tabelasMes_, *catalogo_);
    // Every error is reported with the employee's number and name in front, and no partial result
    // is kept.
    if (!resultado.erros.empty()) {
        const std::string quem = "Colaborador " + std::to_string(chave.second) + " - " + contrato.GetNomCol() + ": ";
        for (const std::string& erro : resultado.erros) inconsistencias_->Add_Erro(chave.first, chave.second, quem + erro);
        return;
    }
    // Set only after success: ExecuteCalc and RollbackColaborador use it to know whose values are
    // held.
    calculado_ = chave;
    rescisaoNoMes_ = entrada.rescisaoNoMes.has_value();
    verbas_ = TVerbasCalc(resultado.verbas);
    verbasNao_ = TVerbasCalc(resultado.excluidas);
    valores_ = resultado.valores;
    if (FBuscaContab) contabilizacao_.Contabiliza(verbas_);
    // The size before the insertion is the position the new entry will take: with three pending,
    // it is stored at index 3.
    indicePendentes_[chave] = pendentes_.size();
    const TDateTime_VEK pagamento = DataPagamento(contrato);
    // The result is moved into the queue, so the copies for the screen have to be made before this
    // line.
    pendentes_.push_back({chave.first, chave.second, competencia_.GetAnoMesDB(), pagamento, std::move(resultado), automatica_,
                          rescisaoNoMes_});
    // With `grava_` set the calculation is committed at once; otherwise it waits in the queue.
    if (grava_) CommitCalculo();
}

TDateTime_VEK TCalculo_FolhaNormal::DataPagamento(const TRHCOLAB_CONTR& contrato) {
    // Without the screen's date (a termination's own), the company's payment rule gives it.
    if (!dataPagamento_.IsEmpty()) return dataPagamento_;
    // The object with the payment rules is kept between employees and built again only when the
    // competence differs.
    const int competencia = competencia_.GetAnoMesDB();
    // The class group and union are the contract's; the company's rules are read once.
    if (!datasPagamento_ || datasPagamento_->Competencia() != competencia)
        datasPagamento_ = std::make_unique<TDatasPagamentoFolha>(db_, competencia);
    return datasPagamento_->Data(contrato);
}

// Takes an employee's calculation out of the queue and does nothing when there is none. The erase
// moves the later entries down, so the index is rebuilt: with A, B and C pending, removing B takes
// C from position 2 to 1, and an old index would point past the end.
void TCalculo_FolhaNormal::RemovePendente(std::pair<int, int> chave) {
    const auto pendente = indicePendentes_.find(chave);
    if (pendente == indicePendentes_.end()) return;
    pendentes_.erase(pendentes_.begin() + static_cast<std::ptrdiff_t>(pendente->second));
    indicePendentes_.clear();
    for (size_t i = 0; i < pendentes_.size(); ++i) indicePendentes_[{pendentes_[i].empresa, pendentes_[i].colaborador}] = i;
}

// Gives up one employee's calculation and leaves the others pending. The values on screen are
// cleared only if they are that employee's.
void TCalculo_FolhaNormal::RollbackColaborador(int empresa, int colaborador) {
    RemovePendente({empresa, colaborador});
    if (calculado_ == std::pair(empresa, colaborador)) Limpa();
}

// Clears the latest result only; the queue in `pendentes_` is not touched. The pair of zeros means
// that no employee is calculated.
void TCalculo_FolhaNormal::Limpa() {
    calculado_ = {0, 0};
    rescisaoNoMes_ = false;
    verbas_.Clear();
    verbasNao_.Clear();
    valores_ = TValoresMesCalc();
}

// Ends the work of the calculation: besides the latest result it drops the payment rules, which
// are read again at the next use, the accounting and the instalments.
void TCalculo_FolhaNormal::FreeCalc() {
    Descarta();
    datasPagamento_.reset();
    Limpa();
    contabilizacao_.ClearContabilizacao();
    parcelamento_.Clear();
}

// Writes the whole queue within the caller's transaction; `previaRescisao_` decides the
// destination for all entries alike.
void TCalculo_FolhaNormal::Grava(Transaction& transacao) {
    TGravadorFolhaNormal(previaRescisao_ ? TGravadorFolhaNormal::kPreviaRescisao : TGravadorFolhaNormal::kFolhaNormal)
        .Grava(transacao, pendentes_);
}

// SalarioMensal derives the amount from the kind of employee, the contract's base salary and the
// monthly hours.
Currency TCalculo_FolhaNormal::GetSalBaseDia() const {
    const TRHCOLAB_CONTR& c = GetContrato();
    return SalarioMensal(c.GetTipoColaborador(), c.GetSalarioBase(), c.GetHorasMensais());
}

// Translates the latest result into the bases the screens show. With no employee on the cursor or
// no verba calculated, the bases are returned with their initial values.
TBasesFolha TCalculo_FolhaNormal::BasesFolha() const {
    TBasesFolha b;
    if (Eof() || verbas_.Count() == 0) return b;
    const TValoresMesCalc& v = valores_;
    const bool demitidoNoMes = DemitidoNoMes() || RescisaoNoMes();
    b.FSalarioBase = GetSalBaseDia();
    // The first base that applies wins: FBINSSNMVNovo when not zero, else the payroll's base plus
    // the MV base, else the payroll's alone. With 3000.00 and 1000.00 the result is 4000.00, but a
    // FBINSSNMVNovo of 3500.00 would be shown instead.
    if (!v.FBINSSNMVNovo.IsZero()) b.FBaseINSSN = v.FBINSSNMVNovo;
    else if (!v.GetBaseMV().IsZero()) b.FBaseINSSN = v.GetBaseINSS() + v.GetBaseMV();
    else b.FBaseINSSN = v.GetBaseINSS();
    b.FValorINSSN = v.GetValorINSS();
    // INSS and IRRF of the 13th salary are filled only for a termination in the month or a
    // contract flagged by GetContratoVerdeAmarelo; the FGTS of the 13th below is filled in either
    // case.
    if (demitidoNoMes || GetContrato().GetContratoVerdeAmarelo()) {
        b.FBaseINSS13 = v.FBINSS13MVNovo.IsZero() ? v.GetBaseINSS13() : v.FBINSS13MVNovo;
        // A negative INSS of the 13th salary is shown as zero.
        b.FValorINSS13 = v.GetValorINSS13().Sign() > 0 ? v.GetValorINSS13() : Currency();
        b.FBaseIR13 = v.GetBaseIR13();
        b.FValorIR13 = v.GetValorIR13();
    }
    b.FBaseFGTS13 = v.GetBaseFGTS13();
    b.FValorFGTS13 = v.GetValorFGTS13();
    b.FBaseFGTSN = v.GetBaseFGTS();
    b.FValorFGTSN = v.GetValorFGTS();
    b.FBaseFGTSFer = v.GetBaseFGTSFer();
    b.FValorFGTSFer = v.GetValorFGTSFer();
    b.FBaseIRN = v.GetBaseIR();
    b.FValorIRN = v.GetValorIR();
    b.FBaseIRFer = v.GetBaseIRFer();
    b.FValorIRFer = v.GetValorIRFer();
    b.FBaseSalFam = v.GetBaseSalFam();
    b.FValorSalFam = v.GetValorSalFam();
    b.FBaseRais = v.GetBaseRais();
    b.FValorDepN = v.GetDepIrCalcN();
    // This test is narrower than the one for the 13th salary's bases: the contract flag alone does
    // not fill these dependants' deductions.
    if (demitidoNoMes) {
        b.FValorDepFer = v.GetDepIrCalcFe();
        b.FValorDep13 = v.GetDepIrCalc13();
    }
    b.FBaseIRBruta = v.FRDadosIRDetalhado.baseBruta;
    b.FValorIRBruto = v.FRDadosIRDetalhado.valorBruto;
    b.FReducaoIR = v.FRDadosIRDetalhado.reducao;
    b.FBaseIR13Bruta = v.FRDadosIR13Detalhado.baseBruta;
    b.FValorIR13Bruto = v.FRDadosIR13Detalhado.valorBruto;
    b.FReducaoIR13 = v.FRDadosIR13Detalhado.reducao;
    // Calcula feeds the accounting totals only when FBuscaContab is set.
    b.FDebito = contabilizacao_.FValor_Debito;
    b.FCredito = contabilizacao_.FValor_Credito;
    return b;
}

// Reads the FGTS of the previous competence from the stored payroll, so a calculation still
// pending is not seen. January goes back to December of the year before, 202401 to 202312, and a
// month without a payroll gives zero.
Currency TCalculo_FolhaNormal::GetValorFGTSMesAnterior() const {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select BDFGTSFN from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?",
        {GetCodEmp(), GetCodCol(), competencia_.AddMonths(-1).GetAnoMesDB()});
    leitura.Commit();
    return linhas.rows.empty() ? Currency() : linhas.rows.front()[0].AsCurrency();
}

}  // namespace pm
