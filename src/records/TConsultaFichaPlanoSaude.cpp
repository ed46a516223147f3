/*
 * Builds the SQL text and bound values for a tree that opens an employee's yearly health-plan
 * payments level by level; nothing is run here. Itens gives the statement that lists a node's
 * children, Dados the one that sums the amounts under the node. Below the company both take their
 * source from FontePlanoSaude, which turns the node's path into procedure arguments. Text and
 * values grow side by side, so each `?` has to be written in the order its value is pushed.
 */
#include "records/TConsultaFichaPlanoSaude.h"

namespace pm {

namespace {

using NoFichaPlanoSaude = TNoFichaPlanoSaude;
using FichaPlanoSaude = TConsultaFichaPlanoSaude;

// The keys of each level below the employee the procedure narrows its rows by, in the order it
// takes them.
struct NivelFiltroPlanoSaude {
    int nivel;
    DbValue NoFichaPlanoSaude::*chave;
};
// Keep the levels ascending: FontePlanoSaude stops at the first one beyond the node's, and the
// procedure takes these keys by position.
const NivelFiltroPlanoSaude kFiltrosPlanoSaude[] = {{FichaPlanoSaude::kNivelOperadora, &NoFichaPlanoSaude::operadora},
                                                   {FichaPlanoSaude::kNivelConvenio, &NoFichaPlanoSaude::convenio},
                                                   {FichaPlanoSaude::kNivelPagamento, &NoFichaPlanoSaude::pagamento}};

// The procedure of the year's amounts over the node's path down to `ate` (operator, agreement,
// payment reference), its arguments appended to `params`.
std::string FontePlanoSaude(const NoFichaPlanoSaude& no, int ano, int ate, DbParams& params) {
    params.push_back(no.empresa);
    params.push_back(no.colaborador);
    params.push_back(ano);
    std::string argumentos = "?, ?, ?";
    // An employee node (level 1) stops at once and leaves three arguments; an agreement node
    // (level 3) adds operator and agreement, which makes five.
    for (const NivelFiltroPlanoSaude& n : kFiltrosPlanoSaude) {
        if (n.nivel > ate) break;
        argumentos += ", ?";
        params.push_back(no.*n.chave);
    }
    return "SP_KPXM_FF_OP_ANO(" + argumentos + ") b";
}

// The condition of the competence when the path reaches it (the procedure narrows the levels above).
std::string CompetenciaPlanoSaude(const NoFichaPlanoSaude& no, int ate, DbParams& params) {
    if (ate < FichaPlanoSaude::kNivelCompetencia) return {};
    params.push_back(no.competencia);
    return " where b.bdref = ?";
}

}  // namespace

SqlCommand TConsultaFichaPlanoSaude::Itens(const TNoFichaPlanoSaude& no, int ano, int colaboradorFixo) {
    SqlCommand c;
    const int nivel = no.nivel;
    switch (nivel) {
        case kNivelEmpresa:
            c.sql = "select a.BDCODCOL, a.BDNOMCOL from SP_KPXF_DADOS_SAUDE(?, ?, ?, ?) a";
            // Year 2024 gives the range 202401 to 202412. Without a fixed employee null is bound,
            // not zero.
            c.params = {no.empresa, colaboradorFixo > 0 ? DbValue(colaboradorFixo) : DbValue(), ano * 100 + 1, ano * 100 + 12};
            break;
        case kNivelColaborador:
            // The left join keeps an operator that was paid but has no description row; it is
            // listed with a null description.
            c.sql = "select b.bdcodoperadora, op.bddescricao from " + FontePlanoSaude(no, ano, nivel, c.params) +
                    " left join KPX_BASE_TCONVSAUDE op on (op.bdcodconvenio = b.bdcodoperadora)"
                    " group by b.bdcodoperadora, op.bddescricao order by b.bdcodoperadora";
            break;
        case kNivelOperadora:
            c.sql = "select b.bdcodconvenio, op.bddescricao from " + FontePlanoSaude(no, ano, nivel, c.params) +
                    " left join KPX_BASE_CONVENIO_OPERADORAS op on (op.bdcodemp = b.bdcodemp and op.bdcodoperadora = "
                    "b.bdcodoperadora and op.bdcodconvenio = b.bdcodconvenio and op.bdcodplaconvsau = b.bdcodplaconvsau)"
                    " group by b.bdcodconvenio, op.bddescricao order by b.bdcodconvenio";
            break;
        case kNivelConvenio:
            c.sql = "select b.bdrefpag from " + FontePlanoSaude(no, ano, nivel, c.params) + " group by b.bdrefpag order by b.bdrefpag";
            break;
        case kNivelPagamento:
            c.sql = "select b.bdref from " + FontePlanoSaude(no, ano, nivel, c.params) + " group by b.bdref order by b.bdref";
            break;
        default: break;
    }
    return c;
}

SqlCommand TConsultaFichaPlanoSaude::Dados(const TNoFichaPlanoSaude* no, int ano) {
    SqlCommand c;
    if (no == nullptr || no->nivel == kNivelEmpresa) {
        // The procedure's arguments are literal zeros, so the statement has no values to bind, and
        // the cast gives bdtotal a numeric type that no row could supply.
        c.sql = "select first 0 b.bdtipo, b.bdnome, b.bdmensalidade, b.bdcoparticipacao, "
                "cast(0 as numeric(18,4)) bdtotal from SP_KPXM_FF_OP_ANO(0, 0, 0) b";
        return c;
    }
    if (no->nivel > kNivelCompetencia) return c;
    // Either amount may be null in a row, so the total coalesces them before adding: a fee of 100
    // with a null co-participation counts 100 instead of null.
    c.sql = "select b.bdtipo, b.bdnome, sum(b.bdmensalidade) bdmensalidade, sum(b.bdcoparticipacao) bdcoparticipacao, "
            "sum(coalesce(b.bdmensalidade, 0) + coalesce(b.bdcoparticipacao, 0)) bdtotal from " +
            FontePlanoSaude(*no, ano, no->nivel, c.params);
    // The competence's `?` stands after the procedure's, so its value is pushed last: a level 5
    // node binds six arguments and then the competence.
    c.sql += CompetenciaPlanoSaude(*no, no->nivel, c.params) + " group by b.bdtipo, b.bdnome order by b.bdtipo, b.bdnome";
    return c;
}

}  // namespace pm
