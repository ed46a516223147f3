/*
 * Calculates one employee's complementary payroll over a range of competences and adds the results
 * into a single grouped payroll. ExecuteCalculoTodasCompentencias drives it: it finds the
 * competences the contract covers, then selects and calculates them one by one in ascending order
 * with the base class's engine, collecting results in competencias_, pendentes_ and
 * FParserAgrupado. The overrides further down feed that engine the 13th salary difference, the
 * months in arrears and the amounts of competences calculated earlier in the same run, so the
 * order of competences affects the tax. BasesFolha and ExcluiArmazenados depend on the range kept
 * in FRefFNIniTela and FRefFNFimTela.
 */
#include "platform/paycontrols/calculo/TCalculo_FolhaComplementarAgrupado.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/BasesDoMesCalculado.h"
#include "platform/paycontrols/calculo/ClassesVerbas13.h"
#include "platform/paycontrols/calculo/TCalculo_13Salario.h"
#include "platform/paycontrols/calculo/TCatalogoVerbas.h"
#include "platform/paycontrols/calculo/TEntradaFolhaMes.h"
#include "platform/paycontrols/decimo/Calcula13Salario.h"
#include "platform/paycontrols/verbas/ClassificacaoVerba.h"
#include "platform/paycontrols/verbas/TFolhaComplementarMGR.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"

