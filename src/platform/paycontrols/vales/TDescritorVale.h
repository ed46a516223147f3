#pragma once

namespace pm {

// What tells the transport voucher from the meal voucher: the same computation over other tables.
struct TDescritorVale {
    const char* tabela;        // the computed quantities
    const char* colunaItem;    // their item: itinerary or agreement
    const char* contratos;     // each employee's items
    const char* colunaPorDia;  // how many a working day
    const char* itens;         // the company's items
    const char* descricao;     // the item's description
    const char* valor;         // the item's unit value
    bool descontoSalario;      // the employee pays his share of it (6 % of the base salary)

    static const TDescritorVale& Transporte();
    static const TDescritorVale& Refeicao();
};

}  // namespace pm
