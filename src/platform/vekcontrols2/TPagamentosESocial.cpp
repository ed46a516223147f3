/*
 * Gathers what one worker was paid in one month for the payments event. Le reads the normal
 * payrolls by payment date, then the complements, puts both in order of payment and adds the
 * income-tax dependants. The normal competences found on the way decide which health-plan lines
 * LePlanosSaude sums, so the payments must be read first. Statement ids and declared competences
 * come from TRemuneracaoESocial, so that a payment names its statement as the remuneration side
 * does. All reads share the caller's transaction.
 */
#include "platform/vekcontrols2/TPagamentosESocial.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/ValoresLidos.h"

namespace pm {
namespace {

// The detail lines the health-plan apportionment writes (TVerbaDetalheMGR::kTipoDetalhePlanoSaude).
constexpr int kTipoDetalhePlanoSaude = 8;

// The health-plan detail lines of a verba carry their beneficiary in their key: the dependant's
// code (empty for the holder), the plan, the operator and the agreement, each followed by a dot.
struct ChavePlanoSaude {
    int dependente = 0;
    int operadora = 0;
};
// Cuts the key at its dots: "12.3.45.6." gives the parts 12, 3, 45 and 6, so dependant 12 and
// operator 45; ".3.45.6." is the holder's, with dependant 0. Text after the last dot is not
// counted, so a key without its final dot has three parts and is refused. The plan and the
// agreement are not checked.
std::optional<ChavePlanoSaude> LeChavePlanoSaude(std::string_view chave) {
    std::vector<std::string_view> partes;
    for (size_t inicio = 0, ponto; (ponto = chave.find('.', inicio)) != std::string_view::npos; inicio = ponto + 1)
        partes.push_back(chave.substr(inicio, ponto - inicio));
    if (partes.size() != 4 || partes[2].empty()) return std::nullopt;
    const auto numero = [](std::string_view t) -> std::optional<int> {
        // Nine digits at most keep std::stoi within an int; a longer number makes the key invalid
        // instead of throwing out of range.
        if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
        return std::stoi(std::string(t));
    };
    const std::optional<int> dependente = partes[0].empty() ? std::optional<int>(0) : numero(partes[0]);
    const std::optional<int> operadora = numero(partes[2]);
    if (!dependente || !operadora) return std::nullopt;
    return ChavePlanoSaude{*dependente, *operadora};
}

// What the normal payrolls of `competencias` hold per beneficiary and operator.
std::vector<TPlanoSaudeESocial> LePlanosSaude(Transaction& t, int empresa, int colaborador, const std::vector<int>& competencias,
                                              int mes) {
    // The map merges the competences per operator and yields them in the order of their codes.
    std::map<int, TPlanoSaudeESocial> planos;
    for (int competencia : competencias) {
        for (const DbRow& d : t.Query("select BDINFAUXFND, sum(BDVALVFND) from KPXF_EMP_TVERBAFN_DET where BDCODEMP = ? and "
                                      "BDCODCOL = ? and BDREFFN = ? and BDTIPODETFND = ? and trim(coalesce(BDINFAUXFND, '')) "
                                      "<> '' group by BDINFAUXFND",
                                      {empresa, colaborador, competencia, kTipoDetalhePlanoSaude})
                                  .rows) {
            const std::string chave = TextoLido(d[0]);
            const std::optional<ChavePlanoSaude> k = LeChavePlanoSaude(chave);
            // Blank keys were left out by the query, but a malformed one stops the whole reading:
            // skipping it would declare less than the worker paid.
            if (!k) throw Error(fmt::format("linha de plano de saúde de chave inválida ({}) no cálculo de {:02}/{:04} do "
                                            "colaborador {}",
                                            chave, competencia % 100, competencia / 100, colaborador));
            TPlanoSaudeESocial& plano = planos[k->operadora];
            plano.operadora = k->operadora;
            // Amounts are added, not set: the same beneficiary returns for another competence, or
            // under a key with another plan or agreement.
            if (k->dependente == 0) {
                plano.titular += d[1].AsCurrency();
                continue;
            }
            auto dep = std::find_if(plano.dependentes.begin(), plano.dependentes.end(),
                                    [&](const TPlanoSaudeESocial::Dependente& x) { return x.codigo == k->dependente; });
            if (dep == plano.dependentes.end()) {
                TPlanoSaudeESocial::Dependente novo;
                novo.codigo = k->dependente;
                // The insertion may move the vector's storage, so dep takes the iterator it
                // returns.
                dep = plano.dependentes.insert(plano.dependentes.end(), std::move(novo));
            }
            dep->valor += d[1].AsCurrency();
        }
    }
    std::vector<TPlanoSaudeESocial> lidos;
    for (auto& [operadora, plano] : planos) {
        const DbRows o = t.Query("select BDRAZAOSOCIAL, BDCNPJ, BDREGANS from KPXM_TOPERADORA_SAUDE where BDCODOPERADORA = ?",
                                 {operadora});
        // An operator missing from the register keeps its amounts and goes on with empty name,
        // CNPJ and ANS number.
        if (!o.rows.empty()) {
            plano.nome = TextoLido(o.rows[0][0]);
            plano.cnpj = OnlyDigits(TextoLido(o.rows[0][1]));
            plano.registroAns = OnlyDigits(TextoLido(o.rows[0][2]));
        }
        std::sort(plano.dependentes.begin(), plano.dependentes.end(),
                  [](const auto& a, const auto& b) { return a.codigo < b.codigo; });
        for (TPlanoSaudeESocial::Dependente& dep : plano.dependentes) {
            // The dependant's latest version up to the payment month, not up to the competence of
            // the payroll. With none, the amount stays and the personal data are empty.
            const DbRows r = t.Query("select first 1 BDCPFDPN, BDNOMEDPN, BDDATANASCDPN from KPX_EMP_TDEP_REF where BDCODEMP = ? "
                                     "and BDCODCOL = ? and BDCODDPN = ? and BDREFDPN <= ? order by BDREFDPN desc",
                                     {empresa, colaborador, dep.codigo, mes});
            if (r.rows.empty()) continue;
            dep.cpf = OnlyDigits(TextoLido(r.rows[0][0]));
            dep.nome = TextoLido(r.rows[0][1]);
            if (!r.rows[0][2].IsNull()) dep.nascimento = r.rows[0][2].AsDate();
        }
        lidos.push_back(std::move(plano));
    }
    return lidos;
}

}  // namespace

TPagamentosESocial TPagamentosESocial::Le(Transaction& t, int empresa, int colaborador, int mes) {
    const DbRows colcon =
        t.Query("select BDCPFCOL from KPX_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?", {empresa, colaborador});
    if (colcon.rows.empty()) throw Error(fmt::format("o colaborador {} da empresa {} não existe", colaborador, empresa));
    TPagamentosESocial p;
    p.mes = mes;
    p.cpf = colcon.rows.front()[0].IsNull() ? std::string() : OnlyDigits(colcon.rows.front()[0].AsString());
    const TReferencia_VEK referencia(mes);
    // Payment dates select the payrolls, not competences: the payroll of 202402 paid on 5 March
    // 2024 belongs to mes 202403 and keeps 202402 as its periodo.
    const TDateTime_VEK primeiro = referencia.GetPriDiaToDate(), ultimo = referencia.GetUltDiaToDate();
    const int ano = mes / 100;

    // the normal payrolls paid in the month; a month with a termination was declared by it
    for (const DbRow& f : t.Query("select N.BDREFFN, N.BDDATAPGTOFN, N.BDLIQUIDO, N.BDDEPFN, (select first 1 R.BDDATARESCISAO "
                                  "from KPX_EMP_TRESCISAO R where R.BDCODEMP = N.BDCODEMP and R.BDCODCOL = N.BDCODCOL and "
                                  "R.BDREFRESCISAO = N.BDREFFN) from KPXF_EMP_TFOLHANORMAL N where N.BDCODEMP = ? and "
                                  "N.BDCODCOL = ? and N.BDDATAPGTOFN between ? and ? order by N.BDDATAPGTOFN, N.BDREFFN",
                                  {empresa, colaborador, primeiro, ultimo})
                              .rows) {
        const int competencia = f[0].AsInt32();
        // The subselect is null unless a termination is registered for the same competence; its
        // date turns the payment into type 2 and the id from FN202402 into RESC202402.
        const bool rescisao = !f[4].IsNull();
        TPagamentoESocial pg;
        pg.data = f[1].AsDate();
        pg.tipo = rescisao ? 2 : 1;
        pg.periodo = competencia;
        pg.idDemonstrativo = TRemuneracaoESocial::IdDemonstrativo(competencia, rescisao);
        pg.liquido = f[2].AsCurrency();
        pg.deducaoDependentes = f[3].AsCurrency();
        pg.tipoCalculo = TRemuneracaoESocial::kTipoCalculoFolhaNormal;
        p.pagamentos.push_back(std::move(pg));
    }
    // the complements paid in the month: one of a competence is declared with that competence, an
    // agreement's (all its competences one statement) with the month that pays it
    for (const DbRow& f : t.Query("select F.BDREFFC, coalesce(F.BDCODACCONV, 0), min(F.BDREFFN), sum(F.BDLIQUIDO), "
                                  "max(F.BDDEPFC) from KPXF_EMP_TFOLHACOMP F where F.BDCODEMP = ? and F.BDCODCOL = ? and "
                                  "F.BDREFFC between ? and ? group by F.BDREFFC, coalesce(F.BDCODACCONV, 0), case when "
                                  "coalesce(F.BDCODACCONV, 0) = 0 then F.BDREFFN else 0 end order by 1, 2, 3",
                                  {empresa, colaborador, mes * 100 + 1, mes * 100 + 31})
                              .rows) {
        const TDateTime_VEK data = TDateTime_VEK::FromInt(f[0].AsInt32());
        const int acordo = f[1].AsInt32();
        const int competencia = f[2].AsInt32();
        TPagamentoESocial pg;
        pg.data = data;
        pg.tipo = 1;
        // An agreement paid on 15/03/2024 for 202311 to 202402 is declared in 202403; a complement
        // of 202311 without an agreement stays in 202311.
        pg.periodo = TRemuneracaoESocial::CompetenciaDeclarada(competencia, data, acordo);
        pg.idDemonstrativo = TRemuneracaoESocial::IdDemonstrativoComplementar(data);
        pg.liquido = f[3].AsCurrency();
        pg.deducaoDependentes = f[4].AsCurrency();
        // For an agreement the oldest competence decides for the whole row: 202311 paid in 2024
        // compares 2023 with 2024 and sets the flag, even if later competences belong to the year
        // of payment.
        pg.rra = competencia / 100 < ano;
        pg.tipoCalculo = TRemuneracaoESocial::kTipoCalculoFolhaComplementar;
        p.pagamentos.push_back(std::move(pg));
    }
    // The sort is stable, so on equal dates normal payrolls stay ahead of complements and each
    // group keeps the order of its query.
    std::stable_sort(p.pagamentos.begin(), p.pagamentos.end(),
                     [](const TPagamentoESocial& a, const TPagamentoESocial& b) { return a.data < b.data; });
    p.dependentesIR = TRemuneracaoESocial::LeDependentesIR(t, empresa, colaborador, mes);
    // Competences are listed once, because LePlanosSaude sums what it finds for each one and a
    // repeated competence would count twice. Payrolls of a termination month are included, as they
    // carry the same calculation code.
    std::vector<int> normais;
    for (const TPagamentoESocial& pg : p.pagamentos)
        if (pg.tipoCalculo == TRemuneracaoESocial::kTipoCalculoFolhaNormal &&
            std::find(normais.begin(), normais.end(), pg.periodo) == normais.end())
            normais.push_back(pg.periodo);
    p.planosSaude = LePlanosSaude(t, empresa, colaborador, normais, mes);
    return p;
}

}  // namespace pm
