#include "platform/paycontrols/calculo/CalculaFolhaMes.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <tuple>

#include "platform/core/Error.h"
#include "platform/paycontrols/calculo/ClassesVerbas13.h"
#include "platform/paycontrols/calculo/TCatalogoVerbas.h"
#include "platform/paycontrols/calculo/TTabelasFolhaMes.h"
#include "platform/paycontrols/formula/EFormulaError.h"
#include "platform/paycontrols/formula/IResolvedorFormula.h"
#include "platform/paycontrols/formula/TIntCalc.h"
#include "platform/paycontrols/rescisao/CalculaRescisao.h"
#include "platform/paycontrols/statutory/ArredondamentoFolha.h"
#include "platform/paycontrols/statutory/DsrOnVariablePay.h"
#include "platform/paycontrols/statutory/FgtsDeposit.h"
#include "platform/paycontrols/statutory/InssContribution.h"
#include "platform/paycontrols/statutory/IrrfWithholding.h"
#include "platform/paycontrols/statutory/MonthDays.h"
#include "platform/paycontrols/statutory/SalarioFamiliaQuotas.h"
#include "platform/paycontrols/statutory/WeeklyRestLost.h"
#include "platform/paycontrols/verbas/ClassificacaoVerba.h"
#include "platform/paycontrols/verbas/HorasMinutos.h"
#include "platform/staff/contract/TTipoCalculoRH.h"

namespace pm {
namespace {


constexpr std::string_view kClasseSalario = "0.001.1.0";
// The salary of the employer's first days of a leave for illness or accident.
constexpr std::string_view kClasseSalarioEnfermidade = "0.001.1.1";
constexpr std::string_view kClasseInss = "9.010.0.0";
constexpr std::string_view kClasseIrrf = "9.010.1.0";
constexpr std::string_view kClasseSalarioFamilia = "9.050.0.0";
constexpr std::string_view kClasseFgts = "9.001.0.0";
constexpr std::string_view kClassePensao = "0.030.0.1";
constexpr std::string_view kClassePensaoAvulsa = "1.040.0.1";
constexpr std::string_view kClasseDsrVariaveis = "0.005.0.1";
constexpr std::string_view kClasseDsrHorasExtras = "0.005.0.2";
constexpr std::string_view kClasseDsrHorista = "0.005.0.4";
constexpr std::string_view kClasseFeriasIntermitente = "0.003.0.0";
constexpr std::string_view kClasseTercoFeriasIntermitente = "0.003.0.1";
constexpr std::string_view kClasse13Intermitente = "0.003.0.2";
constexpr std::string_view kFamiliaHorasExtras = "0.006";
constexpr std::string_view kClasseFaltas = "0.007.0.0";
constexpr std::string_view kClasseDsrFaltas = "0.007.0.2";
constexpr int kReferenciaEmDias = 2;
constexpr std::string_view kClasseFeriasMes = "0.800.0.0";
constexpr std::string_view kClasseTercoFeriasMes = "0.800.0.1";
constexpr std::string_view kClasseFeriasPagas = "0.800.6.0";
constexpr std::string_view kClasseDescontoAdiantamento = "0.040.0.0";
// What the normal payroll carries to the next month, and takes back of the month before.
constexpr std::string_view kClasseDescontoArredondamento = "0.040.0.2";
constexpr std::string_view kClasseSaldoDevedorAnterior = "0.040.0.3";
constexpr std::string_view kFamiliaTransporte = "0.050";
constexpr std::string_view kClasseArredondamento = "0.050.0.0";
constexpr std::string_view kClasseSaldoDevedor = "0.050.0.1";

constexpr std::string_view kClassesRescisao[] = {"0.900", "0.910"};

// The items the engine computes itself, whatever an entry or the grid says of them.
constexpr std::string_view kClassesCalculadas[] = {"9.010.0", "9.010.1", "9.050.0", "9.001", kClasseDsrVariaveis,
                                                   kClasseDsrHorasExtras, "0.800", kClassesRescisao[0],
                                                   kClassesRescisao[1], kClasseDescontoArredondamento,
                                                   kClasseSaldoDevedorAnterior, kFamiliaTransporte, "0.003.0"};

// The class that pays each item of a termination in the month; the balance of salary, INSS and
// IRRF of the month are the month's own.
struct ClasseItemRescisao {
    TItemRescisao item;
    std::string_view classe;
};
constexpr ClasseItemRescisao kClassesItensRescisao[] = {
    {TItemRescisao::AvisoIndenizado, "0.900.0.0"},
    {TItemRescisao::IndenizacaoArt479, "0.900.0.1"},
    {TItemRescisao::Decimo13Proporcional, "0.900.1.0"},
    {TItemRescisao::FeriasVencidas, "0.900.2.0"},
    {TItemRescisao::TercoFeriasVencidas, "0.900.2.1"},
    {TItemRescisao::DobraFeriasVencidas, "0.900.2.2"},
    {TItemRescisao::TercoDobraFeriasVencidas, "0.900.2.3"},
    {TItemRescisao::FeriasProporcionais, "0.900.2.4"},
    {TItemRescisao::TercoFeriasProporcionais, "0.900.2.5"},
    {TItemRescisao::AvisoDescontado, "0.910.0.0"},
    {TItemRescisao::IndenizacaoArt480, "0.910.0.1"},
    {TItemRescisao::Adiantamento13, "0.910.0.2"},
    {TItemRescisao::Inss13, kClasseInss13},
    {TItemRescisao::Irrf13, kClasseIrrf13},
};

// A contributor's (or partner's) INSS rate on the remuneration up to the ceiling.
const Currency kAliquotaContribuinte = Currency::FromInteger(11);

bool DaClasse(const TVerbaCadastro& verba, std::string_view classe) {
    return ClassificacaoVerba::ComparaClassificacoes(verba.classificacao, classe);
}

// The least multiple of `unidade` not below `valor` (both positive).
Currency ArredondaParaCima(Currency valor, Currency unidade) {
    const int64_t vezes = valor.DividedBy(unidade, 0, RoundingRule::Truncate).IntegerPart();
    const Currency multiplo = unidade * vezes;
    return multiplo < valor ? unidade * (vezes + 1) : multiplo;
}

bool Calculada(const TVerbaCadastro& verba) {
    return std::any_of(std::begin(kClassesCalculadas), std::end(kClassesCalculadas),
                       [&](std::string_view c) { return DaClasse(verba, c); });
}


// Pay items that depend on each other: thrown through the interpreter to the item that started it.
class ECicloVerbas : public Error {
public:
    explicit ECicloVerbas(std::vector<int> ciclo) : Error("ciclo entre verbas"), ciclo_(std::move(ciclo)) {}
    const std::vector<int>& Ciclo() const { return ciclo_; }

private:
    std::vector<int> ciclo_;
};

class TMesColaborador final : public IResolvedorFormula {
public:
    TMesColaborador(const TEntradaFolhaMes& e, const TTabelasFolhaMes& t, const TCatalogoVerbas& c)
        : entrada_(e), tabelas_(t), catalogo_(c), intCalc_(*this) {
        int diasFerias = 0;
        for (const TFeriasNoMes& f : e.ferias) diasFerias += f.diasGozo;
        dias_ = PaidDaysInMonth(e.competencia, e.admissao, e.rescisao, e.diasAfastado + e.diasAfastadoEmpregador + diasFerias);
        salarioMensal_ = SalarioMensal(e.tipoSalario, e.salario, e.horasMes);
        if (e.Horista()) salarioHora_ = e.salario;
        else if (!e.horasMes.IsZero()) salarioHora_ = salarioMensal_.DividedBy(e.horasMes, 4, kArredondamento);
    }

