#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

class DbContext;
class TComponent;

// Print kinds of the task write-off (how the document left the screen).
enum TTipoImpressaoTarefa : int {
    ptImpressora = 0,
    ptPDF = 1,
    ptEmail = 2,
    ptArquivo = 3,
    ptNenhum = 15,
};

// A task write-off as stored.
struct TBaixaTarefaRegistro {
    int empresa = 0;
    int competencia = 0;  // YYYYMM of the date written off
    char tipo = 'O';      // 'O' obligation, 'S' service
    std::string classe;
    std::string complemento;
    int colaborador = 0;
    TDateTime_VEK data;
    int obrigacao = 0;
    int tipoImpressao = ptNenhum;
    bool concluido = true;
    std::string observacao;
    std::string arquivo;
    std::string usuario;
};

// The host's task write-off: a screen records that a company's obligation (or service) of a
// competence is done, so the office's task list shows it written off. The same company,
// competence, screen, complement and employee written again keeps one row with the latest run.
class TBaixaTarefa {
public:
    // An obligation done: print kind, company, a date of the competence (its last day as a rule),
    // the screen's class name, the task complement, the obligation code, a note, the file made and
    // the employee (0: the company).
    static void Obrigacao(const TComponent& tela, int tipoImpressao, int empresa, TDateTime_VEK data, std::string_view classe,
                          std::string_view complemento, int obrigacao, std::string_view observacao, std::string_view arquivo,
                          int colaborador);
    // A service done (or, with `concluido` false, still open).
    static void Servico(const TComponent& tela, int tipoImpressao, int empresa, TDateTime_VEK data, std::string_view classe,
                        std::string_view complemento, int obrigacao, bool concluido, std::string_view observacao,
                        int colaborador);

    // The statement of one write-off, to land in the transaction of the run that did the work.
    static SqlCommand Comando(const TBaixaTarefaRegistro& baixa, int codUsuario, std::string_view nomeUsuario);
    // The write-offs of a company and competence, in the order of screen and complement.
    static std::vector<TBaixaTarefaRegistro> Consulta(DbContext& db, int empresa, int competencia);
};

}  // namespace pm
