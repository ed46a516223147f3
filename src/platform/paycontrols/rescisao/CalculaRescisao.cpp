#include "platform/paycontrols/rescisao/CalculaRescisao.h"

#include <algorithm>
#include <string>

#include "platform/core/TReferencia_VEK.h"
#include "platform/paycontrols/decimo/Calcula13Salario.h"
#include "platform/paycontrols/ferias/CalculaFerias.h"
#include "platform/paycontrols/ferias/TPeriodoAquisitivo.h"
#include "platform/paycontrols/rescisao/RegrasRescisao.h"
#include "platform/paycontrols/rescisao/TRegrasMotivoRescisao.h"
#include "platform/paycontrols/statutory/FgtsDeposit.h"
#include "platform/paycontrols/statutory/InssContribution.h"
#include "platform/paycontrols/statutory/IrrfWithholding.h"
#include "platform/paycontrols/statutory/MonthDays.h"
#include "platform/paycontrols/statutory/ArredondamentoFolha.h"

namespace pm {
namespace {


class TRescisaoColaborador {
public:
    TRescisaoColaborador(const TEntradaRescisao& e, const TTabelasRescisao& t, const TRegrasMotivoRescisao& regras)
        : e_(e), t_(t), regras_(regras), remuneracao_(e.salarioMensal + e.mediaVariaveis) {}

    TResultadoRescisao Calcula() {
        r_.diasAvisoDireito = regras_.avisoDoEmpregado ? kDiasAvisoEmpregado
                                                       : DiasAvisoPrevio(e_.periodos.admissao, e_.dataRescisao);
        r_.projecaoAviso = FimContratoProjetado(e_);
        r_.dataPagamento = DataPagamentoRescisao(e_.dataRescisao, e_.feriados);

        SaldoSalario();
        Aviso();
        IndenizacaoPrazo();
        Decimo13();
        Ferias();
        Impostos();
        Fgts();
        // the receipt's order: earnings, then deductions, each in the order of the kinds
        std::stable_sort(r_.verbas.begin(), r_.verbas.end(),
                         [](const TVerbaRescisao& a, const TVerbaRescisao& b) { return a.item < b.item; });
        for (const TVerbaRescisao& v : r_.verbas) (v.desconto ? r_.descontos : r_.proventos) += v.valor;
        r_.liquido = r_.proventos - r_.descontos;
        return std::move(r_);
    }

private:
    void Adiciona(TItemRescisao item, std::string descricao, Currency referencia, Currency valor, bool desconto = false) {
        if (valor.IsZero()) return;
        r_.verbas.push_back({item, std::move(descricao), referencia, valor, desconto});
    }

    Currency PorDias(Currency dias) const { return remuneracao_.Prorated(dias, Currency::FromInteger(30), 2, kArredondamento); }

    void SaldoSalario() {
        const int dias = PaidDaysInMonth(TReferencia_VEK::OfDate(e_.dataRescisao), e_.periodos.admissao, e_.dataRescisao);
        saldo_ = e_.salarioMensal.Prorated(dias, kCommercialMonthDays, 2, kArredondamento);
        Adiciona(TItemRescisao::SaldoSalario, "Saldo de salário", Currency::FromInteger(dias), saldo_);
    }

    void Aviso() {
        if (regras_.avisoDoEmpregador) {
            aviso_ = PorDias(e_.diasAvisoIndenizado);
            Adiciona(TItemRescisao::AvisoIndenizado, "Aviso prévio indenizado", e_.diasAvisoIndenizado, aviso_);
        } else if (regras_.avisoDoEmpregado && e_.tipoAviso == TAvPResc::aprDescontado) {
            const Currency dias = Currency::FromInteger(kDiasAvisoEmpregado);
            Adiciona(TItemRescisao::AvisoDescontado, "Aviso prévio descontado", dias, PorDias(dias), true);
        }
    }

    // Half of the remuneration of the days the fixed term still had.
    void IndenizacaoPrazo() {
        if (regras_.indenizacaoPrazo == 0 || e_.fimContratoPrazo.IsEmpty() || e_.fimContratoPrazo <= e_.dataRescisao)
            return;
        const Currency dias = Currency::FromInteger(TDateTime_VEK::DaysBetween_VEK(e_.dataRescisao, e_.fimContratoPrazo));
        const Currency valor = remuneracao_.Prorated(dias, Currency::FromInteger(60), 2, kArredondamento);
        if (regras_.indenizacaoPrazo > 0)
            Adiciona(TItemRescisao::IndenizacaoArt479, "Indenização do art. 479 da CLT", dias, valor);
        else
            Adiciona(TItemRescisao::IndenizacaoArt480, "Indenização do art. 480 da CLT", dias, valor, true);
    }

