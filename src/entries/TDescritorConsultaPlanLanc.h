#pragma once
#include <string>
#include <vector>

#include "platform/paycontrols/verbas/TPlanilhaLancMGR.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

// When a grid column of a worksheet consult is hidden.
enum class TOcultaColuna {
    Nunca,
    ComEmpresa,      // the consult lists one company
    ComColaborador,  // the consult lists one worker
    Sempre,          // carried for the rules, not shown
};

struct TColunaConsultaPlanLanc {
    std::string coluna;
    std::string titulo;
    TOcultaColuna oculta = TOcultaColuna::Nunca;
};

// What sets the three worksheet consults apart: their worksheet and its table, the grid, the
// deletion they offer, what they read of their list and how they narrow the rows.
struct TDescritorConsultaPlanLanc {
    std::string classe;
    std::string caption;
    // What the host's menu lists: the caption, unless two consults share it.
    std::string menu;
    // The caption once a company is known: this text, the company code and what follows.
    std::string titulo;
    // The worksheet that opens the consult: its rights govern the consult, and only to it is a
    // row brought back.
    std::string planilha;
    const TColunasPlanilhaLanc* tabela;
    std::vector<TColunaConsultaPlanLanc> colunas;
    std::vector<std::string> chaves;
    TExclusaoConsulta exclusao;
    // The list [company edit, worker edit, TCompParamBoolean (opened from a calculation), period
    // end edit, period start edit] is read; the loose-payroll worksheet hands none.
    bool leLista;
    // The worksheet's period edits, when it hands them, narrow the rows to that period.
    bool periodo;
    // The worksheet's worker field is enabled again by a row brought back unless the worksheet was
    // opened from a calculation.
    bool liberaColaborador;

    static const TDescritorConsultaPlanLanc& Normal();
    static const TDescritorConsultaPlanLanc& FolhaAvulsa();
    static const TDescritorConsultaPlanLanc& AdiantamentoSalarial();
};

}  // namespace pm
