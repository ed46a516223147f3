#pragma once
#include <string_view>

#include "platform/dao/TDAOFactory.h"

namespace pm {

class Filter;
class TfrConsulta_Padrao_Fichas_Treeview;

// What a record sheet tree asks its queries, read once from the screen's restrictions and filter
// frame: the fixed company and employee (0: any), the range of references and whether the
// filter frame's year is on.
struct TFiltroFicha {
    int empresa = 0;
    int colaborador = 0;
    int refInicial = 0;
    int refFinal = 0;
    bool porAno = false;
};

TFiltroFicha FiltroFicha(const TfrConsulta_Padrao_Fichas_Treeview& tela);

// Appends the filter's terms over `alias` to the statement, after `juncao`; nothing when it has none.
void AcrescentaCondicao(SqlCommand& c, const Filter& condicao, std::string_view alias, std::string_view juncao = " and ");

}  // namespace pm