    TResultadoFolhaMes Calcula() {
        MontaItens();
        for (auto& [codigo, item] : itens_) CalculaItem(item);
        std::vector<TVerbaCalc> verbas;
        for (auto& [codigo, item] : itens_) {
            if (item.estado == Estado::Pronto && !(item.valor.IsZero() && item.referencia.IsZero())) {
                verbas.push_back(Verba(*item.cadastro, item.referenciaAuxiliar, item.referencia, item.valor, item.detalhe));
                verbas.back().FOrVerba = item.origem;
                verbas.back().FDescCompOrVerba = item.descCompOrigem;
            } else if (item.estado == Estado::Excluido && OrigemDeExclusao(item.origem)) {
                Excluida(*item.cadastro, item.origem);
            }
        }
        for (const auto& [codigo, origem] : entrada_.excluidas)
            if (const TVerbaCadastro* verba = catalogo_.Busca(codigo); verba && !itens_.contains(codigo)) Excluida(*verba, origem);
        if (!resultado_.erros.empty()) return std::move(resultado_);

        Dsr(verbas);
        if (entrada_.intermitente) Intermitente(verbas);
        Impostos(verbas);
        std::stable_sort(verbas.begin(), verbas.end(), [](const TVerbaCalc& a, const TVerbaCalc& b) {
            return std::tuple(static_cast<int>(a.tipo), a.ordem, a.codigo) < std::tuple(static_cast<int>(b.tipo), b.ordem, b.codigo);
        });
        resultado_.verbas = std::move(verbas);
        return std::move(resultado_);
    }

    std::optional<Currency> Variavel(std::string_view nome) override {
        const TEntradaFolhaMes& e = entrada_;
        if (nome == "SALARIO") return salarioMensal_;
        if (nome == "SALARIO_HORA") return salarioHora_;
        if (nome == "SALARIO_DIA") return salarioMensal_.DividedBy(30, 4, kArredondamento);
        if (nome == "HORAS_MES") return e.horasMes;
        if (nome == "DIAS_TRABALHADOS") return Currency::FromInteger(dias_);
        if (nome == "HORAS_NORMAIS") return e.horasMes.Prorated(dias_, 30, 4, kArredondamento);
        if (nome == "DIAS_UTEIS") return Currency::FromInteger(e.diasUteis);
        if (nome == "DIAS_DESCANSO") return Currency::FromInteger(e.diasDescanso);
        if (nome == "DEPENDENTES_IR") return Currency::FromInteger(e.dependentesIR);
        if (nome == "FILHOS_SALARIO_FAMILIA") return Currency::FromInteger(e.filhosSalarioFamilia);
        if (nome == "SALARIO_MINIMO") return tabelas_.salarioMinimo;
        if (nome == "REFERENCIA") return atual_ ? Decimal(*atual_, atual_->referencia) : Currency();
        if (nome == "REFERENCIA_AUXILIAR") return atual_ ? atual_->referenciaAuxiliar : Currency();
        if (nome == "DIAS_VIGENCIA") return Currency::FromInteger(atual_ ? atual_->diasVigencia : kCommercialMonthDays);
        return std::nullopt;
    }

    std::optional<Currency> Verba(int codigo, TTipoFormula tipo) override {
        if (!catalogo_.Busca(codigo)) return std::nullopt;
        auto it = itens_.find(codigo);
        if (it == itens_.end()) return Currency();
        Item& item = it->second;
        CalculaItem(item);
        if (item.estado != Estado::Pronto) return Currency();
        switch (tipo) {
            case TTipoFormula::ReferenciaAuxiliar: return item.referenciaAuxiliar;
            case TTipoFormula::Referencia: return Decimal(item, item.referencia);
            case TTipoFormula::Valor: return item.valor;
        }
        return Currency();
    }

private:
    enum class Estado { Pendente, Calculando, Pronto, Excluido, Falhou };

    struct Item {
        const TVerbaCadastro* cadastro = nullptr;
        std::string formulas[3];
        std::vector<TCondicaoNao> condicoesNao;
        TLancamentoMes dado;  // what an entry or the grid fixes
        TOrVerba origem = TOrVerba::tovNenhum;
        std::string descCompOrigem;
        int diasVigencia = kCommercialMonthDays;  // a standing item's days in force in the month
        Estado estado = Estado::Pendente;
        Currency referenciaAuxiliar, referencia, valor;
        std::string detalhe;
    };

    void Erro(std::string texto) { resultado_.erros.push_back(std::move(texto)); }
    // A verba a verba-não rule kept out: listed with its origin, no value.
    void Excluida(const TVerbaCadastro& verba, TOrVerba origem) {
        resultado_.excluidas.push_back(Verba(verba, Currency(), Currency(), Currency(), {}));
        resultado_.excluidas.back().FOrVerba = origem;
    }

