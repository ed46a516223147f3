#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pm {

class DbContext;
class TCalculo;
class TComponent;
class TProvisaoMGR;

// A column of an accrual consult: its title, and whether it is shown.
struct TColunaConsultaProvisao {
    const char* coluna;
    const char* titulo;
    bool visivel = true;
};

// The consult of one kind's stored accruals as data: its columns and how each line kind shows.
struct TDescritorConsultaProvisao {
    const char* classe = "";
    const char* unidade = "";
    const char* titulo = "";          // "Consulta provisões de 13º salário"
    const char* semLinhas = "";       // the caption of an empty list
    const char* daEmpresa = "";       // followed by the company of the rows
    const char* doColaborador = "";   // followed by the employee and his company
    std::vector<TColunaConsultaProvisao> colunas;
    std::vector<const char*> chave;
    const char* colunaLinha = "";     // the line kind
    const char* colunaCompetencia = "";
    const char* colunaTotal = "";
    const char* colunaOrdemCentro = "";
    const char* colunaRescisao = "";
    const char* colunaPorTomador = "";
    std::set<int> negrito;            // the balance line
    std::set<int> italico;            // payment lines
    std::set<int> vermelhoNaRescisao; // a termination's payment line
    std::set<int> recuadas;           // lines under their month: competence blank, cells indented
    int destaque = -1;                // red italic, its competence shown
    // Cells blank on every line kind but the 13th salary's or the vacation's own (kind 0).
    std::vector<const char*> soNaLinhaPrincipal;
    const char* bloqueio = "";        // why a locked period's row is not deleted
    std::string (*descricaoLinha)(int) = nullptr;
};

// One accrual run (the 13th salary or the vacation) as data: the accrual base runs one loop over
// these rows; the two screens differ only by them.
struct TDescritorProvisao {
    const char* classe = "";
    const char* unidade = "";
    const char* titulo = "";
    const char* recurso = "";          // lock resource and rights ("frProcessoProvisao13Salario")
    const char* consulta = "";         // the consult opened by F9 and the consult button
    const char* relatorio = "";        // the report of spImpressora
    const char* dicaRelatorio = "";
    const char* dicaAviso = "";
    const char* aguarde = "";          // caption of the progress window
    const char* verificando = "";      // caption of the progress window of the difference check
    // The label of each employee: his company, or (vacation) his place in the selection.
    bool progressoPorRegistro = false;
    const char* zerado = "";           // the entry of zeroed periods (spNovo)
    const char* processoZerado = "";   // its release's audit entry
    const char* liberadoZerado = "";
    // The support team's check of the accrual's postings (btContab), in a debug session only.
    bool verificaContabilizacao = false;
    const char* intermitente = "";     // the employee guards
    const char* verdeAmarelo = "";
    std::function<std::unique_ptr<TCalculo>(DbContext&, TComponent*)> motor;
    std::function<std::unique_ptr<TProvisaoMGR>(DbContext&, TComponent*)> manager;
    TDescritorConsultaProvisao consultaProvisao;
};

const TDescritorProvisao& DescritorProvisao13();
const TDescritorProvisao& DescritorProvisaoFerias();

}  // namespace pm
