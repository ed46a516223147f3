#pragma once
#include "platform/dao/TDAOFactory.h"

namespace pm {

// The node of the health-plan sheet tree a statement is made for: its level and the keys of its
// path (null where the path has none).
struct TNoFichaPlanoSaude {
    int nivel = 0;
    DbValue empresa, colaborador, operadora, convenio, pagamento, competencia;
};

// The statements of the health-plan sheet tree over SP_KPXM_FF_OP_ANO (what an employee and his
// dependants paid the operators in a year) and SP_KPXF_DADOS_SAUDE (the company's employees with
// plans), each with its values bound. The screen runs them in its read.
class TConsultaFichaPlanoSaude {
public:
    static constexpr int kNivelEmpresa = 0, kNivelColaborador = 1, kNivelOperadora = 2, kNivelConvenio = 3, kNivelPagamento = 4,
                         kNivelCompetencia = 5;

    // The statement of a node's children in the year (empty: it has none); at the company, of the
    // fixed employee alone when `colaboradorFixo` > 0.
    static SqlCommand Itens(const TNoFichaPlanoSaude& no, int ano, int colaboradorFixo);
    // The node's lines: the fees and co-participations summed per beneficiary; a company (or no
    // node) has none of its own: the columns and no row; below the competence, empty.
    static SqlCommand Dados(const TNoFichaPlanoSaude* no, int ano);
};

}  // namespace pm