    int Divisor() const { return regras_.metadeProporcionais ? 2 : 1; }

    TTabelas13Salario Tabelas13() const {
        return {t_.inss, t_.irrf13, t_.reducao, t_.reducaoSeAplica13};
    }

    // The 13th-salary engine's entry of the termination: to the projected end of the contract,
    // the twelfths of a notice projected into the next year added.
    TEntrada13Salario Entrada13() const {
        TEntrada13Salario d;
        d.ano = e_.dataRescisao.Year();
        d.salarioMensal = e_.salarioMensal;
        d.mediaVariaveis = e_.mediaVariaveis;
        d.admissao = e_.periodos.admissao;
        d.fimContrato = r_.projecaoAviso;
        if (r_.projecaoAviso.Year() > d.ano)
            d.avosAnoSeguinte = Avos13Salario(r_.projecaoAviso.Year(), d.admissao, r_.projecaoAviso, {}, {});
        d.adiantamento = e_.adiantamento13Pago;
        d.dependentesIR = e_.dependentesIR;
        d.aprendiz = e_.aprendiz;
        return d;
    }

    void Decimo13() {
        if (!regras_.pagaDecimo13) return;
        decimo13_ = e_.decimo13 ? *e_.decimo13 : Calcula13Salario(Entrada13(), Tabelas13());
        TResultado13Salario& d = decimo13_;
        // the whole advance paid is deducted, what the 13th leaves and what it exceeds it by
        const Currency adiantamento = d.adiantamento + d.estouro;
        if (regras_.metadeProporcionais && !d.bruto.IsZero()) {
            d.bruto = d.bruto.DividedBy(2, 2, kArredondamento);
            TEntrada13Salario metade = Entrada13();
            metade.adiantamento = adiantamento;
            metade.adiantamentoFerias = Currency();
            Tributa13Salario(d, metade, Tabelas13());
        }
        r_.erros.insert(r_.erros.end(), d.erros.begin(), d.erros.end());
        // beside a 13th already paid in the year, the twelfths it did not pay
        r_.avos13 = d.avos - d.avosPagos;
        Adiciona(TItemRescisao::Decimo13Proporcional, "13º salário proporcional", Currency::FromInteger(r_.avos13), d.bruto);
        Adiciona(TItemRescisao::Adiantamento13, "Adiantamento do 13º salário", Currency(), adiantamento, true);
    }

    // Vacation paid without enjoyment: remuneration / 30 x days and its third, outside the INSS
    // and IRRF bases, as the vacation engine pays days it does not enjoy.
    TResultadoFerias Indenizadas(Currency dias) const {
        TEntradaFerias f;
        f.salarioMensal = e_.salarioMensal;
        f.mediaVariaveis = e_.mediaVariaveis;
        f.diasAbono = dias;
        return CalculaFerias(f, TTabelasFerias{});
    }

    // Each receipt line of vacation is the remuneration of all its days, rounded once: the periods
    // paid alike add their days first, so that the line's third is the third of the line.
    void Ferias() {
        TPeriodoAquisitivo periodos;
        TDadosPeriodoAquisitivo dados = e_.periodos;
        dados.rescisao = r_.projecaoAviso;
        periodos.FDataPagFer = r_.projecaoAviso;
        periodos.Monta(dados);
        Currency vencidas, dobradas, proporcionais;
        for (const TPerAqui& p : periodos.FListaPerAquis) {
            if (p.Perdido() || p.Saldo().Sign() <= 0) continue;
            if (!p.FProporcional) {
                vencidas += p.Saldo();
                // the granting period ended before the termination: paid in double (art. 137)
                if (p.EmDobro(e_.dataRescisao)) dobradas += p.Saldo();
            } else if (regras_.pagaFeriasProporcionais) {
                proporcionais += p.Saldo().DividedBy(Divisor(), 4, kArredondamento);
            }
        }
        const struct {
            Currency dias;
            TItemRescisao ferias, terco;
            const char *descricao, *descricaoTerco;
        } linhas[] = {
            {vencidas, TItemRescisao::FeriasVencidas, TItemRescisao::TercoFeriasVencidas, "Férias vencidas",
             "1/3 de férias vencidas"},
            {dobradas, TItemRescisao::DobraFeriasVencidas, TItemRescisao::TercoDobraFeriasVencidas,
             "Dobra de férias vencidas", "1/3 da dobra de férias vencidas"},
            {proporcionais, TItemRescisao::FeriasProporcionais, TItemRescisao::TercoFeriasProporcionais,
             "Férias proporcionais", "1/3 de férias proporcionais"},
        };
        for (const auto& l : linhas) {
            if (l.dias.Sign() <= 0) continue;
            const TResultadoFerias f = Indenizadas(l.dias);
            Adiciona(l.ferias, l.descricao, l.dias, f.abono);
            Adiciona(l.terco, l.descricaoTerco, l.dias, f.tercoAbono);
        }
    }