namespace pm {
namespace {

// Hours, days and rates of these lines describe one month each: their sum means nothing.
constexpr std::string_view kReferenciaNaoSoma[] = {"0.030.0.0", "3.001.8.0", "5.001.8.0",
                                                  "0.030.0.1", "3.001.8.1", "5.001.8.1"};

bool ReferenciaNaoSoma(const std::string& classificacao) {
    return std::any_of(std::begin(kReferenciaNaoSoma), std::end(kReferenciaNaoSoma),
                       [&](std::string_view c) { return ClassificacaoVerba::ComparaClassificacoes(classificacao, c); });
}

// The year's 13th salary stored that a competence's 13th difference adds to: a December's, of a
// contract not ended by then (a termination's 13th is among its items, which the termination
// month's differences hold).
std::optional<T13Pago> DecimoTerceiroPago(DbContext& db, const TRHCOLAB_CONTR& contrato, int competencia) {
    // Competences are year * 100 + month, so 202412 passes and 202411 gives no 13th. Both
    // AcrescentaDiferencas and AjustaOutrasFolhas rely on this one test, which keeps the
    // difference and its taxation on the same competences.
    if (competencia % 100 != 12) return std::nullopt;
    if (contrato.GetTemRescisao() && contrato.GetDataRescisao().GetAnoMes() <= competencia) return std::nullopt;
    return TCalculo_13Salario::Pago(db, contrato.GetCodEmp(), contrato.GetCodCol(), competencia / 100, true);
}

// Fields are added through member pointers, so a new amount in TValoresMesCalc stays out of the
// group's totals until it is listed here.
void Soma(TValoresMesCalc& total, const TValoresMesCalc& m) {
    for (auto campo : {&TValoresMesCalc::liquido, &TValoresMesCalc::proventos, &TValoresMesCalc::descontos,
                       &TValoresMesCalc::baseInss, &TValoresMesCalc::inss, &TValoresMesCalc::baseInssFerias,
                       &TValoresMesCalc::inssFerias, &TValoresMesCalc::baseFgts, &TValoresMesCalc::fgts,
                       &TValoresMesCalc::baseIr, &TValoresMesCalc::ir, &TValoresMesCalc::pensaoAlimenticia,
                       &TValoresMesCalc::rendimentoIr, &TValoresMesCalc::rendimentoIr13, &TValoresMesCalc::baseSalarioFamilia,
                       &TValoresMesCalc::salarioFamilia, &TValoresMesCalc::baseRais, &TValoresMesCalc::baseInss13,
                       &TValoresMesCalc::inss13, &TValoresMesCalc::baseIr13, &TValoresMesCalc::ir13,
                       &TValoresMesCalc::baseFgts13, &TValoresMesCalc::fgts13, &TValoresMesCalc::baseMultaFGTS,
                       &TValoresMesCalc::multaFGTS, &TValoresMesCalc::FBINSSNMVNovo})
        total.*campo += m.*campo;
    // the salary and the dependants are the contract's, the same in every competence
    total.salarioBase = m.salarioBase;
    total.deducaoDependentes = std::max(total.deducaoDependentes, m.deducaoDependentes);
    // Rates cannot be added: competences taxed at 7.5 and 15 show 15 for the group, not 22.5.
    total.aliquotaIr = std::max(total.aliquotaIr, m.aliquotaIr);
    for (auto detalhe : {&TValoresMesCalc::FRDadosIRDetalhado, &TValoresMesCalc::FRDadosIR13Detalhado}) {
        (total.*detalhe).baseBruta += (m.*detalhe).baseBruta;
        (total.*detalhe).valorBruto += (m.*detalhe).valorBruto;
        (total.*detalhe).reducao += (m.*detalhe).reducao;
    }
}

}  // namespace

// Counts the months of the range that fall in years before the payment's, with December counting
// twice. From 202310 to 202402 paid in 2024 gives 1 + 1 + 2 = 4, as January and February 2024 add
// nothing. A refIni of zero or less gives 0.
int TCalculo_FolhaComplementarAgrupado::ContaMesesRRA(int refIni, int refFim, int anoPagamento) {
    int meses = 0;
    for (TReferencia_VEK r(refIni); refIni > 0 && r.GetAnoMesDB() <= refFim; r = r.AddMonths(1))
        if (r.Year() < anoPagamento) meses += r.Month() == 12 ? 2 : 1;
    return meses;
}

// Remembers whether the open cursor is the whole run's selection or just the one employee that
// SelecionaCompetencia asked for. Only the former may be searched by Posiciona for other
// employees.
void TCalculo_FolhaComplementarAgrupado::Selecionou() {
    TCalculo_FolhaComplementar::Selecionou();
    cursorDaSelecao_ = MantemLeituras() && !selecionandoUm_;
}

bool TCalculo_FolhaComplementarAgrupado::Posiciona(int empresa, int colaborador) {
    // the run takes its employees in the cursor's order: the next one is found at once
    for (int volta = 0; volta < 2; ++volta) {
        // The first pass goes from the current row to the end, the second from the first row, so
        // an employee behind the cursor is also found. When neither pass finds him, the cursor is
        // left on the first row.
        for (; !Eof(); Next())
            if (GetCodEmp() == empresa && GetCodCol() == colaborador) return true;
        First();
    }
    return false;
}

// Leaves the cursor on the employee's contract for the competence, by the cheapest way that works:
// the row already selected, then a search in the run's cursor if it is of the same competence,
// then a new selection for him alone. Eof() afterwards means that he has no row in that
// competence, which callers must check.
void TCalculo_FolhaComplementarAgrupado::SelecionaCompetencia(int empresa, int colaborador, int competencia) {
    // The Eof() test matters because an empty selection is also recorded in selecionada_; such a
    // selection is made again instead of being reused.
    if (selecionada_ == std::tuple(empresa, colaborador, competencia) && !Eof()) return;
    if (cursorDaSelecao_ && GetCompetencia().GetAnoMesDB() == competencia && Posiciona(empresa, colaborador)) {
        selecionada_ = {empresa, colaborador, competencia};
        return;
    }
    const TReferencia_VEK mes(competencia);
    TTabelasCalculo tabelas;
    TParCalculo par;
    par.wFiltraRescisoes = 99;
    par.wFiltraSituacoes = 99;
    par.wFiltraTransferencias = par.wFiltraFerias = par.wFiltraFolhaNormal = par.wFiltra13Salario = 0;
    par.wRecalcula = true;
    // Raised before the selection so that Selecionou does not take a cursor holding one employee
    // for the run's.
    selecionandoUm_ = true;
    try {
        Select_Calc(nullptr, competencia, "BDCODEMP = " + std::to_string(empresa), "BDCODCOL = " + std::to_string(colaborador),
                    "", "", "", "", tabelas, par, mes.GetPriDiaToStr(FmtDate), mes.GetUltDiaToStr(FmtDate), 0, 0, 0, -1);
    } catch (...) {
        // After a failed selection the cursor can no longer be taken for the run's, so the next
        // call selects again unless selecionada_ still matches.
        selecionandoUm_ = cursorDaSelecao_ = false;
        throw;
    }
    selecionandoUm_ = false;
    selecionada_ = {empresa, colaborador, competencia};
}

// The pointer refers to an element of anteriores_ and lives only until that vector is cleared at
// the end of the calculation. Null means that the competence was not in the previous calculation,
// or that this is not a recalculation.
const TVerbasCalc* TCalculo_FolhaComplementarAgrupado::Anterior(int competencia) const {
    for (const TCompetenciaAgrupada& c : anteriores_)
        if (c.competencia == competencia) return &c.verbas;
    return nullptr;
}

void TCalculo_FolhaComplementarAgrupado::ExecuteCalculoTodasCompentencias(int empresa, int colaborador, int refIni,
                                                                          int refFim, bool recalculo,
                                                                          TListaVerbasGrid& lista,
                                                                          const std::map<int, TListaVerbasGrid>* porCompetencia) {
    // Both checks come before any state is touched, so a refused call leaves the previous
    // calculation as it was.
    if (refIni <= 0 || refFim < refIni) throw Error("folha complementar agrupada com competências inválidas");
    if (FDataPagFolhaComp.IsEmpty()) throw Error("folha complementar calculada sem a data de pagamento");
    // Read while competencias_ still holds the previous calculation, since the next lines move it
    // away and clear it. These are the sums against which the person's changes in lista are
    // measured.
    const TVerbasCalc somasAnteriores = GetVerbasAgrupadas();
    anteriores_ = recalculo ? std::move(competencias_) : std::vector<TCompetenciaAgrupada>();
    competencias_.clear();
    naoCalculadas_.clear();
    semFolhaNormal_.clear();
    FParserAgrupado = TValoresMesCalc();
    RollbackColaborador(empresa, colaborador);
    // his contract read again for this calculation
    selecionada_ = {};
    FRefFNIniTela = refIni;
    FRefFNFimTela = refFim;

    // which competences the contract covers: none after the termination's month nor before the admission's
    std::vector<int> calculadas;
    // Month and year are compared, not days: with admission in 202403 and termination in 202405,
    // the competences 202403 to 202405 are covered, while 202402 and 202406 go to naoCalculadas_.
    for (TReferencia_VEK r(refIni); r.GetAnoMesDB() <= refFim; r = r.AddMonths(1)) {
        SelecionaCompetencia(empresa, colaborador, r.GetAnoMesDB());
        bool cobre = !Eof();
        if (cobre) {
            const TRHCOLAB_CONTR& c = GetContrato();
            cobre = c.GetDataAdmissao().GetAnoMes() <= r.GetAnoMesDB() &&
                    !(c.GetTemRescisao() && c.GetDataRescisao().GetAnoMes() < r.GetAnoMesDB());
        }
        (cobre ? calculadas : naoCalculadas_).push_back(r.GetAnoMesDB());
    }
    // a general run pays only differences: a competence whose normal payroll is not stored has
    // nothing to subtract, and the employee waits for it (or for a person on his own screen)
    if (FCalculoGeral) {
        for (int c : calculadas)
            if (!TemFolhaNormal(empresa, colaborador, c)) semFolhaNormal_.push_back(c);
        // A single missing normal payroll holds back the whole range, not just its own competence.
        // The calculation then runs on with nothing to do and returns an empty list.
        if (!semFolhaNormal_.empty()) calculadas.clear();
    }
    // The total must be ready before the first Calcula, because MesesRraDaCompetencia gives it to
    // each competence in arrears. It is added per covered competence, so months outside the
    // contract do not count: 202311, 202312 and 202401 paid in 2024 give 1 + 2 + 0 = 3.
    mesesRraDoGrupo_ = 0;
    for (int c : calculadas) mesesRraDoGrupo_ += ContaMesesRRA(c, c, FDataPagFolhaComp.Year());

    const bool faixa = refIni != refFim;
    for (int competencia : calculadas) {
        // The loop that checked the coverage left the cursor on the last competence of the range,
        // so each one has to be selected again before it is calculated.
        SelecionaCompetencia(empresa, colaborador, competencia);
        FRefFolhaNormal = competencia;
        // Stays empty when nobody edited anything, which is different from an edited list with no
        // lines. A list given for the competence itself comes first; then, in a recalculation, the
        // single competence's grid or the changes made to the sums.
        std::optional<std::vector<TLancamentoMes>> editadas;
        const TVerbasCalc* anterior = Anterior(competencia);
        if (porCompetencia != nullptr && porCompetencia->count(competencia) != 0) {
            editadas = porCompetencia->at(competencia).Editadas(anterior);
        } else if (recalculo && !faixa) {
            editadas = lista.Editadas(anterior);
        } else if (recalculo && anterior != nullptr) {
            // the sums the person changed change the last competence calculated
            TListaVerbasGrid grade;
            grade.Assign(*anterior);
            if (competencia == calculadas.back()) {
                for (const TVerbaGrid& g : lista.Itens()) {
                    const TVerbaCalc* antes = somasAnteriores.GetVerba(g.codigo);
                    // The grid shows sums of the range, so only the change is carried over. If a
                    // code summed 300 and the person typed 350, the 50 goes to the last
                    // competence: its line of 100 becomes 150, and without a line there a new one
                    // of 50 is added.
                    const Currency diferenca = g.valor - (antes ? antes->valor : Currency());
                    if (diferenca.IsZero()) continue;
                    if (TVerbaGrid* linha = grade.GetVerba(g.codigo)) linha->valor += diferenca;
                    else grade.Add({g.codigo, g.referencia, g.referenciaAuxiliar, diferenca, g.FDescVerba, g.FOrVerba,
                                    g.FDescCompOrVerba});
                }
                // A code that was in the previous sums and is gone from the grid was deleted by
                // the person; it is taken out of the last competence's lines.
                for (const TVerbaCalc& v : somasAnteriores.Itens())
                    if (lista.GetVerba(v.codigo) == nullptr) grade.Remove(v.codigo);
            }
            editadas = grade.Editadas(anterior);
        }
        Calcula(std::move(editadas));
        // The engine's result is looked up by its key rather than taken from the end of
        // pendentes_, so a calculation that produced nothing is not confused with an earlier
        // competence's.
        const auto pendente = std::find_if(pendentes_.begin(), pendentes_.end(), [&](const TFolhaComplementarCalculada& p) {
            return p.empresa == empresa && p.colaborador == colaborador && p.competencia == competencia;
        });
        if (pendente == pendentes_.end()) continue;  // the engine told why in the inconsistencies
        // a competence that owes nothing is no complement: no row, unless it replaces one stored
        if (NadaAPagar(*pendente) && !Armazenado(*pendente)) {
            pendentes_.erase(pendente);
            continue;
        }
        pendente->refIni = refIni;
        pendente->refFim = refFim;
        // Stored right after its own calculation, because the next competence reads this list in
        // AjustaOutrasFolhas and the getters give the values of the competence just calculated.
        competencias_.push_back({competencia, MesesRRA(), GetVerbasCalc(), GetIntCalc()});
        Soma(FParserAgrupado, GetIntCalc());
    }
    anteriores_.clear();
    const TVerbasCalc agrupadas = GetVerbasAgrupadas();
    // The accounting is rebuilt from the grouped sums, since BasesFolha combines it with the
    // totals of the whole range.
    GetContabilizacao().ClearContabilizacao();
    GetContabilizacao().Contabiliza(agrupadas);
    // The list is both input and output: it leaves with the new sums, which are what a later
    // recalculation expects to find edited.
    lista.Assign(agrupadas);
}

// Read as the INSS of the competence's normal payroll is: in a general run from the company's
// rows read once, which the calculation reads again.
bool TCalculo_FolhaComplementarAgrupado::TemFolhaNormal(int empresa, int colaborador, int competencia) {
    bool tem = false;
    Le([&](Transaction& leitura) {
        tem = !FolhaNormalGravada(LinhasNaoGravadas(leitura, empresa, colaborador), empresa, competencia).empty();
    });
    return tem;
}

// Each line must be zero, not their total: a line of 100 and a discount of 100 still make a
// complement. A result with no lines also counts as nothing to pay.
bool TCalculo_FolhaComplementarAgrupado::NadaAPagar(const TFolhaComplementarCalculada& c) {
    return std::all_of(c.resultado.verbas.begin(), c.resultado.verbas.end(), [](const TVerbaCalc& v) { return v.valor.IsZero(); });
}

bool TCalculo_FolhaComplementarAgrupado::Armazenado(const TFolhaComplementarCalculada& c) {
    const DbParams chave{c.empresa, c.competencia, c.pagamento.ToInt()};
    // The query without the employee lets one reading of the company's rows rule out many
    // employees; the exact query below runs only for those who may have a row.
    if (!PodeTerRegistros(c.empresa, c.colaborador,
                          "select BDCODCOL from KPXF_EMP_TFOLHACOMP where BDCODEMP = ? and BDREFFN = ? and BDREFFC = ?", chave))
        return false;
    bool armazenado = false;
    Le([&](Transaction& leitura) {
        armazenado = !leitura
                          .Query("select first 1 1 from KPXF_EMP_TFOLHACOMP where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? "
                                 "and BDREFFC = ?",
                                 {c.empresa, c.colaborador, c.competencia, c.pagamento.ToInt()})
                          .rows.empty();
    });
    return armazenado;
}

// Adds the lines of equal codes, keeping the order in which each code first appears. Description,
// classification and the other fields come from that first line.
TVerbasCalc TCalculo_FolhaComplementarAgrupado::SomaPorCodigo(const std::vector<TCompetenciaAgrupada>& competencias) {
    std::vector<TVerbaCalc> soma;
    for (const TCompetenciaAgrupada& c : competencias)
        for (const TVerbaCalc& v : c.verbas.Itens()) {
            auto achada = std::find_if(soma.begin(), soma.end(), [&](const TVerbaCalc& s) { return s.codigo == v.codigo; });
            if (achada == soma.end()) {
                soma.push_back(v);
                continue;
            }
            achada->valor += v.valor;
            if (ReferenciaNaoSoma(achada->classificacao)) {
                // Cleared only when a second competence brings the same code, so a code present in
                // just one keeps its reference. Other classifications add theirs: 5 and 3 give 8.
                achada->referencia = achada->referenciaAuxiliar = Currency();
            } else {
                achada->referencia += v.referencia;
                achada->referenciaAuxiliar += v.referenciaAuxiliar;
            }
            if (!v.detalhe.empty()) achada->detalhe += (achada->detalhe.empty() ? "" : "\n") + v.detalhe;
        }
    return TVerbasCalc(std::move(soma));
}

TBasesFolha TCalculo_FolhaComplementarAgrupado::BasesFolha() const {
    if (Pendentes() == 0) return {};
    return BasesDoMesCalculado(FParserAgrupado, FParserAgrupado.salarioBase, GetContabilizacao(),
                               {.decimo13 = Decimo13NasBases(), .irNaoNegativo = true});
}

bool TCalculo_FolhaComplementarAgrupado::Decimo13NasBases() const {
    const int ini = FRefFNIniTela, fim = FRefFNFimTela;
    // A range crossing into another year contains a December even if neither end is one, as 202411
    // to 202502 does. Otherwise the first competence is asked for a 13th.
    if (ini % 100 == 12 || fim % 100 == 12 || ini / 100 < fim / 100) return true;
    return TemDecimo13NaCompetencia(db_, GetCodEmp(), GetCodCol(), ini);
}

// With competencias_ empty, a later recalculation finds no previous lines and is calculated as if
// for the first time.
void TCalculo_FolhaComplementarAgrupado::FreeCalc() {
    TCalculo_FolhaComplementar::FreeCalc();
    competencias_.clear();
    anteriores_.clear();
    naoCalculadas_.clear();
    semFolhaNormal_.clear();
    FParserAgrupado = TValoresMesCalc();
}

// Drops only the current competence's pending result. The group's other competences are pending
// under the same employee and must survive until they are stored.
void TCalculo_FolhaComplementarAgrupado::DescartaCalculoAnterior(int empresa, int colaborador) {
    const int competencia = GetCompetencia().GetAnoMesDB();
    std::erase_if(pendentes_, [&](const TFolhaComplementarCalculada& p) {
        return p.empresa == empresa && p.colaborador == colaborador && p.competencia == competencia;
    });
}

// Competences of earlier years are taxed together, so each receives the group's total instead of
// its own months. With 202311 to 202401 paid in 2024 the total is 3: both 2023 competences get 3
// and January gets 0. A group total of zero leaves the answer to the base class.
int TCalculo_FolhaComplementarAgrupado::MesesRraDaCompetencia(int competencia) const {
    if (mesesRraDoGrupo_ == 0) return TCalculo_FolhaComplementar::MesesRraDaCompetencia(competencia);
    return competencia / 100 < FDataPagFolhaComp.Year() ? mesesRraDoGrupo_ : 0;
}

void TCalculo_FolhaComplementarAgrupado::AcrescentaDiferencas(const TRHCOLAB_CONTR& contrato,
                                                              std::vector<TLancamentoMes>& diferencas,
                                                              std::vector<std::string>& erros) {
    const int competencia = GetCompetencia().GetAnoMesDB();
    const std::optional<T13Pago> pago = DecimoTerceiroPago(db_, contrato, competencia);
    if (!pago) return;
    std::vector<std::string> problemas;
    const TTabelas13Salario tabelas = TCalculo_13Salario::TabelasDaCompetencia(db_, competencia, problemas);
    // Without valid tables no difference is added at all; the problems go to the caller's errors.
    if (!problemas.empty()) {
        erros.insert(erros.end(), problemas.begin(), problemas.end());
        return;
    }
    // the whole year's 13th at December's salary, less the 13th payrolls: what they left unpaid
    TEntrada13Salario entrada = TCalculo_13Salario::Entrada(db_, contrato, competencia);
    entrada.pago = *pago;
    const TResultado13Salario devido = Calcula13Salario(entrada, tabelas);
    if (!devido.erros.empty()) {
        erros.insert(erros.end(), devido.erros.begin(), devido.erros.end());
        return;
    }
    // Amounts already paid for the competence, by code. A code that is absent reads as zero
    // through the map's operator[].
    std::map<int, Currency> antes;
    Le([&](Transaction& leitura) { SomaPago(leitura, contrato.GetCodEmp(), contrato.GetCodCol(), competencia, antes); });
    for (const auto& [classe, valor] : {std::pair(kClasseSalario13, devido.salario13), std::pair(kClasseMedias13, devido.medias13)}) {
        if (valor.Sign() <= 0) continue;
        const TVerbaCadastro* verba = Catalogo().PrimeiraDaClasse(classe);
        if (verba == nullptr) {
            erros.push_back("Nenhuma verba cadastrada na classificação " + std::string(classe) + " para a diferença de 13º salário de " +
                            valor.ToString() + ".");
            continue;
        }
        // If 300 of the 13th is still due and 100 was already paid under this code, the line is
        // 200. With 300 or more already paid there is no line, so this never produces a negative
        // difference.
        const Currency diferenca = valor - antes[verba->codigo];
        if (diferenca.Sign() <= 0) continue;
        // The reference carries the number of twelfths, not hours or days.
        TLancamentoMes linha{verba->codigo, {}, Currency::FromInteger(devido.avos), diferenca, false, {}};
        diferencas.push_back(std::move(linha));
    }
}

// The competences already calculated in this run are paid with this one: those received in
// arrears add to its base and tax, the others to the payment month's income and tax. A stored
// calculation of this same complement is not another payment of the month.
void TCalculo_FolhaComplementarAgrupado::AjustaOutrasFolhas(TEntradaFolhaMes& e) {
    // The entry must already hold its complement data; it is dereferenced without a test.
    TFolhaComplementarMes& rra = *e.complementar;
    TOutrasFolhas& outras = e.outrasFolhas;
    // a December's 13th difference is the year's 13th taxed again on the whole: its INSS always,
    // its IRRF apart unless received in arrears (then with the months)
    if (const std::optional<T13Pago> pago = DecimoTerceiroPago(db_, GetContrato(), GetCompetencia().GetAnoMesDB())) {
        outras.baseInss13 += pago->baseInss;
        outras.inss13 += pago->inss;
        if (rra.mesesRra == 0) {
            outras.rendimentoIr13 += pago->bruto;
            outras.inssIr13 += pago->inss;
            outras.ir13 += pago->ir;
        }
    }
    for (const TCompetenciaAgrupada& c : competencias_) {
        const TValoresMesCalc& m = c.valores;
        // Arrears and current-year competences are taxed separately, so each adds only those of
        // its own kind. In a range of 202312 and 202401 paid in 2024, January's calculation leaves
        // December out.
        if ((c.mesesRra > 0) != (rra.mesesRra > 0)) continue;
        if (rra.mesesRra > 0) {
            // The base in arrears is net and includes the 13th: income 1000, INSS 90, no alimony,
            // 13th 500 with INSS 40 add 1000 - 90 + 500 - 40 = 1370.
            rra.baseRraAnterior += m.rendimentoIr - m.inss - m.pensaoAlimenticia + m.rendimentoIr13 - m.inss13;
            rra.irRraAnterior += m.ir;
        } else {
            outras.rendimentoIr += m.rendimentoIr;
            outras.inssIr += m.inss;
            outras.pensaoIr += m.pensaoAlimenticia;
            outras.ir += m.ir;
            outras.rendimentoIr13 += m.rendimentoIr13;
            outras.inssIr13 += m.inss13;
            outras.ir13 += m.ir13;
        }
    }
    // Arrears do not use the month's totals adjusted below, and a range of one competence has no
    // sibling rows for the query to find.
    if (rra.mesesRra > 0 || FRefFNIniTela == FRefFNFimTela) return;
    // Takes the stored rows of this same group back out of the month's totals; the loop above has
    // already added the values just calculated. The group is recognised by payment date and by the
    // exact range in BDREFFNINI and BDREFFNFIM, and a null BDMESESRRA counts as not in arrears.
    Le([&](Transaction& leitura) {
        for (const DbRow& r : leitura.Query("select BDRENDIRFC, BDINSSFC, BDPENSAOFC, BDIRRFFC from KPXF_EMP_TFOLHACOMP where "
                                            "BDCODEMP = ? and BDCODCOL = ? and BDREFFC = ? and BDREFFN between ? and ? and "
                                            "BDREFFN <> ? and BDREFFNINI = ? and BDREFFNFIM = ? and coalesce(BDMESESRRA, 0) = 0",
                                            {e.empresa, e.colaborador, FDataPagFolhaComp.ToInt(), FRefFNIniTela, FRefFNFimTela,
                                             GetCompetencia().GetAnoMesDB(), FRefFNIniTela, FRefFNFimTela})
                                  .rows) {
            outras.rendimentoIr -= r[0].AsCurrency();
            outras.inssIr -= r[1].AsCurrency();
            outras.pensaoIr -= r[2].AsCurrency();
            outras.ir -= r[3].AsCurrency();
        }
    });
}

// Deletes the stored complements of the range for the given employees and returns the statements
// they had been declared under. Everything runs in the caller's transaction, which is neither
// committed nor rolled back here.
std::vector<TCalculoExcluido> TCalculo_FolhaComplementarAgrupado::ExcluiArmazenados(Transaction& t, int empresa,
                                                                                   const std::vector<int>& colaboradores) {
    // An end of zero means a single competence, the initial one.
    const int ini = FRefFNIniTela, fim = FRefFNFimTela != 0 ? FRefFNFimTela : FRefFNIniTela;
    if (ini <= 0 || fim < ini) throw Error("exclusão da folha complementar sem as competências");
    // paid inside a normal payroll: that one's; otherwise the payment date's
    const bool naFolha = FRefVincFN > 0;
    // Key and column must be chosen by the same condition: one is a competence, the other a
    // payment date as an integer.
    const int chave = naFolha ? FRefVincFN : FDataPagFolhaComp.ToInt();
    const char* coluna = naFolha ? "BDREFVINCFN" : "BDREFFC";
    std::vector<TCalculoExcluido> excluidos;
    auto declarado = [&](int colaborador, const DbValue& id, const DbValue& tipo, int competencia) {
        // Rows without a statement identifier are deleted too, but there is nothing to report for
        // them.
        if (id.IsNull() || Trim(id.AsString()).empty()) return;
        const std::string texto(Trim(id.AsString()));
        // a complement's statement is named after its payment, the same in every competence it pays:
        // each competence's is its own
        if (std::none_of(excluidos.begin(), excluidos.end(), [&](const TCalculoExcluido& e) {
                return e.colaborador == colaborador && e.idDemonstrativo == texto && e.referencia == competencia;
            }))
            excluidos.push_back({colaborador, texto, competencia, tipo.IsNull() ? 0 : tipo.AsInt32()});
    };
    for (int colaborador : colaboradores) {
        for (const DbRow& r : t.Query(std::string("select BDREFFN, BDREFFC, BDIDDEMONSTRATIVO, BDTIPOEVT from "
                                                  "KPXF_EMP_TFOLHACOMP where BDCODEMP = ? and BDCODCOL = ? and BDREFFN "
                                                  "between ? and ? and ") +
                                          coluna + " = ?",
                                      {empresa, colaborador, ini, fim, chave})
                                  .rows) {
            declarado(colaborador, r[2], r[3], r[0].AsInt32());
            // The payment date goes before the competence here, the reverse of the column order in
            // the query.
            TFolhaComplementarMGR::ExcluiCalc(t, empresa, colaborador, r[1].AsInt32(), r[0].AsInt32());
        }
        for (const DbRow& r : t.Query(std::string("select BDORDEM, BDREFTOMADOR, BDREFFC, BDIDDEMONSTRATIVO, BDTIPOEVT from "
                                                  "KPXF_EMP_TFOLTOMCOMP where BDCODEMP = ? and BDCODCOL = ? and "
                                                  "BDREFTOMADOR between ? and ? and ") +
                                          coluna + " = ?",
                                      {empresa, colaborador, ini, fim, chave})
                                  .rows) {
            declarado(colaborador, r[3], r[4], r[1].AsInt32());
            const DbParams linha{empresa, colaborador, r[0].AsInt32(), r[1].AsInt32(), r[2].AsInt32()};
            // The three tables share the five-column key in linha, whose order must match the
            // placeholders. The table that the loop reads its rows from is deleted last, after its
            // dependent lines.
            for (const char* tabela : {"KPXF_EMP_TVERBAFCT_DET", "KPXF_EMP_TVERBAFCTOMADOR", "KPXF_EMP_TFOLTOMCOMP"})
                t.Execute(std::string("delete from ") + tabela +
                              " where BDCODEMP = ? and BDCODCOL = ? and BDORDEM = ? and BDREFTOMADOR = ? and BDREFFC = ?",
                          linha);
        }
    }
    return excluidos;
}

}  // namespace pm