    bool EmHorasMinutos(const Item& item) const {
        return entrada_.referenciasEmHorasMinutos && item.cadastro->tipoReferencia == kReferenciaEmHoras;
    }
    // An item's reference as formulas reckon with it: hours and minutes become decimal hours.
    Currency Decimal(const Item& item, Currency referencia) const {
        if (!EmHorasMinutos(item)) return referencia;
        return Currency::FromInteger(MinutosDeHoras(referencia)).DividedBy(60, 4, kArredondamento);
    }
    // A reference a formula reckoned, as the item keeps it.
    Currency Notacao(const Item& item, Currency decimal) const {
        if (!EmHorasMinutos(item)) return decimal;
        return HorasDeMinutos((decimal * 60).RoundTo(0, kArredondamento).IntegerPart());
    }

    const TVerbaCadastro* Cadastro(int codigo) {
        const TVerbaCadastro* verba = catalogo_.Busca(codigo);
        if (!verba) Erro("A verba " + std::to_string(codigo) + " informada para o colaborador não está cadastrada.");
        return verba;
    }

    Item& Adiciona(const TVerbaCadastro& verba) {
        Item& item = itens_[verba.codigo];
        if (!item.cadastro) {
            item.cadastro = &verba;
            for (int f = 0; f < 3; ++f) item.formulas[f] = verba.formulas[f];
        }
        return item;
    }

    static void Acumula(std::optional<Currency>& total, const std::optional<Currency>& parcela) {
        if (parcela) total = total.value_or(Currency()) + *parcela;
    }

    void MontaItens() {
        if (entrada_.editadas) {
            // a complement pays the differences of the termination's items as they are given,
            // taxed by the items' incidences
            for (const TLancamentoMes& l : *entrada_.editadas) {
                const TVerbaCadastro* verba = Cadastro(l.codigo);
                // a call's rest follows its pay (Intermitente), whatever the grid or the differences say of it
                if (!verba || (Calculada(*verba) && !(entrada_.complementar && VerbaDaRescisao(*verba))) ||
                    (entrada_.intermitente && DaClasse(*verba, kClasseDsrHorista)))
                    continue;
                Item& item = Adiciona(*verba);
                item.dado = l;
                item.origem = l.origem.value_or(TOrVerba::tovNenhum);
                item.descCompOrigem = l.descCompOrigem;
            }
            return;
        }
        for (const TVerbaFixaMes& fixa : entrada_.fixas) {
            const TVerbaCadastro* verba = Cadastro(fixa.codigo);
            if (!verba || !verba->ativo || Calculada(*verba)) continue;
            Item& item = Adiciona(*verba);
            for (int f = 0; f < 3; ++f)
                if (!fixa.formulas[f].empty()) item.formulas[f] = fixa.formulas[f];
            item.condicoesNao = fixa.condicoesNao;
            item.origem = fixa.origem;
            item.diasVigencia = fixa.diasVigencia;
        }
        for (const TLancamentoMes& l : entrada_.lancamentos) {
            const TVerbaCadastro* verba = Cadastro(l.codigo);
            if (!verba || Calculada(*verba)) continue;
            Item& item = Adiciona(*verba);
            // Several entries of one item in the month add up.
            Acumula(item.dado.referenciaAuxiliar, l.referenciaAuxiliar);
            if (EmHorasMinutos(item) && item.dado.referencia && l.referencia)
                item.dado.referencia = SomaHorasMinutos(*item.dado.referencia, *l.referencia);
            else
                Acumula(item.dado.referencia, l.referencia);
            if (l.valor && !l.valor->IsZero()) Acumula(item.dado.valor, l.valor);
            item.dado.zerar = item.dado.zerar || l.zerar;
            // the worksheet's value replaces the standing one: the entry is where it comes from
            if (item.origem != TOrVerba::tovPlanLanc) item.descCompOrigem.clear();
            item.origem = TOrVerba::tovPlanLanc;
            if (!l.data.IsEmpty()) item.descCompOrigem += (item.descCompOrigem.empty() ? "lançada em " : ", ") + l.data.ToString();
        }
        DescansoPerdidoPorFaltas();
        PrimeirosDiasAfastamento();
        const bool temSalario = std::any_of(itens_.begin(), itens_.end(), [](const auto& par) {
            return DaClasse(*par.second.cadastro, kClasseSalario);
        });
        // a loose payroll pays only its own items: the salary is the month's; a call pays the hours
        // of its entry
        if (!temSalario && !salarioMensal_.IsZero() && !entrada_.avulsa && !entrada_.intermitente) {
            const TVerbaCadastro* salario = catalogo_.VerbaSalario(entrada_.Horista());
            if (salario) Adiciona(*salario);
            else Erro(std::string("Nenhuma verba de salário ") + (entrada_.Horista() ? "por hora" : "por dia") +
                      " cadastrada na classificação " + std::string(kClasseSalario) + ".");
        }
    }

    // An unjustified absence loses the paid rest of its week too (Lei 605/1949 art. 6): the days
    // lost go to the item of that class as its reference in days, unless an entry of it says
    // otherwise.
    void DescansoPerdidoPorFaltas() {
        const int perdidos = RestDaysLostToAbsences(DiasDeFalta(entrada_.lancamentos), entrada_.feriados,
                                                    DiasDeFalta(entrada_.lancamentosMesAnterior));
        if (perdidos == 0) return;
        const TVerbaCadastro* verba = catalogo_.PrimeiraDaClasse(kClasseDsrFaltas);
        if (!verba) {
            Erro("Nenhuma verba cadastrada na classificação " + std::string(kClasseDsrFaltas) + " para o descanso semanal de " +
                 std::to_string(perdidos) + (perdidos == 1 ? " dia" : " dias") + " perdido por faltas.");
            return;
        }
        Item& item = Adiciona(*verba);
        if (!item.dado.referencia && !item.dado.valor && !item.dado.zerar) {
            item.dado.referencia = Currency::FromInteger(perdidos);
            item.origem = TOrVerba::tovFaltas;
            item.descCompOrigem = std::to_string(perdidos) + (perdidos == 1 ? " dia de descanso perdido" : " dias de descanso perdidos");
        }
    }

