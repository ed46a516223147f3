/*
 * Turns the sheet screen's restrictions into a plain filter structure and appends optional
 * conditions to a statement.
 */
#include "records/TFiltroFicha.h"

#include "platform/db/Filter.h"
#include "platform/screens/paycontrols/TfrConsulta_Padrao_Fichas_Treeview.h"

namespace pm {

TFiltroFicha FiltroFicha(const TfrConsulta_Padrao_Fichas_Treeview& tela) {
    return {tela.FCodEmp, tela.FCodCol, tela.FRefInicial, tela.FRefFinal, tela.FTipoFiltro != 0};
}

void AcrescentaCondicao(SqlCommand& c, const Filter& condicao, std::string_view alias, std::string_view juncao) {
    if (condicao.IsEmpty()) return;
    const Filter::Sql s = condicao.RenderNamed(alias);
    // Text and parameters are appended together at the end, so the statement must not yet have an
    // order by or group by.
    c.sql.append(juncao).append(s.text);
    c.params.insert(c.params.end(), s.params.begin(), s.params.end());
}

}  // namespace pm
