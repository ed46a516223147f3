#pragma once

namespace pm {

// What sets the verba sheet trees (overtime, variable income, normal hours, other items) apart.
struct TDescricaoArvoreFichaVerba {
    const char* caption;
    const char* visao;      // the sheet of every origin
    const char* colunaRef;
    const char* colunaQtd;
    const char* colunaValor;
    const char* colunaTipo;
    const char* colunaData;
    const char* cadastro;   // the register the edit button opens
    bool mostraQuantidade;
    const char* uniao;  // the employees and competences the sheet holds
    // One row per verba at the competence level, its calculated and hand rows summed (red when
    // any of them was kept by hand); otherwise one row per verba and origin.
    bool somaOrigensNaCompetencia;
    // Shown over the whole screen.
    bool telaCheia = false;
};

}  // namespace pm