    // The first days of a leave for illness or accident are the employee's full salary, which the
    // employer pays (Lei 8.213/1991 art. 60 § 3): the days go to the item of that class as its
    // reference in days, unless an entry of it says otherwise. A loose payroll or a call pays no
    // salary of the month.
    void PrimeirosDiasAfastamento() {
        const int dias = entrada_.diasAfastadoEmpregador;
        if (dias == 0 || entrada_.avulsa || entrada_.intermitente) return;
        const TVerbaCadastro* verba = catalogo_.PrimeiraDaClasse(kClasseSalarioEnfermidade);
        if (!verba) {
            Erro("Nenhuma verba cadastrada na classificação " + std::string(kClasseSalarioEnfermidade) + " para " +
                 (dias == 1 ? "o dia" : "os " + std::to_string(dias) + " dias") + " de afastamento pagos pela empresa.");
            return;
        }
        Item& item = Adiciona(*verba);
        if (!item.dado.referencia && !item.dado.valor && !item.dado.zerar) {
            item.dado.referencia = Currency::FromInteger(dias);
            item.origem = TOrVerba::tovPSit;
            item.descCompOrigem = std::to_string(dias) + (dias == 1 ? " dia de afastamento pago" : " dias de afastamento pagos") +
                                  " pela empresa";
        }
    }

    // The days missed by the absences in days among `lancamentos`.
    std::vector<TDateTime_VEK> DiasDeFalta(const std::vector<TLancamentoMes>& lancamentos) const {
        std::vector<TDateTime_VEK> ausente;
        for (const TLancamentoMes& l : lancamentos) {
            const TVerbaCadastro* verba = catalogo_.Busca(l.codigo);
            if (!verba || l.zerar || !l.referencia || verba->tipoReferencia != kReferenciaEmDias || !DaClasse(*verba, kClasseFaltas))
                continue;
            for (const TDateTime_VEK& dia : AbsentDays(l.data, *l.referencia, entrada_.feriados)) ausente.push_back(dia);
        }
        return ausente;
    }

    // One formula of the item, or the value the entry fixed; zero when there is neither.
    Currency Formula(Item& item, TTipoFormula tipo, const std::optional<Currency>& fixo) {
        if (fixo) return *fixo;
        std::optional<TFormula> formula = catalogo_.Compila(*item.cadastro, tipo, item.formulas[static_cast<int>(tipo)]);
        return formula ? intCalc_.Avaliar(*formula) : Currency();
    }

    // A verba-não condition that holds takes the item out of the month: the rule it is of.
    std::optional<TOrVerba> Exclusao(Item& item) {
        for (const TCondicaoNao& nao : item.condicoesNao) {
            try {
                std::optional<TFormula> formula = catalogo_.Compila(*item.cadastro, TTipoFormula::Valor, nao.condicao);
                if (formula && !intCalc_.Avaliar(*formula).IsZero()) return nao.origem;
            } catch (const EFormulaError& e) {
                throw EFormulaError(e.Origem(), nao.condicao, "condição de verba não inválida: " + e.Detalhe(), e.Posicao());
            }
        }
        return std::nullopt;
    }

    void CalculaItem(Item& item) {
        if (item.estado == Estado::Calculando) {
            auto inicio = std::find(pilha_.begin(), pilha_.end(), item.cadastro->codigo);
            std::vector<int> ciclo(inicio, pilha_.end());
            ciclo.push_back(item.cadastro->codigo);
            throw ECicloVerbas(std::move(ciclo));
        }
        if (item.estado != Estado::Pendente) return;
        item.estado = Estado::Calculando;
        pilha_.push_back(item.cadastro->codigo);
        Item* anterior = atual_;
        atual_ = &item;
        const bool raiz = pilha_.size() == 1;
        try {
            if (item.dado.zerar) {
                item.estado = Estado::Excluido;
            } else if (const std::optional<TOrVerba> exclusao = Exclusao(item)) {
                item.estado = Estado::Excluido;
                item.origem = *exclusao;
            } else {
                item.referenciaAuxiliar = Formula(item, TTipoFormula::ReferenciaAuxiliar, item.dado.referenciaAuxiliar);
                item.referencia = item.dado.referencia
                                      ? *item.dado.referencia
                                      : Notacao(item, Formula(item, TTipoFormula::Referencia, std::nullopt));
                item.valor = Formula(item, TTipoFormula::Valor, item.dado.valor).RoundTo(2, kArredondamento);
                item.detalhe = item.dado.valor ? "Valor informado" : item.formulas[static_cast<int>(TTipoFormula::Valor)];
                item.estado = Estado::Pronto;
            }
        } catch (const EFormulaError& e) {
            item.estado = Estado::Falhou;
            Erro(e.what());
        } catch (const ECicloVerbas& e) {
            item.estado = Estado::Falhou;
            if (!raiz) {
                pilha_.pop_back();
                atual_ = anterior;
                throw;
            }
            std::string texto = "Verbas em ciclo, uma depende da outra: ";
            for (size_t i = 0; i < e.Ciclo().size(); ++i) texto += (i ? " -> " : "") + std::to_string(e.Ciclo()[i]);
            Erro(texto + ".");
        }
        pilha_.pop_back();
        atual_ = anterior;
    }

    static TVerbaCalc Verba(const TVerbaCadastro& v, Currency ra, Currency r, Currency valor, std::string detalhe) {
        return {v.codigo, v.descricao, v.classificacao, v.tipo, v.ordem, r, ra, valor, std::move(detalhe)};
    }

    // Adds the computed item of the class when the amount is not zero; a missing item of the
    // chart is an error only when it has something to pay.
    // `origem` tells a verba of another calculation (the vacation's, the advance's) from the month's own.
    void AdicionaCalculada(std::vector<TVerbaCalc>& verbas, std::string_view classe, Currency referencia, Currency valor,
                           std::string detalhe, TOrVerba origem = TOrVerba::tovNenhum) {
        if (valor.IsZero()) return;
        const TVerbaCadastro* verba = catalogo_.PrimeiraDaClasse(classe);
        if (!verba) {
            Erro("Nenhuma verba cadastrada na classificação " + std::string(classe) + " para o valor de " +
                 valor.ToString() + ".");
            return;
        }
        verbas.push_back(Verba(*verba, Currency(), referencia, valor, std::move(detalhe)));
        verbas.back().FOrVerba = origem;
    }

