#pragma once
#include <string>
#include <vector>

#include "platform/screens/paycontrols/TDadosConsultaCalculo.h"

namespace pm {

// A kind whose calculations are one per employee and competence: its tree procedure, the column
// of the competence, its grid procedure, and whether its scopes other than the month take a year.
struct TConsultaCompetencia {
    const char* procedimentoArvore;
    const char* colunaCompetencia;
    const char* procedimentoGrade;
    bool escopoPorAno;
};

// The descriptor of such a kind: company and employee levels from the tree procedure, the
// employee's competences (newest first) added when the employee is first opened, and the verbas of
// the competence selected.
class TDadosConsultaCompetencia : public TDadosConsultaCalculo {
public:
    explicit TDadosConsultaCompetencia(const TConsultaCompetencia& tipo) : tipo_(tipo) {}

    SqlCommand SelectListaObj(const TFiltroConsultaCalculo& filtro) override;
    SqlCommand SelectSetGroupSQL(TGroups& grupos, TfrConsulta_Padrao_Calculos_Treeview& tela) override;

    // The competence (or year) and the scope code of the last tree query, which the employees'
    // expansions list.
    int wAnoMes = 0;
    std::string wRef = "0";

protected:
    // The grid of one calculation.
    SqlCommand Grade(const DbValue& empresa, const DbValue& colaborador, const DbValue& competencia) const;
    // Adds, once, the employee's competences under the node.
    void ExpandeCompetencias(TGroups& grupos, TfrConsulta_Padrao_Calculos_Treeview& tela) const;

    const TConsultaCompetencia& tipo_;
};

// The consult's dictionary: the stored verba table, its catalogue entry, and the column of that
// table behind each generic column of the grid (the verba columns end in `sufixo`).
std::vector<std::string> DicionarioVerbas(const char* tabela, const char* modulo, const char* dataset, const char* sufixo,
                                          const char* competencia);

// "MM/YYYY" of a competence YYYYMM.
std::string TextoCompetencia(int anoMes);

}  // namespace pm
