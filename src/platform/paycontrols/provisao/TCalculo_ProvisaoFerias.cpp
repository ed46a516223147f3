#include "platform/paycontrols/provisao/TCalculo_ProvisaoFerias.h"

#include <algorithm>
#include <optional>
#include <set>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/Statement.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/CalculaFolhaMes.h"
#include "platform/paycontrols/ferias/TPeriodoAquisitivo.h"
#include "platform/paycontrols/medias/TMedias.h"
#include "platform/paycontrols/provisao/TLeitorProvisaoFerias.h"
#include "platform/paycontrols/provisao/TaxasEncargosEmpresa.h"
#include "platform/paycontrols/verbas/TProvisaoFeriasMGR.h"

namespace pm {

namespace {

// The monthly average of the variable pay of the twelve months before the accrual month, as the
// averages builder pays it.
Currency MediaProvisao(TEntradaMedias entrada, const TRHCOLAB_CONTR& c, const TDateTime_VEK& fimMes) {
    TMedias medias;
    TMedias::PreencheContrato(entrada, c);
    medias.SetEntrada(std::move(entrada));
    medias.SetDataReferencia(fimMes);
    TPerAqui periodo;
    periodo.FProporcional = true;
    medias.SetListaPeriodosAquisitivos({periodo});
    medias.Calcula({TTipoCalculoPeriodo::tcpProvisaoFerias});
    return medias.CalcPeriodos.Count() ? medias.CalcPeriodos.Items(0).GetSomaVerbas() : Currency();
}

}  // namespace

TCalculo_ProvisaoFerias::TCalculo_ProvisaoFerias(DbContext& db, TComponent* owner, std::string_view dataModule,
                                                 std::string_view dataSet, std::string_view tabela, int flag1,
                                                 int flag2)
    : TCalculo_Ferias(db, owner, dataModule, dataSet, tabela, flag1, flag2) {
    pGravaCalculo(false);
}

TCalculo_ProvisaoFerias::~TCalculo_ProvisaoFerias() = default;

void TCalculo_ProvisaoFerias::Selecionou() {
    taxas_.Limpa();
    leitor_.reset();
}

void TCalculo_ProvisaoFerias::ZeraDados() {
    taxas_.Limpa();
    periodos_.clear();
}

void TCalculo_ProvisaoFerias::FreeCalc() {
    Descarta();
    periodos_.clear();
}

std::vector<TProvisaoPeriodo> TCalculo_ProvisaoFerias::Calcula(const TRHCOLAB_CONTR& c, int referencia) {
    const TReferencia_VEK mes(referencia);
    const TDateTime_VEK fimMes = mes.GetUltDiaToDate();
    const int empresa = c.GetCodEmp(), colaborador = c.GetCodCol();
    // A company selected whole has its employees' month read once for all of them; an employee
    // accrued at another competence (a complementary termination's) is read on his own.
    if (!leitor_ || leitor_->Referencia() != referencia) leitor_ = std::make_unique<TLeitorProvisaoFerias>(db_, referencia);
    if (empresasEmLote_.contains(empresa) && referencia == competencia_.GetAnoMesDB()) leitor_->CarregaEmpresa(empresa);
    TLeitorProvisaoFerias::TMes doMes = leitor_->Le(empresa, colaborador);

    TDadosPeriodoAquisitivo& dados = doMes.periodos;
    // the periods as they stand at the end of the month: a leave counts up to it
    for (auto& a : dados.afastamentos)
        if (a.fim.IsEmpty() || a.fim > fimMes) a.fim = fimMes;
    std::erase_if(dados.afastamentos, [&](const auto& a) { return a.inicio > fimMes; });
    std::erase_if(dados.faltasNaoJustificadas, [&](const TDateTime_VEK& d) { return d > fimMes; });
    std::erase_if(dados.ferias, [&](const auto& f) { return !f.iniGozo.IsEmpty() && f.iniGozo > fimMes; });
    TPeriodoAquisitivo periodos;
    periodos.FDataPagFer = fimMes;
    periodos.Monta(dados);

    // what only some employees need is read on its own
    std::optional<Transaction> leitura;
    const auto t = [&]() -> Transaction& {
        if (!leitura) leitura.emplace(db_.Connection(), DbContext::ReadOptions());
        return *leitura;
    };
    const int anterior = mes.AddMonths(-1).GetAnoMesDB();
    const std::map<TDateTime_VEK, TProvisaoFeriasAnterior> anteriores =
        doMes.transferidoEntrada
            ? TLeitorProvisaoFerias::LeAnteriores(t(), doMes.empresaOrigem, doMes.colaboradorOrigem, anterior)
            : std::move(doMes.anteriores);

    // the remuneration: the salary in force and the average of the variable pay of the twelve
    // months before, marked for the vacation averages
    const Currency salario = SalarioMensal(c.GetTipoColaborador(), c.GetSalarioBase(), c.GetHorasMensais());
    const Currency medias = MediaProvisao(std::move(doMes.variaveis), c, fimMes);
    const TTaxasEncargos taxas =
        TaxasDoColaborador(taxas_.Le(db_, empresa, referencia, GetInconsistencias()).Encargos(), c, doMes.ocorrencia);
    if (leitura) leitura->Commit();

    // The month's termination pays the overdue periods (the double of one given late among them)
    // and the proportional one; the overdue vacation is shared among the periods still owed by
    // the days each still has, the last taking what the rounding leaves.
    const bool rescindido = c.GetTemRescisao() && c.GetDataRescisao() <= fimMes;
    const TLeitorProvisaoFerias::TPago vencidas = rescindido ? doMes.vencidas : TLeitorProvisaoFerias::TPago();
    std::map<TDateTime_VEK, Currency> diasVencidos;
    Currency totalDiasVencidos;
    if (rescindido) {
        for (const TPerAqui& p : periodos.FListaPerAquis) {
            if (p.FPerAquiIni > fimMes || p.FPerAquiFim >= c.GetDataRescisao() || p.Perdido()) continue;
            const Currency restam = DiasDireitoProvisao(12, static_cast<int>(p.FFaltasPeriodo.IntegerPart())) -
                                    p.FDiasFerias_Dado - p.FDiasAbono_Dado;
            if (restam <= Currency()) continue;
            diasVencidos[p.FPerAquiIni] = restam;
            totalDiasVencidos += restam;
        }
    }
    Currency restaFerias = vencidas.ferias, restaTerco = vencidas.terco;
    size_t vencidosVistos = 0;

    std::vector<TProvisaoPeriodo> resultado;
    for (const TPerAqui& p : periodos.FListaPerAquis) {
        if (p.FPerAquiIni > fimMes) continue;
        TEntradaProvisaoFerias e;
        e.salario = salario;
        e.medias = medias;
        e.taxas = taxas;
        e.avos = p.FProporcional ? p.FAvos : TPeriodoAquisitivo::AvosEntre(p.FPerAquiIni, std::min(fimMes, p.FPerAquiFim));
        e.faltas = static_cast<int>(p.FFaltasPeriodo.IntegerPart());
        e.perdido = p.Perdido();
        // what is still due of it is given after the month: in double once its concessive period ended
        e.dobro = p.EmDobro(fimMes.AddDays(1));
        e.diasDados = p.FDiasFerias_Dado + p.FDiasAbono_Dado;
        if (auto a = anteriores.find(p.FPerAquiIni); a != anteriores.end()) e.anterior = a->second;
        e.transferidoEntrada = doMes.transferidoEntrada;
        e.transferidoSaida = doMes.transferidoSaida;
        if (auto pago = doMes.pagos.find(p.FPerAquiIni); pago != doMes.pagos.end()) {
            e.pagoFerias = pago->second.ferias;
            e.pagoTerco = pago->second.terco;
            e.pagoDobra = pago->second.dobra;
            e.pagoTercoDobra = pago->second.tercoDobra;
        }
        e.rescindido = rescindido;
        if (rescindido) {
            if (auto d = diasVencidos.find(p.FPerAquiIni); d != diasVencidos.end()) {
                const bool ultimo = ++vencidosVistos == diasVencidos.size();
                e.pagoRescisaoFerias =
                    ultimo ? restaFerias : vencidas.ferias.Prorated(d->second, totalDiasVencidos, 2, RoundingRule::HalfUp);
                e.pagoRescisaoTerco =
                    ultimo ? restaTerco : vencidas.terco.Prorated(d->second, totalDiasVencidos, 2, RoundingRule::HalfUp);
                restaFerias -= e.pagoRescisaoFerias;
                restaTerco -= e.pagoRescisaoTerco;
            } else if (p.FPerAquiFim >= c.GetDataRescisao()) {
                e.pagoRescisaoFerias = doMes.proporcionais.ferias;
                e.pagoRescisaoTerco = doMes.proporcionais.terco;
            }
        }
        const bool tinha = e.anterior.existe && !(e.anterior.saldoFerias.IsZero() && e.anterior.saldoTerco.IsZero() &&
                                                  e.anterior.encargosSaldo.IsZero());
        // a period lost or used up enters only to write off what it still had
        if ((e.perdido || e.diasDados >= DiasDireitoProvisao(e.avos, e.faltas)) && !tinha && e.pagoFerias.IsZero() &&
            e.pagoTerco.IsZero() && e.pagoRescisaoFerias.IsZero() && e.pagoRescisaoTerco.IsZero())
            continue;
        resultado.push_back({p.FPerAquiIni, p.FPerConcessivoFim, ApuraProvisaoFerias(e)});
    }
    return resultado;
}

void TCalculo_ProvisaoFerias::Execute() {
    periodos_.clear();
    const TRHCOLAB_CONTR& c = GetContrato();
    if (c.GetContratoIntermitente() || c.GetContratoVerdeAmarelo()) return;
    const int referencia = GetRefProvisao();
    // a company with a rate missing is named in the run's list and its employees are not stored
    if (!taxas_.Le(db_, c.GetCodEmp(), referencia, GetInconsistencias()).Completa()) return;
    periodos_ = Calcula(c, referencia);
    pendentes_.Substitui({c.GetCodEmp(), c.GetCodCol(), referencia, c.GetAlocacao(), periodos_});
    if (grava_) CommitCalculo();
}

std::vector<std::string> TCalculo_ProvisaoFerias::VerificaDiferencas() {
    const TRHCOLAB_CONTR& c = GetContrato();
    const int referencia = GetRefProvisao();
    std::map<TDateTime_VEK, Currency> apurados;
    if (!c.GetContratoIntermitente() && !c.GetContratoVerdeAmarelo()) {
        const TTaxasEmpresa& taxas = taxas_.Le(db_, c.GetCodEmp(), referencia, GetInconsistencias());
        if (!taxas.Completa()) return taxas.Faltas();
    }
    if (!c.GetContratoIntermitente() && !c.GetContratoVerdeAmarelo())
        for (const TProvisaoPeriodo& p : Calcula(c, referencia))
            for (const TLinhaProvisaoFerias& l : p.linhas)
                if (l.linha == lpfSaldo) apurados[p.inicio] = l.ferias + l.terco + l.encargos.Total();
    std::map<TDateTime_VEK, Currency> gravados;
    Transaction t(db_.Connection(), DbContext::ReadOptions());
    for (const DbRow& r : t.Query("select BDINIPERAQUISPFER, BDTOTPFER from KPXF_EMP_TPROVISAOFERIAS where BDCODEMP = ? "
                                  "and BDCODCOL = ? and BDREFPFER = ? and BDLINHAPFER = ?",
                                  {c.GetCodEmp(), c.GetCodCol(), referencia, static_cast<int>(lpfSaldo)})
                             .rows)
        gravados[r[0].AsDate()] += r[1].AsCurrency();
    t.Commit();
    std::vector<std::string> diferencas;
    const auto texto = [](const std::map<TDateTime_VEK, Currency>& m, const TDateTime_VEK& d) {
        const auto v = m.find(d);
        return v == m.end() ? std::string("nenhum") : v->second.ToString();
    };
    std::set<TDateTime_VEK> periodos;
    for (const auto& [inicio, valor] : apurados) periodos.insert(inicio);
    for (const auto& [inicio, valor] : gravados) periodos.insert(inicio);
    for (const TDateTime_VEK& inicio : periodos) {
        const auto a = apurados.find(inicio), g = gravados.find(inicio);
        if (a != apurados.end() && g != gravados.end() && a->second == g->second) continue;
        diferencas.push_back("Período aquisitivo " + inicio.ToString() + ": saldo gravado " + texto(gravados, inicio) +
                             ", apurado " + texto(apurados, inicio) + ".");
    }
    return diferencas;
}

std::vector<std::string> TCalculo_ProvisaoFerias::VerificaContabilizacao() {
    const TRHCOLAB_CONTR& c = GetContrato();
    const int referencia = GetRefProvisao();
    const int anterior = TReferencia_VEK(referencia).AddMonths(-1).GetAnoMesDB();
    struct Periodo {
        Currency saldoAnterior, lancamentos, saldo;
    };
    std::map<TDateTime_VEK, Periodo> periodos;
    Transaction t(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = t.Query(
        "select BDINIPERAQUISPFER, BDREFPFER, BDLINHAPFER, coalesce(sum(BDTOTPFER), 0) from KPXF_EMP_TPROVISAOFERIAS "
        "where BDCODEMP = ? and BDCODCOL = ? and BDREFPFER in (?, ?) group by BDINIPERAQUISPFER, BDREFPFER, BDLINHAPFER",
        {c.GetCodEmp(), c.GetCodCol(), anterior, referencia});
    t.Commit();
    for (const DbRow& r : linhas.rows) {
        Periodo& p = periodos[r[0].AsDate()];
        const int linha = r[2].AsInt32();
        const Currency valor = r[3].AsCurrency();
        if (r[1].AsInt32() == anterior) {
            if (linha == lpfSaldo) p.saldoAnterior += valor;
        } else if (linha == lpfSaldo) {
            p.saldo += valor;
        } else if (linha != lpfFerias && linha != lpfPago && linha != lpfPagoRescisao) {
            p.lancamentos += valor;
        }
    }
    std::vector<std::string> diferencas;
    for (const auto& [inicio, p] : periodos) {
        if (p.saldoAnterior + p.lancamentos == p.saldo) continue;
        diferencas.push_back("Período aquisitivo " + inicio.ToString() + ": saldo anterior " + p.saldoAnterior.ToString() +
                             " e lançamentos do mês " + p.lancamentos.ToString() + " não chegam ao saldo " +
                             p.saldo.ToString() + ".");
    }
    return diferencas;
}

void TCalculo_ProvisaoFerias::Grava(Transaction& t) {
    // the attachment keeps it prepared across the run's many small commits
    const auto insere =
        t.Prepared(std::string("insert into ") + TProvisaoFeriasMGR::kTable +
                   " (BDCODEMP, BDCODCOL, BDREFPFER, BDLINHAPFER, BDREFPERAQUI, BDINIPERAQUISPFER, "
                   "BDDATAVENCPFER, BDPRPFER, BDSDPFER, BDPROPPFER, BDFALTASPFER, BDMVPFER, BDFERIASPFER, "
                   "BDUMTERCOPFER, BDFGTSPFER, BDINSSPFER, BDTERCFPASPFER, BDCNAERATPFER, BDRATAPOPFER, "
                   "BDPISPFER, BDTOTPFER, BDSALBASEPFER, BDADICIONAISPFER, BDMEDIASPFER, BDOUTRASBASESPFER, "
                   "BDBASEFGTSPFER, BDBASEINSSPFER, BDBASEPISPFER, BDCODCENTRO, BDCODTPCC, BDORDEMCCPFER, "
                   "BDPLANOCC, BDRESCISAOPFER, BDPORTOMADORPFER) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, "
                   "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 'FALSE')");
    for (const auto& p : pendentes_) {
        // the employee's accrual of the competence is replaced whole, in this transaction
        TProvisaoFeriasMGR::DeleteApuracao(t, p.empresa, p.colaborador, p.referencia);
        for (const TProvisaoPeriodo& periodo : p.apurado)
            for (const TLinhaProvisaoFerias& l : periodo.linhas) {
                const TEncargos& g = l.encargos;
                insere->Run({p.empresa,
                             p.colaborador,
                             p.referencia,
                             l.linha,
                             periodo.inicio.GetAnoMes(),
                             periodo.inicio,
                             periodo.vencimento,
                             l.diasDireito,
                             l.diasSaldo,
                             Currency::FromInteger(l.avos),
                             l.faltas,
                             l.ferias,
                             l.terco,
                             g.fgts,
                             g.inss,
                             g.terceiros,
                             g.rat,
                             g.ratAposentadoria,
                             g.pis,
                             l.ferias + l.terco + g.Total(),
                             l.salarioBase,
                             l.adicionais,
                             l.medias,
                             l.outrasBases,
                             l.baseFgts,
                             l.baseInss,
                             l.basePis,
                             p.alocacao.codigoCentro,
                             p.alocacao.codigoTpcc,
                             p.alocacao.codigoTpcc != 0,
                             l.rescisao});
            }
    }
}

}  // namespace pm
