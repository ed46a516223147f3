#pragma once
#include <string>
#include <vector>

#include "platform/db/DbValue.h"
#include "records/TDadosConsultaCompetencia.h"

namespace pm {

// A kind whose competence holds several calculations of an employee, each under its own key (the
// intermittent calls by contract, the self-employed services by service, the loose payrolls by
// date): the query of the competence's calculations with the parameters (company, employee,
// competence) repeated `repeticoes` times, the text of each one's node, the query of the
// competence's bases (its stored headers, a condition on `colunaChaveBases` narrowing it to one
// calculation), and whether the competence adds up the verbas' references or keeps each apart.
struct TConsultaPorChamado {
    TConsultaCompetencia competencia;
    const char* colunaChave;
    const char* chamados;
    int repeticoes;
    std::string (*texto)(const DbRow& chamado);
    const char* bases;
    const char* colunaChaveBases;
    bool somaReferencia;
};

// The descriptor of such a kind: below each competence its calculations (added the first time
// the competence is opened); the competence shows its verbas added up over them, with the bases
// of all of them, and each calculation its own verbas.
class TDadosConsultaPorChamado : public TDadosConsultaCompetencia {
public:
    explicit TDadosConsultaPorChamado(const TConsultaPorChamado& tipo) : TDadosConsultaCompetencia(tipo.competencia), chamado_(tipo) {}

    SqlCommand SelectSetGroupSQL(TGroups& grupos, TfrConsulta_Padrao_Calculos_Treeview& tela) override;

private:
    void ExpandeChamados(TGroups& grupos, TfrConsulta_Padrao_Calculos_Treeview& tela) const;
    // The verbas of the competence, or of its calculation `calculo` when not null, added up.
    SqlCommand Grade(const DbParams& chave, const DbValue& calculo) const;

    const TConsultaPorChamado& chamado_;
};

// The dictionary of these kinds: the lines of the stored item table and of its catalogue entry,
// then the item columns behind the grid's columns.
std::vector<std::string> DicionarioItens(const char* tabela, const char* modulo, const char* dataset);

// The grid titles of these kinds.
std::vector<std::string> TitulosItens();

}  // namespace pm