    void Dsr(std::vector<TVerbaCalc>& verbas) {
        Currency horasExtras, outras;
        for (const TVerbaCalc& v : verbas) {
            const TVerbaCadastro& c = *catalogo_.Busca(v.codigo);
            if (!c.dsr || v.tipo != TTipoCodVerba::Provento) continue;
            (DaClasse(c, kFamiliaHorasExtras) ? horasExtras : outras) += v.valor;
        }
        if ((horasExtras.IsZero() && outras.IsZero()) || entrada_.diasUteis == 0) return;
        const Currency descanso = Currency::FromInteger(entrada_.diasDescanso);
        const std::string detalhe = " / " + std::to_string(entrada_.diasUteis) + " dias úteis x " +
                                    std::to_string(entrada_.diasDescanso) + " domingos e feriados";
        AdicionaCalculada(verbas, kClasseDsrHorasExtras, descanso,
                          DsrOnVariablePay(horasExtras, entrada_.diasUteis, entrada_.diasDescanso),
                          horasExtras.ToString() + detalhe);
        AdicionaCalculada(verbas, kClasseDsrVariaveis, descanso, DsrOnVariablePay(outras, entrada_.diasUteis, entrada_.diasDescanso),
                          outras.ToString() + detalhe);
    }

    // A call of intermittent work (CLT art. 452-A par. 6): the paid weekly rest on the pay of its
    // hours or days, by the month's working and rest days; then the proportional vacation, its
    // third and the proportional 13th salary, each one twelfth of the call's remuneration.
    void Intermitente(std::vector<TVerbaCalc>& verbas) {
        const TIntermitenteMes& c = *entrada_.intermitente;
        Currency pagamento;
        for (const TVerbaCalc& v : verbas)
            if (v.tipo == TTipoCodVerba::Provento && DaClasse(*catalogo_.Busca(v.codigo), kClasseSalario)) pagamento += v.valor;
        if (!pagamento.IsZero() && entrada_.diasUteis > 0)
            AdicionaCalculada(verbas, kClasseDsrHorista, Currency::FromInteger(entrada_.diasDescanso),
                              DsrOnVariablePay(pagamento, entrada_.diasUteis, entrada_.diasDescanso),
                              pagamento.ToString() + " / " + std::to_string(entrada_.diasUteis) + " dias úteis x " +
                                  std::to_string(entrada_.diasDescanso) + " domingos e feriados");
        Currency remuneracao;
        for (const TVerbaCalc& v : verbas)
            if (v.tipo == TTipoCodVerba::Provento) remuneracao += v.valor;
        const Currency dias = Currency::FromInteger(c.diasServico);
        const Currency ferias = remuneracao.DividedBy(12, kCentavos, kArredondamento);
        const std::string doze = "1/12 de " + remuneracao.ToString();
        AdicionaCalculada(verbas, kClasseFeriasIntermitente, dias, ferias, doze);
        AdicionaCalculada(verbas, kClasseTercoFeriasIntermitente, dias, ferias.DividedBy(3, kCentavos, kArredondamento),
                          "1/3 de " + ferias.ToString());
        AdicionaCalculada(verbas, kClasse13Intermitente, dias, remuneracao.DividedBy(12, kCentavos, kArredondamento), doze);
    }

