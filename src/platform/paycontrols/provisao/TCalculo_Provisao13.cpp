#include "platform/paycontrols/provisao/TCalculo_Provisao13.h"

#include <algorithm>
#include <optional>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/Statement.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_13Salario.h"
#include "platform/paycontrols/calculo/TLeitorEntrada13.h"
#include "platform/paycontrols/decimo/Calcula13Salario.h"
#include "platform/paycontrols/provisao/TLeitorProvisao13.h"
#include "platform/paycontrols/provisao/TaxasEncargosEmpresa.h"
#include "platform/paycontrols/verbas/TProvisao13MGR.h"

namespace pm {
namespace {

// The termination's 13th salary, and the discount of the advance paid before it.
constexpr std::string_view kClasse13Rescisao = "0.900.1";
constexpr std::string_view kClasseAdiantamento13Rescisao = "0.910.0.2";

Currency SomaConsulta(Transaction& t, std::string_view sql, const DbParams& params) {
    return t.Query(sql, params).rows.front()[0].AsCurrency();
}

// The 13th salary the month's termination paid, as the month's stored payroll holds it: its
// proportional 13th less the advance it discounted (written off when it was paid).
Currency PagoNaRescisao(Transaction& t, int empresa, int colaborador, int referencia) {
    return SomaConsulta(t,
                "select coalesce(sum(case when B.BDCLAVER starting with ? then V.BDVALVFN when B.BDCLAVER starting with ? "
                "then -V.BDVALVFN else 0 end), 0) from KPXF_EMP_TVERBAFN V join KPX_BASE_TVERBAS B on B.BDCODVER = "
                "V.BDCODVER where V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDREFFN = ?",
                {std::string(kClasse13Rescisao), std::string(kClasseAdiantamento13Rescisao), empresa, colaborador, referencia});
}

}  // namespace

TCalculo_Provisao13::TCalculo_Provisao13(DbContext& db, TComponent* owner, std::string_view dataModule,
                                         std::string_view dataSet, std::string_view tabela)
    : TCalculo(db, owner, dataModule, dataSet, tabela, 0, 0) {
    pGravaCalculo(false);
}

TCalculo_Provisao13::~TCalculo_Provisao13() = default;

void TCalculo_Provisao13::Selecionou() {
    taxas_.Limpa();
    leitorAno_.reset();
    leitorMes_.reset();
}

void TCalculo_Provisao13::ZeraDados() {
    taxas_.Limpa();
    linhas_.clear();
}

TEntradaProvisao13 TCalculo_Provisao13::Entrada(const TRHCOLAB_CONTR& c, int referencia) {
    const TReferencia_VEK mes(referencia);
    const int empresa = c.GetCodEmp(), colaborador = c.GetCodCol();
    // A company selected whole has its employees' year and month read once for all of them; an
    // employee accrued at another competence (a complementary termination's) is read on his own.
    if (!leitorAno_ || leitorAno_->Referencia() != referencia)
        leitorAno_ = std::make_unique<TLeitorEntrada13>(db_, referencia, referencia);
    if (!leitorMes_ || leitorMes_->Referencia() != referencia)
        leitorMes_ = std::make_unique<TLeitorProvisao13>(db_, referencia);
    if (empresasEmLote_.contains(empresa) && referencia == competencia_.GetAnoMesDB()) {
        leitorAno_->CarregaEmpresa(empresa);
        leitorMes_->CarregaEmpresa(empresa);
    }
    // the year's twelfths and averages as the 13th salary counts them, up to the end of this month
    const TEntrada13Salario ano = TCalculo_13Salario::Entrada(*leitorAno_, c);
    const TLeitorProvisao13::TMes doMes = leitorMes_->Le(empresa, colaborador);
    TEntradaProvisao13 e;
    e.salario = ano.salarioMensal;
    e.medias = ano.mediaVariaveis;

    TDateTime_VEK admissao = ano.admissao;
    TDateTime_VEK fim = mes.GetUltDiaToDate();
    if (!ano.fimContrato.IsEmpty()) fim = std::min(fim, ano.fimContrato);
    const bool mesmoAno = mes.AddMonths(-1).GetAnoMesDB() / 100 == referencia / 100;
    e.rescindido = !ano.fimContrato.IsEmpty() && ano.fimContrato <= mes.GetUltDiaToDate();
    // what only some employees need is read on its own
    std::optional<Transaction> leitura;
    const auto t = [&]() -> Transaction& {
        if (!leitura) leitura.emplace(db_.Connection(), DbContext::ReadOptions());
        return *leitura;
    };
    if (doMes.transferidoEntrada) {
        // the twelfths run from the admission at the company of origin (CLT art. 448)
        if (!doMes.admissaoOrigem.IsEmpty()) admissao = std::min(admissao, doMes.admissaoOrigem);
        e.transferidoEntrada = true;
        if (mesmoAno)
            e.anterior = TLeitorProvisao13::LeAnterior(t(), doMes.empresaOrigem, doMes.colaboradorOrigem,
                                                       mes.AddMonths(-1).GetAnoMesDB());
    } else if (mesmoAno) {
        e.anterior = doMes.anterior;
    }
    e.transferidoSaida = doMes.transferidoSaida;
    std::vector<TDateTime_VEK> faltas;
    std::copy_if(ano.faltas.begin(), ano.faltas.end(), std::back_inserter(faltas),
                 [&](const TDateTime_VEK& d) { return d <= fim; });
    e.avos = Avos13Salario(referencia / 100, admissao, fim, ano.afastamentos, faltas);
    e.pagoNoMes = doMes.pagoNoMes;
    if (e.rescindido) e.pagoRescisao = PagoNaRescisao(t(), empresa, colaborador, referencia);

    e.taxas = TaxasDoColaborador(taxas_.Le(db_, empresa, referencia, GetInconsistencias()).Encargos(), c, doMes.ocorrencia);
    if (leitura) leitura->Commit();
    return e;
}

void TCalculo_Provisao13::Execute() {
    linhas_.clear();
    const TRHCOLAB_CONTR& c = GetContrato();
    if (c.GetContratoIntermitente() || c.GetContratoVerdeAmarelo()) return;
    const int referencia = GetRefProvisao();
    // a company with a rate missing is named in the run's list and its employees are not stored
    if (!taxas_.Le(db_, c.GetCodEmp(), referencia, GetInconsistencias()).Completa()) return;
    linhas_ = ApuraProvisao13(Entrada(c, referencia));
    for (const TLinhaProvisao13& l : linhas_) {
        if (l.linha != lp13Avos && l.linha != lp13Acerto && l.linha != lp13AcertoTransf) continue;
        bases_.baseInss += l.valor;
        bases_.valInss += l.encargos.inss;
        bases_.baseTerc += l.valor;
        bases_.valTerc += l.encargos.terceiros;
        bases_.baseRat += l.valor;
        bases_.valRat += l.encargos.rat;
        if (!l.encargos.ratAposentadoria.IsZero()) bases_.baseRatApo += l.valor;
        bases_.valRatApo += l.encargos.ratAposentadoria;
    }
    pendentes_.Substitui({c.GetCodEmp(), c.GetCodCol(), referencia, c.GetAlocacao(), linhas_});
    if (grava_) CommitCalculo();
}

std::vector<std::string> TCalculo_Provisao13::VerificaDiferencas() {
    const TRHCOLAB_CONTR& c = GetContrato();
    const int referencia = GetRefProvisao();
    Currency apurado;
    const bool temProvisao = !c.GetContratoIntermitente() && !c.GetContratoVerdeAmarelo();
    if (temProvisao) {
        const TTaxasEmpresa& taxas = taxas_.Le(db_, c.GetCodEmp(), referencia, GetInconsistencias());
        if (!taxas.Completa()) return taxas.Faltas();
    }
    if (temProvisao)
        for (const TLinhaProvisao13& l : ApuraProvisao13(Entrada(c, referencia)))
            if (l.linha == lp13Saldo) apurado = l.valor + l.encargos.Total();
    Transaction t(db_.Connection(), DbContext::ReadOptions());
    const DbRows gravado = t.Query("select BDTOTP13 from KPXF_EMP_TPROVISAO13 where BDCODEMP = ? and BDCODCOL = ? and "
                                   "BDREFP13 = ? and BDLINHAP13 = ?",
                                   {c.GetCodEmp(), c.GetCodCol(), referencia, static_cast<int>(lp13Saldo)});
    t.Commit();
    if (gravado.rows.empty() && !temProvisao) return {};
    const Currency total = gravado.rows.empty() ? Currency() : gravado.rows.front()[0].AsCurrency();
    if (!gravado.rows.empty() && total == apurado) return {};
    return {"Saldo gravado " + (gravado.rows.empty() ? std::string("nenhum") : total.ToString()) + ", apurado " +
            apurado.ToString() + "."};
}

void TCalculo_Provisao13::Grava(Transaction& t) {
    // the attachment keeps it prepared across the run's many small commits
    const std::shared_ptr<Statement> prepared = t.Prepared(
        std::string("insert into ") + TProvisao13MGR::kTable +
        " (BDCODEMP, BDCODCOL, BDREFP13, BDLINHAP13, BDPROPP13, BDVLR13SALP13, BDFGTSP13, BDINSSP13, BDTERCFPASP13, "
        "BDCNAERATP13, BDRATAPOP13, BDPISP13, BDTOTP13, BDSALBASEP13, BDADICIONAISP13, BDMEDIASP13, BDOUTRASBASESP13, "
        "BDBASEFGTSP13, BDBASEINSSP13, BDBASEPISP13, BDCODCENTRO, BDCODTPCC, BDORDEMCCP13, BDPLANOCC, BDRESCISAOP13, "
        "BDPORTOMADORP13) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 'FALSE')");
    Statement& insere = *prepared;
    for (const auto& p : pendentes_) {
        // the employee's accrual of the competence is replaced whole, in this transaction
        TProvisao13MGR::DeleteApuracao(t, p.empresa, p.colaborador, p.referencia);
        for (const TLinhaProvisao13& l : p.apurado) {
            const TEncargos& g = l.encargos;
            insere.Run({p.empresa, p.colaborador, p.referencia, l.linha, Currency::FromInteger(l.avos), l.valor, g.fgts,
                        g.inss, g.terceiros, g.rat, g.ratAposentadoria, g.pis, l.valor + g.Total(), l.salarioBase,
                        l.adicionais, l.medias, l.outrasBases, l.baseFgts, l.baseInss, l.basePis,
                        p.alocacao.codigoCentro, p.alocacao.codigoTpcc, p.alocacao.codigoTpcc != 0, l.rescisao});
        }
    }
}

}  // namespace pm
