#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pm {

// Verbas sim include a pay item for everybody an entity covers; verbas não keep it out.
enum class TTipoVerbas { Sim, Nao };

// One key of the entity a standing verba belongs to (the plan, then the cost centre), with the
// register that names its codes: its table keys the codes by this column and those of the keys
// before it.
struct TChaveEntidade {
    std::string coluna;      // BDCODEMP
    std::string edit;        // edCODEMP
    std::string legenda;     // "* Empresa:"
    std::string tabela;      // VW_TEMPRESAS_REF
    std::string descricao;   // BDNOMEMP
    std::string colunaNome;  // how the consult lists the name: BDNOMEMP
    std::string titulo;      // consult grid titles of the code and of the name
    std::string tituloNome;
    int digitos = 6;
    bool aceitaZero = false;
    // The register's own consult, for a key edit that does not open the member's.
    std::string consultaCadastro;
};

// The captions a consult takes from what its opener typed: none (todos), the first key only
// (nivel1 + code + " - ^" + name), both keys (nivel2 + second code and name + ligacao + first
// code and name). An empty text keeps the design caption.
struct TCaptionsConsulta {
    std::string todos;
    std::string nivel1;
    std::string nivel2;
    std::string ligacao;
};

// One member of the family of standing-verba screens: which table, keys, columns, captions and
// rules. The screens and consults are written once and read everything that differs from here.
struct TDescritorVerbas {
    TTipoVerbas tipo = TTipoVerbas::Sim;
    std::string tela;  // entry screen class
    std::string caption;
    std::string menu;             // title in the host's menu
    std::string consulta;         // consult class
    std::string captionConsulta;  // its design caption
    std::string tabela;
    std::vector<TChaveEntidade> chaves;
    // Rows numbered per entity (BDCHAVE, a new row takes the next number): verba and start date
    // are data, and a second row of one verba with the same start is refused.
    bool sequencia = false;
    std::string copia;  // copy dialog of the verbas sim; empty when none
    // The consigned-loan classes may not be chosen by hand (all members but the company's sim).
    bool bloqueiaConsignado = true;
    // The second key is typed only once the first is (the employee of a company).
    bool segundaChaveDependente = false;
    // Keys the screen itself names when missing, in order, with their messages.
    std::vector<std::pair<std::string, std::string>> chavesAvisadas;
    // The consult filters by what its opener typed only when the opener is this process (the
    // company verbas sim: the entry screen lists every company's).
    std::string processo;
    TCaptionsConsulta captions;

    // Columns, by the entity's suffix (contributors' tables carry none).
    std::string colDiaIni, colMesIni, colAnoIni, colDiaFim, colMesFim, colAnoFim;
    std::string colFormulaRefAux, colFormulaRef, colFormulaVal;  // verbas sim
    std::string colFerias, col13, colCondicao;                   // verbas não (contributors: condition only)
    std::string editFormulaRefAux;                               // edFORMULAREFAUXCOL, edFORMULAREFAUXILIAR
    int tamanhoFormula = 5000;
    std::string caption13 = "Não considerar a verba para 13º (Adto., salário, complemento)";

    bool Sim() const { return tipo == TTipoVerbas::Sim; }
    // The start date's three columns and the verba are part of the key.
    bool DataNaChave() const { return !sequencia; }
};

// Every member, verbas sim first, then verbas não, then the contributors'.
const std::vector<TDescritorVerbas>& DescritoresVerbas();
// The member of an entry screen or consult class (compared without regard to case); Error
// when there is none.
const TDescritorVerbas& DescritorVerbas(std::string_view classe);

}  // namespace pm