    void Impostos(std::vector<TVerbaCalc>& verbas) {
        TValoresMesCalc& m = resultado_.valores;
        const TEntradaFolhaMes& e = entrada_;
        const bool empregado = e.contribuinte == 0;
        Currency baseSalarioFamilia;
        Currency salarioPago;
        for (const TVerbaCalc& v : verbas) {
            const TVerbaCadastro& c = *catalogo_.Busca(v.codigo);
            if (v.tipo == TTipoCodVerba::Informativo) continue;
            const Currency valor = v.tipo == TTipoCodVerba::Provento ? v.valor : -v.valor;
            const bool pensao = DaClasse(c, kClassePensao) || (e.avulsa && DaClasse(c, kClassePensaoAvulsa));
            if (c.inss == TVerbaIncidencia::viFolha_Normal) m.baseInss += valor;
            if (c.ir == TVerbaIncidencia::viFolha_Normal && !pensao) m.baseIr += valor;
            if (c.fgts == TVerbaIncidencia::viFolha_Normal) m.baseFgts += valor;
            if (c.baseSalarioFamilia) baseSalarioFamilia += valor;
            if (c.rais) m.baseRais += valor;
            if (pensao) m.pensaoAlimenticia += v.valor;
            // the employer's days of a leave are salary paid too
            if (c.baseSalarioFamilia && (DaClasse(c, kClasseSalario) || DaClasse(c, kClasseSalarioEnfermidade)))
                salarioPago += v.valor;
            if (e.avulsa || e.intermitente || e.complementar) {
                if (c.inss == TVerbaIncidencia::vi13_Salario) m.baseInss13 += valor;
                if (c.ir == TVerbaIncidencia::vi13_Salario) m.baseIr13 += valor;
                if (c.fgts == TVerbaIncidencia::vi13_Salario) m.baseFgts13 += valor;
            }
        }
        for (Currency* base : {&m.baseInss13, &m.baseIr13, &m.baseFgts13}) *base = std::max(*base, Currency());
        if (e.avulsa && e.avulsa->plr) m.baseInss = m.baseFgts = Currency();
        for (Currency* base : {&m.baseInss, &m.baseIr, &m.baseFgts, &m.baseRais, &baseSalarioFamilia})
            *base = std::max(*base, Currency());
        m.salarioBase = salarioMensal_;
        m.diasTrabalhados = dias_;
        m.diasAfastado = e.diasAfastado;

        // The vacation of the month: shown, deducted as paid, in the INSS of the competence.
        for (const TFeriasNoMes& f : e.ferias) {
            m.baseInssFerias += f.baseInss;
            m.inssFerias += f.inssRetido;
            const Currency dias = Currency::FromInteger(f.diasGozo);
            AdicionaCalculada(verbas, kClasseFeriasMes, dias, f.ferias, "Férias do mês", TOrVerba::tovCalculoFerias);
            AdicionaCalculada(verbas, kClasseTercoFeriasMes, dias, f.terco, "Terço das férias do mês", TOrVerba::tovCalculoFerias);
            // FGTS of the vacation is due in the competence of its days, as the items' incidence says
            for (const auto& [classe, valor] : {std::pair(kClasseFeriasMes, f.ferias), std::pair(kClasseTercoFeriasMes, f.terco)})
                if (const TVerbaCadastro* v = catalogo_.PrimeiraDaClasse(classe); v && v->fgts == TVerbaIncidencia::viFolha_Normal)
                    m.baseFgts += valor;
            AdicionaCalculada(verbas, kClasseFeriasPagas, dias, f.ferias + f.terco, "Pagas no recibo de férias",
                              TOrVerba::tovCalculoFerias);
        }
        m.baseInss += m.baseInssFerias;
        if (e.rescisaoNoMes) Rescisao(verbas);

        // INSS
        const Currency teto = tabelas_.inss.bands.empty() ? Currency() : tabelas_.inss.bands.back().limit;
        m.baseInssOutrosVinculos = e.baseInssOutrosVinculos;
        if (!e.baseInssOutrosVinculos.IsZero()) m.FBINSSNMVNovo = m.baseInss + e.baseInssOutrosVinculos;
        Currency aliquotaInss;
        const TOutrasFolhas& outras = e.outrasFolhas;
        if (empregado) {
            // the competence's other payrolls count their base and deduct what they withheld
            const InssContribution c = CalculateInss(tabelas_.inss, m.baseInss + outras.baseInss, e.baseInssOutrosVinculos);
            // what the vacation withheld on its share is deducted from the month's contribution
            m.inss = std::max(c.contribution - m.inssFerias - outras.inss, Currency());
            if (!c.base.IsZero()) aliquotaInss = c.contribution.DividedBy(c.base, 4, kArredondamento) * 100;
        } else {
            const Currency contribuido =
                std::max(std::min(m.baseInss, teto - e.baseInssOutrosVinculos - outras.baseInss), Currency());
            m.inss = contribuido.Percent(kAliquotaContribuinte, 2, kArredondamento);
            aliquotaInss = kAliquotaContribuinte;
        }
        AdicionaCalculada(verbas, kClasseInss, aliquotaInss.RoundTo(2, kArredondamento), m.inss,
                          "Base " + m.baseInss.ToString());

        // the 13th's INSS apart, before the IRRF that deducts it when received in arrears
        const bool decimo13Apartado = e.avulsa || e.intermitente || e.complementar;
        if (decimo13Apartado) Inss13Apartado();

        // IRRF
        m.rendimentoIr = m.baseIr;
        if (e.avulsa && e.avulsa->plr) {
            IrrfPlr(verbas);
        } else if (e.complementar && e.complementar->mesesRra > 0) {
            IrrfRra(verbas);
        } else {
            // the payment month's other payrolls add their income and deductions; this one withholds
            // the rest of the month's tax
            const bool reducao = e.avulsa ? tabelas_.CobreTipo(kTipoCheckListFolhaAvulsa) : tabelas_.reducaoSeAplica;
            IrrfInput ir{m.baseIr + outras.rendimentoIr, m.inss + outras.inssIr, e.dependentesIR,
                         m.pensaoAlimenticia + outras.pensaoIr, reducao};
            const IrrfWithholding w = CalculateIrrf(tabelas_.irrf, tabelas_.reducao, ir);
            m.descontoSimplificado = w.deduction == IrrfDeduction::Simplified;
            if (m.descontoSimplificado) m.valorDescontoSimplificado = tabelas_.irrf.simplifiedDiscount;
            m.baseIr = w.base;
            m.aliquotaIr = w.table.rate;
            m.deducaoDependentes = m.descontoSimplificado ? Currency() : tabelas_.irrf.perDependant * e.dependentesIR;
            m.FRDadosIRDetalhado = {w.base, w.table.tax, w.reduction};
            const Currency doMes = IrrfWithheld(tabelas_.irrf, w.tax);
            m.ir = std::max(doMes - outras.ir, Currency());
            AdicionaCalculada(verbas, kClasseIrrf, w.table.rate, m.ir,
                              "Base " + w.base.ToString() + (m.descontoSimplificado ? " (desconto simplificado)" : "") +
                                  ", redução " + w.reduction.ToString() +
                                  (outras.ir.IsZero() ? "" : ", retido em outras folhas do mês " + outras.ir.ToString()));
        }
        if (decimo13Apartado) Decimo13Apartado(verbas);

        // Salário-família: the right is judged on the whole month's remuneration.
        if (empregado && e.filhosSalarioFamilia > 0 && !e.avulsa && !e.complementar && !e.intermitente) {
            m.baseSalarioFamilia = baseSalarioFamilia + (salarioPago.IsZero() ? Currency() : salarioMensal_ - salarioPago);
            const SalarioFamiliaQuotas q = CalculateSalarioFamilia(
                tabelas_.salarioFamilia,
                {m.baseSalarioFamilia, e.filhosSalarioFamilia, CalendarDaysInMonth(e.competencia, e.admissao, e.rescisao),
                 e.competencia.GetUltDiaToDate().Day()});
            m.salarioFamilia = q.total;
            AdicionaCalculada(verbas, kClasseSalarioFamilia, Currency::FromInteger(e.filhosSalarioFamilia), m.salarioFamilia,
                              q.quotaPerChild.ToString() + " por filho");
        } else {
            m.baseSalarioFamilia = baseSalarioFamilia;
        }

        // FGTS, informative: the company deposits it.
        if (empregado && !(e.avulsa && e.avulsa->plr)) {
            m.fgts = FgtsDeposit(m.baseFgts, e.aprendiz);
            AdicionaCalculada(verbas, kClasseFgts, FgtsRate(e.aprendiz), m.fgts, "Base " + m.baseFgts.ToString());
            // the fine falls on the whole FGTS of the month, not only on that of the termination's items
            if (grrf_) {
                grrf_->FFGTSMes = m.fgts;
                m.baseMultaFGTS = grrf_->GetBaseGRRF();
                m.multaFGTS = grrf_->GetTotalFGTS40();
            }
        } else {
            m.baseFgts = Currency();
        }

        // The month's advances, already paid; an entry of the item fixes the deduction by hand.
        const bool descontoLancado = std::any_of(verbas.begin(), verbas.end(), [&](const TVerbaCalc& v) {
            return ClassificacaoVerba::ComparaClassificacoes(v.classificacao, kClasseDescontoAdiantamento);
        });
        if (!descontoLancado)
            AdicionaCalculada(verbas, kClasseDescontoAdiantamento, Currency(), e.adiantamento, "Adiantamento salarial pago",
                              TOrVerba::tovCalculoAdSal);

        if (!e.avulsa && !e.complementar) TransporteLiquido(verbas);
        Totais(verbas);
    }

