#include "platform/paycontrols/calculo/TCalculo_AdiantamentoSalario.h"

#include "platform/core/Texts.h"

#include <algorithm>
#include <optional>

#include "platform/db/DbColumn.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/CalculaFolhaMes.h"
#include "platform/paycontrols/calculo/TCatalogoVerbas.h"
#include "platform/paycontrols/statutory/MonthDays.h"
#include "platform/staff/events/TSitColMGR.h"

namespace pm {
namespace {

constexpr std::string_view kClasseAdiantamento = "2.001.0.0";

void ApagaAdiantamento(Transaction& t, const DbParams& chave, bool cabecalho) {
    const char* onde = " where BDCODEMP = ? and BDCODCOL = ? and BDDATAAD = ?";
    t.Execute(std::string("delete from KPXF_EMP_TADSALPENSAO_DEP") + onde, chave);
    t.Execute(std::string("delete from KPXF_EMP_TVERBAAD") + onde, chave);
    if (cabecalho) t.Execute(std::string("delete from KPXF_EMP_TADSAL") + onde, chave);
}

}  // namespace

TCalculo_AdiantamentoSalario::TCalculo_AdiantamentoSalario(DbContext& db, TComponent* owner, std::string_view dataModule,
                                                           std::string_view dataSet, std::string_view tabela, int flag1,
                                                           int flag2)
    : TCalculo(db, owner, dataModule, dataSet, tabela, flag1, flag2) {}

TCalculo_AdiantamentoSalario::~TCalculo_AdiantamentoSalario() = default;

void TCalculo_AdiantamentoSalario::SetFormaAd(int forma) {
    forma_ = forma == 1 ? TFormaAdiantamento::Valor
             : forma == 2 ? TFormaAdiantamento::PercentualProporcional
                          : TFormaAdiantamento::Percentual;
}

TDateTime_VEK TCalculo_AdiantamentoSalario::GetDataAdColaborador() const {
    return GetContrato().GetContribuinteClasse() && !dataAdContr_.IsEmpty() ? dataAdContr_ : dataAd_;
}

TConfiguracaoAdiantamento TCalculo_AdiantamentoSalario::ConfiguracaoPropria(DbContext& db, int empresa, int colaborador,
                                                                            const TReferencia_VEK& competencia,
                                                                            const TDateTime_VEK& data,
                                                                            const TDateTime_VEK& dataContr) {
    TConfiguracaoAdiantamento c;
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows percentual = leitura.Query(
        "select first 1 BDPERCADISAL from KPXF_EMP_TCOL_CALC where BDCODEMP = ? and BDCODCOL = ? and BDREFCOL <= ? "
        "order by BDREFCOL desc",
        {empresa, colaborador, competencia.GetAnoMesDB()});
    const DbRows fixo = leitura.Query(
        "select first 1 BDVALORADSAL from KPXF_EMP_TADSAL_FIXO where BDCODEMP = ? and BDCODCOL = ? and BDREFADSAL <= ? "
        "order by BDREFADSAL desc",
        {empresa, colaborador, competencia.GetAnoMesDB()});
    // One entry counts when there is one at each date: the one of the employees' date.
    const DbRows lancado = leitura.Query(
        "select first 1 BDVALLANC from KPXF_EMP_TPLANLANC_ADSAL where BDCODEMP = ? and BDCODCOL = ? and "
        "(BDDATALANC = ? or BDDATALANC = ?) order by case when BDDATALANC = ? then 0 else 1 end, BDCODVER",
        {empresa, colaborador, data, dataContr.IsEmpty() ? data : dataContr, data});
    leitura.Commit();
    auto valor = [](const DbRows& linhas) {
        return linhas.rows.empty() || linhas.rows.front()[0].IsNull() ? Currency() : linhas.rows.front()[0].AsCurrency();
    };
    c.percentual = valor(percentual);
    c.valorFixo = valor(fixo);
    c.valorLancado = valor(lancado);
    return c;
}

void TCalculo_AdiantamentoSalario::Execute() { Calcula(nullptr); }

void TCalculo_AdiantamentoSalario::ExecuteCalc(TListaVerbasGrid& lista) {
    if (!catalogo_) catalogo_ = std::make_unique<TCatalogoVerbas>(TCatalogoVerbas::Carrega(db_));
    const TVerbaCadastro* verba = catalogo_->PrimeiraDaClasse(kClasseAdiantamento);
    const TVerbaCalc* anterior = verba ? verbas_.GetVerba(verba->codigo) : nullptr;
    std::optional<Currency> editado;
    for (const TVerbaGrid& l : lista.Itens())
        // a value the person typed over the last run's
        if (verba && l.codigo == verba->codigo && (!anterior || anterior->valor != l.valor)) editado = l.valor;
    Calcula(editado ? &*editado : nullptr);
    lista.Assign(verbas_);
}

void TCalculo_AdiantamentoSalario::Calcula(const Currency* valorEditado) {
    Limpa();
    if (!catalogo_) catalogo_ = std::make_unique<TCatalogoVerbas>(TCatalogoVerbas::Carrega(db_));
    const TRHCOLAB_CONTR& c = GetContrato();
    const int empresa = c.GetCodEmp(), colaborador = c.GetCodCol();
    const TDateTime_VEK data = GetDataAdColaborador();
    std::erase_if(pendentes_, [&](const Pendente& p) { return p.empresa == empresa && p.colaborador == colaborador; });
    const std::string quem = "Colaborador " + std::to_string(colaborador) + " - " + c.GetNomCol() + ": ";
    if (data.IsEmpty()) {
        inconsistencias_->Add_Erro(empresa, colaborador, quem + "data do adiantamento não informada.");
        return;
    }
    if (!c.GetDataAdmissao().IsEmpty() && data < c.GetDataAdmissao()) {
        inconsistencias_->Add_Erro(empresa, colaborador,
                                   quem + "a admissão (" + c.GetDataAdmissao().ToString() +
                                       ") é posterior à data do adiantamento (" + data.ToString() + ").");
        return;
    }
    if (c.GetTemRescisao() && data > c.GetDataRescisao()) {
        inconsistencias_->Add_Erro(empresa, colaborador,
                                   quem + "a data do adiantamento (" + data.ToString() + ") é posterior à rescisão (" +
                                       c.GetDataRescisao().ToString() + ").");
        return;
    }

    TEntradaAdiantamento e;
    e.competencia = competencia_;
    e.salarioMensal = SalarioMensal(c.GetTipoColaborador(), c.GetSalarioBase(), c.GetHorasMensais());
    e.diasTrabalhados = DiasTrabalhados(db_, c, competencia_);
    e.forma = forma_;
    e.valor = valorAd_;
    if (configuracaoPropria_) {
        const TConfiguracaoAdiantamento propria =
            ConfiguracaoPropria(db_, empresa, colaborador, competencia_, dataAd_, dataAdContr_);
        if (propria.Valor() > Currency()) {
            e.forma = TFormaAdiantamento::Valor;
            e.valor = propria.Valor();
        } else if (e.valor.IsZero() && e.forma != TFormaAdiantamento::Valor) {
            e.valor = propria.percentual;
        }
    }
    if (valorEditado) {
        e.forma = TFormaAdiantamento::Valor;
        e.valor = *valorEditado;
    }
    TAdiantamentoCalculado r = CalculaAdiantamento(e);
    const TVerbaCadastro* verba = catalogo_->PrimeiraDaClasse(kClasseAdiantamento);
    if (!verba && !r.valor.IsZero()) {
        inconsistencias_->Add_Erro(empresa, colaborador,
                                   quem + "nenhuma verba cadastrada na classificação " + std::string(kClasseAdiantamento) +
                                       " para o valor de " + r.valor.ToString() + ".");
        return;
    }
    std::vector<TVerbaCalc> verbas;
    if (!r.valor.IsZero()) {
        const bool percentual = e.forma != TFormaAdiantamento::Valor;
        const std::string detalhe =
            !percentual ? "Valor informado"
            : e.forma == TFormaAdiantamento::PercentualProporcional
                ? e.valor.ToString() + " % de " + e.salarioMensal.ToString() + " x " + std::to_string(r.diasTrabalhados) + "/30"
                : e.valor.ToString() + " % de " + e.salarioMensal.ToString();
        verbas.push_back({verba->codigo, verba->descricao, verba->classificacao, verba->tipo, verba->ordem,
                          percentual ? e.valor : Currency(), Currency(), r.valor, detalhe});
    }
    calculado_ = r;
    salarioMensal_ = e.salarioMensal;
    formaAplicada_ = e.forma;
    valorAplicado_ = e.valor;
    verbas_ = TVerbasCalc(verbas);
    if (FBuscaContab) contabilizacao_.Contabiliza(verbas_);
    pendentes_.push_back({empresa, colaborador, data, e.forma, e.valor, e.salarioMensal, r, std::move(verbas)});
    if (grava_) CommitCalculo();
}

int TCalculo_AdiantamentoSalario::DiasTrabalhados(DbContext& db, const TRHCOLAB_CONTR& c, const TReferencia_VEK& competencia) {
    // group 4 is a situation the advance runs take as worked
    constexpr int kGrupoSemAfastamento = 4;
    auto situacoes = TSitColMGR::CreateMgr(db, nullptr);
    situacoes->SelectSitRef({c.GetCodEmp()}, {c.GetCodCol()}, competencia.GetPriDiaToDate(), competencia.GetUltDiaToDate());
    int afastado = 0;
    for (situacoes->First(); !situacoes->Eof(); situacoes->Next()) {
        if (situacoes->GetGRUPOSIT() == kGrupoSemAfastamento) continue;
        const TDateTime_VEK fim = situacoes->FN("BDDATAFIMSIT").IsNull() ? TDateTime_VEK() : situacoes->GetDATAFIMSIT();
        afastado += PaidDaysInMonth(competencia, situacoes->GetDATAINISEFIP(), fim);
    }
    return PaidDaysInMonth(competencia, c.GetDataAdmissao(), c.GetDataRescisao(), std::min(afastado, kCommercialMonthDays));
}

void TCalculo_AdiantamentoSalario::Limpa() {
    calculado_ = TAdiantamentoCalculado();
    salarioMensal_ = Currency();
    valorAplicado_ = Currency();
    verbas_.Clear();
}

void TCalculo_AdiantamentoSalario::RollbackColaborador(int empresa, int colaborador) {
    std::erase_if(pendentes_, [&](const Pendente& p) { return p.empresa == empresa && p.colaborador == colaborador; });
    if (!Eof() && GetCodEmp() == empresa && GetCodCol() == colaborador) Limpa();
}

void TCalculo_AdiantamentoSalario::FreeCalc() {
    Descarta();
    Limpa();
    contabilizacao_.ClearContabilizacao();
}

void TCalculo_AdiantamentoSalario::Grava(Transaction& t) {
    // The header is kept (its eSocial statement with it); its verbas are written again.
    Statement cabecalho(t,
                        "update or insert into KPXF_EMP_TADSAL (BDCODEMP, BDCODCOL, BDDATAAD, BDREFAD, BDLIQUIDO, "
                        "BDSALBASEAD, BDTIPOAD, BDVALPERCAD, BDDIASTRABAD, BDBIRRFAD, BDVALORIRAD, BDDEPIRAD, "
                        "BDBASEIRBRUTARED, BDVALORIRBRUTARED, BDVALORRED) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0) "
                        "matching (BDCODEMP, BDCODCOL, BDDATAAD)");
    Statement verba(t,
                    "insert into KPXF_EMP_TVERBAAD (BDCODEMP, BDCODCOL, BDDATAAD, BDCODVER, BDREFVAD, BDREFAUXVAD, BDVALVAD, "
                    "BDSALBASE, BDBINSS, BDINSS, BDBFGTS, BDFGTS, BDBIRRF, BDIRRF) values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0)");
    for (const Pendente& p : pendentes_) {
        ApagaAdiantamento(t, {p.empresa, p.colaborador, p.data}, false);
        cabecalho.Run({p.empresa, p.colaborador, p.data, p.data.GetAnoMes(), p.calculado.valor, p.salarioBase,
                       static_cast<int>(p.forma), p.valorPercentual, p.calculado.diasTrabalhados});
        for (const TVerbaCalc& v : p.verbas)
            verba.Run({p.empresa, p.colaborador, p.data, v.codigo, v.referencia, v.referenciaAuxiliar, v.valor, p.salarioBase});
    }
}

int TCalculo_AdiantamentoSalario::DiasMinimosEmpresa(DbContext& db, int empresa, const TReferencia_VEK& competencia) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows minimo = leitura.Query(
        "select first 1 BDDIASTRABADI from KPXF_BASE_TEMPPROP where BDCODEMP = ? and BDREFEMP <= ? order by BDREFEMP desc",
        {empresa, competencia.GetAnoMesDB()});
    leitura.Commit();
    return minimo.rows.empty() || minimo.rows.front()[0].IsNull() ? 0 : minimo.rows.front()[0].AsInt32();
}

