/*
 * Creates four label and search edit pairs from a constant table and returns them flattened into
 * one tuple. Each table row drives one pass of the loop, so names, captions and searched registers
 * are changed in the table alone.
 */
#include "platform/screens/paycontrols/AddFiltrosColaborador.h"

#include "platform/ui/TForm.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

std::tuple<TLabel*, TEdit_Codigo_Search_VEK*, TLabel*, TEdit_Codigo_Search_VEK*, TLabel*, TEdit_Codigo_Search_VEK*, TLabel*,
           TEdit_Codigo_Search_VEK*>
AddFiltrosColaborador(TForm& form, TWinControl* parent) {
    struct Filtro {
        const char *label, *legenda, *edit, *tabela, *codigo, *descricao;
    };
    // Row order is part of the result: row i fills labels[i] and edits[i], so row 1 (class)
    // becomes tuple elements 2 and 3. A new row also needs larger arrays, loop bound and tuple.
    static constexpr Filtro kFiltros[] = {
        {"lbCODSINTRAB", "Sindicato:", "edCODSINTRAB", "KPX_BASE_TSINDTRAB", "BDCODSINTRAB", "BDDESCSINTRAB"},
        {"lbCODCLA", "Classe:", "edCODCLA", "KPX_BASE_TCLASSE", "BDCODCLA", "BDDESCCLA"},
        {"lbCODTFUC", "Função:", "edCODTFUC", "KPX_FUNCOES_TFUC", "BDCODTFUC", "BDDESCTFUC"},
        {"lbCODTPCC", "Centro de custo:", "edCODTPCC", "CENTROS_TPCC", "BDCODTPCC", "BDNOMCTA"},
    };
    TLabel* labels[4];
    TEdit_Codigo_Search_VEK* edits[4];
    for (size_t i = 0; i < 4; ++i) {
        labels[i] = form.Add<TLabel>(kFiltros[i].label, parent);
        labels[i]->SetCaption(kFiltros[i].legenda);
        edits[i] = form.Add<TEdit_Codigo_Search_VEK>(kFiltros[i].edit, parent);
        edits[i]->SetPesquisa(kFiltros[i].tabela, kFiltros[i].codigo, kFiltros[i].descricao);
    }
    return {labels[0], edits[0], labels[1], edits[1], labels[2], edits[2], labels[3], edits[3]};
}

}  // namespace pm