    void Totais(const std::vector<TVerbaCalc>& verbas) {
        TValoresMesCalc& m = resultado_.valores;
        m.proventos = m.descontos = Currency();
        for (const TVerbaCalc& v : verbas) {
            if (v.tipo == TTipoCodVerba::Provento) m.proventos += v.valor;
            if (v.tipo == TTipoCodVerba::Desconto) m.descontos += v.valor;
        }
        m.liquido = m.proventos - m.descontos;
    }

    // What the month before carried is taken back; then, by the company's rule, the deductions
    // above the earnings are paid as a balance the next month deducts, or the net pay is rounded
    // up to the rule's unit and the next month takes the rounding back. Outside every base.
    void TransporteLiquido(std::vector<TVerbaCalc>& verbas) {
        const TTransporteLiquido& t = entrada_.transporte;
        const std::string anterior = entrada_.competencia.AddMonths(-1).GetParseToStr(FmtMonthYear);
        AdicionaCalculada(verbas, kClasseDescontoArredondamento, Currency(), t.arredondamentoAnterior,
                          "Arredondamento do líquido de " + anterior);
        AdicionaCalculada(verbas, kClasseSaldoDevedorAnterior, Currency(), t.estouroAnterior,
                          "Saldo devedor de " + anterior);
        if (entrada_.rescisaoNoMes) return;
        Totais(verbas);
        TValoresMesCalc& m = resultado_.valores;
        if (m.liquido < Currency()) {
            if (!t.transportaEstouro) return;
            m.estouro = -m.liquido;
            AdicionaCalculada(verbas, kClasseSaldoDevedor, Currency(), m.estouro,
                              "Descontos " + m.descontos.ToString() + " acima dos proventos " + m.proventos.ToString());
        } else if (t.unidadeArredondamento > Currency() && m.liquido > Currency()) {
            m.arredondamento = ArredondaParaCima(m.liquido, t.unidadeArredondamento) - m.liquido;
            AdicionaCalculada(verbas, kClasseArredondamento, Currency(), m.arredondamento,
                              "Líquido " + m.liquido.ToString() + " arredondado para múltiplo de " +
                                  t.unidadeArredondamento.ToString());
        }
    }

    // Profit sharing: the tax of the year's profit sharing by its own table, less the alimony, less
    // what the year's earlier payments withheld.
    void IrrfPlr(std::vector<TVerbaCalc>& verbas) {
        TValoresMesCalc& m = resultado_.valores;
        const TFolhaAvulsaMes& plr = *entrada_.avulsa;
        const Currency base =
            std::max(plr.rendimentoPlrAno + m.baseIr - plr.pensaoPlrAno - m.pensaoAlimenticia, Currency());
        const IrrfTableTax t = IrrfTaxOnBase(plr.tabelaPlr, base);
        const Currency doAno = IrrfWithheld(plr.tabelaPlr, t.tax);
        m.baseIr = base;
        m.aliquotaIr = t.rate;
        m.FRDadosIRDetalhado = {base, t.tax, Currency()};
        m.ir = std::max(doAno - plr.irPlrAno, Currency());
        AdicionaCalculada(verbas, kClasseIrrf, t.rate, m.ir,
                          "PLR do ano " + base.ToString() + ", imposto do ano " + doAno.ToString() + ", já retido " +
                              plr.irPlrAno.ToString());
    }

    // Received in arrears: taxed alone, by the table with its limits and deductions times the months,
    // the 13th salary's difference with them (a month of its own among them), less its INSS.
    void IrrfRra(std::vector<TVerbaCalc>& verbas) {
        TValoresMesCalc& m = resultado_.valores;
        const TFolhaComplementarMes& c = *entrada_.complementar;
        IrrfTable tabela = tabelas_.irrf;
        for (IrrfBand& faixa : tabela.bands) {
            faixa.lower = faixa.lower * c.mesesRra;
            faixa.deduction = faixa.deduction * c.mesesRra;
        }
        const Currency decimo13 = std::max(m.baseIr13 - m.inss13, Currency());
        const Currency base =
            std::max(m.baseIr - m.inss - m.pensaoAlimenticia + decimo13 + c.baseRraAnterior - c.despesasRra, Currency());
        const IrrfTableTax t = IrrfTaxOnBase(tabela, base);
        // the competence keeps its own share of the base taxed together, its 13th's apart
        m.baseIr = std::max(base - decimo13 - std::max(c.baseRraAnterior - c.despesasRra, Currency()), Currency());
        m.aliquotaIr = t.rate;
        m.FRDadosIRDetalhado = {base, t.tax, Currency()};
        m.ir = std::max(IrrfWithheld(tabela, t.tax) - c.irRraAnterior, Currency());
        AdicionaCalculada(verbas, kClasseIrrf, t.rate, m.ir,
                          "RRA de " + std::to_string(c.mesesRra) + (c.mesesRra == 1 ? " mês" : " meses") + ": base " +
                              base.ToString() + ", despesas do processo " + c.despesasRra.ToString());
    }