bool TCalculo_AdiantamentoSalario::TemPendente(int empresa, int colaborador) const {
    return std::any_of(pendentes_.begin(), pendentes_.end(),
                       [&](const Pendente& p) { return p.empresa == empresa && p.colaborador == colaborador; });
}

void TCalculo_AdiantamentoSalario::LeEmpresa(Transaction& leitura, int empresa, TDadosEmpresa& dados) {
    std::set<int>& outros = outrosNoMes_[empresa];
    for (const DbRow& r : leitura.Query("select BDCODCOL, BDDATAAD from KPXF_EMP_TADSAL where BDCODEMP = ? and BDREFAD = ?",
                                        {empresa, competencia_.GetAnoMesDB()})
                              .rows)
        (r[1].AsDate() == dataAd_ ? dados.armazenados : outros).insert(r[0].AsInt32());
}

bool TCalculo_AdiantamentoSalario::TemOutroNoMes(int empresa, int colaborador) {
    DadosEmpresa(empresa);
    return outrosNoMes_[empresa].count(colaborador) > 0;
}

std::vector<TCalculoExcluido> TCalculo_AdiantamentoSalario::ExcluiArmazenados(Transaction& t, int empresa,
                                                                              const std::vector<int>& colaboradores) {
    std::vector<TCalculoExcluido> excluidos;
    for (int colaborador : colaboradores) {
        const DbRows linha = t.Query(
            "select BDIDDEMONSTRATIVO from KPXF_EMP_TADSAL where BDCODEMP = ? and BDCODCOL = ? and BDDATAAD = ?",
            {empresa, colaborador, dataAd_});
        if (linha.rows.empty()) continue;
        const DbValue& id = linha.rows.front()[0];
        if (!id.IsNull() && !Trim(id.AsString()).empty())
            excluidos.push_back({colaborador, std::string(Trim(id.AsString())), competencia_.GetAnoMesDB(), 0});
        ExcluiCalc(t, empresa, colaborador, dataAd_);
    }
    return excluidos;
}

bool TCalculo_AdiantamentoSalario::TemCalculo(DbContext& db, int empresa, int colaborador, const TDateTime_VEK& data) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select count(*) from KPXF_EMP_TADSAL where BDCODEMP = ? and BDCODCOL = ? and BDDATAAD = ?", {empresa, colaborador, data});
    leitura.Commit();
    return linhas.rows.front()[0].AsInt32() > 0;
}

void TCalculo_AdiantamentoSalario::ExcluiCalc(Transaction& t, int empresa, int colaborador, const TDateTime_VEK& data) {
    ApagaAdiantamento(t, {empresa, colaborador, data}, true);
}

void TCalculo_AdiantamentoSalario::ExcluiCalc(DbContext& db, int empresa, int colaborador, const TDateTime_VEK& data) {
    Transaction t(db.Connection(), db.WriteOptions());
    ExcluiCalc(t, empresa, colaborador, data);
    t.Commit();
}

}  // namespace pm
