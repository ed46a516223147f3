#pragma once
#include <string_view>

#include "platform/vekcontrols/TListaObj.h"

namespace pm {

class TStringGrid_Calculo;

// Opens the entries worksheet of an intermittent call (`planilha`) over the calculation grid with
// the company, the employee and the call's contract; once it closes, the grid takes its entries
// again (Ctrl+F5), if the screen is still open.
void CarregaPlanilhaDoContrato(std::string_view planilha, TStringGrid_Calculo* sgVerbas, TListaItem empresa,
                               TListaItem colaborador, TListaItem contrato);

}  // namespace pm