    void Impostos() {
        r_.baseInss = saldo_;
        r_.inss = CalculateInss(t_.inss, r_.baseInss).contribution;
        Adiciona(TItemRescisao::Inss, "INSS", Currency(), r_.inss, true);
        r_.baseInss13 = decimo13_.baseInss;
        r_.inss13 = decimo13_.inss;
        Adiciona(TItemRescisao::Inss13, "INSS do 13º salário", Currency(), r_.inss13, true);

        const IrrfWithholding ir = CalculateIrrf(t_.irrf, t_.reducao,
                                                 {saldo_, r_.inss, e_.dependentesIR, Currency(), t_.reducaoSeAplica});
        r_.baseIr = ir.base;
        r_.ir = IrrfWithheld(t_.irrf, ir.tax);
        Adiciona(TItemRescisao::Irrf, "IRRF", ir.table.rate, r_.ir, true);
        r_.baseIr13 = decimo13_.baseIr;
        r_.rendimentoIr13 = decimo13_.bruto;
        r_.ir13 = decimo13_.ir;
        Adiciona(TItemRescisao::Irrf13, "IRRF do 13º salário", decimo13_.irrf.table.rate, r_.ir13, true);
    }

    void Fgts() {
        r_.baseFgts = saldo_;
        r_.fgts = FgtsDeposit(r_.baseFgts, e_.aprendiz);
        r_.baseFgtsAviso = aviso_;
        r_.fgtsAviso = FgtsDeposit(r_.baseFgtsAviso, e_.aprendiz);
        r_.baseFgts13 = decimo13_.baseFgts;
        r_.fgts13 = decimo13_.fgts;

        TBasesResc& b = r_.bases;
        b.FTemRescisao = true;
        b.FCodMotRescESocial = e_.codMotESocial;
        b.FPercMulta40 = e_.percMultaFGTS;
        b.FFGTSMes = r_.fgts + r_.fgtsAviso;
        b.FFGTSMesAnterior = e_.fgtsOutros.mesAnterior;
        b.FFGTSAd13Mes = e_.fgtsOutros.ad13Mes;
        b.FFGTS13Integral = r_.fgts13 + e_.fgtsOutros.decimo13Integral;
        b.FSaldoFGTS = e_.saldoFGTS;
        r_.multaFGTS = b.GetTotalFGTS40();
    }

    const TEntradaRescisao& e_;
    const TTabelasRescisao& t_;
    const TRegrasMotivoRescisao& regras_;
    const Currency remuneracao_;
    Currency saldo_, aviso_;
    TResultado13Salario decimo13_;
    TResultadoRescisao r_;
};

}  // namespace

TResultadoRescisao CalculaRescisao(const TEntradaRescisao& entrada, const TTabelasRescisao& tabelas) {
    TResultadoRescisao r;
    const TRegrasMotivoRescisao* regras = RegrasMotivoRescisao(entrada.codMotESocial);
    if (!regras)
        r.erros.push_back("O motivo de rescisão do eSocial " + std::to_string(entrada.codMotESocial) +
                          " não tem regras de cálculo de rescisão.");
    if (entrada.periodos.admissao.IsEmpty() || entrada.dataRescisao.IsEmpty() ||
        entrada.dataRescisao < entrada.periodos.admissao)
        r.erros.push_back("A data da rescisão deve ser informada e não pode ser anterior à data de admissão.");
    if (tabelas.inss.bands.empty()) r.erros.push_back("Tabela de INSS não cadastrada para a competência da rescisão.");
    if (tabelas.irrf.bands.empty() || tabelas.irrf13.bands.empty())
        r.erros.push_back("Tabela de IRRF não cadastrada para a data de pagamento da rescisão.");
    if (!r.erros.empty()) return r;
    return TRescisaoColaborador(entrada, tabelas, *regras).Calcula();
}

}  // namespace pm
