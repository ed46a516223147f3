#include "platform/paycontrols/provisao/TCalculo_Provisao13.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/Statement.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_13Salario.h"
#include "platform/paycontrols/decimo/Calcula13Salario.h"
#include "platform/paycontrols/provisao/TaxasEncargosEmpresa.h"
#include "platform/paycontrols/verbas/TProvisao13MGR.h"

namespace pm {
namespace {

constexpr std::string_view kClasseAdiantamentoFerias = "6.003";
// The termination's 13th salary, and the discount of the advance paid before it.
constexpr std::string_view kClasse13Rescisao = "0.900.1";
constexpr std::string_view kClasseAdiantamento13Rescisao = "0.910.0.2";
constexpr int kProvento = 0;  // TTipoCodVerba::Provento

TEncargos Encargos(const DbRow& r, size_t de) {
    return {r[de].AsCurrency(),     r[de + 1].AsCurrency(), r[de + 2].AsCurrency(),
            r[de + 3].AsCurrency(), r[de + 4].AsCurrency(), r[de + 5].AsCurrency()};
}

// What the stored accrual of the competence left for the month after.
TProvisao13Anterior LeAnterior(Transaction& t, int empresa, int colaborador, int referencia) {
    TProvisao13Anterior a;
    const DbRows linhas = t.Query(
        "select BDLINHAP13, coalesce(BDPROPP13, 0), coalesce(BDSALBASEP13, 0) + coalesce(BDADICIONAISP13, 0) + "
        "coalesce(BDMEDIASP13, 0), coalesce(BDVLR13SALP13, 0), coalesce(BDFGTSP13, 0), coalesce(BDINSSP13, 0), "
        "coalesce(BDTERCFPASP13, 0), coalesce(BDCNAERATP13, 0), coalesce(BDRATAPOP13, 0), coalesce(BDPISP13, 0) "
        "from KPXF_EMP_TPROVISAO13 where BDCODEMP = ? and BDCODCOL = ? and BDREFP13 = ? and BDLINHAP13 in (?, ?)",
        {empresa, colaborador, referencia, static_cast<int>(lp13Decimo), static_cast<int>(lp13Saldo)});
    for (const DbRow& r : linhas.rows) {
        a.existe = true;
        if (r[0].AsInt32() == lp13Decimo) {
            a.avos = static_cast<int>(r[1].AsCurrency().IntegerPart());
            a.base = r[2].AsCurrency();
            a.devido = r[3].AsCurrency();
            a.encargosDevido = Encargos(r, 4);
        } else {
            a.saldo = r[3].AsCurrency();
            a.encargosSaldo = Encargos(r, 4);
        }
    }
    return a;
}

Currency Soma(Transaction& t, std::string_view sql, const DbParams& params) {
    return t.Query(sql, params).rows.front()[0].AsCurrency();
}

// The 13th paid in the month: its advances, the advance paid with a vacation and the 13th salary
// itself less the year's advances it settled.
Currency PagoNoMes(Transaction& t, int empresa, int colaborador, int referencia) {
    const int janeiro = referencia / 100 * 100 + 1;
    const Currency adiantamento = Soma(
        t,
        "select coalesce(sum(V.BDVALVA13), 0) from KPXF_EMP_TVERBAA13 V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER "
        "where V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDREFA13 = ? and B.BDTIPOCODVER = ?",
        {empresa, colaborador, referencia, kProvento});
    const auto comFerias = [&](int de, int ate) {
        return Soma(t,
                    "select coalesce(sum(V.BDVALVFE), 0) from KPXF_EMP_TVERBAFE V join KPX_EMP_TFERIAS F on "
                    "F.BDCODEMP = V.BDCODEMP and F.BDCODCOL = V.BDCODCOL and F.BDINIPERAQUISFE = V.BDINIPERAQUISFE and "
                    "F.BDCODFE = V.BDCODFE join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER where V.BDCODEMP = ? and "
                    "V.BDCODCOL = ? and F.BDREFPAGFE between ? and ? and B.BDCLAVER starting with ?",
                    {empresa, colaborador, de, ate, std::string(kClasseAdiantamentoFerias)});
    };
    Currency pago = adiantamento + comFerias(referencia, referencia);
    const DbRows decimo = t.Query(
        "select coalesce(BDBRAIS13, 0) from KPXF_EMP_T13SAL where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ? and "
        "coalesce(extract(year from BDDATAPGTO13) * 100 + extract(month from BDDATAPGTO13), BDREF13) = ?",
        {empresa, colaborador, referencia / 100 * 100 + 12, referencia});
    if (!decimo.rows.empty()) {
        const Currency adiantamentosDoAno =
            Soma(t,
                 "select coalesce(sum(V.BDVALVA13), 0) from KPXF_EMP_TVERBAA13 V join KPX_BASE_TVERBAS B on "
                 "B.BDCODVER = V.BDCODVER where V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDREFA13 between ? and ? and "
                 "B.BDTIPOCODVER = ?",
                 {empresa, colaborador, janeiro, referencia, kProvento}) +
            comFerias(janeiro, referencia);
        pago += std::max(Currency(), decimo.rows.front()[0].AsCurrency() - adiantamentosDoAno);
    }
    return pago;
}

// The 13th salary the month's termination paid, as the month's stored payroll holds it: its
// proportional 13th less the advance it discounted (written off when it was paid).
Currency PagoNaRescisao(Transaction& t, int empresa, int colaborador, int referencia) {
    return Soma(t,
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

void TCalculo_Provisao13::ZeraDados() {
    taxas_.clear();
    linhas_.clear();
}

TEntradaProvisao13 TCalculo_Provisao13::Entrada(const TRHCOLAB_CONTR& c, int referencia) {
    const TReferencia_VEK mes(referencia);
    const int empresa = c.GetCodEmp(), colaborador = c.GetCodCol();
    // the year's twelfths and averages as the 13th salary counts them, up to the end of this month
    const TEntrada13Salario ano = TCalculo_13Salario::Entrada(db_, c, referencia, referencia);
    TEntradaProvisao13 e;
    e.salario = ano.salarioMensal;
    if (ano.mesesVariaveis > 0) e.medias = ano.variaveisNoAno.DividedBy(ano.mesesVariaveis, 2, RoundingRule::HalfUp);

    Transaction t(db_.Connection(), DbContext::ReadOptions());
    TDateTime_VEK admissao = ano.admissao;
    TDateTime_VEK fim = mes.GetUltDiaToDate();
    if (!ano.fimContrato.IsEmpty()) fim = std::min(fim, ano.fimContrato);

    const int anterior = mes.AddMonths(-1).GetAnoMesDB();
    const bool mesmoAno = anterior / 100 == referencia / 100;
    const DbRows entrada = t.Query(
        "select T.BDCODEMPORIG, T.BDCODCOLORIG, C.BDDATAADMCOL from KPX_EMP_TTRANSCOL T left join KPX_EMP_TCOLCON C on "
        "C.BDCODEMP = T.BDCODEMPORIG and C.BDCODCOL = T.BDCODCOLORIG where T.BDCODEMPDEST = ? and T.BDCODCOLDEST = ? "
        "and T.BDREFTRF = ?",
        {empresa, colaborador, referencia});
    if (!entrada.rows.empty()) {
        // the twelfths run from the admission at the company of origin (CLT art. 448)
        const DbRow& o = entrada.rows.front();
        if (!o[2].IsNull()) admissao = std::min(admissao, o[2].AsDate());
        e.transferidoEntrada = true;
        if (mesmoAno) e.anterior = LeAnterior(t, o[0].AsInt32(), o[1].AsInt32(), anterior);
    } else if (mesmoAno) {
        e.anterior = LeAnterior(t, empresa, colaborador, anterior);
    }
    e.transferidoSaida =
        !t.Query("select 1 from KPX_EMP_TTRANSCOL where BDCODEMPORIG = ? and BDCODCOLORIG = ? and BDREFTRF = ? and "
                 "BDCODEMPDEST is not null",
                 {empresa, colaborador, referencia})
             .rows.empty();
    std::vector<TDateTime_VEK> faltas;
    std::copy_if(ano.faltas.begin(), ano.faltas.end(), std::back_inserter(faltas),
                 [&](const TDateTime_VEK& d) { return d <= fim; });
    e.avos = Avos13Salario(referencia / 100, admissao, fim, ano.afastamentos, faltas);
    e.pagoNoMes = PagoNoMes(t, empresa, colaborador, referencia);
    e.rescindido = !ano.fimContrato.IsEmpty() && ano.fimContrato <= mes.GetUltDiaToDate();
    if (e.rescindido) e.pagoRescisao = PagoNaRescisao(t, empresa, colaborador, referencia);

    auto taxas = taxas_.find(empresa);
    if (taxas == taxas_.end()) taxas = taxas_.emplace(empresa, TaxasEncargosEmpresa(t, empresa, referencia)).first;
    e.taxas = TaxasDoColaborador(t, taxas->second, c, referencia);
    t.Commit();
    return e;
}

void TCalculo_Provisao13::Execute() {
    linhas_.clear();
    const TRHCOLAB_CONTR& c = GetContrato();
    if (c.GetContratoIntermitente() || c.GetContratoVerdeAmarelo()) return;
    const int referencia = GetRefProvisao();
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
    Statement insere(t, std::string("insert into ") + TProvisao13MGR::kTable +
                            " (BDCODEMP, BDCODCOL, BDREFP13, BDLINHAP13, BDPROPP13, BDVLR13SALP13, BDFGTSP13, BDINSSP13, "
                            "BDTERCFPASP13, BDCNAERATP13, BDRATAPOP13, BDPISP13, BDTOTP13, BDSALBASEP13, BDADICIONAISP13, "
                            "BDMEDIASP13, BDOUTRASBASESP13, BDBASEFGTSP13, BDBASEINSSP13, BDBASEPISP13, BDCODCENTRO, "
                            "BDCODTPCC, BDORDEMCCP13, BDPLANOCC, BDRESCISAOP13, BDPORTOMADORP13) values (?, ?, ?, ?, ?, ?, "
                            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 'FALSE')");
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