    // The items of a loose payroll or of a call that the 13th salary's incidences name: INSS and
    // IRRF (exclusive at source) apart from the month's, and its FGTS. The 13th of the other payrolls
    // (the other calls of the month) counts as the month's does: each withholds the difference.
    void Inss13Apartado() {
        TValoresMesCalc& m = resultado_.valores;
        const TEntradaFolhaMes& e = entrada_;
        const TOutrasFolhas& outras = e.outrasFolhas;
        if (e.contribuinte == 0 && !m.baseInss13.IsZero())
            m.inss13 = std::max(CalculateInss(tabelas_.inss, m.baseInss13 + outras.baseInss13).contribution - outras.inss13,
                                Currency());
    }
    // A complement's 13th received in arrears is taxed with its months (IrrfRra): no IRRF of its own.
    void Decimo13Apartado(std::vector<TVerbaCalc>& verbas) {
        TValoresMesCalc& m = resultado_.valores;
        const TEntradaFolhaMes& e = entrada_;
        const TOutrasFolhas& outras = e.outrasFolhas;
        m.rendimentoIr13 = m.baseIr13;
        if (e.complementar && e.complementar->mesesRra > 0) {
            m.baseIr13 = std::max(m.baseIr13 - m.inss13, Currency());
        } else if (!m.baseIr13.IsZero()) {
            const IrrfWithholding w = CalculateIrrf(tabelas_.irrf, tabelas_.reducao,
                                                    {m.baseIr13 + outras.rendimentoIr13, m.inss13 + outras.inssIr13,
                                                     e.dependentesIR, Currency(), tabelas_.CobreTipo(kTipoCheckList13Salario)});
            m.baseIr13 = w.base;
            m.descontoSimplificado13 = w.deduction == IrrfDeduction::Simplified;
            m.FRDadosIR13Detalhado = {w.base, w.table.tax, w.reduction};
            m.ir13 = std::max(IrrfWithheld(tabelas_.irrf, w.tax) - outras.ir13, Currency());
        }
        if (e.contribuinte == 0) m.fgts13 = FgtsDeposit(m.baseFgts13, e.aprendiz);
        AdicionaCalculada(verbas, kClasseInss13, Currency(), m.inss13, "Base " + m.baseInss13.ToString());
        AdicionaCalculada(verbas, kClasseIrrf13, Currency(), m.ir13, "Base " + m.baseIr13.ToString());
        AdicionaCalculada(verbas, kClasseFgts13, FgtsRate(e.aprendiz), m.fgts13, "Base " + m.baseFgts13.ToString());
    }

    // The items of the month's termination, outside the month's INSS and IRRF bases (the 13th
    // is taxed apart); the indemnified notice is in the month's FGTS.
    void Rescisao(std::vector<TVerbaCalc>& verbas) {
        // the 13th is reduced where the table covers the 13th's kind, not the month's
        const TTabelasRescisao t{tabelas_.inss,    tabelas_.irrf,           tabelas_.irrf,
                                 tabelas_.reducao, tabelas_.reducaoSeAplica, tabelas_.CobreTipo(kTipoCheckList13Salario)};
        const TResultadoRescisao r = CalculaRescisao(*entrada_.rescisaoNoMes, t);
        for (const std::string& erro : r.erros) Erro(erro);
        if (!r.erros.empty()) return;
        // one pay item per class: the due vacation of several periods adds up
        for (const ClasseItemRescisao& c : kClassesItensRescisao) {
            Currency referencia, valor;
            std::string detalhe;
            for (const TVerbaRescisao& v : r.verbas) {
                if (v.item != c.item) continue;
                referencia += v.referencia;
                valor += v.valor;
                detalhe += (detalhe.empty() ? "" : " + ") + v.descricao + " " + v.valor.ToString();
            }
            AdicionaCalculada(verbas, c.classe, referencia, valor, detalhe);
        }
        TValoresMesCalc& m = resultado_.valores;
        // The IR-exempt indemnities (Lei 7.713 art. 6 V): the month's earnings of the termination
        // natures (eSocial table 3, 6000s) that the item's own IR incidence keeps out of the income.
        // The chart names the nature of every termination item and leaves its eSocial IRRF code
        // blank, so the nature tells the termination's items, the own incidence the taxable ones
        // among them (the balance of salary, the 13th of the notice), as it does an indemnity entered
        // by hand.
        for (const TVerbaCalc& v : verbas) {
            const TVerbaCadastro& c = *catalogo_.Busca(v.codigo);
            if (v.tipo == TTipoCodVerba::Provento && c.natureza / 1000 == 6 && c.ir == TVerbaIncidencia::viNao_Incide)
                m.indenizacoesRescisao += v.valor;
        }
        m.baseFgts += r.baseFgtsAviso;
        m.fgtsAvisoIndenizado = r.fgtsAviso;
        m.baseInss13 = r.baseInss13;
        m.inss13 = r.inss13;
        m.baseIr13 = r.baseIr13;
        m.rendimentoIr13 = r.rendimentoIr13;
        m.ir13 = r.ir13;
        m.baseFgts13 = r.baseFgts13;
        m.fgts13 = r.fgts13;
        grrf_ = r.bases;
        AdicionaCalculada(verbas, kClasseFgts13, FgtsRate(entrada_.aprendiz), r.fgts13, "Base " + r.baseFgts13.ToString());
    }

    const TEntradaFolhaMes& entrada_;
    const TTabelasFolhaMes& tabelas_;
    const TCatalogoVerbas& catalogo_;
    TIntCalc intCalc_;
    int dias_ = 0;
    Currency salarioMensal_;
    Currency salarioHora_;
    std::map<int, Item> itens_;
    std::vector<int> pilha_;
    Item* atual_ = nullptr;
    std::optional<TBasesResc> grrf_;  // of the month's termination
    TResultadoFolhaMes resultado_;
};

}  // namespace

bool VerbaDaRescisao(const TVerbaCadastro& verba) {
    return std::any_of(std::begin(kClassesRescisao), std::end(kClassesRescisao),
                       [&](std::string_view c) { return DaClasse(verba, c); });
}

Currency SalarioMensal(int tipoSalario, Currency salario, Currency horasMes) {
    switch (tipoSalario) {
        case 1: return salario * 30;
        case 2:
        case 4: return salario.MultipliedBy(horasMes, 4, kArredondamento);
        default: return salario;
    }
}

TResultadoFolhaMes CalculaFolhaMes(const TEntradaFolhaMes& entrada, const TTabelasFolhaMes& tabelas,
                                   const TCatalogoVerbas& catalogo) {
    TResultadoFolhaMes resultado;
    if (!tabelas.problemas.empty()) {
        resultado.erros = tabelas.problemas;
        return resultado;
    }
    return TMesColaborador(entrada, tabelas, catalogo).Calcula();
}

}  // namespace pm
